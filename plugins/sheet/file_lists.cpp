/*
 * Writes lists of file names, reads them back and renames files by pairing two lists. Outcomes are
 * returned as values and questions go through a callback, so nothing here opens a window itself.
 * The head line a collected list may start with begins with '%', which is what the reader skips,
 * so it isn't taken for a file name.
 */
#include "plugins/sheet/file_lists.h"

#include <algorithm>

#include "libs/common/file_services.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/reader/file_set.h"
#include "libs/reader/plain_text.h"

namespace ledrow {

namespace {

std::string lastComponent(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

CollectResult collectFileNames(const CollectNamesParams& p) {
    tess::OutputFile out;
    // The selected files are passed along so that a list path naming one of them is refused.
    if (!out.create(p.listPath, p.files)) return CollectResult::WriteFailed;
    if (p.head && !p.files.empty()) {
        tess::PlainTextFile in;
        if (!in.open(p.files.front())) return CollectResult::ReadFailed;
        std::string line, head;
        while (in.readLine(line) && !line.empty() && line.front() == '%') head = line;
        // writeLine ends the line itself, so a carriage return kept from the source would appear
        // twice.
        if (!head.empty() && head.back() == '\r') head.pop_back();
        if (!head.empty()) out.writeLine(head);
    }
    for (const std::string& file : p.files) out.writeLine(p.fullPaths ? file : lastComponent(file));
    // Success is decided at the close, after all lines have been handed over.
    return out.close() ? CollectResult::Done : CollectResult::WriteFailed;
}

std::optional<std::vector<std::string>> readNameList(const std::string& listPath) {
    tess::PlainTextFile in;
    if (!in.open(listPath)) return std::nullopt;
    std::vector<std::string> entries;
    std::string line;
    // Only leading '%' lines are skipped: %h, a, %b gives the entries a and %b. An empty line also
    // ends the head and is kept, because entries are paired by position and dropping one would
    // shift the rest.
    bool inHead = true;
    while (in.readLine(line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (inHead && !line.empty() && line.front() == '%') continue;
        inHead = false;
        entries.push_back(line);
    }
    // A read that breaks off gives no list at all, since a shortened one could pass for complete.
    if (in.failed()) return std::nullopt;
    return entries;
}

bool renameByLists(const std::vector<std::string>& olds, const std::string& oldList,
                   const std::vector<std::string>& news, const std::string& newList, const AskFn& ask) {
    if (olds.size() != news.size() && !ask(kCountUnequalText)) return false;
    const size_t count = std::min(olds.size(), news.size());
    if (!ask(tess::formatC("Will rename %ld files,Continue?", static_cast<long>(count)))) return false;
    // Renames run one by one and are not undone when a later question is answered No. Swapping two
    // names fails at the first pair, as its new name still exists.
    for (size_t i = 0; i < count; ++i) {
        // An empty entry would name the list's own folder.
        const bool moved =
            !olds[i].empty() && !news[i].empty() &&
            tess::moveWithoutReplacing(tess::resolveListEntry(olds[i], oldList, tess::ListEntryRule::ListFolder),
                                       tess::resolveListEntry(news[i], newList, tess::ListEntryRule::ListFolder));
        if (!moved && !ask(tess::formatC("The %ldth file:%s rename failed,Continue?", static_cast<long>(i + 1),
                                         olds[i].c_str())))
            return false;
    }
    return true;
}

}  // namespace ledrow
