/*
 * Runs a row test or a cell test over the data rows of a reader and counts them, gathers
 * statistics or writes them out: to one file, to numbered pieces, or with a 0/1 flag behind each
 * row. Full passes go through forEachRow; the two writer templates on top of it create, fill and
 * close the outputs, and the public functions supply lambdas that decide per row. A pass moves the
 * one position the reader has, so a callback may split the current row but must not move the
 * reader.
 */
#include "libs/condition/extraction.h"

#include <cmath>

#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/common/running_stats.h"
#include "libs/condition/cell_text.h"
#include "libs/condition/need_condition.h"

namespace cond {
namespace {

// Every data row in order: f(row number from 1, its bytes, row count); the
// bytes end in a zero byte for the row tests, which take text. The count
// is taken first: counting leaves the reader at the end of the file.
template <typename F>
void forEachRow(IDataReader& reader, F f) {
    const int64_t rows = reader.GetRowCount();
    if (!reader.MoveFirst()) return;
    int64_t row = 1;
    do {
        // A callback that returns false ends the pass at once; this is how the writers stop after
        // a failure.
        if (!f(row, lineBytes(reader), rows)) return;
        ++row;
    } while (reader.MoveNext());
}

ExtractStatus closeOutput(tess::OutputFile& out) {
    return out.close() ? ExtractStatus::Done : ExtractStatus::WriteFailed;
}

// The numbered outputs of the runs and the cuts: a new file at every row
// where `begins` says so, and the row written when `writes` says so.
template <typename Begins, typename Writes>
ExtractResult writeNumberedPieces(IDataReader& reader, const std::string& input, const char* suffixFormat,
                                  Begins begins, Writes writes) {
    ExtractResult result;
    tess::OutputFile out;
    // Taken once before the pass, then repeated at the head of every piece.
    const std::string header = reader.GetHeader();
    forEachRow(reader, [&](int64_t row, std::string_view line, int64_t rows) {
        // begins is asked for every row, and before writes: writeRuns relies on this, since its
        // first lambda sets the flag that its second one returns.
        if (begins(row, line, rows)) {
            // The previous piece is closed before the next is created. A failure ends the pass,
            // while result still lists the pieces created so far.
            if (out.isOpen() && closeOutput(out) != ExtractStatus::Done) {
                result.status = ExtractStatus::WriteFailed;
                return false;
            }
            const std::string path = tess::numberedOutputPathFor(input, suffixFormat, result.files + 1);
            if (!out.create(path, {input})) {
                result.status = ExtractStatus::CreateFailed;
                return false;
            }
            // Counted only after create succeeded, so files matches the length of outputs and the
            // next piece gets the next number, from 1 up.
            ++result.files;
            result.outputs.push_back(path);
            out.write(header);
        }
        // Rows ahead of the first beginning have no open file and are left out.
        if (out.isOpen() && writes(row, line, rows)) out.writeLine(line);
        return true;
    });
    // No later row closes the last piece, so it is closed here; a failure already noted in the
    // pass is not overwritten.
    if (out.isOpen() && closeOutput(out) != ExtractStatus::Done && result.status == ExtractStatus::Done)
        result.status = ExtractStatus::WriteFailed;
    return result;
}

// The single output of a whole pass: the head, then every row through
// `writeRow`; a failed write ends the pass.
template <typename Head, typename Row>
ExtractResult writeSingleFile(IDataReader& reader, const std::string& input, const std::string& outPath,
                              Head writeHead, Row writeRow) {
    ExtractResult result;
    tess::OutputFile out;
    if (!out.create(outPath, {input})) {
        result.status = ExtractStatus::CreateFailed;
        return result;
    }
    result.files = 1;
    result.outputs.push_back(outPath);
    writeHead(out);
    forEachRow(reader, [&](int64_t row, std::string_view line, int64_t rows) {
        writeRow(out, row, line, rows);
        return !out.failed();
    });
    result.status = closeOutput(out);
    return result;
}

}  // namespace

ExtractResult writePassingRows(IDataReader& reader, const std::string& input, const std::string& outPath,
                               const RowTest& test) {
    return writeSingleFile(
        reader, input, outPath, [&](tess::OutputFile& out) { out.write(reader.GetHeader()); },
        [&](tess::OutputFile& out, int64_t row, std::string_view line, int64_t rows) {
            if (test(row, line.data(), rows)) out.writeLine(line);
        });
}

int64_t countRuns(IDataReader& reader, const RowTest& test) {
    int64_t runs = 0;
    bool previous = false;
    forEachRow(reader, [&](int64_t row, std::string_view line, int64_t rows) {
        bool passes = test(row, line.data(), rows);
        // Only the step from failing to passing counts: fail, pass, pass, fail, pass makes 2 runs,
        // the same edges at which writeRuns opens a file.
        if (passes && !previous) ++runs;
        previous = passes;
        return true;
    });
    return runs;
}

ExtractResult writeRuns(IDataReader& reader, const std::string& input, const RowTest& test) {
    // Both live outside the lambdas because they carry state: previous from row to row, passes
    // from the first lambda to the second within one row.
    bool previous = false, passes = false;
    return writeNumberedPieces(
        reader, input, "_Need_%ld",
        [&](int64_t row, std::string_view line, int64_t rows) {
            passes = test(row, line.data(), rows);
            bool begins = passes && !previous;
            previous = passes;
            return begins;
        },
        [&](int64_t, std::string_view, int64_t) { return passes; });
}

int64_t countCutPieces(IDataReader& reader, const RowTest& test) {
    // Starts at 1 for the piece that row 1 opens whether it passes or not. Passing rows 1, 4 and 6
    // give 3 pieces: rows 1 to 3, 4 to 5, and 6 onwards.
    int64_t pieces = 1;
    forEachRow(reader, [&](int64_t row, std::string_view line, int64_t rows) {
        if (test(row, line.data(), rows) && row != 1) ++pieces;
        return true;
    });
    return pieces;
}

ExtractResult writeCutPieces(IDataReader& reader, const std::string& input, const RowTest& test) {
    // Row 1 begins a piece even when it fails the test, so no row is lost; a passing row becomes
    // the first row of its new piece.
    return writeNumberedPieces(
        reader, input, "_Cut_%ld",
        [&](int64_t row, std::string_view line, int64_t rows) { return test(row, line.data(), rows) || row == 1; },
        [](int64_t, std::string_view, int64_t) { return true; });
}

ExtractResult writeTaggedRows(IDataReader& reader, const std::string& input, const std::string& outPath,
                              const RowTest& test) {
    return writeSingleFile(
        reader, input, outPath,
        [&](tess::OutputFile& out) {
            // The column line is written apart from the rest of the header so that the name of the
            // added column can go at its end.
            out.write(reader.GetHeaderWithoutColumnLine());
            out.writeLine(std::string(reader.GetColumnLine()) + " bNeed");
        },
        [&](tess::OutputFile& out, int64_t row, std::string_view line, int64_t rows) {
            // Written without a line end, because the flag must come first; the line end follows
            // with the flag.
            out.write(line);
            out.write(test(row, line.data(), rows) ? " 1\r\n" : " 0\r\n");
        });
}

double truncateTo8Decimals(double x) {
    // Cuts toward zero instead of rounding: 1.234567899 becomes 1.23456789, and -0.000000019
    // becomes -0.00000001.
    return std::trunc(x * 1e8) / 1e8;
}

ColumnStatistics columnStatistics(IDataReader& reader, int column) {
    tess::RunningStats stats;
    forEachRow(reader, [&](int64_t, std::string_view, int64_t) {
        reader.SplitLine();
        stats.add(tess::parseNumber(reader.GetField(column), tess::NumberSyntax::Decimal).value);
        return true;
    });
    // Only mean and deviation are cut to 8 decimals; the extremes stay as read. Without rows they
    // are the start values 1e308 and -1e308, with count, mean and deviation 0.
    ColumnStatistics s;
    s.count = stats.count();
    s.minimum = stats.minimum();
    s.maximum = stats.maximum();
    s.mean = truncateTo8Decimals(stats.mean());
    s.deviation = truncateTo8Decimals(stats.deviation());
    return s;
}

// number serves only the NumberStep test and means what the caller counts: the data row in
// writeCellTestRows, the line of the file with its header lines in findPassingLine.
bool cellPasses(const CellTestParams& p, std::string_view cell, int64_t number) {
    const double value = tess::parseNumber(cell, tess::NumberSyntax::Decimal).value;
    switch (p.test) {
    case CellTest::None: return false;
    case CellTest::Less: return value < p.low;
    // Both bounds are excluded here and in Outside as well: with low 2 and high 5, a value of
    // exactly 2 passes neither test.
    case CellTest::Between: return p.low < value && value < p.high;
    case CellTest::Outside: return value < p.low || value > p.high;
    case CellTest::Greater: return value > p.low;
    // Compares the cell's integer reading, not value, with the whole number.
    case CellTest::Equal: return tess::toInteger(cell) == p.whole;
    case CellTest::ValueStep: return isStepMatch(tess::toInteger(cell), p.stepA, p.stepB);
    case CellTest::NumberStep: return isStepMatch(number, p.stepA, p.stepB);
    case CellTest::HasText: return containsText(cell, p.text);
    case CellTest::HasAnyChar: return containsAnyChar(cell, p.text);
    }
    return false;
}

ExtractResult writeCellTestRows(IDataReader& reader, const std::string& input, const std::string& outPath,
                                const CellTestParams& p) {
    // The row's bytes go unused: the reader still stands on this row, so splitting it there gives
    // the cell.
    return writePassingRows(reader, input, outPath, [&](int64_t row, const char*, int64_t) {
        reader.SplitLine();
        return cellPasses(p, reader.GetField(p.column), row);
    });
}

int64_t findPassingLine(IDataReader& reader, const CellTestParams& p, int64_t startLine) {
    int64_t line = reader.GetHeaderCount();
    if (!reader.MoveFirst()) return 0;
    do {
        ++line;
        // startLine itself is skipped, so handing in the last line found continues the search
        // behind it. The result 0 for no match cannot be mistaken for a line, as lines count from
        // 1.
        if (line <= startLine) continue;
        reader.SplitLine();
        if (cellPasses(p, reader.GetField(p.column), line)) return line;
    } while (reader.MoveNext());
    return 0;
}

}  // namespace cond
