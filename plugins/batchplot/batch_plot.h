#pragma once
// Batch plots: the same figures drawn for one data file or for every file of
// a list file. A figure is a named set of series, each series X and Y
// expressions over the columns of a row; every file gets one chart window per
// figure, or each figure one window for all files with their series merged.
//
//   folioma::BatchPlotParams p;
//   p.path = "/data/lines.txt";
//   p.fileSet = true;
//   folioma::plotFigures(p, figures, conditionLibrary, feedback);
#include <cstdint>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "libs/common/library.h"
#include "libs/platform/types.h"

namespace folioma {

inline constexpr char kExpressionErrorText[] = "表达式错误!";

enum LineType {
    kJoined = 0,  // 连线: a line series
    kDotted = 1,  // 点线: a point series
};

struct SeriesRecord {
    std::string name;
    std::string xExpression;  // over the columns of a row: X and a column number, X0 the row number
    std::string yExpression;
    plat::COLORREF colour = plat::RGB(0, 0, 255);
    int lineType = kJoined;
};

struct FigureRecord {
    std::string name;
    std::vector<SeriesRecord> series;
};

struct BatchPlotParams {
    std::string path;            // a data file, or with fileSet a list file naming them
    bool fileSet = false;
    bool merge = false;          // one window per figure for all files, titled with the figure's name
    bool seriesTitleFile = false;   // a series' title: the file's short name ...
    bool seriesTitleName = true;    // ... followed by the series' name
    bool figureTitleFile = false;   // a window's title (not merged): the file's short name ...
    bool figureTitleName = true;    // ... followed by the figure's name
    bool extraCondition = false;    // only rows that meet Sieveron's row condition
    plat::HWND chartParent = nullptr;  // the parent every chart window is created with
};

// The files a run plots: the path itself, or every data line of the list
// file open in list, an entry without a leading '/' taken from the list's
// folder.
std::vector<std::string> filesOf(IDataReader& list, const std::string& path, bool fileSet);

// Draws every figure for every file, in order. conditionLibrary: Sieveron as
// the window's 设置 kept it loaded, null when never set up. Failures are
// reported once and end the run where they happen, the windows drawn so far
// staying: a missing library or export (also the condition's, when asked
// for) "内存映射读取失败!", a file that cannot be opened "打开文件失败!", an
// expression with a stray X "表达式错误!". Nothing is said at the end.
void plotFigures(const BatchPlotParams& params, const std::vector<FigureRecord>& figures,
                 tess::LibHandle conditionLibrary, tess::Feedback& feedback);

}  // namespace folioma
