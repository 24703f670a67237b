#pragma once
// The dialogs of the archive commands: the folder picker and the common file
// dialogs, each answering with paths and nothing else.
#include <string>
#include <vector>

#include "libs/common/exports.h"
#include "libs/platform/file_dialog.h"

namespace cobbrin {

// The folder to pack, picked under owner (the host's main window); "" on Cancel.
std::string askFolderToMerge(tess::HWND owner);

// The files to pack, in the dialog's order; empty on Cancel.
plat::FileDialogSpec compressOpenSpec();
std::vector<std::string> askFilesToCompress();

// The archive to write, proposed under the name of the folder that holds the
// first chosen file; "" on Cancel.
plat::FileDialogSpec compressSaveSpec(const std::string& firstPath);
std::string askArchiveToWrite(const std::string& firstPath);

// The archive to expand; "" on Cancel.
plat::FileDialogSpec breakOpenSpec();
std::string askArchiveToExpand();

}  // namespace cobbrin
