#pragma once
// The edit plot: one column, a combination of two columns, or an expression
// over a whole row, carried through a chain of optional steps (row
// condition, block smoothing, transform Y=F(X), relative start, centring,
// normalising, result condition) and drawn against a time axis or fed into
// the statistics window.
//
//   EditPlotRun run(params, conditionLibrary);
//   if (!run.bind(feedback)) return;        // said why
//   ... open the reader, make the chart ...
//   run.draw(reader, *chart);               // or run.statistics(reader)
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chart/ifigure.h"
#include "libs/common/command.h"
#include "libs/common/library.h"
#include "libs/condition/condition.h"
#include "libs/expr/expr.h"
#include "libs/expr/row_eval.h"
#include "libs/reader/data_reader.h"
#include "plugins/view/column_plots.h"
#include "plugins/view/statistics.h"

namespace lumaret {

inline constexpr char kTimeReferenceErrorText[] = "时间参考错误!";
inline constexpr char kSmoothingErrorText[] = "平滑个数错误!";

// How the value of a row is formed from columns a and b.
enum Combination {
    kColumnA = -1,
    kSum = 0,         // "X+Y"
    kDifference = 1,  // "X-Y"
    kDistance = 2,    // "|X-Y|"
    kNorm = 3,        // "sqrt(X^2+Y^2)"
    kElse = 4,        // "ELSE": the expression with X the value of a, Y that of b
    kMuti = 5,        // "Muti": the expression over any column of the raw row (X0 the row number)
};

struct EditPlotParams {
    int columnA = 0;
    int columnB = 0;
    int combination = kColumnA;
    std::string expression;  // of "ELSE" and "Muti"
    int smoothing = 1;       // rows a point is the mean of, 1 or more
    bool transform = false;
    std::string transformExpression;  // F of Y=F(X)
    bool rowCondition = false;
    bool relativeStart = false;
    bool resultCondition = false;
    bool centring = false;
    bool normalising = false;
    TimeAxis axis;
    // x of a point: the end of its block on a time axis of blocks (新坐标),
    // or the time of the row that closed it (原始坐标).
    bool blockAxis = true;
};

// What the dialog asks beyond the chain's switches.
struct EditPlotChoice {
    TimeAxisChoice axis;
    int timeReference = 0;  // 0 新坐标, 1 原始坐标
    int smoothing = 1;
};
// Null with the axis, the time reference and the smoothing count put into
// params, or the text that refuses the choice: the time axis' texts, then
// "时间参考错误!", then "平滑个数错误!" for a count below 1.
const char* applyEditPlotChoice(const EditPlotChoice& choice, EditPlotParams& params);

class EditPlotRun {
public:
    // conditionLibrary: Sieveron as the dialog's 设置 loaded it, null when
    // it never was; its conditions are the process-wide ones.
    EditPlotRun(EditPlotParams params, tess::LibHandle conditionLibrary);
    EditPlotRun(const EditPlotRun&) = delete;
    EditPlotRun& operator=(const EditPlotRun&) = delete;

    // Checks the combination and binds Morvath and the condition tests the
    // switches need; false after reporting "变换方式错误!" or
    // "内存映射读取失败!".
    bool bind(tess::Feedback& feedback);
    // One line series of the points, titled with the axis' title.
    void draw(IDataReader& reader, IFigure& chart);
    // Count and X fields of the accepted values. Their extremes show as the
    // field texts of column a while nothing changes the values read.
    StatisticFields statistics(IDataReader& reader);

private:
    double combined(IDataReader& reader, int64_t rowNumber);
    double transformed(double value);
    template <typename OnPoint>
    void walk(IDataReader& reader, OnPoint onPoint);

    EditPlotParams m_params;
    tess::LibHandle m_conditions;
    std::unique_ptr<LibHolder> m_morvath;
    IsNeedFn m_isNeed = nullptr;
    IsNeedResultFn m_isNeedResult = nullptr;
    std::unique_ptr<tess::expr::RowEvaluator> m_else;       // X, Y: slots 0, 1
    std::unique_ptr<tess::expr::RowEvaluator> m_transform;  // X: slot 0
    std::unique_ptr<tess::expr::FieldExpression> m_muti;
    tess::expr::RowFields m_row;
};

}  // namespace lumaret
