#pragma once
// The chart window's menu as one table: popup, id, text and the command that
// runs it. An item without a command is shown disabled; a chart command is
// its function named in its row of figure_menu.cpp.
#include <span>
#include <vector>

#include "libs/platform/dialog.h"

class CFigureDlg;

namespace chart {

using FigureCommandFn = void (*)(CFigureDlg& window);

struct FigureCommand {
    const char* popup;   // "文件", ...; null for a command right on the bar
    int id;              // 0 for a separator
    const char* text;
    FigureCommandFn run;  // null: not built, the item is disabled
    // Enabled only while what it acts on runs (the cut tool's undo, the
    // replay's stop); its tool or replay enables it.
    bool whileRunning = false;
};

// Ids the window itself refers to.
namespace FigureId {
constexpr int kNew = 32804;
constexpr int kOpen = 32771;
constexpr int kSave = 32785;
constexpr int kCopy = 32775;
constexpr int kClear = 32784;
constexpr int kDelete = 32806;
constexpr int kPass = 32805;
constexpr int kMerge = 32789;
constexpr int kColour = 32807;
constexpr int kLegend = 32774;
constexpr int kUndoCut = 32796;
constexpr int kStopReplay = 32788;
constexpr int kPlot = 32794;
}  // namespace FigureId

// The menu bar's rows in order.
std::span<const FigureCommand> FigureCommands();
// The bar built from them.
std::vector<plat::MenuItem> FigureMenuBar();
// The window's keys: Ctrl+Z takes back the last cut point.
std::vector<plat::Accelerator> FigureAccelerators();

}  // namespace chart
