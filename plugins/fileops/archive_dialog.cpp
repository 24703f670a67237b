/*
 * Builds the settings of the archive commands' dialogs and turns each answer into plain paths,
 * with an empty string or list standing for Cancel. Each file dialog has its settings in a spec
 * function of its own, apart from the call that shows it. The save dialog depends on the open
 * dialog before it, since the first chosen path supplies both its proposed name and its starting
 * folder.
 */
#include "plugins/fileops/archive_dialog.h"

#include "libs/common/dcl_archive.h"
#include "libs/platform/dialog.h"

namespace cobbrin {
namespace {

// The test must come first, because front() on an empty vector is undefined.
std::string firstOrEmpty(const std::vector<std::string>& chosen) { return chosen.empty() ? std::string() : chosen.front(); }

const std::pair<std::string, std::string> kDclFilter{"Dcl(*.dcl)", "*.dcl"};
const std::pair<std::string, std::string> kAllFilter{"All(*.*)", "*.*"};

}  // namespace

std::string askFolderToMerge(tess::HWND owner) {
    // No title text: the picker shows only the tree.
    return plat::PickFolder("", plat::Dialog::FromHandle(owner));
}

plat::FileDialogSpec compressOpenSpec() {
    plat::FileDialogSpec spec = plat::DataFileOpenSpec();
    spec.multiSelect = true;
    return spec;
}

std::vector<std::string> askFilesToCompress() { return plat::FileDialog(compressOpenSpec()); }

plat::FileDialogSpec compressSaveSpec(const std::string& firstPath) {
    plat::FileDialogSpec spec;
    spec.open = false;
    spec.title = "Save";
    spec.defaultExt = "dcl";
    spec.filters = {kDclFilter, kAllFilter};
    spec.overwritePrompt = true;
    spec.hideReadOnly = true;
    spec.fileName = tess::proposedArchiveName(firstPath);
    // Start where the chosen files are, as the system dialog did after the
    // Open dialog that picked them.
    size_t slash = firstPath.rfind('/');
    // "/data/a.txt" starts in "/data"; for "/a.txt" the slash is at 0, and keeping one character
    // gives "/" instead of an empty string. A path without a slash leaves initialDir at its
    // default.
    if (slash != std::string::npos) spec.initialDir = firstPath.substr(0, slash == 0 ? 1 : slash);
    return spec;
}

std::string askArchiveToWrite(const std::string& firstPath) {
    return firstOrEmpty(plat::FileDialog(compressSaveSpec(firstPath)));
}

plat::FileDialogSpec breakOpenSpec() {
    plat::FileDialogSpec spec;
    spec.open = true;
    spec.filters = {kDclFilter, kAllFilter};
    spec.overwritePrompt = true;
    spec.hideReadOnly = true;
    return spec;
}

std::string askArchiveToExpand() { return firstOrEmpty(plat::FileDialog(breakOpenSpec())); }

}  // namespace cobbrin
