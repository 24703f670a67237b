#pragma once
// The conditional extraction commands as plain operations over a reader:
// copying the rows that pass a test, one file per run of passing rows, a
// file cut at every passing row, the flag column, the column statistics and
// the one-column range tests of 条件提取, and the search of the FIND window.
// No window and no message here; the exports report what these return.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "libs/reader/data_reader.h"

namespace cond {

// The test of one data row: its number (from 1), its text and the file's
// data-row count, as Fun_IsNeed takes them.
using RowTest = std::function<bool(int64_t row, const char* text, int64_t rowCount)>;

enum class ExtractStatus {
    Done,
    CreateFailed,  // an output could not be created (or is the input itself)
    WriteFailed,   // an output could not be written completely
};

struct ExtractResult {
    ExtractStatus status = ExtractStatus::Done;
    int64_t files = 0;                 // outputs created
    std::vector<std::string> outputs;  // their paths, in the order made
};

// Header (GetHeader) and every passing row into outPath.
ExtractResult writePassingRows(IDataReader& reader, const std::string& input, const std::string& outPath,
                               const RowTest& test);

// Runs of consecutive passing rows; each run begins at a passing row whose
// predecessor did not pass.
int64_t countRuns(IDataReader& reader, const RowTest& test);
// One file per run, named with "_Need_%ld" from 1, each with the header.
ExtractResult writeRuns(IDataReader& reader, const std::string& input, const RowTest& test);

// Pieces of a cut: one for row 1 and one for every other passing row.
int64_t countCutPieces(IDataReader& reader, const RowTest& test);
// A new file named with "_Cut_%ld" begins at row 1 and at every passing row;
// every row goes into the file begun last.
ExtractResult writeCutPieces(IDataReader& reader, const std::string& input, const RowTest& test);

// The header without its column-name line, the column-name line with
// " bNeed", then every row with " 1" when it passes and " 0" when not.
ExtractResult writeTaggedRows(IDataReader& reader, const std::string& input, const std::string& outPath,
                              const RowTest& test);

// What 查看 shows: count, minimum, maximum, and the mean and deviation cut
// to 8 decimals toward zero. Without rows the mean and deviation are 0.
struct ColumnStatistics {
    int64_t count = 0;
    double minimum = 1e308;
    double maximum = -1e308;
    double mean = 0;
    double deviation = 0;
};
ColumnStatistics columnStatistics(IDataReader& reader, int column);
double truncateTo8Decimals(double x);

// The tests of one cell that 条件提取 and the FIND window offer.
enum class CellTest { None, Less, Between, Outside, Greater, Equal, ValueStep, NumberStep, HasText, HasAnyChar };

struct CellTestParams {
    CellTest test = CellTest::None;
    int column = 0;     // 0: the data row number
    double low = 0;     // Less, Greater: the bound; Between, Outside: the lower bound
    double high = 0;    // Between, Outside: the upper bound
    int64_t whole = 0;  // Equal
    int64_t stepA = 1;  // ValueStep, NumberStep: a*k + b
    int64_t stepB = 0;
    std::string text;   // HasText: the text; HasAnyChar: the characters
};

// value is the cell's leading decimal number, its leading integer the whole
// value; `number` is what NumberStep tests (row or line number). A step a of
// 0 matches nothing.
bool cellPasses(const CellTestParams& p, std::string_view cell, int64_t number);

// 条件提取's own extraction: header and the rows whose cell passes, the row
// number being the data row's.
ExtractResult writeCellTestRows(IDataReader& reader, const std::string& input, const std::string& outPath,
                                const CellTestParams& p);

// The FIND window's search: the file line number (from 1, header lines
// counted) of the first data line after line `startLine` whose cell passes;
// 0 when none does. NumberStep tests the file line number.
int64_t findPassingLine(IDataReader& reader, const CellTestParams& p, int64_t startLine);

}  // namespace cond
