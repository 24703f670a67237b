/*
 * Packs a folder or a list of files into an archive and expands one again, turning the packer's
 * status into a result for the caller and a report for the user.
 */
#include "plugins/fileops/archive.h"

namespace cobbrin {

// The archive path is filled in even when packing fails, so callers must test ok. A failed entry
// adds no report here, whereas compressFiles reports one.
MergeResult mergeFolder(const std::string& folder, tess::Feedback& feedback) {
    MergeResult result;
    result.archivePath = tess::folderArchivePath(folder);
    switch (tess::PackFolder(folder, result.archivePath, feedback)) {
        case tess::DclPackStatus::Done: result.ok = true; break;
        case tess::DclPackStatus::EntryFailed: break;
        case tess::DclPackStatus::CreateFailed:
        case tess::DclPackStatus::CloseFailed: feedback.reportFailure(tess::kDclWriteFailedText); break;
    }
    return result;
}

bool compressFiles(const std::vector<std::string>& paths, const std::string& archivePath, tess::Feedback& feedback) {
    switch (tess::PackEntries(paths, archivePath, feedback)) {
        case tess::DclPackStatus::Done: return true;
        case tess::DclPackStatus::EntryFailed: feedback.reportFailure(tess::kDclEntryFailedText); break;
        case tess::DclPackStatus::CreateFailed:
        case tess::DclPackStatus::CloseFailed: feedback.reportFailure(tess::kDclWriteFailedText); break;
    }
    return false;
}

// The target folder is derived from the archive's own path, and the result is passed on unchanged.
tess::DclExpandResult breakFile(const std::string& archive, tess::Feedback& feedback) {
    return tess::ExpandArchive(archive, tess::expansionFolderFor(archive), feedback);
}

}  // namespace cobbrin
