#pragma once
// The toolbox's frame: the popup "pop" built from a command table, its
// "最近..." group, and the dispatch of the chosen command to its operation.
//
// The chosen command runs before the popup's export returns, so a chart
// window that showed the plot group is still open for the whole plot.
#include <span>
#include <vector>

#include "chart/ifigure.h"
#include "libs/platform/dialog.h"
#include "libs/platform/recent_commands.h"
#include "toolbox/menu/tool_commands.h"

namespace brackwell {

class CToolApp {
public:
    explicit CToolApp(std::span<const ToolCommand> commands);
    CToolApp(const CToolApp&) = delete;
    CToolApp& operator=(const CToolApp&) = delete;

    // Fun_CreateMenu: the whole popup with its top-left corner at `at`
    // (screen pixels); the plots chosen from it make new chart windows.
    void ShowPopup(plat::Point at);
    // Fun_CreateMenuSub1: the plot group alone; the plots that take the chart
    // draw into graph.
    void ShowPlotGroup(plat::Point at, IFigure* graph);

    // What the popups hold now: "最近..." and the table's groups, or the plot
    // group's items.
    std::vector<plat::MenuItem> PopMenu() const;
    std::vector<plat::MenuItem> PlotMenu() const;
    const std::vector<plat::MenuItem>& RecentItems() const { return m_recent.Items(); }

private:
    void Track(const std::vector<plat::MenuItem>& items, plat::Point at, IFigure* graph);
    // The command dialog's part: the chosen id goes into the recent group,
    // then its operation runs, given m_pGraph when it takes the chart.
    void OnCommand(int id);

    std::span<const ToolCommand> m_commands;
    plat::RecentCommands m_recent;
    // The chart of the popup being shown; null for the whole popup.
    IFigure* m_pGraph = nullptr;
};

}  // namespace brackwell
