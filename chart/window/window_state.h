#pragma once
// What a chart window keeps of its cut-line tool and its track replay
// between clicks and keys. Each window has its own: a tool or replay in one
// window never reads or moves another's.
#include <vector>

#include "chart/widget/chart_model.h"
#include "chart/window/cut_lines.h"

namespace chart {

struct CutToolState {
    int cutSeries = -1;   // "CutLine"
    int moveSeries = -1;  // "MoveLine", the rubber band
    int noteTool = -1;    // the annotation with positions and distances
    bool cutMode = false;     // a tool is active
    bool cutStarted = false;  // a click was placed since
    std::vector<Point> clicks;
    CutParams params;
    int cutKind = CutKind::None;
};

struct ReplayState {
    bool running = false;
    int series = -1;  // the replayed series
    int marker = -1;  // the marker's one-point series
    int64_t pos = 0;  // the point the marker stands on
    bool endShown = false;  // an end was reported; keys wait for a release
};

}  // namespace chart
