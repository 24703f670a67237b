#pragma once
// Rows of one data file read again by their number, for operations that
// first decide which row of a file goes with each of theirs (the nearest in
// time, the nearest point) and only then need its fields.
//
// The reader only moves forward, which is all it takes when the rows asked
// for come in file order, as the matches of ordered files do; asked for a
// row before the one it stands on, it starts again from the top. Asking for
// the rows of a block at once, in any order, costs at most one such restart
// per block.
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "libs/reader/data_reader.h"

namespace brackwell {

class RowFetch {
public:
    // reader: open on the file, used by this fetch alone.
    explicit RowFetch(IDataReader& reader) : m_reader(reader) {}

    // Calls each(k, reader) for every k, in ascending order of rows[k], with
    // the reader split on data row rows[k] (0 the first). A row the file does
    // not have is passed over.
    template <typename Each>
    void fetch(const std::vector<int64_t>& rows, Each&& each) {
        m_order.resize(rows.size());
        std::iota(m_order.begin(), m_order.end(), size_t{0});
        std::sort(m_order.begin(), m_order.end(), [&](size_t a, size_t b) { return rows[a] < rows[b]; });
        for (size_t k : m_order)
            if (moveTo(rows[k])) each(k, m_reader);
    }

private:
    // Leaves the reader split on row; false when the file has no such row.
    bool moveTo(int64_t row) {
        if (row < 0) return false;
        if (m_row < 0 || row < m_row) {
            m_split = -1;
            m_end = false;
            if (!m_reader.MoveFirst()) {
                m_row = -1;
                return false;
            }
            m_row = 0;
        }
        while (m_row < row) {
            if (m_end) return false;
            if (!m_reader.MoveNext()) {
                // The reader keeps its last line: only a restart finds earlier rows.
                m_end = true;
                return false;
            }
            ++m_row;
        }
        if (m_split != m_row) {
            m_reader.SplitLine();
            m_split = m_row;
        }
        return true;
    }

    IDataReader& m_reader;
    int64_t m_row = -1;    // the row the reader stands on; -1 before the first
    int64_t m_split = -1;  // the row last split
    bool m_end = false;
    std::vector<size_t> m_order;
};

}  // namespace brackwell
