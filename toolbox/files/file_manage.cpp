#include "toolbox/files/file_manage.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "libs/common/file_services.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/common/read_only_file.h"
#include "libs/reader/file_set.h"
#include "libs/reader/plain_text.h"
#include "toolbox/files/file_inputs.h"
#include "toolbox/frame/operation.h"

namespace brackwell {
namespace {

constexpr char kAccessFailed[] = ":Access Failed!";
constexpr char kOpenFailed[] = ":Open Failed!";
constexpr char kWriteFailed[] = ":Write Failed!";
constexpr char kCopyFailed[] = ":Copy Failed!";

struct ListFile {
    int64_t count = 0;                 // its rows, as the questions say them
    std::vector<std::string> entries;  // resolved from its folder
};

bool readList(Operation& op, const std::string& path, ListFile& list) {
    ReaderHolder<IDataReader> reader(op.newReader());
    if (!reader || !reader->Open(path.c_str())) {
        op.fail(op.texts().openFailed);
        return false;
    }
    list.count = reader->GetRowCount();
    if (!reader->MoveFirst()) return true;
    do {
        // An empty line names nothing (not the list's folder).
        const std::string_view entry = reader->GetLine();
        list.entries.push_back(entry.empty() ? std::string() : tess::resolveListEntry(entry, path, tess::kFileSetEntryRule));
    } while (reader->MoveNext());
    return true;
}

// The target in folder of an entry: its file name there. A name that would
// lead out of the folder ("..", ".") or names nothing gives "".
std::string targetIn(const std::string& folder, const std::string& entry) {
    const std::string_view name = tess::fileNameOf(entry);
    if (name.empty() || name == "." || name == "..") return {};
    return folder + std::string(name);
}

struct FolderId {
    dev_t dev = 0;
    ino_t ino = 0;
    bool known = false;
};

FolderId folderId(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
    return {st.st_dev, st.st_ino, true};
}

bool isFolder(const std::string& path, const FolderId& id) {
    if (!id.known) return false;
    const FolderId other = folderId(path);
    return other.known && other.dev == id.dev && other.ino == id.ino;
}

// A new file target with the bytes of in (so it gets new times), written
// over a file there; refused when target is path itself, which creating
// would empty.
bool createCopyOf(tess::ReadOnlyFile& in, const std::string& path, const std::string& target,
                  tess::Feedback& feedback) {
    tess::OutputFile out;
    if (!out.create(target, {path}) || !out.copyRest(in.descriptor()) || !out.close()) {
        out.discard();
        feedback.reportFailure(target + kWriteFailed);
        return false;
    }
    return true;
}

// The two folder copiers. Each walks a source folder S below the root R and
// makes the same tree below T; the target folder itself is passed over when
// it lies inside the source, so the copy never copies itself without end.
class TreeCopy {
public:
    TreeCopy(tess::Feedback& feedback, bool createAnew) : m_feedback(feedback), m_createAnew(createAnew) {}

    // T ends with '/'; it is made first so it can be told apart inside S.
    bool copy(const std::string& source, const std::string& root, const std::string& target) {
        tess::makeFolders(target);
        m_target = folderId(target);
        return walk(source, root, target);
    }

private:
    bool fail(const std::string& path, const char* text) {
        m_feedback.reportFailure(path + text);
        return false;
    }

    bool walk(const std::string& s, const std::string& r, const std::string& t) {
        std::vector<tess::FolderEntry> entries;
        if (!tess::listFolder(s, entries)) return fail(s, kAccessFailed);
        for (const tess::FolderEntry& e : entries) {
            const std::string path = s + e.name;
            const std::string target = t + path.substr(r.size());
            if (e.folder) {
                // A link to a folder may lead anywhere, back up the tree
                // too: it is not followed.
                if (e.link || isFolder(path, m_target)) continue;
                tess::makeFolders(target);
                if (!walk(path + "/", r, t)) return fail(path, m_createAnew ? kOpenFailed : kCopyFailed);
                continue;
            }
            if (!(m_createAnew ? createCopy(path, target) : copyFile(path, target))) return false;
        }
        return true;
    }

    bool copyFile(const std::string& path, const std::string& target) {
        return tess::copyWithoutReplacing(path, target) || fail(path, kCopyFailed);
    }

    bool createCopy(const std::string& path, const std::string& target) {
        tess::ReadOnlyFile in;
        if (!in.open(path)) return fail(path, kOpenFailed);
        tess::makeFolders(folderOf(target));
        return createCopyOf(in, path, target, m_feedback);
    }

    tess::Feedback& m_feedback;
    bool m_createAnew;
    FolderId m_target;
};

// The last name of a listed folder; "." and ".." are taken as the folder
// they stand for, so the copy stays inside the target folder.
std::string folderName(const std::string& entry) {
    std::string path = entry;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    std::string name(tess::fileNameOf(path));
    if (name.empty() || name == "." || name == "..") {
        std::error_code ec;
        name = std::filesystem::canonical(path, ec).filename().string();
        if (ec || name == "." || name == "..") name.clear();
    }
    return name;
}

class Management {
public:
    Management(const FileManageParams& p, tess::Feedback& feedback)
        : m_p(p), m_feedback(feedback), m_op("Fun_FileReName", feedback),
          m_sourceFolder(folderOf(p.sourceList)), m_targetFolder(folderOf(p.target)) {}

    bool run() {
        if (m_p.operation == FileManagement::FolderTree) return TreeCopy(m_feedback, true).copy(m_sourceFolder, m_sourceFolder, m_targetFolder);
        if (!m_op.bindPenwold()) return false;
        ListFile source;
        if (!readList(m_op, m_p.sourceList, source)) return false;
        switch (m_p.operation) {
        case FileManagement::Rename: return rename(source);
        case FileManagement::Delete:
            return each(source, "Will Delete %ld files,Continue?", "The %ldth file:%s delete failed,Continue?",
                        [](const std::string& e) { return ::unlink(e.c_str()) == 0; });
        case FileManagement::Copy:
            return each(source, "Will copy %ld files,Continue?", "The %ldth file:%s Copy failed,Continue?",
                        [&](const std::string& e) {
                            const std::string target = targetIn(m_targetFolder, e);
                            return !target.empty() && tess::copyWithoutReplacing(e, target);
                        });
        case FileManagement::Move:
            return each(source, "Will Move %ld files,Continue?", "The %ldth file:%s Move failed,Continue?",
                        [&](const std::string& e) {
                            const std::string target = targetIn(m_targetFolder, e);
                            return !target.empty() && tess::moveWithoutReplacing(e, target);
                        });
        case FileManagement::CreateCopy: return createCopies(source);
        case FileManagement::FolderSet: return copyFolderSet(source);
        case FileManagement::FolderTree: break;
        }
        return false;
    }

private:
    bool ask(const std::string& question) const { return !m_p.confirm || m_p.confirm(question); }
    bool askCount(const char* format, int64_t count) const { return ask(tess::formatC(format, static_cast<long>(count))); }
    bool askFailed(const char* format, size_t k, const std::string& entry) const {
        return ask(tess::formatC(format, static_cast<long>(k + 1), entry.c_str()));
    }

    bool rename(const ListFile& source) {
        ListFile target;
        if (!readList(m_op, m_p.target, target)) return false;
        if (source.count != target.count && !ask("File Number Unequal,Continue?")) return false;
        if (!askCount("Will rename %ld files,Continue?", std::min(source.count, target.count))) return false;
        for (size_t k = 0; k < source.entries.size(); ++k) {
            // A shorter new list lends its last name again; those moves
            // fail, since that name is taken by then, and are asked about.
            const std::string to = target.entries.empty() ? std::string()
                                                          : target.entries[std::min(k, target.entries.size() - 1)];
            const std::string& from = source.entries[k];
            const bool done = !from.empty() && !to.empty() && tess::moveWithoutReplacing(from, to);
            if (!done && !askFailed("The %ldth file:%s rename failed,Continue?", k, from)) return false;
        }
        return true;
    }

    template <typename Act>
    bool each(const ListFile& source, const char* confirmation, const char* failed, Act act) {
        if (!askCount(confirmation, source.count)) return false;
        for (size_t k = 0; k < source.entries.size(); ++k) {
            const std::string& entry = source.entries[k];
            if (!(!entry.empty() && act(entry)) && !askFailed(failed, k, entry)) return false;
        }
        return true;
    }

    bool createCopies(const ListFile& source) {
        if (!askCount("Will copy %ld files,Continue?", source.count)) return false;
        for (const std::string& entry : source.entries) {
            tess::ReadOnlyFile in;
            if (!in.open(entry)) {
                m_feedback.reportFailure(entry + kOpenFailed);
                return false;
            }
            const std::string target = targetIn(m_targetFolder, entry);
            if (target.empty()) {
                m_feedback.reportFailure(m_targetFolder + kWriteFailed);
                return false;
            }
            if (!createCopyOf(in, entry, target, m_feedback)) return false;
        }
        return true;
    }

    // A listed folder ("d/", or a folder named without the '/') is copied
    // with its tree into a folder of its name in the target folder; a
    // listed file beside them.
    bool copyFolderSet(const ListFile& source) {
        if (!askCount("Will copy %ld folders and files,Continue?", source.count)) return false;
        for (const std::string& entry : source.entries) {
            struct stat st {};
            const bool exists = ::stat(entry.c_str(), &st) == 0;
            const bool folder = (!entry.empty() && entry.back() == '/') || (exists && S_ISDIR(st.st_mode));
            if (!exists) {
                m_feedback.reportFailure(entry + kAccessFailed);
                return false;
            }
            if (!folder) {
                const std::string target = targetIn(m_targetFolder, entry);
                if (target.empty() || !tess::copyWithoutReplacing(entry, target)) {
                    m_feedback.reportFailure(entry + kCopyFailed);
                    return false;
                }
                continue;
            }
            const std::string name = folderName(entry);
            const std::string root = entry.back() == '/' ? entry : entry + "/";
            if (name.empty()) {
                m_feedback.reportFailure(root + kAccessFailed);
                return false;
            }
            if (!TreeCopy(m_feedback, false).copy(root, root, m_targetFolder + name + "/")) return false;
        }
        return true;
    }

    const FileManageParams& m_p;
    tess::Feedback& m_feedback;
    Operation m_op;
    std::string m_sourceFolder, m_targetFolder;
};

}  // namespace

const char* fileManageDoneText(FileManagement operation) {
    switch (operation) {
    case FileManagement::Rename: return "文件重命名完成!";
    case FileManagement::Delete: return "文件删除完成!";
    case FileManagement::Copy: return "文件复制完成!";
    case FileManagement::Move: return "文件剪切完成!";
    case FileManagement::CreateCopy: return "文件创建复制完成!";
    case FileManagement::FolderTree: return "目录文件复制完成!";
    case FileManagement::FolderSet: return "文件夹集复制完成!";
    }
    return "";
}

bool runFileReName(const FileManageParams& params, tess::Feedback& feedback) {
    return Management(params, feedback).run();
}

}  // namespace brackwell
