#pragma once
// The toolbox's popup menu as one table: every command with its group, id,
// text and the operation it runs. The popup, the dispatch and the tests all
// come from it, so a command is added, moved or renamed in one place.
#include <span>

#include "chart/ifigure.h"

namespace brackwell {

using Operation = void (*)();
using PlotOperation = void (*)(IFigure* graph);

struct ToolCommand {
    const char* group;                // the popup of "pop" the item stands in
    int id = 0;                       // command id; 0 for a separator
    const char* text = "";            // the item's text, symbols and all
    bool separator = false;           // a separator line instead of an item
    Operation operation = nullptr;    // what the command runs...
    PlotOperation plot = nullptr;     // ...or, for the plots that take the chart, this

    constexpr ToolCommand(const char* g, int i, const char* t, Operation op) : group(g), id(i), text(t), operation(op) {}
    constexpr ToolCommand(const char* g, int i, const char* t, PlotOperation op) : group(g), id(i), text(t), plot(op) {}
    // The chart the popup was shown for goes to the operation.
    bool takesChart() const { return plot != nullptr; }
};

constexpr ToolCommand Separator(const char* group) {
    ToolCommand c(group, 0, "", Operation{nullptr});
    c.separator = true;
    return c;
}

// The first group of "pop", filled at run time; its placeholder cannot be chosen.
inline constexpr char kRecentGroup[] = "最近...";
inline constexpr char kRecentPlaceholderText[] = "<最近项>";
inline constexpr int kRecentPlaceholderId = 65535;
// The group a chart window's 作图 shows.
inline constexpr char kPlotGroup[] = "作图";

// The groups after "最近..." and their items, in the order the popup shows them.
std::span<const ToolCommand> ToolCommands();

}  // namespace brackwell
