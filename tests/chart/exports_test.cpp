// Scovel loaded by name, as every module that draws loads it: Fun_NewView
// opens an empty chart window, and a separately built module that knows the
// chart interface only by its slot table reaches each operation by position.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QApplication>
#include <QMenuBar>
#include <QWidget>

#include "chart/figure_dlg.h"
#include "chart/ifigure.h"
#include "chart/widget/chart_widget.h"
#include "libs/common/library.h"
#include "libs/platform/app.h"

namespace {

LibHolder& Scovel() {
    plat::EnsureApplication();
    static LibHolder scovel("Scovel.dll");
    return scovel;
}

// What a window of this process shows, read through the pieces every
// module shares: the dialog and its chart item.
const chart::ChartModel& modelOf(IFigure* figure) {
    plat::Dialog* window = figure->GetWindow();
    return static_cast<chart::ChartWidget*>(window->itemWidget(CFigureDlg::kChartItem))->model();
}

std::vector<QWidget*> shownCharts() {
    std::vector<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "FIGURE") out.push_back(w);
    return out;
}

TEST(ScovelExports, NewViewOpensAnEmptyChartWindowThatGoesWhenClosed) {
    auto newView = Scovel().find<ScovelNewViewFn>("Fun_NewView");
    ASSERT_NE(newView, nullptr);
    newView();
    const std::vector<QWidget*> shown = shownCharts();
    ASSERT_EQ(shown.size(), 1u);
    auto* bar = shown[0]->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->actions().size(), 6);  // 文件 编辑 添加 截线 视图 作图
    shown[0]->close();
    plat::ProcessEvents();
    EXPECT_TRUE(shownCharts().empty());
}

// A plot that could not finish gives its window up: Fun_CloseFigure closes
// the chart window Fun_Create made as its close box does; a chart that is no
// window of Scovel's, or none, is left alone.
TEST(ScovelExports, CloseFigureClosesAChartWindowAPlotMade) {
    auto create = Scovel().find<ScovelCreateFn>("Fun_Create");
    auto close = Scovel().find<ScovelCloseFigureFn>("Fun_CloseFigure");
    ASSERT_NE(create, nullptr);
    ASSERT_NE(close, nullptr);
    IFigure* kept = create();
    IFigure* given = create();
    kept->Create(nullptr, plat::SW_SHOWNORMAL);
    given->Create(nullptr, plat::SW_SHOWNORMAL);
    given->AddXY(given->AddSeries(figure::kLine), 1, 2);
    plat::ProcessEvents();
    ASSERT_EQ(shownCharts().size(), 2u);
    close(given);
    plat::ProcessEvents();
    ASSERT_EQ(shownCharts().size(), 1u);
    EXPECT_EQ(shownCharts()[0], kept->GetWindow()->itemWidget(CFigureDlg::kChartItem)->window());
    close(nullptr);
    kept->GetWindow()->SimulateClose();
    plat::ProcessEvents();
    EXPECT_TRUE(shownCharts().empty());
}

TEST(ScovelExports, SlotsAnswerByPositionToASeparatelyBuiltCaller) {
    auto create = Scovel().find<ScovelCreateFn>("Fun_Create");
    ASSERT_NE(create, nullptr);
    void* caller = dlopen(TESS_SLOT_CALLER, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(caller, nullptr) << dlerror();
    using RunFn = void (*)(void*, void*, int*, int*, void**);
    auto run = reinterpret_cast<RunFn>(dlsym(caller, "SlotCaller_Run"));
    ASSERT_NE(run, nullptr);

    IFigure* first = create();
    IFigure* second = create();
    ASSERT_TRUE(first && second);
    int flag = 1;
    int results[32];
    void* window = nullptr;
    run(first, second, &flag, results, &window);

    const int expected[32] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0,
                              2, 0, 2, 3, 0, 4, 0, 0, 5, 0, 0, 0, 0, 0, 0, 2};
    for (int k = 0; k < 32; ++k) EXPECT_EQ(results[k], expected[k]) << "slot " << k;
    EXPECT_EQ(window, first->GetWindow());

    const chart::ChartModel& m = modelOf(first);
    ASSERT_EQ(m.series.size(), 6u);
    const int classes[] = {figure::kPoint, figure::kSurface, figure::kContour, figure::kPoint, figure::kMap,
                           figure::kColourGrid};
    for (int s = 0; s < 6; ++s) EXPECT_EQ(m.series[s].seriesClass, classes[s]) << "series " << s;
    const chart::Series& a = m.series[0];
    EXPECT_EQ(a.title, "A");
    EXPECT_EQ(a.colour, 0xFF0000u);
    EXPECT_EQ(a.style.markerStyle, chart::Marker::Circle);
    ASSERT_EQ(a.count(), 2);  // (1, 2) deleted, (1, 3) and the null (4, 5) left
    EXPECT_EQ(a.points[0].y, 3);
    EXPECT_TRUE(a.isNull(1));
    EXPECT_EQ(m.titleLines, std::vector<std::string>{"T"});
    ASSERT_EQ(m.texts.size(), 1u);
    EXPECT_EQ(m.texts[0].text, "note");
    EXPECT_TRUE(m.view3D);
    EXPECT_EQ(m.series[3].labels, std::vector<std::string>{"L"});
    EXPECT_EQ(m.series[3].style.markerStyle, 3);
    EXPECT_EQ(m.series[4].shapeStarts, std::vector<int64_t>{0});
    EXPECT_EQ(m.series[5].count(), 0);

    const chart::ChartModel& copy = modelOf(second);
    EXPECT_EQ(copy.series.size(), 6u);
    EXPECT_EQ(copy.series[0].count(), 2);
    EXPECT_EQ(copy.titleLines, std::vector<std::string>{"T"});

    plat::Dialog* firstWindow = first->GetWindow();
    plat::Dialog* secondWindow = second->GetWindow();
    firstWindow->SimulateClose();
    secondWindow->SimulateClose();
    plat::ProcessEvents();
    EXPECT_EQ(flag, 0);
    EXPECT_TRUE(shownCharts().empty());
    dlclose(caller);
}

}  // namespace
