#pragma once
// Binding the chart library for a plot: Fun_Create of "Scovel.dll", the
// library kept loaded to the end of the process, because the chart windows
// it makes outlive the command that drew them and nobody may unload the code
// they run.
//
//   ScovelCreateFn create = figure::bindScovel();
//   IFigure* chart = create ? create() : nullptr;
//   if (!chart) { /* "内存映射读取失败!" */ }
//   chart->Create(nullptr, plat::SW_SHOWNORMAL);
//   tess::ReadWatch watch;
//   ... draw the file ...
//   if (!figure::drawnWhole(watch, chart, feedback, tess::kOpenFailedText)) return false;
#include "chart/ifigure.h"
#include "libs/common/command.h"
#include "libs/common/library.h"
#include "libs/common/read_watch.h"

namespace figure {

// Null when the library or its export is missing.
inline ScovelCreateFn bindScovel() {
    return tess::findExportAs<ScovelCreateFn>(tess::keepLibrary("Scovel.dll"), "Fun_Create");
}

// Closes a chart window that a plot made and could not finish (its file
// could not be read to its end), as its close box does, so that no plot of
// part of a file stays on the screen as the file's. The chart is gone
// afterwards.
inline void discardChart(IFigure* chart) {
    auto close = tess::findExportAs<ScovelCloseFigureFn>(tess::keepLibrary("Scovel.dll"), "Fun_CloseFigure");
    if (close && chart) close(chart);
}

// After a plot drew a file into chart (a window it made itself; null: none
// yet): whether every read since watch began was whole. Otherwise the window
// goes again and the file is said as one that cannot be read, with the
// plot's text for it, once.
inline bool drawnWhole(const tess::ReadWatch& watch, IFigure* chart, tess::Feedback& feedback, const char* text) {
    if (!watch.failed()) return true;
    if (chart) discardChart(chart);
    feedback.reportFailure(text);
    return false;
}

}  // namespace figure
