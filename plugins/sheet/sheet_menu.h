#pragma once
// The spreadsheet popup: Fun_CreateMenu checks the caller's identification
// text, makes the hidden owner dialog once and tracks the popup; the chosen
// command reaches the owner after the menu has closed and the call has
// returned, and runs from the host's message loop.
#include <cstdint>
#include <vector>

#include "libs/platform/dialog.h"
#include "plugins/sheet/sheet_commands.h"

namespace ledrow {

// The hidden owner of the popup (template 23001); its message map runs the
// commands of the table by id.
class CSheetMenuDlg : public plat::Dialog {
public:
    explicit CSheetMenuDlg(const std::vector<SheetCommand>& commands);
};

class SheetMenu {
public:
    SheetMenu(const std::vector<SheetCommand>& commands, const std::vector<int>& layout);

    // Shows the popup at the screen point when identification is the
    // host's text; anything else (null included) shows and makes nothing.
    void show(int32_t x, int32_t y, const char* identification);
    // Null until the first accepted call; never destroyed afterwards.
    CSheetMenuDlg* owner() const { return m_owner; }
    // The popup's items (menu 23000), made afresh for every call.
    std::vector<plat::MenuItem> items() const;

private:
    const std::vector<SheetCommand>& m_commands;
    const std::vector<int>& m_layout;
    CSheetMenuDlg* m_owner = nullptr;
};

}  // namespace ledrow
