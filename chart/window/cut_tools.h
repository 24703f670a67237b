#pragma once
// The chart window's 截线 menu: eleven tools that turn clicks into cut lines,
// measurements, deleted points or painted rectangles, their undo, finish,
// delete and the cut-line file. Clicks with button code 2 place points;
// while a tool is active the chart's drag-zoom and pan are off, and Ctrl+Z
// (the window's own accelerator) takes back the last click.
#include <cstdint>
#include <vector>

#include "chart/widget/chart_widget.h"
#include "chart/window/cut_lines.h"

class CFigureDlg;

namespace chart {

inline constexpr char kDeleteCutQuestion[] = "确定删除截线?";
inline constexpr char kCutWriteFailedText[] = "写入文件失败!";
inline constexpr plat::COLORREF kCutColour = 0xFF0080;
inline constexpr plat::COLORREF kMoveColour = 59415;

namespace FigureId {
constexpr int kFinishCut = 32824;
constexpr int kDeleteCut = 32825;
constexpr int kSaveCut = 32826;
}  // namespace FigureId

// Chooses tool `kind` (1..11): its parameter page where it has one, then a
// new "CutLine" and "MoveLine" pair and annotation.
void startCutTool(CFigureDlg& window, int kind);
template <int Kind>
void OnCutTool(CFigureDlg& window) {
    startCutTool(window, Kind);
}
void OnUndoCut(CFigureDlg& window);    // 后退截线(Ctrl+Z)
void OnFinishCut(CFigureDlg& window);  // 完成截线
void OnDeleteCut(CFigureDlg& window);  // 删除截线
void OnSaveCut(CFigureDlg& window);    // 保存截线

// The chart's mouse reports, in widget pixels.
void OnCutMouseDown(CFigureDlg& window, const MouseReport& report);
void OnCutMouseMove(CFigureDlg& window, const MouseReport& report);

// Removes the points inside or on the edge of the rectangle with corners a
// and b from every active series but those in `spared`, one pass per
// series; returns how many went.
int64_t deleteInsideRectangle(ChartWidget& chart, const std::vector<int>& spared, Point a, Point b);

}  // namespace chart
