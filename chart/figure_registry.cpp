/*
 * Maps numbers to chart windows; a window draws its number when constructed, registers in
 * OnInitDialog and unregisters in its destructor.
 */
#include "chart/figure_registry.h"

#include <map>

namespace chart {

namespace {

std::map<uint64_t, CFigureDlg*>& openFigures() {
    static std::map<uint64_t, CFigureDlg*> figures;
    return figures;
}

}  // namespace

uint64_t newFigureId() {
    static uint64_t last = 0;
    return ++last;
}

void registerFigure(uint64_t id, CFigureDlg* window) { openFigures()[id] = window; }

// Erasing an unregistered number does nothing, as for a window never created.
void unregisterFigure(uint64_t id) { openFigures().erase(id); }

CFigureDlg* findFigure(uint64_t id) {
    auto it = openFigures().find(id);
    return it == openFigures().end() ? nullptr : it->second;
}

}  // namespace chart
