#pragma once
// The column work the filtering and delay operations share: what the chosen
// file offers their pick list, the columns picked, the names and decimals the
// new columns take from each input.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "libs/reader/data_reader.h"
#include "toolbox/frame/operation.h"

namespace brackwell {

// A column number as the reader's GetField takes it; beyond its range the
// field reads as 0, as every column past the end of a row does.
int fieldIndex(int64_t column);

// What the chosen file (a data file, or the list file of a file set) offers
// the pick list of its columns.
struct SourceColumns {
    // The list's column names, or the data file's columns (its first data
    // row's field count).
    int64_t count = 0;
    std::vector<std::string> names;  // fields 1 .. count of the column-name line
    std::string nameLine;            // the column-name line without its leading comment marks
    std::string columnLine;          // the column-name line as the file has it (for the condition dialog)
    std::string row;                 // the first data line; "" for a list
};
SourceColumns sourceColumns(IDataReader& reader, bool list);
// The same of the file at path; false after op's text for a chosen file
// that cannot be opened (texts().chosenOpenFailed).
bool readSourceColumns(const Operation& op, const std::string& path, bool list, SourceColumns& source);

// The size of a count the user may give with either sign (a mean of -5 rows
// is one of 5); the lowest 64-bit value, which has no positive twin, gives
// the highest.
int64_t magnitude(int64_t count);

// The picked entries' source texts as columns (atoi of each).
std::vector<int64_t> pickedColumns(const std::vector<std::string>& sources);

// For each column, the characters after the first '.' of its field on the
// first data row (0 without one, or without a data row).
std::vector<int64_t> firstRowDecimals(IDataReader& reader, const std::vector<int64_t>& columns);

// " <name><suffix>" for each column, the name being that column's field of
// the column-name line.
std::string suffixedColumnNames(IDataReader& reader, const std::vector<int64_t>& columns, std::string_view suffix);

}  // namespace brackwell
