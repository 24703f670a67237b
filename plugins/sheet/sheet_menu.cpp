#include "plugins/sheet/sheet_menu.h"

#include <cstring>

#include "libs/common/export_guard.h"
#include "libs/common/exports.h"
#include "libs/platform/message_box.h"
#include "libs/workbook/workbook.h"

namespace ledrow {

namespace {

// Posted to the owner with the chosen id: the command runs once the popup
// and Fun_CreateMenu are done, as the menu's own command message would.
constexpr uint32_t kRunMenuCommand = plat::WM_USER + 0x230;

const plat::DialogSpec& ownerSpec() {
    static const plat::DialogSpec spec{"Dialog", 129, 53, "System", 10, plat::DS_HIDDEN, {}};
    return spec;
}

}  // namespace

CSheetMenuDlg::CSheetMenuDlg(const std::vector<SheetCommand>& commands) : plat::Dialog(ownerSpec()) {
    for (const SheetCommand& command : commands) {
        OnCommand(command.id, [&command] {
            // Nothing may leave a command into the window system's loop: a
            // workbook's own failure says what it is, anything else is said
            // as every export says it.
            try {
                command.run(command);
            } catch (const wb::Error& e) {
                plat::MessageBox(e.what());
            } catch (...) {
                tess::reportThrown();
            }
        });
    }
    OnMessage(kRunMenuCommand, [this](uintptr_t id, intptr_t) -> intptr_t {
        SimulateCommand(static_cast<int>(id));
        return 0;
    });
}

SheetMenu::SheetMenu(const std::vector<SheetCommand>& commands, const std::vector<int>& layout)
    : m_commands(commands), m_layout(layout) {}

std::vector<plat::MenuItem> SheetMenu::items() const {
    std::vector<plat::MenuItem> items;
    for (int id : m_layout) {
        plat::MenuItem item;
        if (id == 0) {
            item.separator = true;
        } else {
            item.id = id;
            for (const SheetCommand& c : m_commands)
                if (c.id == id) item.text = c.menuText;
        }
        items.push_back(item);
    }
    return items;
}

void SheetMenu::show(int32_t x, int32_t y, const char* identification) {
    if (!identification || std::strcmp(identification, tess::kSheetMenuIdentification) != 0) return;
    if (!m_owner) {
        m_owner = new CSheetMenuDlg(m_commands);
        m_owner->Create();
    }
    if (int chosen = plat::TrackPopupMenu(items(), plat::Point{x, y}, m_owner))
        m_owner->PostMessage(kRunMenuCommand, static_cast<uintptr_t>(chosen));
}

}  // namespace ledrow
