#pragma once
// 添加 > 多边形截线框, 位置点, 位置线 and 交叉标记: the rows of a data file drawn
// over the chart as a closed frame, labelled points, a line, or bubbles
// sized by a value with a scale of five sizes.
#include <string>

#include "chart/window/window_pages.h"
#include "libs/common/command.h"

class CFigureDlg;

namespace chart {

namespace FigureId {
constexpr int kPolygonFrames = 32777;
constexpr int kPositionPoints = 32782;
constexpr int kPositionLines = 32792;
constexpr int kCrossMarks = 32783;
}  // namespace FigureId

enum class MarkKind { Frame, Points, Line, Cross };

struct MarkSettings {
    std::string path;
    int x = 1, y = 2;
    int third = 3;  // the Name column of points, the V column of cross marks
};

// Draws the file's rows as `kind` into the window; false when the file does
// not open (said through feedback).
bool drawMarks(MarkKind kind, const MarkSettings& p, CFigureDlg& window, const PenwoldBinding& penwold, tess::Feedback& feedback);

void OnPolygonFrames(CFigureDlg& window);
void OnPositionPoints(CFigureDlg& window);
void OnPositionLines(CFigureDlg& window);
void OnCrossMarks(CFigureDlg& window);

}  // namespace chart
