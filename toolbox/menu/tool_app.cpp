/*
 * Turns the command table into popup menus and runs the command chosen from them. Both Show
 * methods build their items afresh and pass them to Track, which holds the chart in m_pGraph while
 * OnCommand looks up the id and runs the operation.
 */
#include "toolbox/menu/tool_app.h"

#include <cstring>
#include <string>

#include "libs/common/export_guard.h"

namespace brackwell {
namespace {

plat::MenuItem RecentPlaceholder() {
    plat::MenuItem m;
    m.text = kRecentPlaceholderText;
    m.id = kRecentPlaceholderId;
    m.disabled = true;
    return m;
}

plat::MenuItem ItemOf(const ToolCommand& c) {
    plat::MenuItem m;
    if (c.separator) {
        m.separator = true;
    } else {
        m.text = c.text;
        m.id = c.id;
    }
    return m;
}

}  // namespace

// The span does not own the table, which must outlive this object.
CToolApp::CToolApp(std::span<const ToolCommand> commands) : m_commands(commands), m_recent(RecentPlaceholder()) {}

std::vector<plat::MenuItem> CToolApp::PopMenu() const {
    std::vector<plat::MenuItem> groups;
    plat::MenuItem recent;
    recent.text = kRecentGroup;
    recent.children = m_recent.Items();
    groups.push_back(std::move(recent));
    for (const ToolCommand& c : m_commands) {
        // A group starts where the name differs from the previous one, so a group's commands must
        // be adjacent in the table: A, B, A would show A twice.
        if (groups.back().text != c.group) {
            plat::MenuItem group;
            group.text = c.group;
            groups.push_back(std::move(group));
        }
        groups.back().children.push_back(ItemOf(c));
    }
    return groups;
}

std::vector<plat::MenuItem> CToolApp::PlotMenu() const {
    std::vector<plat::MenuItem> items;
    for (const ToolCommand& c : m_commands)
        if (std::strcmp(c.group, kPlotGroup) == 0) items.push_back(ItemOf(c));
    return items;
}

void CToolApp::ShowPopup(plat::Point at) { Track(PopMenu(), at, nullptr); }

void CToolApp::ShowPlotGroup(plat::Point at, IFigure* graph) { Track(PlotMenu(), at, graph); }

void CToolApp::Track(const std::vector<plat::MenuItem>& items, plat::Point at, IFigure* graph) {
    m_pGraph = graph;
    const int id = plat::TrackPopupMenu(items, at);
    // An id of 0 means nothing was chosen.
    if (id != 0) OnCommand(id);
    // The chart is only the caller's while its export runs.
    m_pGraph = nullptr;
}

void CToolApp::OnCommand(int id) {
    for (const ToolCommand& c : m_commands) {
        // The first command with the id wins, so ids must be unique; an unknown id does nothing.
        if (c.separator || c.id != id) continue;
        // Recorded before the run, so a command that throws is still listed.
        m_recent.Record(id, c.text);
        // The operations that are exports guard themselves; this also keeps
        // the menu-only ones from throwing into the popup's caller.
        tess::guarded([&] {
            if (c.takesChart())
                c.plot(m_pGraph);
            else
                c.operation();
        });
        return;
    }
}

}  // namespace brackwell
