// The library's two popup exports and what happens when it is loaded.
#include <type_traits>

#include "chart/ifigure.h"
#include "libs/common/export_guard.h"
#include "libs/common/exports.h"
#include "libs/common/tess_export.h"
#include "libs/platform/profile.h"
#include "toolbox/menu/tool_app.h"
#include "toolbox/menu/tool_commands.h"

namespace {

brackwell::CToolApp& App() {
    static brackwell::CToolApp app(brackwell::ToolCommands());
    return app;
}

// Loading the library makes its frame and records the settings file's
// version, which nothing reads: it marks the file as the toolbox's.
struct OnLoad {
    OnLoad() {
        App();
        if (auto file = plat::settingsFileFor("Brackwell.ini"))
            plat::writeSetting(*file, "Parameter Record-By Pellimore", "Ver", "1.0");
    }
} onLoad;

}  // namespace

TESS_C_EXPORT void Fun_CreateMenu(int32_t x, int32_t y) try {
    App().ShowPopup({x, y});
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_CreateMenuSub1(int32_t x, int32_t y, IFigure* graph) try {
    App().ShowPlotGroup({x, y}, graph);
} catch (...) {
    tess::reportThrown();
}

// The callers bind these by name through their own copies of the shapes.
static_assert(std::is_same_v<decltype(&Fun_CreateMenu), tess::FunToolboxCreateMenu>);
static_assert(std::is_same_v<decltype(&Fun_CreateMenuSub1), BrackwellCreateMenuSub1Fn>);
