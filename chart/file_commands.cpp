// The 文件 popup of the chart window.
#include <new>

#include "chart/chart_file.h"
#include "chart/figure_commands.h"
#include "chart/figure_dlg.h"
#include "libs/platform/clipboard.h"
#include "libs/platform/file_dialog.h"
#include "libs/platform/message_box.h"

namespace chart {

namespace {

// One spec serves both commands. Only saving prompts before overwriting, since opening replaces no
// file.
plat::FileDialogSpec chartFileDialog(bool open) {
    plat::FileDialogSpec spec;
    spec.open = open;
    spec.title = open ? "Open" : "Save";
    spec.defaultExt = "tee";
    spec.filters = {{"tee(*.tee)", "*.tee"}};
    spec.overwritePrompt = !open;
    spec.hideReadOnly = true;
    return spec;
}

}  // namespace

void OnNewFigure(CFigureDlg&) {
    // With nothrow, running out of memory gives null and the command does nothing. The pointer is
    // not kept, because a chart window deletes itself when it is closed.
    if (auto* figure = new (std::nothrow) CFigureDlg) figure->CreateFigureWindow(nullptr, plat::SW_SHOW);
}

void OnOpenChart(CFigureDlg& window) {
    const std::vector<std::string> chosen = plat::FileDialog(chartFileDialog(true), &window);
    if (chosen.empty() || !window.chart()) return;
    // The file is read into a model of its own first, so a failed load leaves the current chart as
    // it was.
    std::optional<ChartModel> model = loadChartFile(chosen.front());
    if (!model) {
        plat::MessageBox("Open File Failed!", "", plat::MB_OK, &window);
        return;
    }
    window.chart()->setModel(*model);
    // Series are named by position, and those positions now belong to the new model, so this
    // follows the swap.
    window.ForgetHeldSeries();
}

void OnSaveChart(CFigureDlg& window) {
    const std::vector<std::string> chosen = plat::FileDialog(chartFileDialog(false), &window);
    if (chosen.empty() || !window.chart()) return;
    if (!saveChartFile(window.model(), chosen.front())) plat::MessageBox("Write File Failed!", "", plat::MB_OK, &window);
}

void OnCopyPicture(CFigureDlg& window) {
    if (window.chart()) plat::SetClipboardImage(window.chart()->renderImage());
}

void OnClearPoints(CFigureDlg& window) {
    ChartWidget* c = window.chart();
    if (!c) return;
    for (int i = 0; i < c->seriesCount(); ++i) c->clearPoints(i);
}

void OnDeleteSeries(CFigureDlg& window) {
    // Runs even when there is no chart, so a caller watching the flag is told either way.
    window.ClearValidFlag();
    if (window.chart()) window.chart()->removeAllSeries();
    window.ForgetHeldSeries();
}

}  // namespace chart
