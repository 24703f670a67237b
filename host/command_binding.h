#pragma once
// The menu commands that plug-ins carry out: one row per menu item (which
// library, which export, what it is given, what the host does with the
// result, whether the library stays loaded) and the one routine that runs a
// row. The window only gathers the arguments and shows what the routine says.
#include <functional>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "libs/common/exports.h"
#include "libs/common/library.h"
#include "libs/platform/types.h"

namespace tess::host {

// The call shape of an export (see libs/common/exports.h).
enum class Shape {
    PathBool,     // FunPathCommand
    PathVoid,     // FunPathProcedure
    Bool,         // FunCommand
    Void,         // FunProcedure
    Check,        // FunCheck: the page list
    MergeFile,    // FunMergeFile: the main window
    ToolboxMenu,  // FunToolboxCreateMenu: lower-left corner of a menu-bar item
    SheetMenu,    // FunSheetCreateMenu: the same, and the identification text
};

// Tested: the completion text is shown when the export returns true.
enum class ResultUse { Tested, Ignored };
// Kept: the command leaves a window or a menu of the library behind, so the
// library stays loaded until the process ends.
enum class After { Freed, Kept };
// Where a path argument comes from.
enum class PathFrom { ShownFile, OpenDialog };

struct CommandRow {
    int id = 0;
    const char* library = "";     // bare name, loaded as "<library>.dll" from the program folder
    const char* exportName = "";
    Shape shape = Shape::PathBool;
    ResultUse result = ResultUse::Ignored;
    const char* completion = "";  // shown on true when tested
    After after = After::Freed;
    // Shown when the library or the export cannot be found.
    const char* failureText = tess::kLoadFailedText;
    PathFrom pathFrom = PathFrom::ShownFile;
    // Menu shapes: index of the top-level menu item the popup opens under.
    int menuIndex = -1;
};

// Every menu command bound to a plug-in, in menu order.
const std::vector<CommandRow>& CommandTable();
// The row of a command id; null when the id is not bound to a plug-in.
const CommandRow* FindCommandRow(int id);

// A library that stays loaded until the process ends, loaded on first use
// (commands that leave a window of it behind); null when it cannot be loaded.
tess::LibHandle KeptLibraryHandle(const char* bareName);

// What the window hands to a row.
struct BindingArgs {
    std::string path;                // the shown file ("" when none) or the chosen one
    plat::HWND pageList = nullptr;   // Shape::Check
    plat::HWND mainWindow = nullptr; // Shape::MergeFile
    plat::Point corner;              // the menu shapes: screen point of the popup
};

// Binds the row's library by bare name, looks the export up on that handle
// and calls it. A missing library or export shows row.failureText; a tested
// true result shows row.completion. Freed rows release the library before
// returning, on every path; kept rows load it once and keep it. Returns
// whether the export was called.
bool RunCommandRow(const CommandRow& row, const BindingArgs& args,
                   const std::function<void(const std::string& text)>& show);

}  // namespace tess::host
