// The exports of 多提取 > 相同分组提取 and 文件逻辑提取: their pages, then the cores.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/rowcol/group_files.h"

// Two page-driven exports that split data files into several new files, by the groups of a column
// or by the rows of a logic file. Each turns the page's answers into the parameters of its core,
// and the done text follows only a true result. Exceptions end in the handler and do not leave the
// C function.
TESS_C_EXPORT void Fun_SameGroupBreak() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_SameGroupBreak", feedback);
    brackwell::Page page;
    page.file("").row(2, brackwell::kFileTypeRow).row(5, "-1 分组列号").row(8, "1 组数提示 1:是 2:否\n");
    if (!pages.ask(page)) return;
    brackwell::SameGroupBreakParams params;
    params.path = page.path();
    params.inputs = brackwell::inputsOfFileType(page.integer(2));
    params.column = static_cast<int>(page.integer(5));
    // Any answer but 1 leaves confirm empty, and runSameGroupBreak then writes without asking.
    // When set, it is called after a data file's rows are gathered, because the question states
    // the group count.
    if (page.integer(8) == 1) {
        params.confirm = [](const std::string& question) {
            // Whatever is not IDYES counts as No; the core then returns false and no done text is
            // shown.
            return plat::MessageBox(question, brackwell::kGroupFilesCaption, plat::MB_YESNO) == plat::IDYES;
        };
    }
    if (brackwell::runSameGroupBreak(params, feedback)) plat::MessageBox(brackwell::kSameGroupBreakDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_FileLogic() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_FileLogic", feedback);
    brackwell::Page page(brackwell::Page::Form::TwoFiles);
    page.file("")
        .row(1, brackwell::kFileTypeRow)
        .row(2, "-1 判断列号")
        .file2("1 逻辑文件")
        .row(4, "7 条件模式 1:小于(<=) 2:介于(<=X<=) 3:大于(>=) 4:两端(<=,>=) 5:等于(=)--需整型 6:整除(a*k+b) "
                "7:符串等于 8:符串含于 9:含字符之一\n")
        .row(5, "-1 条件列A")
        .row(6, "-1 条件列B")
        .note("注:逻辑文件的每行形成一个子文件\n4:6:1 3 5 7 8 9");
    if (!pages.ask(page)) return;
    brackwell::FileLogicParams params;
    params.path = page.path();
    params.inputs = brackwell::inputsOfFileType(page.integer(1));
    params.column = static_cast<int>(page.integer(2));
    params.logicPath = page.path2();
    params.test = page.integer(4);
    params.columnA = static_cast<int>(page.integer(5));
    // Read by the core just for tests 2, 4 and 6, the ones with two values; under the others
    // column B is ignored.
    params.columnB = static_cast<int>(page.integer(6));
    if (brackwell::runFileLogic(params, feedback)) plat::MessageBox(brackwell::kFileLogicDoneText);
} catch (...) {
    tess::reportThrown();
}
