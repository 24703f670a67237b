#pragma once
// 添加 > 线性回归, 二次回归 and 平面线性回归: a curve fitted to the first active
// series, drawn as a series of its own, with the fit's figures in a message
// box. The planar fit minimises perpendicular distances, so it holds where
// x hardly varies and the linear fit warns.
class CFigureDlg;

namespace chart {

class ChartWidget;

inline constexpr char kSteepLineText[] =
    "自变量范围太小,常规线性回归可能不准确，\n更多可用\"平面线性回归\".";

namespace FigureId {
constexpr int kLinearRegression = 32778;
constexpr int kQuadraticRegression = 32779;
constexpr int kPlanarRegression = 32798;
}  // namespace FigureId

// The index of the first series whose legend box is checked; -1 when none is.
int firstActiveSeries(const ChartWidget& chart);

void OnLinearRegression(CFigureDlg& window);
void OnQuadraticRegression(CFigureDlg& window);
void OnPlanarRegression(CFigureDlg& window);

}  // namespace chart
