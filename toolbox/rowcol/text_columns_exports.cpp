// The exports of the text column tools: their pages, the measuring pass a
// page's note or check needs, the string tables, then the cores.
#include <algorithm>

#include "libs/common/command.h"
#include "libs/common/export_guard.h"
#include "libs/common/number.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/compute/column_picks.h"
#include "toolbox/rowcol/text_columns.h"

namespace brackwell {
namespace {

constexpr char kNextNote[] = "点击\"确定\"进入下一步";

// Keeps the order of the tokens, which matters because a length's place in the vector decides
// which piece it belongs to: "3 5 2" becomes {3, 5, 2}.
std::vector<int64_t> numbersOf(const std::string& text) {
    std::vector<int64_t> numbers;
    for (const std::string& t : tess::splitTokens(text, " ")) numbers.push_back(tess::toInteger(t));
    return numbers;
}

// Rows of the table's first `count` columns: the shortest of them.
size_t rowsOf(const StringColumns& table, size_t count) {
    // Stopping at the shortest column keeps every table[k][row] read by the callers in range.
    // Columns of 4, 3 and 5 entries give 3 rows, and the surplus entries are ignored.
    size_t n = table[0].size();
    for (size_t k = 1; k < count; ++k) n = std::min(n, table[k].size());
    return n;
}

}  // namespace
}  // namespace brackwell

using namespace brackwell;

// Asks a first page for the file, mode and target, then a second page that depends on the mode,
// with measureTargets filling params.extent on the way to runCharBreak. Leaving a page or a failed
// measurement ends the export with nothing written. The function-level try also covers the locals,
// so they are already destroyed when the handler runs and it can't use them.
TESS_C_EXPORT void Fun_CharBreak() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_CharBreak", feedback);
    Page first;
    first.file("")
        .row(1, kFileTypeRow)
        .row(2, "1 分解模式 1:定长分解 2:分隔符分解\n")
        .row(3, "1 新分隔符 1:空格 2:其他")
        .row(5, "1 分解对象 1:某列 2:整行\n")
        .row(6, "1 新分隔符 :")
        .row(8, "-1 列号")
        .note("注:将某列分割为多列,并替换原列;新分隔符只替换分隔列部分,原文件其他列分隔符不变.点击\"确定\"进入下一步."
              "\n5:8:2;3:6:1");
    if (!pages.ask(first)) return;
    CharBreakParams params;
    params.path = first.path();
    params.inputs = inputsOfFileType(first.integer(1));
    params.mode = first.integer(2);
    // Choice 1 means a literal space and leaves row 6 unread; any other choice takes the text
    // typed there.
    params.separator = first.integer(3) == 1 ? std::string(" ") : first.text(6);
    // Here 2 selects the whole row, the reverse of Fun_CharPosMake, where 2 selects one column.
    params.target.wholeRow = first.integer(5) == 2;
    params.target.column = first.integer(8);
    if (params.mode != 1 && params.mode != 2) {
        plat::MessageBox(kCharBreakDoneText);
        return;
    }

    Page next(Page::Form::TwoFiles);
    if (params.mode == 1) {
        // Measuring has to come before the page, because its note shows the shortest and longest
        // length. With no data row the note shows the start values, 100000000 and -1.
        if (!measureTargets(params.path, params.inputs, params.target, nullptr, -1, "Fun_CharBreak", feedback,
                            params.extent))
            return;
        next.file("-1 符长向量").file2("-1 帧头向量").row(1, "1 符长优先 1:左优先 2:右优先\n");
        next.note(tess::formatC("字符数:最小%ld, 最大%ld. 符长向量以空格分隔,左优先时前N-1为指定符长,第N为剩余,"
                                "忽略第N个参数;右优先时后N-1为指定符长,第1为剩余,忽略第1个参数.",
                                static_cast<long>(params.extent.minLength), static_cast<long>(params.extent.maxLength)));
        if (!pages.ask(next)) return;
        // On this page the two path fields carry the length vector and the new names, not files.
        // For lengths "3 5 2", left priority cuts after bytes 3 and 8 and ignores the 2; right
        // priority cuts 7 and 2 bytes before the end and ignores the 3.
        params.lengths = numbersOf(next.path());
        params.names = next.path2();
        params.priority = next.integer(1);
    } else {
        next.section(3).file("-1 分隔符集 ;,/").note("注:以最大分解列数为准,不够的行用最后一个子列填充,支持中文和字符混合分隔符");
        if (!pages.ask(next)) return;
        params.separatorSet = next.path();
        // In this mode the measuring follows the page, since the piece count depends on the
        // separator set just typed. The resulting maxPieces reaches runCharBreak through
        // params.extent.
        if (!measureTargets(params.path, params.inputs, params.target, &params.separatorSet, -1, "Fun_CharBreak",
                            feedback, params.extent))
            return;
    }
    // A false return means the failure was already reported, so no second message is shown.
    if (runCharBreak(params, feedback)) plat::MessageBox(kCharBreakDoneText);
} catch (...) {
    tess::reportThrown();
}

// Collects the file and column on one page and the bit groups and names on another, then hands
// both texts on as typed. As an example of a group, "4-6" is shift 3 and width 3, so a field of 40
// (binary 101000) yields 5.
TESS_C_EXPORT void Fun_BitTagBreak() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_BitTagBreak", feedback);
    Page first;
    first.file("")
        .row(2, kFileTypeRow)
        .row(5, "-1 分解列号")
        .row(8, "1 保存模式 1:添加尾部 2:仅留新列\n")
        .note("注:将某列按位分解标志,支持最大32位和多位组合.点击\"确定\"进入下一步.");
    if (!pages.ask(first)) return;
    Operation penwold("Fun_BitTagBreak", feedback);
    // Binding before the second page means a failed bind ends the export before the user types the
    // bit vector.
    if (!penwold.bindPenwold()) return;
    Page second(Page::Form::TwoFiles);
    second.file("-1 取位向量").file2("-1 帧头向量").note("注:取位向量从右起低位为第1位,如\"2 4-6 8 9\".");
    if (!pages.ask(second)) return;
    BitTagBreakParams params;
    params.path = first.path();
    params.inputs = inputsOfFileType(first.integer(2));
    params.column = first.integer(5);
    params.appendToRow = first.integer(8) != 2;
    params.bits = second.path();
    params.names = second.path2();
    if (runBitTagBreak(params, feedback)) plat::MessageBox(kBitTagBreakDoneText);
} catch (...) {
    tess::reportThrown();
}

// Needs two steps from the user: the page gives the file, name and mode, then a column picker
// built from that file's own columns supplies the items to join.
TESS_C_EXPORT void Fun_CharAdd() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_CharAdd", feedback);
    Page page(Page::Form::TwoFiles);
    page.file("").file2("-1 列名").row(1, kFileTypeRow).row(2, "1 模式 1:添加尾列 2:仅留新列\n").note(kNextNote);
    if (!pages.ask(page)) return;
    CharAddParams params;
    params.path = page.path();
    params.name = page.path2();
    params.inputs = inputsOfFileType(page.integer(1));
    params.appendToRow = page.integer(2) != 2;

    Operation chooser("Fun_CharAdd", feedback);
    SourceColumns file;
    // The || order matters: the columns are read through chooser only once its bind has succeeded.
    if (!chooser.bindPenwold() || !readSourceColumns(chooser, params.path, params.inputs == Inputs::List, file)) return;
    ColumnPick pick;
    pick.count = file.count;
    pick.nameLine = file.nameLine;
    pick.row = file.row;
    pick.kinds = true;
    ColumnPicks picks;
    if (!pages.pickColumns(pick, picks)) return;
    const size_t n = std::min(picks.kinds.size(), picks.sources.size());
    // Kind 0 marks a column number whose field is inserted; any other kind is literal text. Kinds
    // {0, 1, 0} with sources {"2", "-", "3"} join field 2, a hyphen and field 3. The shorter of
    // the two lists bounds the loop.
    for (size_t k = 0; k < n; ++k) params.items.push_back({picks.kinds[k] == 0, picks.sources[k]});
    if (runCharAdd(params, feedback)) plat::MessageBox(kCharAddDoneText);
} catch (...) {
    tess::reportThrown();
}

// Measures the chosen target between the page and the table, so that the table's note can show the
// range of lengths the positions are picked from.
TESS_C_EXPORT void Fun_CharPosMake() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_CharPosMake", feedback);
    Page page;
    page.file("").row(2, kFileTypeRow).row(5, "1 符串模式 1:整行 2:某列\n").row(8, "-1 列号");
    page.note(std::string(kNextNote) + "\n5:8:1;");
    if (!pages.ask(page)) return;
    CharPosMakeParams params;
    params.path = page.path();
    params.inputs = inputsOfFileType(page.integer(2));
    params.target.wholeRow = page.integer(5) != 2;
    params.target.column = page.integer(8);

    TargetExtent extent;
    // The maximum starts at 0 here, not at -1 as in Fun_CharBreak, so without data rows the note
    // shows 100000000 and 0.
    if (!measureTargets(params.path, params.inputs, params.target, nullptr, 0, "Fun_CharPosMake", feedback, extent))
        return;
    StringTable ask;
    ask.columns[0] = "1 Head";
    ask.columns[1] = "1 Start";
    ask.columns[2] = "1 End";
    ask.note = tess::formatC("字符长度: 最小%ld,最大%ld", static_cast<long>(extent.minLength),
                             static_cast<long>(extent.maxLength));
    StringColumns table;
    if (!pages.askTable(ask, table)) return;
    // Each table row becomes one cut, with both ends included and counted from 1: Start 3 and End
    // 5 take three bytes.
    for (size_t k = 0; k < rowsOf(table, 3); ++k)
        params.cuts.push_back({table[0][k], tess::toInteger(table[1][k]), tess::toInteger(table[2][k])});
    if (runCharPosMake(params, feedback)) plat::MessageBox(kCharPosMakeDoneText);
} catch (...) {
    tess::reportThrown();
}

// One page sets the target and mode, and a two-column table then supplies the search and
// replacement pairs.
TESS_C_EXPORT void Fun_CharReplace() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_CharReplace", feedback);
    Page page;
    page.file("")
        .row(2, kFileTypeRow)
        .row(5, "1 替换目标 1:整行 2:指定列\n")
        .row(6, "-1 替换列号")
        .row(8, "1 替换模式 1:子集 2:整体\n")
        .note(std::string(kNextNote) + ".\n5:6:1");
    if (!pages.ask(page)) return;
    CharReplaceParams params;
    params.path = page.path();
    params.inputs = inputsOfFileType(page.integer(2));
    params.wholeRow = page.integer(5) != 2;
    params.column = page.integer(6);
    params.wholeText = page.integer(8) == 2;
    StringTable ask;
    ask.columns[0] = "1 Org";
    ask.columns[1] = "1 New";
    StringColumns table;
    if (!pages.askTable(ask, table)) return;
    // Table order is kept because each pair works on the result of the ones before: with a to b
    // followed by b to c, the text "a" ends as "c".
    for (size_t k = 0; k < rowsOf(table, 2); ++k) params.map.push_back({table[0][k], table[1][k]});
    if (runCharReplace(params, feedback)) plat::MessageBox(kCharReplaceDoneText);
} catch (...) {
    tess::reportThrown();
}

// Needs only one page, with no measuring or table step before the core runs.
TESS_C_EXPORT void Fun_SameWide() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_SameWide", feedback);
    Page page;
    page.file("")
        .row(2, kFileTypeRow)
        .row(5, "1 对齐方式 1:左对齐 2:右对齐 3:居中\n")
        .row(8, "1 注释合并 1:是 2:否\n")
        .note("注:注释合并,会将每行的单独注释列合并,如行\"%%  ABC log tag\",将\"%% ABC\"作为第1列,同时对齐包含帧头行.");
    if (!pages.ask(page)) return;
    SameWideParams params;
    params.path = page.path();
    params.inputs = inputsOfFileType(page.integer(2));
    params.align = page.integer(5);
    // Merging is on only for 1, so any other value turns it off, unlike the "!= 2" tests above,
    // where an unexpected value selects the first choice.
    params.mergeMarks = page.integer(8) == 1;
    if (runSameWide(params, feedback)) plat::MessageBox(kSameWideDoneText);
} catch (...) {
    tess::reportThrown();
}
