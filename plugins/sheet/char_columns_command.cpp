// 列符合并添加 (OnCharAdd), 列符定长分解 (OnCharBreak) and 列符重组
// (OnColCharRegroup): their pages; the sheet walks are in char_columns.cpp.
#include <algorithm>

#include "libs/common/number.h"
#include "plugins/sheet/char_columns.h"
#include "plugins/sheet/sheet_command.h"

namespace ledrow {

// The ask step fills name and entries, and the operate step reads them through the same
// references, so both have to run before this function returns.
void OnCharAdd(const SheetCommand& self) {
    std::string name;
    ColumnEntries entries;
    SheetCommandSteps steps(self);
    steps.twoFilePage = true;
    steps.secondFileRow = "-1 列名";
    steps.ask = [&](Pages& pages) {
        // The page's second file row is relabelled above to take the new column's name, so no file
        // is meant here.
        name = pages.first.secondFile;
        auto picked = pages.colAdd(static_cast<int64_t>(pages.headerNames.size()), bareNameLine(pages.headerNames),
                                   false, true, false);
        if (!picked) return false;
        entries = std::move(*picked);
        return true;
    };
    steps.operate = [&](CWorkbookSession& session) { session.CharAdd(name, entries.kinds, entries.sources); };
    runSheetCommand(steps);
}

// Asks for the column and mode first, because the length scan shown on the range page depends on
// the column.
void OnCharBreak(const SheetCommand& self) {
    int64_t column = 0, mode = 0;
    std::vector<std::string> heads, starts, ends;
    SheetCommandSteps steps(self);
    steps.ask = [&](Pages& pages) {
        PageRows rows;
        rows[2] = "0 分解列号" + pages.columnList;
        rows[5] = "1 分解模式 1:替换原列 2:原列右增添 3:尾部增添 4:仅留新列";
        std::optional<PageValues> values = pages.open(rows, kNextStepNote);
        if (!values) return false;
        // Answers come back under the index at which the row's label was set, so the two must be
        // changed together.
        column = tess::toInteger((*values)[2]);
        mode = tess::toInteger((*values)[5]);
        // The lengths over every chosen sheet of every workbook, shown on the
        // range page, read through the probe's session.
        int64_t shortest = kNoShortestLength, longest = 0;
        // The scans read the probe's selected sheet, so each workbook is opened and each sheet
        // selected before measuring. Sheets spanning 3..9 and 5..12 give 3 and 12. If no sheet has
        // a data row, the note shows the start values 100000000 and 0.
        for (const std::string& path : pages.first.workbooks) {
            pages.probe->OpenWorkbook(path.c_str(), pages.first.headerRow);
            for (int64_t sheet : pages.first.sheetsOf(pages.probe->sheetCount())) {
                pages.probe->SelectSheet(sheet);
                shortest = std::min(shortest, pages.probe->MinTextLength(column));
                longest = std::max(longest, pages.probe->MaxTextLength(column));
            }
        }
        const std::string note =
            tess::formatC("字符长度: 最小%ld,最大%ld", static_cast<long>(shortest), static_cast<long>(longest));
        auto ranges = pages.strMap(true, "1 Head", "1 Start", "1 End", note.c_str());
        if (!ranges) return false;
        // Starts and ends stay text here; CharBreak converts them to numbers.
        heads = (*ranges)[0];
        starts = (*ranges)[1];
        ends = (*ranges)[2];
        return true;
    };
    steps.operate = [&](CWorkbookSession& session) { session.CharBreak(column, heads, starts, ends, mode); };
    runSheetCommand(steps);
}

// Unlike OnCharAdd, this passes on a name for every entry, which ColCharRegroup uses as the
// heading of a fixed-text column.
void OnColCharRegroup(const SheetCommand& self) {
    ColumnEntries entries;
    SheetCommandSteps steps(self);
    steps.ask = [&](Pages& pages) {
        auto picked = pages.colAdd(static_cast<int64_t>(pages.headerNames.size()), pages.columnList, true, true, false);
        if (!picked) return false;
        entries = std::move(*picked);
        return true;
    };
    steps.operate = [&](CWorkbookSession& session) {
        session.ColCharRegroup(entries.kinds, entries.names, entries.sources);
    };
    runSheetCommand(steps);
}

}  // namespace ledrow
