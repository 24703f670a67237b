#include "plugins/fileops/archive.h"

#include "libs/common/output.h"

#include <sys/stat.h>
#include <unistd.h>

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

// The archive created (or emptied) for writing; none when it is one of the
// files about to be packed, which would be lost before it is read.
ArchiveFile createArchive(const std::string& path, const tess::ProtectedFiles& packed) {
    int fd = tess::openOutputFile(path, packed);
    if (fd < 0) return nullptr;
    FILE* f = ::fdopen(fd, "wb");
    if (!f) ::close(fd);
    return ArchiveFile(f);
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
    tess::ProtectedFiles packed;
    packed.addTree(root);
    ArchiveFile archive = createArchive(result.archivePath, packed);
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
    tess::ProtectedFiles packed;
    for (const std::string& path : paths) {
        packed.addFile(path);
        packed.addTree(path);
    }
    ArchiveFile archive = createArchive(archivePath, packed);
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
