// The exports of 文件操作 > 收集文件名, 目录文件名, 合并文件名 and 文件集文件名:
// their pages, then the cores.
#include <algorithm>
#include <cstdint>

#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/file_dialog.h"
#include "libs/platform/message_box.h"
#include "toolbox/files/file_inputs.h"
#include "toolbox/files/name_lists.h"

namespace {

using brackwell::NameForm;

// Turns a page's choice, counted from 1, into a form. With {AsWritten, FileName, Title}, 3 gives
// Title, while 0 or 4 falls back to AsWritten. The forms must stand in the order of the page's
// numbered texts and must not be empty, since the fallback reads the first.
NameForm formOf(int64_t choice, std::initializer_list<NameForm> forms) {
    if (choice < 1 || choice > static_cast<int64_t>(forms.size())) return *forms.begin();
    return forms.begin()[choice - 1];
}

}  // namespace

// The try block is the function's whole body, so an exception from the pages or the core ends in
// reportThrown and does not cross the C boundary.
TESS_C_EXPORT void Fun_CollectName() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_CollectName", feedback);
    brackwell::CollectNameParams p;
    if (!pages.selectFiles("注:将文件名收集为文件集.点击\"确定\"进入下一步", p.files)) return;
    // The dialog can succeed with no file chosen, which is told to the user; when selectFiles
    // returns false the command ends without a message from here.
    if (p.files.empty()) {
        feedback.reportFailure(brackwell::kNoneSelectedText);
        return;
    }
    brackwell::Page page;
    // The row numbers given here are the keys that integer() reads below, so a row's number must
    // be changed in both places.
    page.file("2")
        .row(2, "1 包含帧头 1:是 2:否\n")
        .row(5, "2 路径设置 1:原样 2:相对路径 3:绝对路径 4:文件名 5:文件标题\n")
        .note("\r若包含帧头,以第1个文件帧头为准.\r原样,保持原样.\r相对路径,去掉与文件目录相同的头部.\r"
              "绝对路径,若不是绝对路径,加上文件目录.\r文件名,取路径尾部,如C:\\Data\\Qov.love.txt->Qov.love.txt.\r"
              "文件标题,去除扩展名的路径尾部,如C:\\Data\\Qov.love.txt->Qov.love.\n\n\n2 1 1;5 1 2;5 2 3;5 3 4;5 4 5;5 5 6");
    if (!pages.ask(page)) return;
    p.listPath = page.path();
    // Any answer but 1 leaves the header out.
    p.head = page.integer(2) == 1;
    p.form = formOf(page.integer(5),
                    {NameForm::AsWritten, NameForm::Relative, NameForm::Absolute, NameForm::FileName, NameForm::Title});
    if (brackwell::runCollectName(p, feedback)) plat::MessageBox(brackwell::kCollectNameDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_RootName() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_RootName", feedback);
    brackwell::RootNameParams p;
    // The folder is asked for before the page, and an empty answer ends the command with nothing
    // written.
    p.folder = plat::PickFolder("");
    if (p.folder.empty()) return;
    brackwell::Page page;
    page.file("2")
        .row(1, "1 文件模式 1:所有子文件 2:根目录文件 3:根目录文件(夹)\n150")
        .row(2, "1 路径设置 1:绝对路径 2:文件名 3:文件标题\n")
        .note("点击\"确定\"进入下一步选择目录,收集目录下的所有文件名.\r绝对路径,文件全路径.\r"
              "文件名,取路径尾部,如C:\\Data\\Qov.love.txt->Qov.love.txt.\t\r"
              "文件标题,去除扩展名的路径尾部,如C:\\Data\\Qov.love.txt->Qov.love.\n\n\n2 1 1;2 2 2;2 3 3");
    if (!pages.ask(page)) return;
    p.listPath = page.path();
    // Not checked here: the walk goes into folders for 1, writes them for 3 and passes over them
    // for any other value.
    p.mode = static_cast<int>(page.integer(1));
    // The numbers are this page's own: 2 means the file name here, but the relative path when
    // collecting picked files.
    p.form = formOf(page.integer(2), {NameForm::AsWritten, NameForm::FileName, NameForm::Title});
    if (brackwell::runRootName(p, feedback)) plat::MessageBox(brackwell::kRootNameDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_JoinName() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_JoinName", feedback);
    brackwell::JoinNameParams p;
    if (!pages.selectFiles("注:将多个文件集中的文件名进行合并. 点击\"确定\"进入下一步", p.lists)) return;
    if (p.lists.empty()) {
        feedback.reportFailure(brackwell::kNoneSelectedText);
        return;
    }
    brackwell::Page page;
    page.file("2").row(2, "1 包含帧头 1:是 2:否\n").row(5, "1 路径设置 1:不改变 2:含路径 3:不含路径\n");
    if (!pages.ask(page)) return;
    p.listPath = page.path();
    p.head = page.integer(2) == 1;
    // Choice 2 completes relative entries from the folder of the list they stand in, so the joined
    // list works from any place.
    p.form = formOf(page.integer(5), {NameForm::AsWritten, NameForm::Absolute, NameForm::FileName});
    if (brackwell::runJoinName(p, feedback)) plat::MessageBox(brackwell::kJoinNameDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_FileSetName() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_FileSetName", feedback);
    brackwell::Page page;
    page.file("")
        .row(2, "1 层数限制 -1 0 1")
        .row(5, "1 包含帧头 1:是 2:否\n")
        .row(8, "1 路径设置 1:相对路径 2:全路径\n")
        .note("注:将文件集树形展开为文件列表.\r层数限制,该层强制认定为单文件,不再继续展开,=-1为智能检测.\r"
              "包含帧头,结果是否含根文件帧头.\r相对路径,相对输入文件目录路径.\n\n\n2 * 1;5 * 2;8 1 3");
    if (!pages.ask(page)) return;
    brackwell::FileSetNameParams p;
    p.path = page.path();
    // Clamped while still 64 bits wide, because the cast to int could turn a large number into a
    // negative one: 5000000000 becomes 2147483647, and -7 becomes -1.
    p.depth = static_cast<int>(std::clamp<int64_t>(page.integer(2), -1, INT32_MAX));
    p.head = page.integer(5) == 1;
    // Choice 2 writes the paths as the file set gives them, with no folder put in front.
    p.form = formOf(page.integer(8), {NameForm::Relative, NameForm::AsWritten});
    if (brackwell::runFileSetName(p, feedback)) plat::MessageBox(brackwell::kFileSetNameDoneText);
} catch (...) {
    tess::reportThrown();
}
