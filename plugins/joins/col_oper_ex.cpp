// 列操作: expression columns over the rows of two files, for one pair of files
// or for the pairs two list files name.
#include <algorithm>
#include <memory>
#include <new>

#include "libs/common/export_guard.h"
#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/expr/row_eval.h"
#include "libs/reader/file_set.h"
#include "libs/reader/plain_text.h"
#include "plugins/joins/col_oper.h"
#include "plugins/joins/col_oper_fields.h"

namespace jessamond {

using colop::fieldText;
using colop::fieldValue;
using colop::hasField;

namespace {

using Reader = ReaderHolder<IDataReader>;

// Declared in this order so the readers go before Morvath and Penwold.
struct OperColExRun {
    LibHolder penwold{"Penwold.dll"};
    LibHolder morvath{"Morvath.dll"};
    std::unique_ptr<Reader> listOne, listTwo, one, two;
};

// One expression ready for the rows: its references and where their values sit
// (the X columns first, then the Y columns).
struct PreparedExpression {
    tess::expr::ColumnList x, y;
    int64_t decimals = 0;
    std::unique_ptr<tess::expr::RowEvaluator> evaluate;
    std::vector<double> values;
};

// Decimals of each column of a file's first data row (index k for column k),
// 0 for every column when the file has no data row.
std::vector<int64_t> columnDecimals(IDataReader& reader) {
    std::vector<int64_t> decimals(1, 0);
    if (!reader.MoveFirst()) return decimals;
    reader.SplitLine();
    const int64_t count = std::max<int64_t>(reader.GetColumnCount(), 0);
    for (int64_t k = 1; k <= count; ++k) decimals.push_back(tess::decimalsOf(fieldText(reader, k)));
    return decimals;
}

int64_t largestDecimals(const tess::expr::ColumnList& columns, const std::vector<int64_t>& decimals) {
    int64_t largest = 0;
    for (int64_t k : columns)
        if (k >= 1 && k < static_cast<int64_t>(decimals.size())) largest = std::max(largest, decimals[static_cast<size_t>(k)]);
    return largest;
}


struct PassPaths {
    std::string one, two;
};

// One pass over a pair of data files: false after a reported failure (the
// output, when created, keeps what was written).
bool runPass(OperColExRun& run, const OperColExParams& params, const PassPaths& paths, OperColExResult& result,
             tess::Feedback& feedback) {
    IDataReader& one = *run.one->get();
    IDataReader& two = *run.two->get();
    if (!colop::openPair(one, two, paths.one, paths.two, true, feedback)) return false;
    const std::vector<int64_t> decimalsOne = columnDecimals(one);
    const std::vector<int64_t> decimalsTwo = columnDecimals(two);

    const auto exprtoI = run.morvath.find<ExprtoIFn>("Fun_ExprtoI");
    std::vector<PreparedExpression> prepared(params.expressions.size());
    for (size_t e = 0; e < prepared.size(); ++e) {
        PreparedExpression& p = prepared[e];
        const std::string& text = params.expressions[e];
        if (!tess::expr::listReferences(exprtoI, text, 'X', p.x) ||
            !tess::expr::listReferences(exprtoI, text, 'Y', p.y)) {
            feedback.reportFailure(kOperExpressionErrorText);
            return false;
        }
        p.decimals = std::max(largestDecimals(p.x, decimalsOne), largestDecimals(p.y, decimalsTwo));
        tess::expr::SlotList slots;
        const int64_t firstY = tess::expr::addColumnSlots(slots, p.x, 'X', 0);
        const int64_t count = tess::expr::addColumnSlots(slots, p.y, 'Y', firstY);
        p.evaluate = std::make_unique<tess::expr::RowEvaluator>(run.morvath.handle(), text, slots);
        p.values.assign(static_cast<size_t>(count), 0.0);
    }

    const std::string outputPath = tess::outputPathFor(paths.one, kOperColSuffix);
    tess::OutputFile out;
    if (!out.create(outputPath, {paths.one, paths.two})) {
        feedback.reportFailure(tess::kWriteFailedText);
        return false;
    }
    result.outputs.push_back(outputPath);
    if (*one.GetColumnLine() != '\0') {
        std::string columnLine = one.GetColumnLine();
        for (const std::string& text : params.expressions) columnLine.append(" ").append(text);
        out.write(one.GetHeader());
        out.writeLine(columnLine);
    }

    // File two's values are 0 until it has had a row: missing, when any
    // expression has a Y.
    bool twoMissing = false;
    for (const PreparedExpression& p : prepared) twoMissing = twoMissing || !p.y.empty();
    colop::writePairedRows(
        one, two, twoMissing, out, result.notes,
        [&] {
            bool missing = false;
            for (PreparedExpression& p : prepared) {
                for (size_t i = 0; i < p.y.size(); ++i) {
                    p.values[p.x.size() + i] = fieldValue(two, p.y[i]);
                    missing = missing || !hasField(two, p.y[i]);
                }
            }
            return missing;
        },
        [&](std::string& line) {
            bool missing = false;
            for (PreparedExpression& p : prepared) {
                for (size_t i = 0; i < p.x.size(); ++i) {
                    p.values[i] = fieldValue(one, p.x[i]);
                    missing = missing || !hasField(one, p.x[i]);
                }
                line.append(colop::valueWithDecimals((*p.evaluate)(p.values), p.decimals));
            }
            return missing;
        });
    // Rows of part of a file would pass for the whole; the passes before
    // keep their outputs.
    if (colop::pairReadLost(one, two, true, feedback)) {
        out.discard();
        result.outputs.pop_back();
        return false;
    }
    if (!out.close()) {
        feedback.reportFailure(tess::kWriteFailedText);
        return false;
    }
    return true;
}

OperColExResult runOperColExOrThrow(const OperColExParams& params, tess::Feedback& feedback) {
    OperColExResult result;
    OperColExRun run;
    auto create = run.penwold.find<PenwoldCreateFn>("Fun_Create");
    if (!create || !run.morvath.find<ExprtoVFn>("Fun_ExprtoV") || !run.morvath.find<ExprtoIFn>("Fun_ExprtoI")) {
        feedback.reportFailure(tess::kLoadFailedText);
        return result;
    }
    run.listOne = std::make_unique<Reader>(create());
    run.listTwo = std::make_unique<Reader>(create());
    run.one = std::make_unique<Reader>(create());
    run.two = std::make_unique<Reader>(create());
    if (!*run.listOne || !*run.listTwo || !*run.one || !*run.two) {
        feedback.reportFailure(tess::kLoadFailedText);
        return result;
    }
    IDataReader& listOne = *run.listOne->get();
    IDataReader& listTwo = *run.listTwo->get();
    if (!colop::openPair(listOne, listTwo, params.pathOne, params.pathTwo, false, feedback)) return result;
    // Without a first data line there is nothing to pair (nor, for a single
    // file, any row to extend): done, nothing written.
    bool moreOne = listOne.MoveFirst();
    bool moreTwo = listTwo.MoveFirst();
    if (colop::pairReadLost(listOne, listTwo, false, feedback)) return result;
    if (!moreOne) {
        result.ok = true;
        return result;
    }
    PassPaths paths;
    if (!params.fileSet) {
        paths = PassPaths{params.pathOne, params.pathTwo};
        result.ok = runPass(run, params, paths, result, feedback);
        return result;
    }
    // List two may be shorter: its last entry then serves the later passes.
    while (moreOne) {
        paths.one = tess::resolveListEntry(listOne.GetLine(), params.pathOne, tess::kOperColExEntryRule);
        moreOne = listOne.MoveNext();
        if (moreTwo) {
            paths.two = tess::resolveListEntry(listTwo.GetLine(), params.pathTwo, tess::kOperColExEntryRule);
            moreTwo = listTwo.MoveNext();
        }
        // A list read in part would pair the wrong files from there on.
        if (colop::pairReadLost(listOne, listTwo, false, feedback)) return result;
        if (!runPass(run, params, paths, result, feedback)) return result;
    }
    result.ok = true;
    return result;
}

}  // namespace

OperColExResult runOperColEx(const OperColExParams& params, tess::Feedback& feedback) {
    try {
        return runOperColExOrThrow(params, feedback);
    } catch (...) {
        feedback.reportFailure(tess::thrownFailureText());
        return OperColExResult{};
    }
}

bool operColExColumnItems(const std::string& path, std::vector<std::string>& items, tess::Feedback& feedback) {
    LibHolder penwold("Penwold.dll");
    auto create = penwold.find<PenwoldCreateFn>("Fun_Create");
    if (!create) {
        feedback.reportFailure(tess::kLoadFailedText);
        return false;
    }
    ReaderHolder<IDataReader> reader(create());
    if (!reader || !reader->Open(path.c_str())) {
        feedback.reportFailure(tess::kOpenFailedText);
        return false;
    }
    items = tess::columnPickerItems(reader->GetColumnLine());
    return true;
}

}  // namespace jessamond
