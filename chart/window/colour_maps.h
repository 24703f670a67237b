#pragma once
// 添加 > 分层渲染 and 渐变图: the rows of an X Y V file coloured by V, as
// small filled cells (closed regions, for small files) or as point marks
// (larger files). The layered colours split at a threshold, yellow to red
// at and above it, white to blue below; the gradient runs blue, yellow, red
// from the lowest over the middle to the highest value.
#include <cstdint>
#include <string>

#include "chart/widget/chart_model.h"
#include "chart/window/window_pages.h"
#include "libs/common/command.h"

class CFigureDlg;

namespace chart {

namespace FigureId {
constexpr int kLayeredRendering = 32812;
constexpr int kGradientMap = 32817;
}  // namespace FigureId

Colour layeredColour(double v, double threshold, double lowest, double highest);
Colour gradientColour(double v, double lowest, double highest);
// The marker of the mark mode: small dots once the file has more than
// 100000 rows, where rectangles would cover each other.
int colourMarkStyle(int64_t rows);

struct ColourMapSettings {
    std::string path;
    bool layered = true;  // false: the gradient
    bool marks = false;   // false: cells
    double threshold = 0;
    int x = 1, y = 2, v = 3;
    double halfWidth = 0.5, halfHeight = 0.5;  // of a cell, in chart units
};

// Draws every data row; false when the file does not open (said through
// feedback).
bool drawColourMap(const ColourMapSettings& p, CFigureDlg& window, const PenwoldBinding& penwold, tess::Feedback& feedback);

void OnLayeredRendering(CFigureDlg& window);
void OnGradientMap(CFigureDlg& window);

}  // namespace chart
