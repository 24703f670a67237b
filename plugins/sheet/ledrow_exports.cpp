// Ledrow's one export: the spreadsheet popup at a screen point.
#include "libs/common/export_guard.h"
#include "libs/common/exports.h"
#include "libs/common/tess_export.h"
#include "plugins/sheet/sheet_menu.h"

TESS_C_EXPORT void Fun_CreateMenu(int32_t x, int32_t y, const char* identification) try {
    // One menu for the life of the library: the host keeps it loaded, and
    // the owner window lives as long as it does.
    static ledrow::SheetMenu* const menu = new ledrow::SheetMenu(ledrow::sheetCommands(), ledrow::sheetMenuLayout());
    menu->show(x, y, identification);
} catch (...) {
    tess::reportThrown();
}
