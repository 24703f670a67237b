#pragma once
// Chart windows a test opens offscreen, each closed when the test ends
// unless the test closed it first.
//
//   tess_test::FigureWindows windows;
//   CFigureDlg& w = windows.open();
//   ...
//   windows.closeAll();   // in TearDown, before the scripted UI is checked
#include <cstdint>
#include <vector>

#include "chart/figure_dlg.h"
#include "chart/figure_registry.h"
#include "libs/platform/app.h"

namespace tess_test {

class FigureWindows {
public:
    FigureWindows() = default;
    FigureWindows(const FigureWindows&) = delete;
    FigureWindows& operator=(const FigureWindows&) = delete;
    ~FigureWindows() { closeAll(); }

    // A new chart window, made and shown.
    CFigureDlg& open() {
        auto* w = new CFigureDlg;
        w->Create(nullptr, plat::SW_SHOWNORMAL);
        ids.push_back(w->figureId());
        return *w;
    }
    // Closes those still open and lets their deletion run.
    void closeAll() {
        for (uint64_t id : ids)
            if (CFigureDlg* w = chart::findFigure(id)) w->SimulateClose();
        ids.clear();
        plat::ProcessEvents();
    }

    std::vector<uint64_t> ids;  // every window opened, by its number
};

}  // namespace tess_test
