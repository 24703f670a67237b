#pragma once
// Streams a file's data rows past a window that reaches `back` rows behind
// and `ahead` rows ahead of the row being written: a row is written as soon
// as the row `ahead` after it has been read, the last ones after the end of
// the file. Rows outside the file take the first or the last row's values.
// Only the rows the window spans are kept (a ring), so memory does not grow
// with the file.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "libs/reader/data_reader.h"

namespace kestrum {

class RowWindow {
public:
    // The values of columns are read with atof and multiplied by scale.
    RowWindow(int64_t back, int64_t ahead, std::vector<int> columns, double scale = 1.0);

    // The value of the i-th chosen column `offset` rows from the row being
    // written (offset from -back to ahead).
    double at(size_t i, int64_t offset) const {
        int64_t row = m_current + offset;
        if (row < 1) row = 1;
        if (row > m_last) row = m_last;
        return m_values[slotOf(row) * m_columns.size() + i];
    }

    // Walks every data row of in and calls write with each row's text, in
    // file order, while at() sees that row's window.
    void run(IDataReader& in, const std::function<void(std::string_view text)>& write);

private:
    size_t slotOf(int64_t row) const { return static_cast<size_t>((row - 1) % m_width); }

    int64_t m_ahead;
    int64_t m_width;  // back + ahead + 1 rows
    std::vector<int> m_columns;
    double m_scale;
    std::vector<std::string> m_texts;  // grown up to m_width as rows arrive
    std::vector<double> m_values;
    int64_t m_current = 0;  // the row being written
    int64_t m_last = 0;     // the last row read
};

// For the methods that need a whole column at once (the splines): the values
// of one column over every data row, read with atof and multiplied by scale;
// as many values as the reader counts rows.
std::vector<double> readColumn(IDataReader& in, int column, double scale = 1.0);

// Row (from 0) of values that readColumn gave or that were computed from
// them: the output walk visits as many rows as the reader counted, and a
// row past them (it never comes) reads as 0.
inline double valueAt(const std::vector<double>& values, int64_t row) {
    return row < static_cast<int64_t>(values.size()) ? values[static_cast<size_t>(row)] : 0.0;
}

// Calls write with the index (from 0) and the text of every data row.
void walkRows(IDataReader& in, const std::function<void(int64_t row, std::string_view text)>& write);

}  // namespace kestrum
