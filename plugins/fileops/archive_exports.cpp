// The archive exports of Cobbrin: each asks its dialogs, runs its operation
// and shows every failure and its success text in a message box of its own.
// The host ignores their result.
#include "libs/common/export_guard.h"
#include "libs/common/exports.h"
#include "libs/common/tess_export.h"
#include "libs/platform/app.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "plugins/fileops/archive.h"
#include "plugins/fileops/archive_dialog.h"

using namespace cobbrin;

TESS_C_EXPORT void Fun_MergeFile(tess::HWND owner) try {
    plat::EnsureApplication();
    const std::string folder = askFolderToMerge(owner);
    if (folder.empty()) return;
    plat::MessageBoxFeedback feedback;
    if (mergeFolder(folder, feedback).ok) plat::MessageBox(tess::kDclMergeDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_FileCompress() try {
    plat::EnsureApplication();
    const std::vector<std::string> paths = askFilesToCompress();
    if (paths.empty()) return;
    const std::string archive = askArchiveToWrite(paths.front());
    if (archive.empty()) return;
    plat::MessageBoxFeedback feedback;
    if (compressFiles(paths, archive, feedback)) plat::MessageBox(tess::kDclCompressDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_BreakFile() try {
    plat::EnsureApplication();
    const std::string archive = askArchiveToExpand();
    if (archive.empty()) return;
    plat::MessageBoxFeedback feedback;
    if (breakFile(archive, feedback).ok) plat::MessageBox(tess::kDclExpandDoneText);
} catch (...) {
    tess::reportThrown();
}
