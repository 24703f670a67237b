// The exports of 编码协议 > 转为ANSI编码 and 编码表, and 文件操作 > 新文件:
// their pages, then the cores.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/files/encodings.h"

// The try block covers the whole function, so an exception is reported here and does not cross the
// C interface.
TESS_C_EXPORT void Fun_Encode2ASC() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_Encode2ASC", feedback);
    brackwell::Page first;
    first.file("").row(2, brackwell::kFileTypeRow).note("注:自动识别Unicode,UnicodeBig,UTF8编码并转化成ASCII(ANSI)编码.");
    // A page that is not accepted ends the operation before any file is touched, and without a
    // message.
    if (!pages.ask(first)) return;
    const brackwell::Encode2AscParams params{first.path(), brackwell::inputsOfFileType(first.integer(2))};
    int64_t replaced = 0;
    // The count of replaced characters is needed only for the completion text, which is shown
    // after full success.
    if (brackwell::runEncode2Asc(params, feedback, &replaced))
        plat::MessageBox(brackwell::encode2AscDoneText(replaced));
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_CodeSheep() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_CodeSheep", feedback);
    brackwell::Page first;
    first.file("2")
        .row(2, "1 编码类型 1:ASCII 2:ANSI 3:UNICODE\n")
        .row(5, "1 输出方式 1:仅字符 2:编码表\n")
        .note("编码个数:ASC=128,ANSI=128*128=16384,UNICODE=256*256=65536.");
    if (!pages.ask(first)) return;
    // The numbers given to integer() are those of the rows above, 2 and 5, not their positions on
    // the page. Renumbering a row means changing its reader here.
    const brackwell::CodeSheepParams params{first.path(), first.integer(2), first.integer(5)};
    if (brackwell::runCodeSheep(params, feedback)) plat::MessageBox(brackwell::kCodeSheepDoneText);
} catch (...) {
    tess::reportThrown();
}

// Two steps come before the run: the path and row count, then the table of columns. Leaving either
// one writes nothing.
TESS_C_EXPORT void Fun_NewFile() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_NewFile", feedback);
    brackwell::Page first;
    first.file("2").row(2, "1 行数 1000 50000").note("点击\"确定\"进入下一步.支持常规表达式,可用X0表行号.");
    if (!pages.ask(first)) return;
    brackwell::StringTable table;
    table.columns[0] = "1 Name";
    table.columns[1] = "1 Express";
    table.columns[2] = "1 Point";
    brackwell::StringColumns columns;
    if (!pages.askTable(table, columns)) return;
    // The order of the table's columns matters, since newColumnsOf takes name, expression and
    // decimals by index 0, 1 and 2.
    const brackwell::NewFileParams params{first.path(), first.integer(2), brackwell::newColumnsOf(columns)};
    if (brackwell::runNewFile(params, feedback)) plat::MessageBox(brackwell::kNewFileDoneText);
} catch (...) {
    tess::reportThrown();
}
