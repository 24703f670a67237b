#include "plugins/compute/batch_statistics.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/condition/condition.h"
#include "libs/expr/expr.h"
#include "libs/reader/file_set.h"
#include "plugins/compute/column_expression.h"

namespace abaquin {

std::string statisticLine(const std::string& title, const tess::RunningStats& stats) {
    return tess::formatC("%s:    %ld  % .8lf  % .8lf  % .8lf  % .8lf  % .8lf\r\n", title.c_str(),
                         static_cast<long>(stats.count()), stats.minimum(), stats.maximum(), stats.mean(),
                         stats.deviation(), stats.rms());
}

bool batchStatisticsText(tess::CommandContext& c, const StatisticParams& params, bool withCondition,
                         std::string& text) {
    IDataReader& reader = c.reader;
    // Without the expression Morvath is not needed, and its absence is no failure.
    LibHolder morvath("Morvath.dll");
    auto exprtoV = morvath.find<ExprtoVFn>("Fun_ExprtoV");
    auto exprtoI = morvath.find<ExprtoIFn>("Fun_ExprtoI");
    if (params.useExpression && (!exprtoV || !exprtoI)) {
        c.feedback.reportFailure(tess::kLoadFailedText);
        return false;
    }
    LibHolder sieveron(withCondition ? tess::loadLibrary("Sieveron.dll") : tess::LibHandle());
    IsNeedFn isNeed = nullptr;
    if (withCondition) {
        auto needDlg = sieveron.find<NeedDlgFn>("Fun_NeedDlg");
        isNeed = sieveron.find<IsNeedFn>("Fun_IsNeed");
        if (!needDlg || !isNeed) {
            c.feedback.reportFailure(tess::kLoadFailedText);
            return false;
        }
        if (!needDlg(reader.GetColumnLine())) return false;
    }

    std::vector<std::string> paths;
    int64_t longest = 0;
    if (reader.MoveFirst()) {
        do {
            const std::string_view entry(reader.GetLine(), static_cast<size_t>(reader.GetLineLength()));
            longest = std::max<int64_t>(longest, static_cast<int64_t>(entry.size()));
            paths.push_back(tess::resolveListEntry(entry, params.listPath, tess::kBatchStatisticEntryRule));
        } while (reader.MoveNext());
    }

    ColumnExpression expression;
    if (params.useExpression && !expression.prepare(morvath, exprtoI, params.expression)) {
        c.feedback.reportFailure(kExpressionErrorText);
        return false;
    }
    auto valueOfRow = [&]() {
        reader.SplitLine();
        return params.useExpression ? expression(reader) : tess::toDouble(reader.GetField(params.column));
    };

    text = tess::formatC("FileNum:%ld\r\n", static_cast<long>(paths.size()));
    text.append(static_cast<size_t>(longest), ' ');
    text += "Num        Min        Max        Mean        Std        Rms\r\n";
    for (const std::string& path : paths) {
        if (!reader.Open(path.c_str())) {
            c.feedback.reportFailure(tess::kOpenFailedText);
            return false;
        }
        tess::RunningStats stats;
        const int64_t rows = isNeed ? reader.GetRowCount() : 0;
        if (reader.MoveFirst()) {
            int64_t row = 1;
            do {
                if (!isNeed || isNeed(row, reader.GetLine(), rows)) stats.add(valueOfRow());
                ++row;
            } while (reader.MoveNext());
        }
        text += statisticLine(tess::shortNameOf(path), stats);
    }
    return true;
}

}  // namespace abaquin
