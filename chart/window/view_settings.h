#pragma once
// The 编辑 popup's view settings: a square plot area, equal scales on both
// axes (both toggles with a check mark), the names of chart, axes and
// series, and one line width for the active line series. Their two small
// dialogs, CNameDlg and CWidthDlg, are here too.
#include <string>

#include "libs/platform/dialog.h"

class CFigureDlg;

namespace chart {

class ChartWidget;

inline constexpr char kNoLineTypeText[] = "No LineType Exist!";

namespace FigureId {
constexpr int kLineWidth = 32797;
constexpr int kSquare = 32781;
constexpr int kEqualScale = 32791;
constexpr int kNames = 32790;
}  // namespace FigureId

// Chart, axis and series names; the series one per line, "n:title".
class CNameDlg : public plat::Dialog {
public:
    static constexpr int kTitle = 30000, kBottom = 30001, kLeft = 30002, kDepth = 30003, kSeries = 30005;
    CNameDlg();
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;

    std::string title, bottom, left, depth, series;
};

class CWidthDlg : public plat::Dialog {
public:
    static constexpr int kWidth = 30007, kSpin = 30009;
    CWidthDlg();
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;

    int32_t width = 0;
};

// The control's new width and height that make a plot area of w × h pixels
// square, in a control of W × H.
struct Extent {
    int width = 0;
    int height = 0;
};
Extent squareExtent(int controlWidth, int controlHeight, int plotWidth, int plotHeight);

// Both axes at the larger of their units per pixel around their centres,
// with 10 pixels of margin; spans in pixels. False when a span is 0 pixels
// (no plot area to measure).
struct EqualScale {
    double bottomMin = 0, bottomMax = 0, leftMin = 0, leftMax = 0;
};
bool equalScale(double b0, double b1, int bottomPixels, double l0, double l1, int leftPixels, EqualScale& out);

// Applies the series lines of 名称: "n:title" names series n-1; a line
// whose number names no series is passed over.
void applySeriesNames(ChartWidget& chart, const std::string& lines);

void OnSquare(CFigureDlg& window);      // 正方
void OnEqualScale(CFigureDlg& window);  // 等比
void OnNames(CFigureDlg& window);       // 名称
void OnLineWidth(CFigureDlg& window);   // 线宽

}  // namespace chart
