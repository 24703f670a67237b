#pragma once
// The chart window: a modeless window holding one chart (item 1024), its
// menu of chart commands and the chart interface IFigure that every plotting
// module draws through.
//
// The window owns itself. It is made with new (Fun_Create, Fun_NewView,
// 文件 > 新建), has no window until Create, and deletes itself when the
// user closes it; nobody else deletes it.
//
// Keys reach only the window that has them: its accelerators (Ctrl+Z) and
// key handlers are its own, so a tool running in one chart window never
// takes keys from another.
#include <array>
#include <cstdint>

#include <QPointer>

#include "chart/ifigure.h"
#include "chart/widget/chart_widget.h"
#include "chart/window/window_state.h"
#include "libs/platform/dialog.h"

class CFigureDlg : public plat::Dialog, public IFigure {
public:
    static constexpr int kChartItem = 1024;

    CFigureDlg();
    ~CFigureDlg() override;

    // The chart; null until the window exists.
    chart::ChartWidget* chart() const { return m_chart; }
    // The chart this window shows; an empty chart before the window exists.
    const chart::ChartModel& model() const;
    // This window's number among the chart windows of the process; never
    // given to another window.
    uint64_t figureId() const { return m_figureId; }
    // Makes the window from its template and shows it with nCmdShow
    // (SW_SHOWNORMAL, SW_MAXIMIZE, ...); the window of IFigure::Create,
    // Fun_NewView and 文件 > 新建.
    void CreateFigureWindow(plat::Dialog* owner, int nCmdShow);

    // ---- plat::Dialog ----
    bool OnInitDialog() override;
    void OnOK() override {}      // Enter leaves the window as it is
    void OnCancel() override {}  // so does Esc: only the close box closes it
    void OnClose() override;
    void OnSize(int cx, int cy) override;
    void PostNcDestroy() override { delete this; }
    QWidget* CreateCustomControl(const plat::ControlSpec& spec, QWidget* parent) override;

    // ---- IFigure ----
    void Create(plat::HWND parent, int nCmdShow) override;
    int AddSeries(int seriesClass) override;
    void ChangeSeriesType(int series, int seriesClass) override;
    void SetSeriesColor(int series, plat::COLORREF colour) override;
    void SetSeriesTitle(int series, const char* title) override;
    void SeriesAction(int series, int n) override;
    int AddXY(int series, double x, double y) override;
    int Add(int series, double y) override;
    void SetTitle(const char* text) override;
    void Show(int nCmdShow) override;
    void Reserved(int) override;
    void SetIcon(plat::HICON icon) override;
    void PutText(double x, double y, const char* text) override;
    int AddSurfaceSeries() override;
    int AddSurfaceXYZ(int series, double x, double y, double z) override;
    int AddContourSeries() override;
    int AddContourXYZ(int series, double x, double y, double z) override;
    int AddNullXY(int series, double x, double y) override;
    int AddPointSeries(int markerStyle, bool showLabels) override;
    int AddXYLabel(int series, double x, double y, const char* label) override;
    int AddMapSeries(bool border, plat::COLORREF colour) override;
    int AddShape(int series) override;
    int AddShapePoint(int series, int shape, double x, double y) override;
    int AddGridSeries() override;
    int AddGridXYZ(int series, double x, double y, double z) override;
    CFigureDlg* GetWindow() override { return this; }
    void CopyFrom(IFigure* other) override;
    void SetValidFlag(int* flag) override { m_pValidFlag = flag; }
    void ClearSeries(int series) override;
    void DeletePoint(int series, int index) override;
    int GetPointCount(int series) override;

    // Writes 0 to the flag registered with SetValidFlag, once, and forgets it.
    void ClearValidFlag();

    chart::CutToolState& cutTool() { return m_cut; }
    chart::ReplayState& replay() { return m_replay; }
    // Removes series `index` and keeps the indexes the tool and the replay
    // hold naming the same series (a removed one becomes -1).
    void RemoveSeries(int index);
    // After every series went (删除, a chart file opened): the tool and the
    // replay hold no series, so later series never take their points.
    void ForgetHeldSeries();

private:
    std::array<int*, 4> heldSeries() { return {&m_cut.cutSeries, &m_cut.moveSeries, &m_replay.series, &m_replay.marker}; }

    // Null until the window exists, and again should the window go without
    // this object (taken down with an owner window).
    QPointer<chart::ChartWidget> m_chart;
    uint64_t m_figureId;
    bool m_bTitleSet = false;  // SetTitle was called: series titles leave the chart title alone
    int* m_pValidFlag = nullptr;
    chart::CutToolState m_cut;
    chart::ReplayState m_replay;
};
