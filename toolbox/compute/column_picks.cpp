/*
 * Answers questions about columns from a reader that is already open or, in readSourceColumns,
 * from one opened for the purpose: the names on the column-name line, the first data line, the
 * decimals in use. GetField serves whichever line was split last, so the header or row is split
 * just before its fields are read, and a caller must split its own row again afterwards.
 */
#include "toolbox/compute/column_picks.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "libs/common/number.h"

namespace brackwell {

// Clamps rather than casts: a plain cast could turn 4294967297 into 1 and read a real column.
int fieldIndex(int64_t column) { return static_cast<int>(std::clamp<int64_t>(column, INT_MIN, INT_MAX)); }

SourceColumns sourceColumns(IDataReader& reader, bool list) {
    SourceColumns s;
    s.count = list ? reader.GetHeaderFieldCount() : reader.GetColumnCount();
    reader.SplitHeader();
    for (int64_t i = 1; i <= s.count; ++i) s.names.emplace_back(reader.GetField(fieldIndex(i)));
    s.columnLine = reader.GetColumnLine();
    std::string_view line = s.columnLine;
    // A line of nothing but marks gives npos, so min removes the whole line; removing more than
    // the view holds is undefined.
    line.remove_prefix(std::min(line.find_first_not_of(reader.GetMark()), line.size()));
    s.nameLine = line;
    if (!list) s.row = reader.GetFirstLine();
    return s;
}

bool readSourceColumns(const Operation& op, const std::string& path, bool list, SourceColumns& source) {
    ReaderHolder<IDataReader> reader(op.newReader());
    if (!reader || !reader->Open(path.c_str())) {
        op.fail(op.texts().chosenOpenFailed);
        return false;
    }
    source = sourceColumns(*reader.get(), list);
    return true;
}

// The lowest value is tested before the negation, which would overflow on it.
int64_t magnitude(int64_t count) { return count == INT64_MIN ? INT64_MAX : count < 0 ? -count : count; }

std::vector<int64_t> pickedColumns(const std::vector<std::string>& sources) {
    std::vector<int64_t> columns;
    for (const std::string& s : sources) columns.push_back(tess::toInteger(s));
    return columns;
}

std::vector<int64_t> firstRowDecimals(IDataReader& reader, const std::vector<int64_t>& columns) {
    std::vector<int64_t> decimals(columns.size(), 0);
    if (!reader.MoveFirst()) return decimals;
    reader.SplitLine();
    for (size_t i = 0; i < columns.size(); ++i) decimals[i] = tess::decimalsOf(reader.GetField(fieldIndex(columns[i])));
    return decimals;
}

std::string suffixedColumnNames(IDataReader& reader, const std::vector<int64_t>& columns, std::string_view suffix) {
    reader.SplitHeader();
    std::string names;
    for (int64_t c : columns) names.append(" ").append(reader.GetField(fieldIndex(c))).append(suffix);
    return names;
}

}  // namespace brackwell
