#pragma once
// The one seam every modal interaction passes through: modal dialogs, message
// boxes, file dialogs, the folder picker, popup menus and the colour dialog. With no driver set
// the real Qt implementations run; tests install testing::ScriptedUi.
#include <optional>
#include <string>
#include <vector>

#include "libs/common/tess_export.h"
#include "libs/platform/dialog.h"
#include "libs/platform/file_dialog.h"
#include "libs/platform/types.h"

namespace plat {

class TESS_EXPORT UiDriver {
public:
    virtual ~UiDriver();
    virtual int RunModal(Dialog& dlg) = 0;  // the EndDialog code
    virtual int MessageBox(const std::string& text, const std::string& caption, unsigned type) = 0;
    virtual std::vector<std::string> FileDialog(const FileDialogSpec& spec) = 0;  // empty: cancelled
    virtual std::string PickFolder(const std::string& title) = 0;                // "": cancelled
    virtual int PopupMenu(const std::vector<MenuItem>& items, Point at) = 0;      // chosen id, 0 none
    // The chosen colour, nullopt when cancelled; a driver that does not
    // know colours cancels.
    virtual std::optional<COLORREF> ChooseColour(COLORREF initial) { return std::nullopt; }
    // A modeless window was built (Create); a driver may look it over.
    virtual void WindowCreated(Dialog& dlg) {}
};

TESS_EXPORT void SetUiDriver(UiDriver* driver);  // null restores the real Qt implementations
TESS_EXPORT UiDriver* GetUiDriver();             // the installed driver, or null

}  // namespace plat
