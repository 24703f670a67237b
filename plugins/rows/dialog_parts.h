#pragma once
// Pieces the plug-in's dialogs share: the column pickers.
#include <string>

namespace plat {
class Dialog;
}

namespace tollivar {

// Fills the drop-down list id with the column picker items of columnLine.
void fillColumnPicker(plat::Dialog& dlg, int id, const std::string& columnLine);

}  // namespace tollivar
