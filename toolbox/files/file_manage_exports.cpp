// The exports of 文件操作 > 文件管理, 文件时间 and 文件时间修改: their pages,
// then the cores.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/files/file_manage.h"
#include "toolbox/files/file_times.h"

// One page supplies both paths and the operation. runFileReName reports its own failures and
// returns false for them or for a No, so the done text appears only on true and nothing is said
// here otherwise.
TESS_C_EXPORT void Fun_FileReName() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_FileReName", feedback);
    brackwell::Page page(brackwell::Page::Form::TwoFiles);
    page.file("1 原文件集")
        .row(2, "1 操作类型 1:重命名 2:删除 3:复制 4:剪切 5:创建复制 6:目录复制 7:文件夹复制\n")
        .file2("1 新文件")
        .note("\r注:文件集第一个文件名不要以%符开头,复制剪切时需在目录下随意输入个文件名.\r"
              "创建复制,新建文件再复制内容,可更新修改时间.\r"
              "将目录下的所有文件(含空文件夹)创建复制,且保留层次结构.分别在原文件和新文件中随意输入文件名表示选择目录.\r"
              "将文件(夹)集复制到目标目录下,保留每个文件夹层次结构.\n2:7:2;2:11:6\n\n"
              "2 1 1;2 2 1;2 3 1;2 4 1;2 5 2;2 6 3;2 7 4");
    if (!pages.ask(page)) return;
    const int64_t operation = page.integer(2);
    // FileManagement has values 1 to 7, so the answer is checked before the cast below. A 0 or an
    // 8 ends the command without a message and before a file is touched.
    if (operation < 1 || operation > 7) return;
    brackwell::FileManageParams p;
    p.sourceList = page.path();
    p.target = page.path2();
    p.operation = static_cast<brackwell::FileManagement>(operation);
    // Without this callback the core would take its questions as answered Yes. A reply other than
    // IDYES counts as No.
    p.confirm = [](const std::string& question) {
        return plat::MessageBox(question, brackwell::kWarningCaption, plat::MB_YESNO) == plat::IDYES;
    };
    if (brackwell::runFileReName(p, feedback)) plat::MessageBox(brackwell::fileManageDoneText(p.operation));
} catch (...) {
    // An exception must not pass through a C export into its caller, so it ends here. In a
    // function try block the locals are already destroyed at this point, so feedback cannot be
    // used for the report.
    tess::reportThrown();
}

// The first page only picks the file. Its present times then become the starting answers of the
// second page, and the path used later still comes from the first.
TESS_C_EXPORT void Fun_FileTime() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_FileTime", feedback);
    brackwell::Page first;
    first.file("\n");
    if (!pages.ask(first)) return;
    brackwell::ShownTimes shown;
    // If the chosen file is a list, these are the times of the list itself, not of its entries. A
    // failure has already been reported inside, hence the plain return.
    if (!brackwell::shownTimesOf(first.path(), shown, feedback)) return;
    const char* const change = "1:不变 2:修改-指定 3:修改-补量 4:收集\n";
    brackwell::Page second;
    second.file("-3 文件 " + first.path())
        .row(1, "2 文件模式 1:文件集 2:单文件\n")
        .row(2, "1 创建+(s) 0")
        .row(3, "1 修改+(s) 0")
        // The creation time starts at 不变: this platform cannot set it, so
        // the page's first answer should not be one that is refused.
        .row(4, std::string("1 创建时间 ") + change)
        .row(5, "1 日期 " + shown.createDate)
        .row(6, "1 时间 " + shown.createTime)
        .row(7, std::string("2 修改时间 ") + change)
        .row(8, "1 日期 " + shown.writeDate)
        .row(9, "1 时间 " + shown.writeTime)
        .note("\n4:5:1 3 4;4:6:1 3 4;7:8:1 3 4;7:9:1 3 4;   4:2:1 2 4;7:3:1 2 4");
    if (!pages.ask(second)) return;
    // The cast relies on TimeChange being numbered like the choices in the text. Answers outside 1
    // to 4 become Unchanged, so a stray 0 or 5 leaves the time alone.
    const auto changeOf = [](int64_t choice) {
        return choice >= 1 && choice <= 4 ? static_cast<brackwell::TimeChange>(choice) : brackwell::TimeChange::Unchanged;
    };
    brackwell::FileTimeParams p;
    p.path = first.path();
    p.inputs = brackwell::inputsOfFileType(second.integer(1));
    // The numbers given to integer() and text() are those of the rows above; renumbering a row
    // means changing its reader here too.
    p.createShift = second.integer(2);
    p.writeShift = second.integer(3);
    p.create = changeOf(second.integer(4));
    p.createDate = second.text(5);
    p.createTime = second.text(6);
    p.write = changeOf(second.integer(7));
    p.writeDate = second.text(8);
    p.writeTime = second.text(9);
    if (brackwell::runFileTime(p, feedback)) plat::MessageBox(brackwell::kFileTimeDoneText);
} catch (...) {
    tess::reportThrown();
}

// Here the times come from columns of a table, one file per row, so the page asks for columns
// where Fun_FileTime asks for dates.
TESS_C_EXPORT void Fun_FileTimeSet() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_FileTimeSet", feedback);
    brackwell::Page page;
    page.file("1 文件集")
        .row(1, "-1 文件名")
        .row(2, "1 创建+(s) 0")
        .row(3, "1 修改+(s) 0")
        .row(4, "1 创建时间 1:不变 2:修改\n")
        .row(5, "-1 日期列 ")
        .row(6, "-1 时间列 ")
        .row(7, "2 修改时间 1:不变 2:修改\n")
        .row(8, "-1 日期列 ")
        .row(9, "-1 时间列 ")
        .note("注:文件名列不能含空格,首个文件不能以%开头.日期格式--2018:06:15,时间格式--20:31:45.\n4:5:1;4:6:1; 7:8:1;7:9:1");
    if (!pages.ask(page)) return;
    brackwell::FileTimeSetParams p;
    p.table = page.path();
    p.nameColumn = page.column(1);
    p.createShift = page.integer(2);
    p.writeShift = page.integer(3);
    // Only 2 asks for a change. For the creation time, runFileTimeSet then refuses before it opens
    // the table.
    p.setCreate = page.integer(4) == 2;
    p.createDateColumn = page.column(5);
    p.createTimeColumn = page.column(6);
    p.setWrite = page.integer(7) == 2;
    p.writeDateColumn = page.column(8);
    p.writeTimeColumn = page.column(9);
    if (brackwell::runFileTimeSet(p, feedback)) plat::MessageBox(brackwell::kFileTimeSetDoneText);
} catch (...) {
    tess::reportThrown();
}
