/*
 * Packs chosen files and folders into one archive. The export collects the entries and then the
 * archive's path, and hands both to runFileCompress, which turns the packer's status into failure
 * texts and a bool. The completion text follows only a true result.
 */
#include "toolbox/files/file_compress.h"

#include "libs/common/dcl_archive.h"
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/file_dialog.h"
#include "libs/platform/message_box.h"
#include "toolbox/frame/operation.h"

namespace brackwell {

bool runFileCompress(const std::vector<std::string>& paths, const std::string& archive, tess::Feedback& feedback) {
    switch (tess::PackEntries(paths, archive, feedback)) {
        case tess::DclPackStatus::Done: return true;
        case tess::DclPackStatus::CreateFailed: feedback.reportFailure(kOpenWriteFileFailedText); break;
        case tess::DclPackStatus::EntryFailed: feedback.reportFailure(kFileCompressFailedText); break;
        // Two texts are said here, the write failure first and then the general one; the other
        // failures say one text in this function.
        case tess::DclPackStatus::CloseFailed:
            feedback.reportFailure(tess::kDclWriteFailedText);
            feedback.reportFailure(kFileCompressFailedText);
            break;
    }
    return false;
}

}  // namespace brackwell

TESS_C_EXPORT void Fun_FileCompress() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_FileCompress", feedback);
    std::vector<std::string> paths;
    if (!pages.selectFiles(brackwell::kFileCompressPrompt, paths)) return;
    // An accepted but empty choice is reported, unlike a dialog that was left, which ends silently
    // above.
    if (paths.empty()) {
        feedback.reportFailure(brackwell::kNoneSelectedText);
        return;
    }
    plat::FileDialogSpec save;
    save.open = false;
    save.title = "Save";
    save.defaultExt = "dcl";
    save.filters = {{"Dcl(*.dcl)", "*.dcl"}, {"All(*.*)", "*.*"}};
    save.overwritePrompt = true;
    std::vector<std::string> chosen = plat::FileDialog(save);
    // No path comes back when the save dialog is left, so front() below needs this check.
    if (chosen.empty()) return;
    if (brackwell::runFileCompress(paths, chosen.front(), feedback))
        plat::MessageBox(brackwell::kFileCompressDoneText);
} catch (...) {
    tess::reportThrown();
}
