#pragma once
// The chart windows open in this process, by a number that is never given to
// a second window. The hand-over between chart windows names its source by
// that number, so a window that has closed is simply not found.
#include <cstdint>

class CFigureDlg;

namespace chart {

uint64_t newFigureId();
void registerFigure(uint64_t id, CFigureDlg* window);
void unregisterFigure(uint64_t id);
// Null when no open window has that number.
CFigureDlg* findFigure(uint64_t id);

}  // namespace chart
