// The file check and repair exports of Cobbrin: each asks for its file and
// runs its operation; failures are shown in message boxes, the success texts
// are the host's (the repair shows its count of dropped lines itself).
#include "libs/common/export_guard.h"
#include "libs/common/exports.h"
#include "libs/common/tess_export.h"
#include "libs/platform/app.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "plugins/fileops/check.h"
#include "plugins/fileops/check_dialog.h"

using namespace cobbrin;

TESS_C_EXPORT bool Fun_Check(tess::HWND pageList) try {
    plat::EnsureApplication();
    const std::string path = askDataFile();
    if (path.empty()) return false;
    CheckProgressBar bar(pageList);
    plat::MessageBoxFeedback feedback;
    return checkFile(path, feedback, [&](int position) { bar.moveTo(position); });
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_Fix() try {
    plat::EnsureApplication();
    const std::string path = askDataFile();
    if (path.empty()) return false;
    plat::MessageBoxFeedback feedback;
    const FixResult result = fixFile(path, feedback);
    if (!result.ok) return false;
    plat::MessageBox(fixCountText(result.droppedLines));
    return true;
} catch (...) {
    return tess::reportThrown(false);
}
