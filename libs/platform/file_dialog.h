#pragma once
// Open/save file dialogs and the folder picker, through the UI seam.
#include <string>
#include <utility>
#include <vector>

#include "libs/common/tess_export.h"

namespace plat {

class Dialog;

struct FileDialogSpec {
    bool open = true;            // false: a save dialog
    std::string title;
    std::string defaultExt;      // without the dot; appended to a chosen name that has no extension
    std::string fileName;        // preset name
    std::string initialDir;
    // (shown name, patterns separated by ';'): {"Text(*.txt)", "*.txt;*.dat;*.xyz"}
    std::vector<std::pair<std::string, std::string>> filters;
    bool multiSelect = false;
    // open: false lets a name that names no file be typed and taken as it is
    // (a word typed as a file name), instead of the dialog refusing it.
    bool mustExist = true;
    bool overwritePrompt = false;  // save: ask before replacing an existing file
    bool hideReadOnly = true;      // accepted for compatibility; there is no read-only box
};

// Full paths of the chosen files; empty when cancelled.
TESS_EXPORT std::vector<std::string> FileDialog(const FileDialogSpec& spec, Dialog* owner = nullptr);
// The chosen folder; "" when cancelled.
TESS_EXPORT std::string PickFolder(const std::string& title, Dialog* owner = nullptr);

// The Open dialog every Browse button and Open command of the system shows:
// titled "Open", filters "Text(*.txt)" (*.txt;*.dat;*.xyz) and "All(*.*)",
// default extension "txt".
TESS_EXPORT FileDialogSpec DataFileOpenSpec();
// Runs that dialog: the chosen full path, "" when cancelled.
TESS_EXPORT std::string BrowseDataFile(Dialog* owner = nullptr);

// Appends "." + defaultExt when the file name of path has no extension.
TESS_EXPORT std::string WithDefaultExtension(const std::string& path, const std::string& defaultExt);

}  // namespace plat
