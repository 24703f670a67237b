#pragma once
// Pieces the plug-in's dialogs share: the 浏览 buttons and the column
// pickers.
#include <string>

namespace plat {
class Dialog;
}

namespace tollivar {

// The system Open dialog titled "Open" with the filters "Text(*.txt)"
// (*.txt;*.dat;*.xyz) and "All(*.*)": the chosen full path, "" on Cancel.
std::string browseDataFile(plat::Dialog* owner);

// Fills the drop-down list id with the column picker items of columnLine.
void fillColumnPicker(plat::Dialog& dlg, int id, const std::string& columnLine);

}  // namespace tollivar
