#include "chart/figure_dlg.h"

#include <algorithm>
#include <climits>
#include <string>

#include "chart/figure_menu.h"
#include "chart/figure_registry.h"
#include "chart/widget/chart_widget.h"
#include "chart/window/cut_tools.h"
#include "chart/window/track_replay.h"
#include "libs/common/export_guard.h"

using chart::AxisId;
using chart::ChartWidget;

namespace {

// Template 104: the chart fills the window; the window starts hidden and
// its creator shows it in the state it asks for.
const plat::DialogSpec& figureTemplate() {
    static const plat::DialogSpec spec{
        "FIGURE", 418, 191, "System", 10,
        plat::DS_MINMAXBOX | plat::DS_SIZEBORDER | plat::DS_HIDDEN | plat::DS_TASKBAR,
        {{CFigureDlg::kChartItem, plat::Ctl::Custom, "", 5, 4, 406, 179, plat::WS_TABSTOP}}};
    return spec;
}

std::string text(const char* s) { return s ? std::string(s) : std::string(); }

int asIndex(int64_t i) { return static_cast<int>(std::clamp<int64_t>(i, INT_MIN, INT_MAX)); }

}  // namespace

CFigureDlg::CFigureDlg() : plat::Dialog(figureTemplate()), m_figureId(chart::newFigureId()) {
    SetMenu(chart::FigureMenuBar());
    SetAccelerators(chart::FigureAccelerators());
    for (const chart::FigureCommand& c : chart::FigureCommands()) {
        if (c.id == 0 || !c.run) continue;
        chart::FigureCommandFn run = c.run;
        // What a command throws (memory for the points of a file, say) ends
        // that command with its one message; the window goes on as it was.
        OnCommand(c.id, [this, run] { tess::guarded([&] { run(*this); }); });
    }
    // The arrows step this window's replay; the key is never swallowed.
    OnKeyDown([this](int, int vk) {
        tess::guarded([&] { chart::OnReplayKeyDown(*this, vk); });
        return false;
    });
    OnKeyUp([this](int, int) { tess::guarded([&] { chart::OnReplayKeyUp(*this); }); });
}

CFigureDlg::~CFigureDlg() {
    chart::unregisterFigure(m_figureId);
    if (m_chart) {
        m_chart->setMouseDownHandler(nullptr);
        m_chart->setMouseMoveHandler(nullptr);
    }
}

const chart::ChartModel& CFigureDlg::model() const {
    static const chart::ChartModel none;
    return m_chart ? m_chart->model() : none;
}

void CFigureDlg::CreateFigureWindow(plat::Dialog* owner, int nCmdShow) {
    if (!IsCreated()) {
        SetParent(owner);
        plat::Dialog::Create();
    }
    ShowWindowState(nCmdShow);
}

QWidget* CFigureDlg::CreateCustomControl(const plat::ControlSpec& spec, QWidget* parent) {
    return spec.id == kChartItem ? new ChartWidget(parent) : nullptr;
}

bool CFigureDlg::OnInitDialog() {
    m_chart = static_cast<ChartWidget*>(itemWidget(kChartItem));
    // A new chart has no title until a series or the caller gives it one.
    m_chart->clearTitle();
    chart::registerFigure(m_figureId, this);
    m_chart->setMouseDownHandler(
        [this](const chart::MouseReport& r) { tess::guarded([&] { chart::OnCutMouseDown(*this, r); }); });
    m_chart->setMouseMoveHandler(
        [this](const chart::MouseReport& r) { tess::guarded([&] { chart::OnCutMouseMove(*this, r); }); });
    CenterWindow();
    return true;
}

void CFigureDlg::OnSize(int cx, int cy) {
    if (!itemWidget(kChartItem)) return;
    const int left = cx / 120, top = cy / 80;
    MoveItem(kChartItem, plat::Rect{left, top, left + cx * 59 / 60, top + cy * 39 / 40});
}

void CFigureDlg::OnClose() {
    // What runs in this window stops with it (its replay removes its own
    // marker); nothing that runs in another chart window is touched.
    if (IsMenuItemEnabled(chart::FigureId::kStopReplay)) SimulateCommand(chart::FigureId::kStopReplay);
    ClearValidFlag();
    DestroyWindow();  // deletes this
}

void CFigureDlg::RemoveSeries(int index) {
    if (!m_chart || index < 0 || index >= m_chart->seriesCount()) return;
    m_chart->removeSeries(index);
    for (int* held : heldSeries()) {
        if (*held == index)
            *held = -1;
        else if (*held > index)
            --*held;
    }
}

void CFigureDlg::ForgetHeldSeries() {
    for (int* held : heldSeries()) *held = -1;
}

void CFigureDlg::ClearValidFlag() {
    if (!m_pValidFlag) return;
    *m_pValidFlag = 0;
    m_pValidFlag = nullptr;
}

// ---- IFigure ----
//
// Before Create there is no chart: adds return -1, the rest do nothing.

void CFigureDlg::Create(plat::HWND parent, int nCmdShow) { CreateFigureWindow(plat::Dialog::FromHandle(parent), nCmdShow); }

int CFigureDlg::AddSeries(int seriesClass) {
    if (!m_chart) return -1;
    // One series names the chart by its title and needs no legend; several
    // need the legend, and a title only when the caller set one.
    if (m_chart->seriesCount() > 0) {
        m_chart->setLegendVisible(true);
        if (!m_bTitleSet) m_chart->setTitleVisible(false);
    } else {
        m_chart->setLegendVisible(false);
        m_chart->setTitleVisible(true);
    }
    const int s = m_chart->addSeries(seriesClass);
    chart::SeriesStyle style = m_chart->seriesStyle(s);
    style.colourEach = false;
    m_chart->setSeriesStyle(s, style);
    return s;
}

void CFigureDlg::ChangeSeriesType(int series, int seriesClass) {
    if (!m_chart) return;
    m_chart->changeSeriesClass(series, seriesClass);
    if (seriesClass == figure::kPoint && series >= 0 && series < m_chart->seriesCount()) {
        chart::SeriesStyle style = m_chart->seriesStyle(series);
        style.markerStyle = chart::Marker::Circle;
        m_chart->setSeriesStyle(series, style);
    }
}

void CFigureDlg::SetSeriesColor(int series, plat::COLORREF colour) {
    if (m_chart) m_chart->setSeriesColour(series, colour & 0xFFFFFFu);
}

void CFigureDlg::SetSeriesTitle(int series, const char* title) {
    if (!m_chart) return;
    if (!m_bTitleSet) {
        m_chart->clearTitle();
        m_chart->addTitleLine(text(title));
    }
    m_chart->setSeriesTitle(series, text(title));
}

void CFigureDlg::SeriesAction(int, int) {}

int CFigureDlg::AddXY(int series, double x, double y) { return m_chart ? asIndex(m_chart->addPoint(series, x, y)) : -1; }

int CFigureDlg::Add(int series, double y) { return m_chart ? asIndex(m_chart->addValue(series, y)) : -1; }

void CFigureDlg::SetTitle(const char* title) {
    if (!m_chart) return;
    m_chart->clearTitle();
    m_chart->addTitleLine(text(title));
    m_bTitleSet = true;
    m_chart->setTitleVisible(true);
}

void CFigureDlg::Show(int nCmdShow) {
    // The chart is drawn before the window changes state; there is no pause,
    // the redraw is complete when it returns.
    if (m_chart) m_chart->repaintChart();
    ShowWindowState(nCmdShow);
}

void CFigureDlg::Reserved(int) {}

void CFigureDlg::SetIcon(plat::HICON icon) { plat::Dialog::SetIcon(icon); }

void CFigureDlg::PutText(double x, double y, const char* s) {
    if (!m_chart) return;
    // The text is kept with the chart at that pixel, so it is drawn again
    // with every repaint.
    m_chart->drawText(m_chart->valueToPixel(AxisId::Bottom, x), m_chart->valueToPixel(AxisId::Left, y), text(s));
}

namespace {

// Surfaces, contours and colour grids run from blue at the lowest value
// through yellow to red at the highest, as every value-coloured chart of
// the system does.
void setColourRange(ChartWidget& c, int series) {
    chart::SeriesStyle style = c.seriesStyle(series);
    style.colourEach = false;
    style.rangeLow = chart::kBlue;
    style.rangeMid = chart::kYellow;
    style.rangeHigh = chart::kRed;
    c.setSeriesStyle(series, style);
}

}  // namespace

int CFigureDlg::AddSurfaceSeries() {
    if (!m_chart) return -1;
    const int s = m_chart->addSeries(figure::kSurface);
    m_chart->setLegendVisible(false);
    m_chart->setView3D(true);
    m_chart->setAxisAutomatic(AxisId::Depth, true);
    m_chart->setSeriesColour(s, chart::kYellow);
    setColourRange(*m_chart, s);
    return s;
}

int CFigureDlg::AddSurfaceXYZ(int series, double x, double y, double z) {
    return m_chart ? asIndex(m_chart->addXYZ(series, x, y, z)) : -1;
}

int CFigureDlg::AddContourSeries() {
    if (!m_chart) return -1;
    const int s = m_chart->addSeries(figure::kContour);
    setColourRange(*m_chart, s);
    return s;
}

int CFigureDlg::AddContourXYZ(int series, double x, double y, double z) {
    return m_chart ? asIndex(m_chart->addXYZ(series, x, y, z)) : -1;
}

int CFigureDlg::AddNullXY(int series, double x, double y) { return m_chart ? asIndex(m_chart->addNull(series, x, y)) : -1; }

int CFigureDlg::AddPointSeries(int markerStyle, bool showLabels) {
    if (!m_chart) return -1;
    const int s = m_chart->addSeries(figure::kPoint);
    chart::SeriesStyle style = m_chart->seriesStyle(s);
    style.markerStyle = markerStyle;
    style.showLabels = showLabels;
    m_chart->setSeriesStyle(s, style);
    for (AxisId id : {AxisId::Left, AxisId::Bottom}) {
        chart::Axis axis = m_chart->axis(id);
        axis.labelStyle = 2;
        m_chart->setAxis(id, axis);
    }
    return s;
}

int CFigureDlg::AddXYLabel(int series, double x, double y, const char* label) {
    return m_chart ? asIndex(m_chart->addPoint(series, x, y, text(label))) : -1;
}

int CFigureDlg::AddMapSeries(bool border, plat::COLORREF colour) {
    if (!m_chart) return -1;
    const int s = m_chart->addSeries(figure::kMap);
    chart::SeriesStyle style = m_chart->seriesStyle(s);
    style.outlineColour = chart::kBlue;
    style.outlineVisible = border;
    m_chart->setSeriesStyle(s, style);
    m_chart->setSeriesColour(s, colour & 0xFFFFFFu);
    return s;
}

int CFigureDlg::AddShape(int series) { return m_chart ? m_chart->addShape(series) : -1; }

int CFigureDlg::AddShapePoint(int series, int shape, double x, double y) {
    return m_chart ? asIndex(m_chart->addShapePoint(series, shape, x, y)) : -1;
}

int CFigureDlg::AddGridSeries() {
    if (!m_chart) return -1;
    const int s = m_chart->addSeries(figure::kColourGrid);
    m_chart->setSeriesColour(s, chart::kYellow);
    setColourRange(*m_chart, s);
    return s;
}

int CFigureDlg::AddGridXYZ(int series, double x, double y, double z) {
    return m_chart ? asIndex(m_chart->addXYZ(series, x, y, z)) : -1;
}

void CFigureDlg::CopyFrom(IFigure* other) {
    CFigureDlg* source = other ? other->GetWindow() : nullptr;
    if (!m_chart || !source || !source->m_chart || source == this) return;
    m_chart->setModel(source->m_chart->model());
}

void CFigureDlg::ClearSeries(int series) {
    if (m_chart) m_chart->clearPoints(series);
}

void CFigureDlg::DeletePoint(int series, int index) {
    if (m_chart) m_chart->removePoint(series, index);
}

int CFigureDlg::GetPointCount(int series) { return m_chart ? asIndex(m_chart->pointCount(series)) : 0; }
