/*
 * Draws plots of a single column into a chart the caller supplies. The simple, difference and time
 * plots go through forEachValue, which passes each row's number and value; the two step plots go
 * through forEachRun, which merges neighbouring rows with equal text. Both walks start again from
 * the first row, so several plots can be drawn one after another from one reader.
 */
#include "plugins/view/column_plots.h"

#include <cmath>

#include "chart/scovel_binding.h"
#include "libs/common/number.h"

namespace lumaret {
namespace {

// Splits the reader's current row itself, so callers only have to move from row to row.
double fieldValue(IDataReader& reader, int column) {
    reader.SplitLine();
    return tess::toDouble(reader.GetField(column));
}

// v(k) for every data row k from 1.
template <typename OnValue>
void forEachValue(IDataReader& reader, int column, OnValue onValue) {
    // Without data rows the callback is not called, which leaves the plot's series empty.
    if (!reader.MoveFirst()) return;
    int64_t k = 1;
    do {
        onValue(k++, fieldValue(reader, column));
    } while (reader.MoveNext());
}

}  // namespace

// Returns null once the failure has been reported, so a caller need only stop.
IFigure* newChartWindow(tess::Feedback& feedback) {
    ScovelCreateFn create = figure::bindScovel();
    IFigure* chart = create ? create() : nullptr;
    if (!chart) {
        feedback.reportFailure(tess::kLoadFailedText);
        return nullptr;
    }
    chart->Create(nullptr, plat::SW_SHOWNORMAL);
    return chart;
}

// A point series is added as a line and then changed to points; other classes are added directly.
// An empty title leaves the series title unset.
int addSeries(IFigure& chart, int seriesClass, const std::string& title, plat::COLORREF colour) {
    const int series = chart.AddSeries(seriesClass == figure::kPoint ? figure::kLine : seriesClass);
    if (seriesClass == figure::kPoint) chart.ChangeSeriesType(series, figure::kPoint);
    if (!title.empty()) chart.SetSeriesTitle(series, title.c_str());
    chart.SetSeriesColor(series, colour);
    return series;
}

// The cast matches the %ld that the formats in this document use; format must hold exactly one
// such placeholder.
std::string columnTitle(const char* format, int column) {
    return tess::formatC(format, static_cast<long>(column));
}

void drawSimplePlot(IDataReader& reader, int column, IFigure& chart) {
    const int s = addSeries(chart, figure::kLine, columnTitle("第%ld列曲线(N-V)", column), kBlue);
    forEachValue(reader, column, [&](int64_t k, double v) { chart.AddXY(s, static_cast<double>(k), v); });
}

void drawDiffPlot(IDataReader& reader, int column, bool againstRow, IFigure& chart) {
    const int s = addSeries(chart, figure::kSurveyLine,
                            columnTitle(againstRow ? "第%ld列差分(N-D)" : "第%ld列差分(V-D)", column), kRed);
    // Holds the value of the row before. Values 3, 5, 4 give (1, 2) and (2, -1) against the row,
    // or (3, 2) and (5, -1) against the earlier value; the first row adds no point.
    double previous = 0;
    forEachValue(reader, column, [&](int64_t k, double v) {
        if (k > 1) chart.AddXY(s, againstRow ? static_cast<double>(k - 1) : previous, v - previous);
        previous = v;
    });
}

// Calls onRun once per group of neighbouring rows with the same field text and returns the number
// of groups. Fields 5, 5, 7 give runs {1, 2, 5} and {3, 1, 7}. Text is compared, not numbers, so
// "1" and "1.0" are separate runs, and a value that returns later opens a new one.
int64_t forEachRun(IDataReader& reader, int column, const std::function<void(const Run&)>& onRun) {
    if (!reader.MoveFirst()) return 0;
    int64_t runs = 0;
    int64_t row = 1;
    std::string text;  // the field text of the open run
    Run open;
    do {
        reader.SplitLine();
        const char* field = reader.GetField(column);
        // The runs > 0 test matters on the first row: an empty field there would equal the empty
        // text and be counted into a run not yet opened.
        if (runs > 0 && text == field) {
            ++open.length;
        } else {
            if (runs > 0) onRun(open);
            ++runs;
            text = field;
            open = Run{row, 1, tess::toDouble(field)};
        }
        ++row;
    } while (reader.MoveNext());
    // No change of text closes the last run, so it is handed over here. The loop body has run at
    // least once by now, so open is filled.
    onRun(open);
    return runs;
}

// Plots each run's length over its value, in file order; the same point goes to both series,
// giving a line with markers.
int64_t drawStepPlot(IDataReader& reader, int column, IFigure& chart) {
    chart.SetTitle(columnTitle("第%ld列阶梯(V-Num)", column).c_str());
    const int line = addSeries(chart, figure::kLine, "阶梯_连线", kBlue);
    const int points = addSeries(chart, figure::kPoint, "阶梯_点线", kRed);
    return forEachRun(reader, column, [&](const Run& run) {
        const double length = static_cast<double>(run.length);
        chart.AddXY(line, run.value, length);
        chart.AddXY(points, run.value, length);
    });
}

// Plots over the run's first row instead: a run {3, 4, 9.5} adds (3, 4) to the length pair and (3,
// 9.5) to the value pair.
int64_t drawCntStepPlot(IDataReader& reader, int column, IFigure& chart) {
    chart.SetTitle(columnTitle("第%ld列阶梯(Cnt-Num(Val)", column).c_str());
    const int lengthLine = addSeries(chart, figure::kLine, "阶梯_连线", kBlue);
    const int lengthPoints = addSeries(chart, figure::kPoint, "阶梯_点线", kRed);
    const int valueLine = addSeries(chart, figure::kLine, "阶梯_值连线", kBlack);
    const int valuePoints = addSeries(chart, figure::kPoint, "阶梯_值点线", kGreen);
    return forEachRun(reader, column, [&](const Run& run) {
        const double first = static_cast<double>(run.firstRow);
        const double length = static_cast<double>(run.length);
        chart.AddXY(lengthLine, first, length);
        chart.AddXY(lengthPoints, first, length);
        chart.AddXY(valueLine, first, run.value);
        chart.AddXY(valuePoints, first, run.value);
    });
}

std::string runCountText(int64_t runs) { return tess::formatC("共计%ld组", static_cast<long>(runs)); }

// Returns null on success and otherwise an error text. The axis is written only after every check
// has passed, so a failed call leaves it untouched.
const char* timeAxisOf(const TimeAxisChoice& c, TimeAxis& axis) {
    double step = 0;
    // The step is first worked out in seconds: 250 ms gives 0.25 and 50 Hz gives 0.02.
    switch (c.intervalKind) {
    case 0: step = c.intervalMs * 0.001; break;
    case 1: step = 1 / c.frequencyHz; break;
    default: return kIntervalErrorText;
    }
    // A frequency of 0 would put every point after the first at infinity.
    if (!std::isfinite(step)) return kIntervalErrorText;
    static const char* const kUnitNames[] = {"sec", "min", "hour", "day"};
    static const double kUnitFactors[] = {1, 1.0 / 60, 1.0 / 3600, 1.0 / 86400};
    // Must come before the two tables are indexed, since timeUnit selects an entry in both.
    if (c.timeUnit < 0 || c.timeUnit > 3) return kTimeUnitErrorText;
    // Converts the step from seconds: 30 s in minutes is 30 / 60 = 0.5. Unit 0 is already seconds.
    if (c.timeUnit > 0) step *= kUnitFactors[c.timeUnit];
    axis.step = step;
    axis.unitName = kUnitNames[c.timeUnit];
    // With no curve name, unit 1 and the label V, the title is "曲线(min-V)".
    axis.seriesTitle =
        (c.curveName.empty() ? std::string("曲线") : c.curveName) + "(" + axis.unitName + "-" + c.label + ")";
    return nullptr;
}

// Rows count from 1, so the first point lies one step after zero: with a step of 0.02 the points
// start at 0.02, 0.04.
void drawTimePlot(IDataReader& reader, int column, const TimeAxis& axis, IFigure& chart) {
    const int s = addSeries(chart, figure::kLine, axis.seriesTitle, kBlue);
    forEachValue(reader, column,
                 [&](int64_t k, double v) { chart.AddXY(s, static_cast<double>(k) * axis.step, v); });
}

}  // namespace lumaret
