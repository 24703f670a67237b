// Lumaret's plot and statistics exports: each opens the file, asks what it
// must, and hands the reader to its operation, which draws into a new chart
// window or fills a new statistics window.
#include "plugins/view/lumaret_exports.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <type_traits>
#include <utility>

#include "chart/scovel_binding.h"
#include "libs/common/export_guard.h"
#include "libs/common/number.h"
#include "libs/common/read_watch.h"
#include "libs/dialogs/dialogs.h"
#include "libs/platform/app.h"
#include "libs/platform/data_file_reader.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "plugins/view/column_plots.h"
#include "plugins/view/column_view_dlg.h"
#include "plugins/view/edit_plot_dlg.h"
#include "plugins/view/statistic_dlg.h"
#include "plugins/view/statistics.h"
#include "plugins/view/spectrum.h"
#include "plugins/view/spread_plots.h"
#include "plugins/view/time_axis_dlg.h"
#include "plugins/view/xy_plot.h"

using namespace lumaret;

namespace {

std::string textOf(const char* text) { return text ? text : ""; }

// Whether every read since watch began was whole; otherwise the file is said
// as one that cannot be opened, once, and no window shows figures of part of
// it.
bool readWhole(const tess::ReadWatch& watch, tess::Feedback& feedback) {
    return figure::drawnWhole(watch, nullptr, feedback, tess::kOpenFailedText);
}

bool columnStatisticCommand(const char* path, int column, StatisticSeries series) {
    plat::EnsureApplication();
    plat::MessageBoxFeedback feedback;
    bool opened = false;
    plat::withDataFileReader(textOf(path), nullptr, [&](IDataReader& reader) {
        const tess::ReadWatch watch;
        StatisticFields fields = columnStatistics(reader, column, series);
        if (readWhole(watch, feedback)) opened = openStatisticWindow(std::move(fields));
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
        const tess::ReadWatch watch;
        if (IFigure* chart = newChartWindow(feedback)) {
            draw(reader, *chart);
            drawn = figure::drawnWhole(watch, chart, feedback, tess::kOpenFailedText);
        }
    });
    return drawn;
}

template <typename Draw>
bool columnPlot(const char* path, Draw draw) {
    return columnPlot(path, [] { return true; }, draw);
}

// The count of runs is said once the plot is whole.
template <typename DrawRuns>
void runPlot(const char* path, DrawRuns drawRuns) {
    int64_t runs = 0;
    if (columnPlot(path, [&](IDataReader& reader, IFigure& chart) { runs = drawRuns(reader, chart); }))
        plat::MessageBox(runCountText(runs));
}

XYParams xyParams(int columnA, int columnB, int mode, const char* xExpression, const char* yExpression) {
    return XYParams{columnA, columnB, mode, textOf(xExpression), textOf(yExpression)};
}

// The frame of the X/Y exports: the mode checked, the file opened, the
// expressions bound, then make(reader, feedback, watch) draws or fills its
// window, as long as every read since watch began was whole.
template <typename Make>
bool xyCommand(const char* path, XYRun& run, Make make) {
    plat::EnsureApplication();
    plat::MessageBoxFeedback feedback;
    if (!run.checkMode(feedback)) return false;
    bool made = false;
    plat::withDataFileReader(textOf(path), nullptr, [&](IDataReader& reader) {
        if (!run.bind(feedback)) return;
        const tess::ReadWatch watch;
        made = make(reader, feedback, watch);
    });
    return made;
}

void say(const char* text) { plat::MessageBox(text); }

// The one parameter a spread or spectrum plot asks, through Quesmer's
// one-file dialog (or its two-file dialog) with no file row, no note and no
// settings, in the second parameter row: descriptor in, the value out. False
// on Cancel, or after "Load QuesmerDll failed!" when Quesmer or the dialog is
// missing.
enum class QuesmerForm { OneFile, TwoFiles };
bool askParameter(QuesmerForm form, const char* descriptor, std::string& value) {
    char row[260];
    std::snprintf(row, sizeof row, "%s", descriptor);
    LibHolder quesmer("Quesmer.dll");
    bool answered = false;
    if (form == QuesmerForm::TwoFiles) {
        auto ask = quesmer.find<CreatFileParmDlgFn>("CreatFileParmDlg");
        if (!ask) {
            say("Load QuesmerDll failed!");
            return false;
        }
        answered = ask(nullptr, nullptr, row, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr);
    } else {
        auto ask = quesmer.find<CreatFileOpenFn>("CreatFileOpen");
        if (!ask) {
            say("Load QuesmerDll failed!");
            return false;
        }
        answered = ask(nullptr, nullptr, row, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0,
                       nullptr, nullptr);
    }
    if (answered) value = row;
    return answered;
}

// The frame of the plots that ask a parameter first: Penwold and Scovel
// bound ("Not Find Penwold!", "Not Find Scovel!"), the file opened ("Open
// File Failed!") and a chart made and titled, either before the file is
// opened (a file that cannot be opened then leaves it empty) or after.
enum class ChartMade { BeforeOpening, AfterOpening };
template <typename Draw>
void askedPlot(const char* path, ChartMade when, const std::string& title, Draw draw) {
    LibHolder penwold("Penwold.dll");
    auto createReader = penwold.find<PenwoldCreateFn>("Fun_Create");
    if (!createReader) {
        say("Not Find Penwold!");
        return;
    }
    ScovelCreateFn createChart = figure::bindScovel();
    if (!createChart) {
        say("Not Find Scovel!");
        return;
    }
    IFigure* chart = nullptr;
    auto makeChart = [&] {
        chart = createChart();
        if (!chart) {
            say("Not Find Scovel!");
            return false;
        }
        chart->Create(nullptr, plat::SW_SHOWNORMAL);
        chart->SetTitle(title.c_str());
        return true;
    };
    if (when == ChartMade::BeforeOpening && !makeChart()) return;
    ReaderHolder<IDataReader> reader(createReader());
    if (!reader || !reader->Open(textOf(path).c_str())) {
        say("Open File Failed!");
        return;
    }
    const tess::ReadWatch watch;
    if (when == ChartMade::AfterOpening && !makeChart()) return;
    draw(*reader.get(), *chart);
    plat::MessageBoxFeedback feedback;
    figure::drawnWhole(watch, chart, feedback, "Open File Failed!");
}

// Whether path names a file that can be opened for reading (a folder
// cannot).
bool readableFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    const bool file = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
    ::close(fd);
    return file;
}

}  // namespace

TESS_C_EXPORT bool Fun_Statistic(const char* path, int column) try {
    return columnStatisticCommand(path, column, StatisticSeries::Values);
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_DiffStatic(const char* path, int column) try {
    return columnStatisticCommand(path, column, StatisticSeries::Differences);
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT void Fun_LineErroStatic(const char* path, int column) try {
    columnStatisticCommand(path, column, StatisticSeries::LineResiduals);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT bool Fun_SimplePlot(const char* path, int column) try {
    return columnPlot(path, [&](IDataReader& reader, IFigure& chart) { drawSimplePlot(reader, column, chart); });
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_DiffPlot(const char* path, int column) try {
    return columnPlot(path, [&](IDataReader& reader, IFigure& chart) { drawDiffPlot(reader, column, false, chart); });
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT void Fun_CntDiffPlot(const char* path, int column) try {
    columnPlot(path, [&](IDataReader& reader, IFigure& chart) { drawDiffPlot(reader, column, true, chart); });
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_StepPlot(const char* path, int column) try {
    runPlot(path, [&](IDataReader& reader, IFigure& chart) { return drawStepPlot(reader, column, chart); });
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_CntStepPlot(const char* path, int column) try {
    runPlot(path, [&](IDataReader& reader, IFigure& chart) { return drawCntStepPlot(reader, column, chart); });
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT bool Fun_TimePlot(const char* path, int column) try {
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
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT void Fun_EditPlot(const char* path, int columnA, int columnB, int combination, const char* expression) try {
    plat::EnsureApplication();
    auto* window = new CEditPlotDlg(textOf(path), columnA, columnB, combination, textOf(expression));
    if (!window->Create()) delete window;
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT bool Fun_XYPlot(const char* path, int columnA, int columnB, int mode, const char* xExpression,
                              const char* yExpression) try {
    XYRun run(xyParams(columnA, columnB, mode, xExpression, yExpression));
    return xyCommand(path, run, [&](IDataReader& reader, tess::Feedback& feedback, const tess::ReadWatch& watch) {
        IFigure* chart = newChartWindow(feedback);
        if (!chart) return false;
        run.draw(reader, *chart);
        return figure::drawnWhole(watch, chart, feedback, tess::kOpenFailedText);
    });
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_XYStatic(const char* path, int columnA, int columnB, int mode, const char* xExpression,
                                const char* yExpression) try {
    XYRun run(xyParams(columnA, columnB, mode, xExpression, yExpression));
    return xyCommand(path, run, [&](IDataReader& reader, tess::Feedback& feedback, const tess::ReadWatch& watch) {
        StatisticFields fields = run.statistics(reader);
        return readWhole(watch, feedback) && openStatisticWindow(std::move(fields));
    });
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT void Fun_SmoothStdPlot(const char* path, int column) try {
    columnPlot(path, [&](IDataReader& reader, IFigure& chart) { drawSmoothStdPlot(reader, column, chart); });
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_StdRange(const char* path, int column) try {
    plat::EnsureApplication();
    std::string k;
    if (!askParameter(QuesmerForm::TwoFiles, "1 方差倍数 3 6", k)) return;
    const double multiple = tess::toDouble(k);
    askedPlot(path, ChartMade::AfterOpening, stdRangeTitle(multiple),
              [&](IDataReader& reader, IFigure& chart) { drawStdRange(reader, column, multiple, chart); });
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_Distribute(const char* path, int column) try {
    plat::EnsureApplication();
    std::string g;
    if (!askParameter(QuesmerForm::OneFile, "1 分组数 100", g)) return;
    const int64_t groups = tess::toInteger(g);
    if (!tess::distributionGroupsFit(groups)) {
        say(kTooManyGroupsText);
        return;
    }
    askedPlot(path, ChartMade::BeforeOpening, kDistributionTitle,
              [&](IDataReader& reader, IFigure& chart) { drawDistribution(reader, column, groups, chart); });
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_FFT(const char* path, int column) try {
    plat::EnsureApplication();
    std::string fs;
    if (!askParameter(QuesmerForm::OneFile, "1 采样(Hz) 1 10", fs)) return;
    const std::optional<double> rate = sampleRateOf(fs);
    if (!rate) {
        say(kSampleRateErrorText);
        return;
    }
    askedPlot(path, ChartMade::BeforeOpening, kSpectrumTitle,
              [&](IDataReader& reader, IFigure& chart) { drawSpectrum(reader, column, *rate, chart); });
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT bool Fun_Lumaret(const char* path) try {
    plat::EnsureApplication();
    const std::string file = textOf(path);
    if (!readableFile(file)) {
        say(tess::kOpenFailedText);
        return false;
    }
    auto* window = new CLumaretDlg(file);
    if (window->Create()) return true;
    delete window;
    return false;
} catch (...) {
    return tess::reportThrown(false);
}

static_assert(std::is_same_v<decltype(&Fun_Statistic), ColumnCommandFn>);
static_assert(std::is_same_v<decltype(&Fun_Lumaret), ColumnViewFn>);
static_assert(std::is_same_v<decltype(&Fun_FFT), ColumnProcedureFn>);
static_assert(std::is_same_v<decltype(&Fun_LineErroStatic), ColumnProcedureFn>);
static_assert(std::is_same_v<decltype(&Fun_EditPlot), EditPlotFn>);
static_assert(std::is_same_v<decltype(&Fun_XYStatic), XYCommandFn>);
