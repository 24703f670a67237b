// The exports of 文件操作 > 文件修复 and 文件替换: their pages, then the cores.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/files/file_repair.h"

TESS_C_EXPORT void Fun_FileRepair() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_FileRepair", feedback);
    brackwell::Page page;
    page.file("")
        .row(2, "2 文件模式 1:文件集 2:单文件\n")
        .row(5, "1 尾无\\r行  1:删除 2:保留\n")
        .note("删除文件行:(1)空行(仅分割符\" \\r\\t\"),(2)非头注释行(%),(3)非文本行(含\\0).");
    if (!pages.ask(page)) return;
    brackwell::RepairParams p;
    p.path = page.path();
    p.inputs = brackwell::inputsOfFileType(page.integer(2));
    // An answer other than 2 means 删除, the stricter choice: lines not ending in a CR are then left
    // out of the copy.
    p.keepWithoutCR = page.integer(5) == 2;
    if (brackwell::runFileRepair(p, feedback)) plat::MessageBox(brackwell::kFileRepairDoneText);
} catch (...) {
    tess::reportThrown();
}

// The page is followed by a table of old and new texts, and leaving either one ends the command
// with no file touched.
TESS_C_EXPORT void Fun_FileReplace() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_FileReplace", feedback);
    brackwell::Page page;
    page.file("")
        .row(2, "2 文件类型 1:文件集 2:单文件\n")
        .row(5, "1 替换模式 1:普通替换 2:相同只换首个 3:属于只换首个 4:属于只换首现\n")
        .row(8, "1 输入模式 1:常规显式 2:ASCII码[0,255]\n150")
        .note("\"确定\"进入下一步输入替换映射,Old为空忽略该行,New为空指删除该符串.\r普通替换:一对一替换,\";;->%%\".\r"
              "相同只换首个:连续相同只换一个,\";;->%\".\r属于只换首个:连续属于只换一个,\";!->%\".\r"
              "属于只换首现:连续属于只换首次出现,\";;!;!;->%#\".\r常规显式,字符串可含\\r,\\t,\\n,\\0特殊符.\r"
              "ASCII码,字符串\"{-\"用十进制\\123\\45表示.\n\n\n5 1 1;5 2 2;5 3 3;5 4 4;8 1 5;8 2 6");
    if (!pages.ask(page)) return;
    brackwell::StringTable table;
    table.columns[0] = "1 Org";
    table.columns[1] = "1 New";
    brackwell::StringColumns columns;
    if (!pages.askTable(table, columns)) return;

    brackwell::ReplaceParams p;
    p.path = page.path();
    p.inputs = brackwell::inputsOfFileType(page.integer(2));
    const int64_t mode = page.integer(5);
    // An answer outside 1 to 4 falls back to plain replacement, which also keeps the cast within
    // the enumerators.
    p.mode = mode >= 1 && mode <= 4 ? static_cast<brackwell::ReplaceMode>(mode) : brackwell::ReplaceMode::Every;
    // The rules are built before a file is opened, so a bad number leaves no output behind. With
    // input mode 2, \123\45 becomes the two bytes 123 and 45, while 256 or a letter is refused.
    if (!brackwell::replaceRules(columns[0], columns[1], static_cast<int>(page.integer(8)), p.rules)) {
        feedback.reportFailure(brackwell::kAsciiErrorText);
        return;
    }
    // If the table gave no rules, for example because each Org was empty, the outputs are plain
    // copies of their inputs.
    if (brackwell::runFileReplace(p, feedback)) plat::MessageBox(brackwell::kFileReplaceDoneText);
} catch (...) {
    tess::reportThrown();
}
