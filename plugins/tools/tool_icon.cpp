/*
 * Loads the tools' chart icon from a fixed image path.
 */
#include "plugins/tools/tool_icon.h"

#include "libs/platform/icon.h"

namespace gristane {

plat::HICON loadToolIcon() { return plat::LoadIconImage(":/gristane/icon7001.png"); }

}  // namespace gristane
