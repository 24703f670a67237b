#include "plugins/sheet/join_rows.h"

#include <algorithm>

#include "libs/reader/file_set.h"
#include "libs/reader/plain_text.h"
#include "plugins/sheet/workbook_session.h"

namespace ledrow {

std::optional<std::vector<ListLine>> readListLines(const std::string& listPath, const std::string& firstThird) {
    tess::PlainTextFile in;
    if (!in.open(listPath)) return std::nullopt;
    std::vector<ListLine> lines;
    ListLine carried;
    carried.third = firstThird;
    std::string raw;
    while (in.readLine(raw)) {
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string tokens[3];
        size_t count = 0;
        for (size_t i = 0; i < raw.size() && count < 3;) {
            if (raw[i] == ' ' || raw[i] == '\t') {
                ++i;
                continue;
            }
            const size_t end = std::min(raw.find_first_of(" \t", i), raw.size());
            tokens[count++] = raw.substr(i, end - i);
            i = end;
        }
        if (count > 0) carried.path = tess::resolveListEntry(tokens[0], listPath, tess::kWorkbookListEntryRule);
        if (count > 1) carried.second = tokens[1];
        if (count > 2) carried.third = tokens[2];
        lines.push_back(carried);
    }
    if (in.failed()) return std::nullopt;
    return lines;
}

void joinWorkbooks(const std::vector<JoinSource>& sources, const std::string& output,
                   const std::vector<std::string>& inputs) {
    if (sources.empty()) return;
    CWorkbookSession target;
    const JoinSource& first = sources.front();
    // The first workbook's own rows, its header included, stay as they are.
    target.OpenWorkbook(first.path.c_str(), first.headerRow);
    const int64_t count = target.sheetCount();
    target.KeepOnlySheet(first.sheet);
    if (first.sheet < 1 || first.sheet > count) {
        // Its other sheets are read again from its file.
        for (int64_t s = 2; s <= count; ++s) {
            target.SelectSheet(1);
            target.JoinRow(first.path.c_str(), s, first.headerRow);
        }
    }
    for (size_t i = 1; i < sources.size(); ++i) {
        // Selected afresh so the used range includes the rows just joined.
        target.SelectSheet(1);
        target.JoinRow(sources[i].path.c_str(), sources[i].sheet, sources[i].headerRow);
    }
    target.SaveWorkbookAs(output.c_str(), inputs);
}

}  // namespace ledrow

void CWorkbookSession::JoinRow(const char* path, int64_t sheetIndex, int64_t headerRow) {
    if (!sheet()) return;
    // Rows travel cell by cell between the two open workbooks, values and
    // styles, never through the system clipboard: what the user copied stays
    // there, and no other program can slip its data in between.
    CWorkbookSession source;
    source.OpenWorkbook(path, headerRow);
    const int64_t count = source.sheetCount();
    const bool one = sheetIndex >= 1 && sheetIndex <= count;
    int64_t offset = 0;
    for (int64_t i = one ? sheetIndex : 1; i <= (one ? sheetIndex : count); ++i) {
        source.SelectSheet(i);
        const int64_t h = std::max<int64_t>(0, source.headerRow());
        // A sheet whose rows all lie at or above its header row adds nothing.
        if (source.lastRow() <= h) continue;
        const wb::Area block{h + 1, 1, source.lastRow(), source.lastCol()};
        source.sheet()->copyTo(block, *sheet(), lastRow() + 1 + offset, 1);
        offset += source.lastRow() - h;
    }
}
