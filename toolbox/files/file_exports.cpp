// The exports of 文件操作 > 分割式文件分解, 文件分解, 文件合并, 文件扩张 and of
// Fun_FileJoin (no menu item): their pages, then the cores.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/files/merge_files.h"
#include "toolbox/files/split_files.h"

// Asks two pages in a row, the first for the input and the names of the parts, the second for the
// head lines, and then runs the core once with the answers of both.
TESS_C_EXPORT void Fun_FileSepSub() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_FileSepSub", feedback);
    brackwell::Page first;
    first.file("")
        .row(1, brackwell::kFileTypeRow)
        .row(2, "2 处理方式 1:直接分解(多文件) 2:标准化(单文件)\n180")
        .row(4, "1 子文件名 1:取序号 2:注释首行 3:注释尾行 4:注释指定行\n")
        .row(5, "1 行号 1")
        .row(6, "1 列号 1")
        .note("注:将分割式文件分解成多个子文件,点击\"确定\"进入下一步.\r子文件名,取父文件加子文件序号.\r"
              "子文件名,子文件相应注释的首行某列.\r子文件名,子文件相应注释的尾行某列.\r"
              "子文件名,子文件相应注释的指定行某列.\r直接分解,将文件分解成多个子文件.\r"
              "标准化,将文件标准化为分割式文件.\n4:5:1 2 3;4:6:1\n\n4 1 1;4 2 2;4 3 3;4 4 4;2 1 5;2 2 6");
    // Leaving this page skips the second one as well; no file is read or written until both are
    // accepted.
    if (!pages.ask(first)) return;
    brackwell::Page second(brackwell::Page::Form::TwoFiles);
    second.row(1, "2 首帧头 1:注释首行 2:注释尾行 3:注释指定行 4:手动指定\n")
        .row(2, "1 注释行号 1")
        .file2("-1 帧头")
        .row(4, "4 其余帧头 1:注释首行 2:注释尾行 3:注释指定行 4:同首文件\n")
        .row(5, "1 注释行号 1")
        .note("注:子文件注释保持各自原注释不变,并增加帧头行.\n1:2:1 2 4;1:7:1 2 3;  4:5:1 2 4");
    if (!pages.ask(second)) return;

    // The row numbers start again on the second page: integer(2) of first is the processing mode,
    // while integer(2) of second is the comment line for the first head. Taking an answer from the
    // wrong page would compile and run with a wrong setting.
    brackwell::SepSubParams p;
    p.path = first.path();
    p.inputs = brackwell::inputsOfFileType(first.integer(1));
    p.processing = static_cast<int>(first.integer(2));
    p.nameMode = static_cast<int>(first.integer(4));
    p.nameLine = first.integer(5);
    p.nameColumn = first.integer(6);
    p.firstHead = static_cast<int>(second.integer(1));
    p.firstHeadLine = second.integer(2);
    // Comes from the second page's own file field, and so through path2() rather than integer().
    p.manualHead = second.path2();
    p.otherHead = static_cast<int>(second.integer(4));
    p.otherHeadLine = second.integer(5);
    if (brackwell::runFileSepSub(p, feedback)) plat::MessageBox(brackwell::kFileSepSubDoneText);
} catch (...) {
    tess::reportThrown();
}

// One page gathers the settings of every split mode, and the core receives them all whether or not
// the chosen mode needs them.
TESS_C_EXPORT void Fun_FileSub() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_FileSub", feedback);
    brackwell::Page page;
    page.file("")
        .row(1, "2 文件模式 1:文件集 2:单文件\n")
        .row(2, "2 分解模式 1:二进制(字节) 2:文本(行) 3:分割式文件\n")
        .row(4, "1 提取模式 1:从..到元素 2:从..到File 3:全部\n")
        .row(5, "1 From 1")
        .row(6, "1 To 1")
        .row(7, "1 分割模式 1:按大小 2:按个数 3:元素交替\n")
        .row(8, "1 字节(行) 1024")
        .row(9, "1 个数N 1")
        .note("\r文本时,只处理正文行.\r提取模式:12生成单文件,3生成多文件.\r"
              "元素交替时,字节指每组元素个数(即交替间隔),个数指每个子文件含组中几个元素.\r"
              "分割式文件,将分割式文件分解为多个文件,文件名取注释首行第二列,新注释=原注释去首行+帧头.\n"
              "2 4:4:3;2 4:5:3;2 4:6:3;2 4:7:3;2 4 7:8:3 ;2 4 7:9:3;4 2:5:3;4 2:6:3;4 2:7:1;4 2 7:8:1 ;4 2 7:9:1;"
              "7 4 2:8:2;7 4 2:9:1;\n\n7 3 3;4 1 2;4 2 2;4 3 2;2 2 1;2 3 4");
    if (!pages.ask(page)) return;

    // There is no row 3 on the page, so the answers go from 2 to 4. The numbers here must follow
    // those of the rows above.
    brackwell::SubParams p;
    p.path = page.path();
    p.inputs = brackwell::inputsOfFileType(page.integer(1));
    p.kind = static_cast<int>(page.integer(2));
    p.extract = static_cast<int>(page.integer(4));
    p.from = page.integer(5);
    p.to = page.integer(6);
    p.split = static_cast<int>(page.integer(7));
    // The meaning of size and count depends on the split mode. As the page's note says, with
    // alternating elements size is the number of elements in a group and count is how many of them
    // each part takes: 10 and 2 would give a part 2 out of every 10.
    p.size = page.integer(8);
    p.count = page.integer(9);
    if (brackwell::runFileSub(p, feedback)) plat::MessageBox(brackwell::kFileSubDoneText);
} catch (...) {
    tess::reportThrown();
}

// The files are chosen first, straight into the parameters, and the page with the merge settings
// follows. Their order matters, since merging goes by file order or deals elements out in turn.
TESS_C_EXPORT void Fun_FileMerge() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_FileMerge", feedback);
    brackwell::MergeParams p;
    if (!pages.selectFiles("注:点击\"确定\"进入下一步", p.files)) return;
    // Accepting the dialog with nothing chosen is reported here, so the settings page is not shown
    // for an empty list.
    if (p.files.empty()) {
        feedback.reportFailure(brackwell::kNoneSelectedText);
        return;
    }
    brackwell::Page page;
    page.row(1, "2 文件模式 1:二进制(字节) 2:文本(行) 3:文本(列)\n")
        .row(4, "1 合并模式 1:文件顺序(A,B,C) 2:元素交替(A1,B1,C1,A2,B2,C2)\n250")
        .row(5, "2 预修复 1:是 2:否\n")
        .row(6, "2 插入分割 1:是 2:否\n")
        .row(7, "1 交替个数 1 2 10")
        .row(8, "2 交替限制 1:是 2:否\n")
        .row(9, "1 限制个数 10")
        .note("注:\r\"二进制\"以字节为元素.\r\"文本(行)\"以行为元素,且只合正文行,保留第一个文件注释.\r"
              "\"文本(列)\"以文件一行数为准,行数不够的文件以最后一行代替.\r"
              "文本(行)+文件顺序时支持文件预修复,详见文件修复,且为删除无\\r行.\r"
              "元素交替指当前文件达到交替个数时,转到处理下一个文件.\r"
              "插入分割指在正文前插入分割行\"%FileCnt FileName\",可用于制作分割式文件.\r"
              "交替限制指(A1+B1+C1+...)达到限制个数后,转到下次交替循环,而不论是否遍历完文件.\n"
              "1:4:3;   1 4:6:1 3;4 1:6:2; 1 4:5:1 3;4 1:5:2;  1 4:7:3;4 1:7:1;  1 4:8:3;4 1:8:1;  "
              "1 4 8:9:3;4 8 1:9:1;8 4 1:9:2;\n\n1 1 1;1 2 2;1 3 3;5 1 4;4 2 5;6 1 6;8 1 7");
    if (!pages.ask(page)) return;
    p.mode = static_cast<int>(page.integer(1));
    p.order = static_cast<int>(page.integer(4));
    // The yes/no rows answer 1 for yes and 2 for no. Comparing with 1 is what makes 2 false; a
    // plain conversion to bool would turn both answers into true.
    p.preRepair = page.integer(5) == 1;
    p.openers = page.integer(6) == 1;
    // The number of elements taken from one file before the turn passes to the next. The limit
    // below it counts elements over a whole round and applies only when limited is set.
    p.deal = page.integer(7);
    p.limited = page.integer(8) == 1;
    p.limit = page.integer(9);
    if (brackwell::runFileMerge(p, feedback)) plat::MessageBox(brackwell::kFileMergeDoneText);
} catch (...) {
    tess::reportThrown();
}

// Has no settings page: the chosen files go directly to the core, and the completion text is the
// one used for merging.
TESS_C_EXPORT void Fun_FileJoin() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_FileJoin", feedback);
    std::vector<std::string> files;
    if (!pages.selectFiles(nullptr, files)) return;
    if (brackwell::runFileJoin(files, feedback)) plat::MessageBox(brackwell::kFileMergeDoneText);
} catch (...) {
    tess::reportThrown();
}

// Repeats a file's content a given number of times; in text mode only the body is repeated, in
// binary mode the whole file.
TESS_C_EXPORT void Fun_FileExpand() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_FileExpand", feedback);
    brackwell::Page page;
    page.file("1 文件 ")
        .row(2, "1 扩张模式 1:文本 2:二进制\n")
        .row(5, "1 扩张倍数 10 1000")
        .note("注:将文件内容扩张为N倍.文本只扩张正文,二进制扩张全部.");
    if (!pages.ask(page)) return;
    brackwell::ExpandParams p;
    p.path = page.path();
    p.mode = static_cast<int>(page.integer(2));
    // Read from row 5, where the page offers 10 first.
    p.times = page.integer(5);
    if (brackwell::runFileExpand(p, feedback)) plat::MessageBox(brackwell::kFileExpandDoneText);
} catch (...) {
    tess::reportThrown();
}
