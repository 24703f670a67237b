// The 编辑 popup's colour and legend commands, and 作图 on the bar.
#include "chart/figure_commands.h"
#include "chart/figure_dlg.h"
#include "chart/figure_menu.h"
#include "libs/common/library.h"
#include "libs/platform/colour_dialog.h"
#include "libs/platform/message_box.h"

namespace chart {

void OnColour(CFigureDlg& window) {
    ChartWidget* c = window.chart();
    plat::COLORREF colour = 0;
    if (!c || !plat::ChooseColor(colour, &window)) return;
    for (int i = 0; i < c->seriesCount(); ++i) {
        if (!c->seriesActive(i)) continue;
        c->setSeriesColour(i, colour);
        SeriesStyle style = c->seriesStyle(i);
        style.colourEach = false;
        c->setSeriesStyle(i, style);
        c->clearPointColours(i);  // the one colour shows on every point
    }
}

void OnLegend(CFigureDlg& window) {
    // The check mark, not what the legend shows now, says which way to go:
    // it starts unchecked in every window.
    const bool wasChecked = window.IsMenuItemChecked(FigureId::kLegend);
    window.CheckMenuItem(FigureId::kLegend, !wasChecked);
    if (window.chart()) window.chart()->setLegendVisible(!wasChecked);
}

void OnPlot(CFigureDlg& window) {
    // The popup's command arrives after the export returns, so the toolbox
    // stays loaded once bound.
    static LibHolder* toolbox = nullptr;
    if (!toolbox) {
        auto* holder = new LibHolder("Brackwell.dll");
        if (!holder->find<BrackwellCreateMenuSub1Fn>("Fun_CreateMenuSub1")) {
            delete holder;
            plat::MessageBox("Load Brackwell.dll failed!", "", plat::MB_OK, &window);
            return;
        }
        toolbox = holder;
    }
    // Below the 作图 item itself, the sixth entry of the bar.
    const plat::Rect item = window.GetMenuItemRect(5);
    toolbox->find<BrackwellCreateMenuSub1Fn>("Fun_CreateMenuSub1")(item.left, item.bottom, &window);
}

}  // namespace chart
