#pragma once
// 作图 > 多配置曲线图 ※ (Fun_MutiPosError), 时序区间图 ┉ (Fun_TimePartFig) and
// 跨文件作图 ▲▲ (Fun_MergeFile): configured curves (curves.h) drawn per
// section of the files of a file set, per interval of a time-sequence file,
// or per group of files compared section by section. They write no file and
// say nothing when they succeed.
#include <cstdint>
#include <string>

#include "chart/ifigure.h"
#include "libs/common/command.h"
#include "toolbox/frame/row_condition.h"
#include "toolbox/plots/curves.h"

namespace brackwell {

struct MultiCurveParams {
    std::string path;  // a data file or a list file
    bool multiFigure = true;  // one chart per section; else one per group
    int curveType = 1;  // 1 line, 2 points, 3 line and points, 4 line of all rows and points of those that pass
    bool gapBlank = false;  // a filtered run breaks the line
    std::string title = "位置误差图(-)";
    CurveConfig config;
    CurveSettings settings;
    RowTest meets;      // empty: no row condition
    ValueTest accepts;  // empty: no result condition
};

// Draws every group of the curve list over every file of the set. Morvath,
// Scovel and the configuration file are bound here; failures are said
// through feedback.
void drawMultiCurve(const MultiCurveParams& params, IFigure* graph, tess::Feedback& feedback);

struct TimePartParams {
    std::string parentPath;  // a data file or a list file
    int timeColumn = 1;
    bool multiFigure = true;  // one chart per interval; else one per group
    std::string sequencePath;  // one interval per line: name, start, end
    int nameColumn = 1, startColumn = 2, endColumn = 3;
    CurveConfig config;
    CurveSettings settings;  // "G" and "N" are never expanded here
};

// Every interval a series of its own per curve: the rows of the parent
// files whose time t has start <= t <= end. The parent files are read once
// per group for all intervals.
void drawTimePart(const TimePartParams& params, IFigure* graph, tess::Feedback& feedback);

struct FileGroupParams {
    std::string configPath;  // one group a line: its file (or list) and its curve
    bool multiFigure = false;  // chart k of a comparison section holds every group's k-th section
    int figureNameMode = 1;    // 1 the current name, 2 the figure-name field, 3 both joined by " "
    int curveNameMode = 1;     // 1 the current name, 2 the curve-name field, 3 both joined by "_"
    int figureNameColumn = 0, curveNameColumn = 0;
    // Columns of the configuration file: the file, the X and Y expressions
    // (Expressions) or the X expression and the data columns of P1 and P2
    // (PositionError).
    int fileColumn = 0, xColumn = 0, yColumn = 0;
    int x1Column = 0, y1Column = 0, x2Column = 0, y2Column = 0;
    CurveSettings settings;  // kind Expressions or PositionError; no "N"
    bool gapBlank = false;
    RowTest meets;  // set over the configuration's columns; each group moves it
    ConditionTarget conditionColumns;
    std::function<void(const ConditionTarget&)> retarget;
    ValueTest accepts;
};

// Reads the configuration and draws each group as it comes, into charts of
// its own (never a given one).
void drawFileGroups(const FileGroupParams& params, tess::Feedback& feedback);

}  // namespace brackwell
