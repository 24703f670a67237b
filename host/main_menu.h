#pragma once
// The main window's menu bar, in menu order with the command ids that the
// plug-in commands are bound to.
#include <vector>

#include "libs/platform/dialog.h"

namespace tess::host {

std::vector<plat::MenuItem> MainMenu();

}  // namespace tess::host
