/*
 * Combines pairs of columns from two files and appends one value per pair to the rows of file one;
 * further helpers prepare the column map from which such pairs are chosen. runOperCol guards
 * runOperColOrThrow, which loads the libraries, opens both files, checks the pairs, writes the
 * header and then lets colop::writePairedRows drive two callbacks. The callbacks share the vector
 * y: one stores file two's values there, the other combines them with file one's.
 */
#include "plugins/joins/col_oper.h"

#include <cmath>
#include <memory>
#include <new>

#include "libs/common/export_guard.h"
#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/expr/row_eval.h"
#include "libs/reader/plain_text.h"
#include "plugins/joins/col_oper_fields.h"

namespace jessamond {

using colop::fieldText;
using colop::fieldValue;
using colop::hasField;

// Counts of zero give no line, so withRowNotes returns the done text unchanged when there is
// nothing to tell.
std::vector<std::string> rowNoteLines(const RowNotes& notes) {
    std::vector<std::string> lines;
    if (notes.rowsOnLastOfTwo > 0)
        lines.push_back(tess::formatC("%lld 行使用第二文件末行", static_cast<long long>(notes.rowsOnLastOfTwo)));
    if (notes.rowsMissingFields > 0)
        lines.push_back(tess::formatC("%lld 行缺少字段,按空值计", static_cast<long long>(notes.rowsMissingFields)));
    return lines;
}

std::string withRowNotes(const std::string& doneText, const RowNotes& notes) {
    std::string text = doneText;
    for (const std::string& line : rowNoteLines(notes)) text.append(" (").append(line).append(")");
    return text;
}

// Order and repeats are kept, because position j in one list is paired with position j in the
// other: "3 5 3" gives 3, 5, 3.
std::vector<int64_t> parseColumnList(std::string_view text) {
    std::vector<int64_t> columns;
    for (std::string_view token : tess::splitBlanksTabs(text)) columns.push_back(tess::toInteger(token));
    return columns;
}

namespace {

// For x = 3 and y = 4 the named cases give 7, -1 and 1, and the default gives 5. The expression
// operation never gets here; the caller sends it to the evaluator.
double combine(int operation, double x, double y) {
    switch (operation) {
    case kOperAdd: return x + y;
    case kOperSubtract: return x - y;
    case kOperAbsDifference: return std::fabs(x - y);
    default: return std::sqrt(x * x + y * y);
    }
}

// Declared in this order so the readers go before Morvath and Penwold.
struct OperColRun {
    // Members are destroyed last to first. The readers are made by a function found in this
    // library, so it has to stay loaded until they are gone.
    LibHolder penwold{"Penwold.dll"};
    std::unique_ptr<LibHolder> morvath;
    std::unique_ptr<ReaderHolder<IDataReader>> one, two;
};

// The column-name line with a blank, the name of column P[j] and "_E" for each
// pair, and "\r\n". A column without a name adds an empty one ("_E").
std::string operColColumnLine(IDataReader& reader, const std::vector<int64_t>& p) {
    std::string line = reader.GetColumnLine();
    // Splitting the header first makes fieldText return column names rather than values of a row.
    reader.SplitHeader();
    for (int64_t column : p) line.append(" ").append(fieldText(reader, column)).append("_E");
    return line.append("\r\n");
}

OperColResult runOperColOrThrow(const OperColParams& params, tess::Feedback& feedback) {
    OperColResult result;
    OperColRun run;
    auto create = run.penwold.find<PenwoldCreateFn>("Fun_Create");
    if (!create) {
        feedback.reportFailure(tess::kLoadFailedText);
        return result;
    }
    run.one = std::make_unique<ReaderHolder<IDataReader>>(create());
    run.two = std::make_unique<ReaderHolder<IDataReader>>(create());
    if (!*run.one || !*run.two) {
        feedback.reportFailure(tess::kLoadFailedText);
        return result;
    }
    // Loaded for every operation, but a missing function is a failure only when an expression has
    // to be evaluated.
    run.morvath = std::make_unique<LibHolder>("Morvath.dll");
    const bool expression = params.operation == kOperExpression;
    if (expression && !run.morvath->find<ExprtoVFn>("Fun_ExprtoV")) {
        feedback.reportFailure(tess::kLoadFailedText);
        return result;
    }
    IDataReader& one = *run.one->get();
    IDataReader& two = *run.two->get();
    if (!colop::openPair(one, two, params.pathOne, params.pathTwo, false, feedback)) return result;
    const std::vector<int64_t> p = parseColumnList(params.columnsOne);
    const std::vector<int64_t> q = parseColumnList(params.columnsTwo);
    // Two empty lists pass this test; n is then 0 and writePairedRows is told so by its n > 0
    // argument.
    if (p.size() != q.size()) {
        feedback.reportFailure(kPairCountText);
        return result;
    }
    // No operation chosen: nothing to compute, and no output left holding
    // only a header.
    if (params.operation < 0 || params.operation >= kOperationCount) return result;
    const size_t n = p.size();

    result.outputPath = tess::outputPathFor(params.pathOne, kOperColSuffix);
    tess::OutputFile out;
    if (!out.create(result.outputPath, {params.pathOne, params.pathTwo})) {
        feedback.reportFailure(tess::kWriteFailedText);
        return result;
    }
    // Without a column-name line in file one, neither its header nor a line of new names is
    // written.
    if (*one.GetColumnLine() != '\0') {
        out.write(one.GetHeader());
        out.write(operColColumnLine(one, p));
    }

    // Decimals of each pair: those of its file-one field in the first row.
    std::vector<int64_t> decimals(n, 0);
    // Later rows do not change the decimals, and they stay 0 if file one has no rows.
    if (one.MoveFirst()) {
        one.SplitLine();
        for (size_t j = 0; j < n; ++j) decimals[j] = tess::decimalsOf(fieldText(one, p[j]));
    }

    // X is replaced first, then Y, as the values are written in.
    std::unique_ptr<tess::expr::RowEvaluator> evaluate;
    if (expression) {
        // The slot numbers are the indexes into xy below: X reads xy[0] and Y reads xy[1]. The
        // evaluator uses the Morvath handle and, being declared after run, is destroyed before the
        // library is released.
        tess::expr::SlotList slots;
        slots.add("X", 0);
        slots.add("Y", 1);
        evaluate = std::make_unique<tess::expr::RowEvaluator>(run.morvath->handle(), params.expression, slots);
    }

    // File two's values are 0 until it has had a row.
    std::vector<double> y(n, 0.0);
    double xy[2];
    // y lives outside both callbacks, so file two's last values remain available for rows of file
    // one that have no partner of their own.
    colop::writePairedRows(
        one, two, n > 0, out, result.notes,
        [&] {
            bool missing = false;
            for (size_t j = 0; j < n; ++j) {
                y[j] = fieldValue(two, q[j]);
                // One absent field is enough to mark the row, however many pairs lack theirs.
                missing = missing || !hasField(two, q[j]);
            }
            return missing;
        },
        [&](std::string& line) {
            bool missing = false;
            for (size_t j = 0; j < n; ++j) {
                missing = missing || !hasField(one, p[j]);
                const double x = fieldValue(one, p[j]);
                double value;
                if (expression) {
                    xy[0] = x;
                    xy[1] = y[j];
                    value = (*evaluate)(xy, 2);
                } else {
                    value = combine(params.operation, x, y[j]);
                }
                line.append(colop::valueWithDecimals(value, decimals[j]));
            }
            return missing;
        });
    // Rows of part of a file would pass for the whole.
    if (colop::pairReadLost(one, two, false, feedback)) {
        out.discard();
        return result;
    }
    if (!out.close()) {
        feedback.reportFailure(tess::kWriteFailedText);
        return result;
    }
    // Set after close has succeeded; every earlier return leaves ok unset.
    result.ok = true;
    return result;
}

}  // namespace

OperColResult runOperCol(const OperColParams& params, tess::Feedback& feedback) {
    try {
        return runOperColOrThrow(params, feedback);
    } catch (...) {
        feedback.reportFailure(tess::thrownFailureText());
        // A fresh result, so no output path from the interrupted run reaches the caller.
        return OperColResult{};
    }
}

// Each header line overwrites the one before, so the last one before the first row becomes the
// column line. If the file cannot be opened, source is left untouched.
bool readMapSource(const std::string& path, MapSource& source) {
    tess::PlainTextFile in;
    if (!in.open(path)) return false;
    source = MapSource{};
    std::string line;
    bool more;
    while ((more = in.readLine(line)) && tess::isPlainHeaderLine(line))
        source.columnLine.assign(tess::withoutTrailingCRs(line));
    // The loop also ends at the end of the file; more is true only when it stopped at a row.
    if (more) source.firstRow.assign(tess::withoutTrailingCRs(line));
    return true;
}

// The first token of the column line is not taken as a name: with names "H T X" and row "0 1.5",
// Column1 is T with 0 and Column2 is X with 1.5. The row decides the count, so columns beyond the
// names get an empty name.
std::vector<MapRow> mapRows(const MapSource& source) {
    const std::vector<std::string_view> fields = tess::splitBlanksTabs(source.firstRow);
    const std::vector<std::string_view> names = tess::splitBlanksTabs(source.columnLine);
    std::vector<MapRow> rows;
    for (size_t k = 1; k <= fields.size(); ++k) {
        MapRow row;
        row.column = tess::formatC("Column%ld", static_cast<long>(k));
        if (k < names.size()) row.name = names[k];
        row.row1 = fields[k - 1];
        rows.push_back(std::move(row));
    }
    return rows;
}

// With the first and third choices checked and paired with 4 and 2, the lists become " 1 3" and "
// 4 2". Both grow together, so they pass the pair count test, and parseColumnList skips the
// leading blank.
void columnListsFromMap(const std::vector<MapChoice>& choices, std::string& columnsOne, std::string& columnsTwo) {
    columnsOne.clear();
    columnsTwo.clear();
    for (size_t k = 0; k < choices.size(); ++k) {
        if (!choices[k].checked) continue;
        columnsOne += tess::formatC(" %ld", static_cast<long>(k + 1));
        columnsTwo += tess::formatC(" %lld", static_cast<long long>(choices[k].paired));
    }
}

}  // namespace jessamond
