/*
 * Writes list files, one path to a line, from picked files, a folder's contents, several lists or
 * one nested list. The four commands differ in where the paths come from, then pass each through
 * nameInForm, which alone decides how a path is written. Relative and absolute forms depend on the
 * folder passed in, so each command has to choose the right one. The list is created before the
 * names are gathered and closed at the end, where a write error is reported.
 */
#include "toolbox/files/name_lists.h"

#include "libs/common/file_services.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/reader/file_set.h"
#include "libs/reader/plain_text.h"
#include "toolbox/files/file_inputs.h"

namespace brackwell {

std::string nameInForm(std::string_view path, NameForm form, std::string_view folder) {
    switch (form) {
    case NameForm::AsWritten: break;
    case NameForm::Relative:
        // The comparison is by bytes, so folder should end in '/': "/data/" turns "/data/x/a.txt"
        // into "x/a.txt", but "/data" would turn "/data2/a.txt" into "2/a.txt". An empty folder
        // takes nothing off.
        if (path.substr(0, folder.size()) == folder) path.remove_prefix(folder.size());
        break;
    case NameForm::Absolute:
        // The empty test comes first because front() on an empty path is undefined.
        if (path.empty() || path.front() != '/') return std::string(folder) + std::string(path);
        break;
    case NameForm::FileName: return std::string(tess::fileNameOf(path));
    case NameForm::Title: return std::string(tess::fileTitleOf(path));
    }
    return std::string(path);
}

namespace {

// The list the user named in the save row; none of inputs is ever emptied
// for it.
bool createList(tess::OutputFile& out, const std::string& path, const std::vector<std::string>& inputs,
                tess::Feedback& feedback) {
    if (out.create(path, inputs)) return true;
    feedback.reportFailure(kOpenWriteFileFailedText);
    return false;
}

bool closeList(tess::OutputFile& out, tess::Feedback& feedback) {
    if (out.close()) return true;
    feedback.reportFailure(kOpenWriteFileFailedText);
    return false;
}

// Opens path with a reader of op; texts().openFailed when it cannot.
bool openReader(Operation& op, ReaderHolder<IDataReader>& reader, const std::string& path) {
    reader.reset(op.newReader());
    if (reader && reader->Open(path.c_str())) return true;
    op.fail(op.texts().openFailed);
    return false;
}

// Whether a list line written as name reads back as name.
bool fitsOneLine(std::string_view name) {
    // A CR inside the name does no harm; at the end it would be taken for part of the line end.
    return name.find('\n') == std::string_view::npos && (name.empty() || name.back() != '\r');
}

// A folder's entries in byte order; a sub-folder walked where it is met
// (mode 1), passed over (2) or written like a file (3). Links to folders are
// never walked into, so a link back up cannot make the walk endless. Names
// that do not fit one line are counted in leftOut instead.
void collectDirFiles(const std::string& folder, int mode, NameForm form, tess::OutputFile& out, int64_t& leftOut) {
    std::vector<tess::FolderEntry> entries;
    tess::listFolder(folder, entries);
    for (const tess::FolderEntry& e : entries) {
        const std::string path = folder + e.name;
        // In mode 3 a folder falls through to be written as a name. In the other modes it never
        // reaches the list; mode 1 goes down into it, with the '/' that the next level needs to
        // build its paths.
        if (e.folder && mode != 3) {
            if (mode == 1 && !e.link) collectDirFiles(path + "/", mode, form, out, leftOut);
            continue;
        }
        const std::string name = nameInForm(path, form, folder);
        if (fitsOneLine(name))
            out.writeLine(name);
        else
            ++leftOut;
    }
}

}  // namespace

bool runCollectName(const CollectNameParams& p, tess::Feedback& feedback) {
    Operation op("Fun_CollectName", feedback);
    tess::OutputFile out;
    if (!createList(out, p.listPath, p.files, feedback)) return false;
    if (p.head && !p.files.empty()) {
        if (!op.bindPenwold()) return false;
        ReaderHolder<IDataReader> reader;
        if (!openReader(op, reader, p.files.front())) return false;
        out.write(reader->GetColumnLineEx(nullptr));
    }
    // The folder of the list being written, not of the picked files, is what relative paths start
    // from.
    const std::string folder = folderOf(p.listPath);
    for (const std::string& file : p.files) out.writeLine(nameInForm(file, p.form, folder));
    return closeList(out, feedback);
}

bool runRootName(const RootNameParams& p, tess::Feedback& feedback) {
    tess::OutputFile out;
    if (!createList(out, p.listPath, {}, feedback)) return false;
    std::string folder = p.folder;
    // Paths are built as folder + name, so the separator must be there. An empty folder is left
    // alone, as adding '/' would turn it into the root.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    int64_t leftOut = 0;
    collectDirFiles(folder, p.mode, p.form, out, leftOut);
    if (!closeList(out, feedback)) return false;
    // Told after the list is closed, and still a success: the names that fit are in the list.
    if (leftOut > 0) feedback.reportFailure(tess::formatC(kNamesLeftOutFormat, static_cast<long>(leftOut)));
    return true;
}

bool runJoinName(const JoinNameParams& p, tess::Feedback& feedback) {
    Operation op("Fun_JoinName", feedback);
    if (!op.bindPenwold()) return false;
    tess::OutputFile out;
    if (!createList(out, p.listPath, p.lists, feedback)) return false;
    for (size_t k = 0; k < p.lists.size(); ++k) {
        ReaderHolder<IDataReader> list;
        if (!openReader(op, list, p.lists[k])) return false;
        if (k == 0 && p.head) out.write(list->GetHeader());
        // Each list's entries are completed from that list's own folder: "b.dat" in "/a/l.txt"
        // becomes "/a/b.dat" in the absolute form.
        const std::string folder = folderOf(p.lists[k]);
        // A list without rows is passed over, but as the first one it has already given its
        // header.
        if (!list->MoveFirst()) continue;
        do {
            out.writeLine(nameInForm(list->GetLine(), p.form, folder));
        } while (list->MoveNext());
    }
    return closeList(out, feedback);
}

bool runFileSetName(const FileSetNameParams& p, tess::Feedback& feedback) {
    Operation op("Fun_FileSetName", feedback);
    if (!op.bindPenwold(true)) return false;
    // The header is read before the output is created, so a list that cannot be opened leaves no
    // output behind.
    std::string header;
    if (p.head) {
        ReaderHolder<IDataReader> reader;
        if (!openReader(op, reader, p.path)) return false;
        header = reader->GetHeader();
    }
    tess::OutputFile out;
    if (!op.createOutput(out, tess::outputPathFor(p.path, "_FileSetName"), {p.path})) return false;
    out.write(header);
    ReaderHolder<IFileSet> set(op.newFileSet());
    if (set) {
        set->Open(p.path.c_str(), p.depth);
        // Paths from nested lists too are made relative to the folder of the list the user chose.
        const std::string folder = folderOf(p.path);
        while (set->Next()) out.writeLine(nameInForm(set->GetPath(), p.form, folder));
    }
    return op.closeOutput(out);
}

}  // namespace brackwell
