#pragma once
// Starting other programs. No shell is involved: the path and every argument
// reach the program exactly as given.
#include <string>
#include <vector>

#include "libs/common/tess_export.h"

namespace plat {

// Starts the program at path (relative paths from the current folder) with
// args, detached in its own session; false when it cannot be started.
TESS_EXPORT bool StartProgram(const std::string& path, const std::vector<std::string>& args = {});
// Opens path with the desktop's default application (xdg-open); false when that cannot be started.
TESS_EXPORT bool OpenWithDesktop(const std::string& path);

}  // namespace plat
