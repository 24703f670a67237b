/*
 * Resolves the inputs that a dialog's path stands for and builds names for output files.
 * inputPaths fills one list of paths from a single file, a list file or a file set, so its callers
 * can treat the three alike. The small path and field helpers are independent of it.
 * ContentNamedFiles remembers the paths it has given out, so one object must serve a whole run.
 */
#include "toolbox/files/file_inputs.h"

#include "libs/common/output.h"
#include "libs/reader/file_set.h"
#include "libs/reader/plain_text.h"

namespace brackwell {

bool inputPaths(Operation& op, const std::string& path, Inputs inputs, std::vector<std::string>& paths) {
    paths.clear();
    if (inputs == Inputs::OneFile) {
        paths.push_back(path);
        return true;
    }
    if (!op.bindPenwold(inputs == Inputs::FileSet)) return false;
    if (inputs == Inputs::FileSet) {
        ReaderHolder<IFileSet> set(op.newFileSet());
        if (!set) {
            op.fail(op.texts().openFailed);
            return false;
        }
        set->Open(path.c_str(), -1);
        while (set->Next()) paths.emplace_back(set->GetPath());
        return true;
    }
    ReaderHolder<IDataReader> list(op.newReader());
    if (!list || !list->Open(path.c_str())) {
        op.fail(op.texts().listOpenFailed);
        return false;
    }
    // A list without rows is no failure: the result is true with no paths, and callers must expect
    // that.
    if (!list->MoveFirst()) return true;
    do {
        paths.push_back(tess::resolveListEntry(list->GetLine(), path, tess::kFileSetEntryRule));
    } while (list->MoveNext());
    return true;
}

std::string extensionOf(std::string_view path) {
    // Only the file name is searched, so a dot in a folder is not taken for an extension:
    // "x.d/readme" gives "", "a.tar.gz" gives ".gz".
    const std::string_view name = tess::fileNameOf(path);
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

std::string folderOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string lineField(std::string_view line, int64_t k, const char* seps) {
    // Keeps k - 1 from going below zero in the index. With three fields, k = 5 gives "0_5" and k =
    // 0 gives "0_0".
    if (k >= 1) {
        const std::vector<std::string> fields = tess::splitTokens(std::string(line), seps);
        if (k <= static_cast<int64_t>(fields.size())) return fields[static_cast<size_t>(k - 1)];
    }
    return "0_" + std::to_string(k);
}

ContentNamedFiles::ContentNamedFiles(std::string folder, std::vector<std::string> inputs)
    : m_folder(std::move(folder)), m_inputs(std::move(inputs)) {}

bool ContentNamedFiles::taken(const std::string& path) const {
    if (m_written.count(path)) return true;
    // Equal text is not enough, since one file can be reached by different paths.
    for (const std::string& input : m_inputs)
        if (input == path || tess::isSameFile(input, path)) return true;
    return false;
}

std::string ContentNamedFiles::pathFor(std::string_view name, int64_t section, std::string_view extension) {
    std::string stem = m_folder + fileNamePart(name);
    std::string path = stem + std::string(extension);
    // A second "_<section>" only when even that name is taken (a file of the
    // list that happens to be called so).
    while (taken(path)) {
        // The stem grows on each pass, so the loop ends: for section 3, "a.txt" becomes "a_3.txt",
        // then "a_3_3.txt".
        stem += "_" + std::to_string(section);
        path = stem + std::string(extension);
    }
    // Recorded before the caller creates the file, so the next call already keeps off this path.
    m_written.insert(path);
    return path;
}

}  // namespace brackwell
