/*
 * Supplies rows to the differentiation methods in two ways: a ring of recent rows for those that
 * look only at neighbours, and whole-column reading plus an output walk for the splines. Each
 * function moves the reader back to the first row itself, so passes can follow one another.
 */
#include "plugins/diff/row_window.h"

#include <utility>

#include "libs/common/number.h"

namespace kestrum {

RowWindow::RowWindow(int64_t back, int64_t ahead, std::vector<int> columns, double scale)
    : m_ahead(ahead), m_width(back + ahead + 1), m_columns(std::move(columns)), m_scale(scale) {}

void RowWindow::run(IDataReader& in, const std::function<void(std::string_view text)>& write) {
    m_texts.clear();
    m_values.clear();
    m_current = m_last = 0;
    const size_t n = m_columns.size();
    if (!in.MoveFirst()) return;
    do {
        in.SplitLine();
        const int64_t row = ++m_last;
        // With a width of 3, row 4 takes slot 0 from row 1; by then row 3 is written, which needs
        // only rows 2 to 4.
        const size_t slot = slotOf(row);
        // Slots are taken in order until the ring is full: a file shorter than
        // the window keeps only its own rows.
        if (slot == m_texts.size()) {
            m_texts.emplace_back();
            m_values.resize(m_values.size() + n);
        }
        // The text is copied because the row is written only after the reader has moved on.
        m_texts[slot].assign(in.GetLine());
        for (size_t i = 0; i < n; ++i) m_values[slot * n + i] = tess::toDouble(in.GetField(m_columns[i])) * m_scale;
        if (row > m_ahead) {
            m_current = row - m_ahead;
            write(m_texts[slotOf(m_current)]);
        }
    } while (in.MoveNext());
    // Writes the rows still waiting for rows ahead; at() now clamps to the last row. With ahead 1
    // and five rows, only row 5 remains.
    for (m_current = m_last > m_ahead ? m_last - m_ahead + 1 : 1; m_current <= m_last; ++m_current)
        write(m_texts[slotOf(m_current)]);
}

std::vector<double> readColumn(IDataReader& in, int column, double scale) {
    const int64_t rows = in.GetRowCount();
    std::vector<double> x(static_cast<size_t>(rows > 0 ? rows : 0), 0.0);
    if (!in.MoveFirst()) return x;
    size_t i = 0;
    do {
        // The count fixes the size, so surplus rows are dropped, and missing ones stay 0.
        if (i == x.size()) break;
        in.SplitLine();
        x[i++] = tess::toDouble(in.GetField(column)) * scale;
    } while (in.MoveNext());
    return x;
}

void walkRows(IDataReader& in, const std::function<void(int64_t row, std::string_view text)>& write) {
    if (!in.MoveFirst()) return;
    int64_t row = 0;
    do write(row++, in.GetLine());
    while (in.MoveNext());
}

}  // namespace kestrum
