#pragma once
// The plots of one column: its values against the row number, its first
// differences, its runs of equal values and its values against a time axis.
// Each draws into a chart it is given, reading every data row of an open
// reader once.
#include <cstdint>
#include <functional>
#include <string>

#include "chart/ifigure.h"
#include "libs/common/command.h"
#include "libs/platform/types.h"
#include "libs/reader/data_reader.h"

namespace lumaret {

inline constexpr plat::COLORREF kBlue = plat::RGB(0, 0, 255);
inline constexpr plat::COLORREF kRed = plat::RGB(255, 0, 0);
inline constexpr plat::COLORREF kGreen = plat::RGB(0, 255, 0);
inline constexpr plat::COLORREF kBlack = plat::RGB(0, 0, 0);

// A new chart window of Scovel, made and shown; null after reporting
// "内存映射读取失败!" when the library or its Fun_Create is missing.
IFigure* newChartWindow(tess::Feedback& feedback);

// A series of that class (a point series is made as a line and changed),
// titled (an empty title leaves it untitled) and coloured; its index.
int addSeries(IFigure& chart, int seriesClass, const std::string& title, plat::COLORREF colour);

// A title with the column number in place of its "%ld".
std::string columnTitle(const char* format, int column);

// (k, v(k)) for every data row k, "第%ld列曲线(N-V)".
void drawSimplePlot(IDataReader& reader, int column, IFigure& chart);
// From the second row on, (v(k-1), v(k) - v(k-1)) as "第%ld列差分(V-D)", or
// with againstRow (k-1, v(k) - v(k-1)) as "第%ld列差分(N-D)".
void drawDiffPlot(IDataReader& reader, int column, bool againstRow, IFigure& chart);

// A run: consecutive data rows whose field texts are equal byte for byte
// ("1" and "1.0" are different runs); its value is the text read as a number.
struct Run {
    int64_t firstRow = 0;  // data rows from 1
    int64_t length = 0;
    double value = 0;
};
// Calls onRun for every run in order; returns how many there were (0 for a
// file without data rows).
int64_t forEachRun(IDataReader& reader, int column, const std::function<void(const Run&)>& onRun);
// (value, length) of every run, as a line and as points; returns the count.
int64_t drawStepPlot(IDataReader& reader, int column, IFigure& chart);
// (first row, length) and (first row, value) of every run, each as a line
// and as points; returns the count.
int64_t drawCntStepPlot(IDataReader& reader, int column, IFigure& chart);
// The message both run plots end with.
std::string runCountText(int64_t runs);

// What the time-axis dialogs ask.
struct TimeAxisChoice {
    int intervalKind = 0;    // 0 the interval in ms, 1 the frequency in Hz
    double intervalMs = 100;
    double frequencyHz = 1;
    int timeUnit = 0;        // 0 s, 1 min, 2 h, 3 days
    std::string curveName;   // empty: "曲线"
    std::string label;       // the Y (or unit) label in the series title
};
// What a time plot draws with: x of data row k is k x step.
struct TimeAxis {
    double step = 1;
    std::string unitName;     // "sec", "min", "hour", "day"
    std::string seriesTitle;  // curve name + "(" + unit name + "-" + label + ")"
};
inline constexpr char kIntervalErrorText[] = "录数时间错误!";
// A combination (edit plot) or mode (X/Y) the plots do not know.
inline constexpr char kCombinationErrorText[] = "变换方式错误!";
inline constexpr char kTimeUnitErrorText[] = "X坐标错误!";
// Null with the axis filled, or the text that refuses the choice: no
// interval kind, or a step that is not finite (a frequency of 0), gives
// "录数时间错误!"; no time unit "X坐标错误!".
const char* timeAxisOf(const TimeAxisChoice& choice, TimeAxis& axis);

// (k x step, v(k)) for every data row k, titled with the axis' title.
void drawTimePlot(IDataReader& reader, int column, const TimeAxis& axis, IFigure& chart);

}  // namespace lumaret
