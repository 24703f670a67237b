/*
 * Changes how an existing chart is shown: its plot area, axis ranges, names and line widths.
 * Square and equal scale are toggles whose only state is the menu check mark; each clears the mark
 * first and sets it again once its work is done. The arithmetic sits in squareExtent and
 * equalScale, apart from the window, and the handlers measure pixels, call them and apply the
 * result. The two dialogs carry values in and out through their public fields.
 */
#include "chart/window/view_settings.h"

#include <algorithm>
#include <cstdlib>

#include "chart/figure_dlg.h"
#include "libs/common/number.h"
#include "libs/platform/message_box.h"

namespace chart {

namespace {

// Built at the first call and shared by later dialogs. The series box is multi-line because it
// holds one name per line.
const plat::DialogSpec& nameTemplate() {
    using plat::Ctl;
    static const plat::DialogSpec spec{
        "NameDlg", 319, 124, "宋体", 9, plat::DS_CENTER,
        {{0, Ctl::Static, "Title", 7, 9, 34, 10},
         {CNameDlg::kTitle, Ctl::Edit, "", 44, 7, 112, 14, plat::WS_TABSTOP},
         {0, Ctl::Static, "Bottom", 7, 29, 34, 10},
         {CNameDlg::kBottom, Ctl::Edit, "", 44, 27, 112, 14, plat::WS_TABSTOP},
         {0, Ctl::Static, "Left", 7, 49, 34, 10},
         {CNameDlg::kLeft, Ctl::Edit, "", 44, 47, 112, 14, plat::WS_TABSTOP},
         {0, Ctl::Static, "Depth", 7, 69, 34, 10},
         {CNameDlg::kDepth, Ctl::Edit, "", 44, 67, 112, 14, plat::WS_TABSTOP},
         {0, Ctl::Static, "Series", 166, 9, 34, 10},
         {CNameDlg::kSeries, Ctl::Edit, "", 166, 21, 146, 72,
          plat::WS_TABSTOP | plat::ES_MULTILINE | plat::WS_VSCROLL},
         {plat::IDOK, Ctl::DefButton, "OK", 198, 101, 50, 14, plat::WS_TABSTOP},
         {plat::IDCANCEL, Ctl::Button, "Cancel", 262, 101, 50, 14, plat::WS_TABSTOP}}};
    return spec;
}

const plat::DialogSpec& widthTemplate() {
    using plat::Ctl;
    static const plat::DialogSpec spec{
        "WIDTH", 122, 63, "宋体", 9, plat::DS_CENTER,
        {{0, Ctl::Static, "LineWidth", 7, 10, 44, 10},
         {CWidthDlg::kWidth, Ctl::Edit, "", 54, 8, 40, 14, plat::WS_TABSTOP},
         {CWidthDlg::kSpin, Ctl::Spin, "Spin1", 94, 8, 11, 14},
         {plat::IDOK, Ctl::DefButton, "OK", 7, 42, 50, 14, plat::WS_TABSTOP},
         {plat::IDCANCEL, Ctl::Button, "Cancel", 65, 42, 50, 14, plat::WS_TABSTOP}}};
    return spec;
}

// Decides both which series supplies the width first shown and which ones may receive the new
// width.
bool isLineSeries(int seriesClass) {
    return seriesClass == figure::kLine || seriesClass == figure::kFastLine || seriesClass == figure::kSurveyLine;
}

}  // namespace

CNameDlg::CNameDlg() : plat::Dialog(nameTemplate()) {}

bool CNameDlg::OnInitDialog() {
    UpdateData(false);
    return true;
}

// One routine serves both directions: OnNames fills the fields before DoModal and reads them after
// OK.
void CNameDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(kTitle, title);
    dx.text(kBottom, bottom);
    dx.text(kLeft, left);
    dx.text(kDepth, depth);
    dx.text(kSeries, series);
}

CWidthDlg::CWidthDlg() : plat::Dialog(widthTemplate()) {}

bool CWidthDlg::OnInitDialog() {
    plat::SpinButton spin = SpinButtonAt(kSpin);
    // The buddy ties the arrows to the width box, and the range lets them run from 1 to 100.
    spin.SetBuddy(kWidth);
    spin.SetRange(1, 100);
    UpdateData(false);
    return true;
}

void CWidthDlg::DoDataExchange(plat::DataExchange& dx) { dx.int32(kWidth, width); }

// The borders around the plot, control less plot, are kept in pixels. A 600 by 400 control with a
// 500 by 300 plot has borders of 100 each way and becomes 400 by 400 around a plot of 300 by 300.
Extent squareExtent(int controlWidth, int controlHeight, int plotWidth, int plotHeight) {
    const int s = std::min(plotWidth, plotHeight);
    return {controlWidth - plotWidth + s, controlHeight - plotHeight + s};
}

bool equalScale(double b0, double b1, int bottomPixels, double l0, double l1, int leftPixels, EqualScale& out) {
    // Rows grow downwards: the left axis' span is its size, whichever way
    // its pixels run.
    const int eB = std::abs(bottomPixels), eL = std::abs(leftPixels);
    // Returning here avoids dividing by zero and leaves out untouched.
    if (eB == 0 || eL == 0) return false;
    // The larger unit per pixel wins, so neither axis loses part of its range. With 0 to 100 on
    // both axes over 100 bottom and 50 left pixels, u is max(1, 2) = 2, and the left axis becomes
    // 50 - 60 to 50 + 60, that is -10 to 110.
    const double u = std::max((b1 - b0) / eB, (l1 - l0) / eL);
    const double cB = (b1 + b0) / 2, cL = (l1 + l0) / 2;
    out.leftMin = cL - u * (eL + 10) / 2;
    out.leftMax = cL + u * (eL + 10) / 2;
    out.bottomMin = cB - u * (eB + 10) / 2;
    out.bottomMax = cB + u * (eB + 10) / 2;
    return true;
}

void applySeriesNames(ChartWidget& c, const std::string& lines) {
    size_t start = 0;
    while (start <= lines.size()) {
        size_t stop = lines.find('\n', start);
        // The last line may lack a line break; it then runs to the end of the text, and start
        // passes the size and ends the loop.
        if (stop == std::string::npos) stop = lines.size();
        const std::string piece = lines.substr(start, stop - start);
        // Moved on before the continue below, which would otherwise meet the same line for ever.
        start = stop + 1;
        const int64_t n = tess::toInteger(piece);
        // A number that names no series would stop the rest; it is passed
        // over instead.
        if (n < 1 || n > c.seriesCount()) continue;
        // The first colon alone separates number and name, so "3:a:b" names the third series
        // "a:b". A line without a colon becomes the name whole, number included. The carriage
        // return the dialog leaves before each line break is stripped.
        const size_t colon = piece.find(':');
        std::string name = colon == std::string::npos ? piece : piece.substr(colon + 1);
        while (!name.empty() && name.back() == '\r') name.pop_back();
        c.setSeriesTitle(static_cast<int>(n - 1), name);
    }
}

void OnSquare(CFigureDlg& window) {
    ChartWidget* c = window.chart();
    const bool wasChecked = window.IsMenuItemChecked(FigureId::kSquare);
    window.CheckMenuItem(FigureId::kSquare, false);
    if (!c) return;
    if (wasChecked) {
        // Switching off runs the window's own size handling with the present client size, which
        // replaces the square layout.
        const plat::Size client = window.GetClientSize();
        window.OnSize(client.cx, client.cy);
        return;
    }
    // Twice: the first change moves the axes' labels and so the plot area.
    for (int pass = 0; pass < 2; ++pass) {
        const int w = c->axisPosition(AxisId::Right) - c->axisPosition(AxisId::Left);
        const int h = c->axisPosition(AxisId::Bottom) - c->axisPosition(AxisId::Top);
        const plat::Rect r = window.GetItemRect(CFigureDlg::kChartItem);
        const Extent e = squareExtent(r.Width(), r.Height(), w, h);
        // The top left corner stays put; only width and height change. The repaint after it lets
        // the next pass measure the new layout.
        window.MoveItem(CFigureDlg::kChartItem, plat::Rect{r.left, r.top, r.left + e.width, r.top + e.height});
        c->repaintChart();
    }
    window.CheckMenuItem(FigureId::kSquare, true);
}

void OnEqualScale(CFigureDlg& window) {
    ChartWidget* c = window.chart();
    const bool wasChecked = window.IsMenuItemChecked(FigureId::kEqualScale);
    window.CheckMenuItem(FigureId::kEqualScale, false);
    if (!c) return;
    if (wasChecked) {
        c->setAxisAutomatic(AxisId::Left, true);
        c->setAxisAutomatic(AxisId::Bottom, true);
        return;
    }
    // All four limits are read before either axis is changed, since both new ranges depend on both
    // old ones.
    const double b0 = c->axisMinimum(AxisId::Bottom), b1 = c->axisMaximum(AxisId::Bottom);
    const double l0 = c->axisMinimum(AxisId::Left), l1 = c->axisMaximum(AxisId::Left);
    EqualScale s;
    // A failure leaves the ranges as they were and the mark cleared.
    if (!equalScale(b0, b1, c->valueToPixel(AxisId::Bottom, b1) - c->valueToPixel(AxisId::Bottom, b0), l0, l1,
                    c->valueToPixel(AxisId::Left, l1) - c->valueToPixel(AxisId::Left, l0), s))
        return;
    c->setAxisRange(AxisId::Left, s.leftMin, s.leftMax);
    c->setAxisRange(AxisId::Bottom, s.bottomMin, s.bottomMax);
    window.CheckMenuItem(FigureId::kEqualScale, true);
}

void OnNames(CFigureDlg& window) {
    ChartWidget* c = window.chart();
    if (!c) return;
    CNameDlg dlg;
    dlg.title = c->titleLine(0);
    dlg.bottom = c->axis(AxisId::Bottom).title;
    dlg.left = c->axis(AxisId::Left).title;
    dlg.depth = c->axis(AxisId::Depth).title;
    // Numbers shown start at 1 and are turned back into indexes by applySeriesNames, so a line
    // deleted in the box leaves its series' name alone.
    for (int i = 0; i < c->seriesCount(); ++i) dlg.series += std::to_string(i + 1) + ":" + c->seriesTitle(i) + "\r\n";
    if (dlg.DoModal() != plat::IDOK) return;
    // A chart without a title line takes the typed title as its first.
    if (c->titleLines().empty())
        c->addTitleLine(dlg.title);
    else
        c->setTitleLine(0, dlg.title);
    for (auto [id, text] : {std::pair{AxisId::Bottom, &dlg.bottom}, {AxisId::Left, &dlg.left}, {AxisId::Depth, &dlg.depth}}) {
        // The axis is fetched, given its title and put back whole, which keeps its other settings.
        Axis axis = c->axis(id);
        axis.title = *text;
        c->setAxis(id, axis);
    }
    applySeriesNames(*c, dlg.series);
}

void OnLineWidth(CFigureDlg& window) {
    ChartWidget* c = window.chart();
    if (!c) return;
    int first = -1;
    for (int i = 0; i < c->seriesCount() && first < 0; ++i)
        if (isLineSeries(c->seriesClass(i))) first = i;
    if (first < 0) {
        plat::MessageBox(kNoLineTypeText, "", plat::MB_OK, &window);
        return;
    }
    CWidthDlg dlg;
    // The width shown comes from the first line series even if that one is inactive.
    dlg.width = c->seriesStyle(first).lineWidth;
    if (dlg.DoModal() != plat::IDOK) return;
    for (int i = 0; i < c->seriesCount(); ++i) {
        // Inactive line series and series of other classes keep their width; with no active line
        // series OK changes nothing.
        if (!isLineSeries(c->seriesClass(i)) || !c->seriesActive(i)) continue;
        SeriesStyle style = c->seriesStyle(i);
        style.lineWidth = dlg.width;
        c->setSeriesStyle(i, style);
    }
}

}  // namespace chart
