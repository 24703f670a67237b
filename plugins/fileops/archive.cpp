#include "plugins/fileops/archive.h"

#include "libs/common/output.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>

namespace cobbrin {
namespace {

struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};
using ArchiveFile = std::unique_ptr<FILE, FileCloser>;

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Closes the archive and tells whether everything reached the disk.
bool closeArchive(ArchiveFile& archive) {
    FILE* f = archive.release();
    return f && std::fclose(f) == 0;
}

}  // namespace

MergeResult mergeFolder(const std::string& folder, tess::Feedback& feedback) {
    MergeResult result;
    const std::string root = withoutTrailingSlashes(folder);
    result.archivePath = tess::folderArchivePath(root);
    ArchiveFile archive(std::fopen(result.archivePath.c_str(), "wb"));
    if (!archive) {
        feedback.reportFailure(tess::kDclWriteFailedText);
        return result;
    }
    if (!tess::WriteArchiveFolder(root.size(), root, archive.get(), feedback)) return result;
    if (!closeArchive(archive)) {
        feedback.reportFailure(tess::kDclWriteFailedText);
        return result;
    }
    result.ok = true;
    return result;
}

bool compressFiles(const std::vector<std::string>& paths, const std::string& archivePath, tess::Feedback& feedback) {
    for (const std::string& path : paths) {
        if (tess::isSameFile(path, archivePath)) {
            feedback.reportFailure(tess::kDclWriteFailedText);
            return false;
        }
    }
    ArchiveFile archive(std::fopen(archivePath.c_str(), "wb"));
    if (!archive) {
        feedback.reportFailure(tess::kDclWriteFailedText);
        return false;
    }
    for (const std::string& chosen : paths) {
        const std::string path = withoutTrailingSlashes(chosen);
        if (!tess::WriteArchiveEntry(tess::entryCut(path), path, archive.get(), feedback)) {
            feedback.reportFailure(tess::kDclEntryFailedText);
            return false;
        }
    }
    if (!closeArchive(archive)) {
        feedback.reportFailure(tess::kDclWriteFailedText);
        return false;
    }
    return true;
}

tess::DclExpandResult breakFile(const std::string& archive, tess::Feedback& feedback) {
    return tess::ExpandArchive(archive, tess::expansionFolderFor(archive), feedback);
}

}  // namespace cobbrin
