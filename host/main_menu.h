#pragma once
// The main window's menu bar, in menu order with the command ids that the
// plug-in commands are bound to.
#include <vector>

#include "libs/platform/dialog.h"

namespace tess::host {

std::vector<plat::MenuItem> MainMenu();
// The item 文件 > 最近 holds as shipped, before any command was chosen.
plat::MenuItem RecentPlaceholder();

}  // namespace tess::host
