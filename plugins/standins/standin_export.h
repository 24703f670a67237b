#pragma once
// The body of every stand-in export: the host passes the shown file's path
// (empty when none is shown) and frees the library right after the call.
#include <string>

#include "libs/common/command.h"
#include "libs/platform/app.h"
#include "libs/platform/feedback.h"

namespace standins {

using RunFn = tess::CommandResult (*)(const std::string& path, tess::Feedback& feedback);

inline tess::CommandResult runShown(RunFn run, const char* path) {
    plat::EnsureApplication();
    plat::MessageBoxFeedback feedback;
    return run(path ? path : "", feedback);
}

}  // namespace standins
