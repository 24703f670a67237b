// Lumaret's plot and statistics exports: each opens the file, asks what it
// must, and hands the reader to its operation, which draws into a new chart
// window or fills a new statistics window.
#include "plugins/view/lumaret_exports.h"

#include <string>
#include <type_traits>

#include "libs/platform/app.h"
#include "libs/platform/data_file_reader.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "plugins/view/column_plots.h"
#include "plugins/view/edit_plot_dlg.h"
#include "plugins/view/statistic_dlg.h"
#include "plugins/view/statistics.h"
#include "plugins/view/time_axis_dlg.h"
#include "plugins/view/xy_plot.h"

using namespace lumaret;

namespace {

std::string textOf(const char* text) { return text ? text : ""; }

bool columnStatisticCommand(const char* path, int column, StatisticSeries series) {
    plat::EnsureApplication();
    bool opened = false;
    plat::withDataFileReader(textOf(path), nullptr, [&](IDataReader& reader) {
        opened = openStatisticWindow(columnStatistics(reader, column, series));
    });
    return opened;
}

// The frame of the column plots: the file opened, then (ask) what the plot
// needs to know, then a new chart window drawn by draw.
template <typename Ask, typename Draw>
bool columnPlot(const char* path, Ask ask, Draw draw) {
    plat::EnsureApplication();
    plat::MessageBoxFeedback feedback;
    bool drawn = false;
    plat::withDataFileReader(textOf(path), nullptr, [&](IDataReader& reader) {
        if (!ask()) return;
        if (IFigure* chart = newChartWindow(feedback)) {
            draw(reader, *chart);
            drawn = true;
        }
    });
    return drawn;
}

template <typename Draw>
bool columnPlot(const char* path, Draw draw) {
    return columnPlot(path, [] { return true; }, draw);
}

template <typename DrawRuns>
void runPlot(const char* path, DrawRuns drawRuns) {
    columnPlot(path, [&](IDataReader& reader, IFigure& chart) {
        plat::MessageBox(runCountText(drawRuns(reader, chart)));
    });
}

XYParams xyParams(int columnA, int columnB, int mode, const char* xExpression, const char* yExpression) {
    return XYParams{columnA, columnB, mode, textOf(xExpression), textOf(yExpression)};
}

// The frame of the X/Y exports: the mode checked, the file opened, the
// expressions bound, then make(reader) draws or fills its window.
template <typename Make>
bool xyCommand(const char* path, XYRun& run, Make make) {
    plat::EnsureApplication();
    plat::MessageBoxFeedback feedback;
    if (!run.checkMode(feedback)) return false;
    bool made = false;
    plat::withDataFileReader(textOf(path), nullptr, [&](IDataReader& reader) {
        if (run.bind(feedback)) made = make(reader, feedback);
    });
    return made;
}

}  // namespace

TESS_C_EXPORT bool Fun_Statistic(const char* path, int column) {
    return columnStatisticCommand(path, column, StatisticSeries::Values);
}

TESS_C_EXPORT bool Fun_DiffStatic(const char* path, int column) {
    return columnStatisticCommand(path, column, StatisticSeries::Differences);
}

TESS_C_EXPORT void Fun_LineErroStatic(const char* path, int column) {
    columnStatisticCommand(path, column, StatisticSeries::LineResiduals);
}

TESS_C_EXPORT bool Fun_SimplePlot(const char* path, int column) {
    return columnPlot(path, [&](IDataReader& reader, IFigure& chart) { drawSimplePlot(reader, column, chart); });
}

TESS_C_EXPORT bool Fun_DiffPlot(const char* path, int column) {
    return columnPlot(path, [&](IDataReader& reader, IFigure& chart) { drawDiffPlot(reader, column, false, chart); });
}

TESS_C_EXPORT void Fun_CntDiffPlot(const char* path, int column) {
    columnPlot(path, [&](IDataReader& reader, IFigure& chart) { drawDiffPlot(reader, column, true, chart); });
}

TESS_C_EXPORT void Fun_StepPlot(const char* path, int column) {
    runPlot(path, [&](IDataReader& reader, IFigure& chart) { return drawStepPlot(reader, column, chart); });
}

TESS_C_EXPORT void Fun_CntStepPlot(const char* path, int column) {
    runPlot(path, [&](IDataReader& reader, IFigure& chart) { return drawCntStepPlot(reader, column, chart); });
}

TESS_C_EXPORT bool Fun_TimePlot(const char* path, int column) {
    TimeAxis axis;
    return columnPlot(
        path,
        [&] {
            CTimeAxisDlg dlg;
            if (dlg.DoModal() != plat::IDOK) return false;
            axis = dlg.axis();
            return true;
        },
        [&](IDataReader& reader, IFigure& chart) { drawTimePlot(reader, column, axis, chart); });
}

TESS_C_EXPORT void Fun_EditPlot(const char* path, int columnA, int columnB, int combination, const char* expression) {
    plat::EnsureApplication();
    auto* window = new CEditPlotDlg(textOf(path), columnA, columnB, combination, textOf(expression));
    if (!window->Create()) delete window;
}

TESS_C_EXPORT bool Fun_XYPlot(const char* path, int columnA, int columnB, int mode, const char* xExpression,
                              const char* yExpression) {
    XYRun run(xyParams(columnA, columnB, mode, xExpression, yExpression));
    return xyCommand(path, run, [&](IDataReader& reader, tess::Feedback& feedback) {
        IFigure* chart = newChartWindow(feedback);
        if (chart) run.draw(reader, *chart);
        return chart != nullptr;
    });
}

TESS_C_EXPORT bool Fun_XYStatic(const char* path, int columnA, int columnB, int mode, const char* xExpression,
                                const char* yExpression) {
    XYRun run(xyParams(columnA, columnB, mode, xExpression, yExpression));
    return xyCommand(path, run, [&](IDataReader& reader, tess::Feedback&) {
        return openStatisticWindow(run.statistics(reader));
    });
}

static_assert(std::is_same_v<decltype(&Fun_Statistic), ColumnCommandFn>);
static_assert(std::is_same_v<decltype(&Fun_LineErroStatic), ColumnProcedureFn>);
static_assert(std::is_same_v<decltype(&Fun_EditPlot), EditPlotFn>);
static_assert(std::is_same_v<decltype(&Fun_XYStatic), XYCommandFn>);
