// The export of 处理 > 文件同步: its two pages, then the core.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/frame/operation.h"
#include "toolbox/rowcol/time_sync.h"

// Asks for the files first and the options second, and starts the core only after both pages are
// accepted; leaving at either one ends the call with nothing written by the core. As both pages
// stay alive until the end, all answers are gathered in one place afterwards.
TESS_C_EXPORT void Fun_FileSynch() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_FileSynch", feedback);
    brackwell::Page files(brackwell::Page::Form::TwoFiles);
    files.file("1 时序文件")
        .row(1, "-1 时序列 1")
        .file2("1 配置文件")
        .row(4, "-1 文件名 1")
        .row(5, "-1 时序列 2")
        .row(6, "-1 同步列 3")
        .note("注:点击\"确定\"进入下一步.配置行格式如\"Qov.txt 2 4:5:7:8\",表示Qov中第2列为时序,"
              "同步4:5:7:8列(若含*表全部列).");
    if (!pages.ask(files)) return;
    brackwell::Page options;
    options.row(2, "1 同步模式 1:时序递增--快速 2:时序任意--小文件 3:时序任意--大文件\n180")
        .row(5, "1 基准时序 1:保留 2:不保留")
        .row(8, "1 小数位 2 6 8")
        .note("\r时序递增--仅适于时序递增,速度较快.\r时序任意--小文件,寻找全局最优,速度稍慢."
              "\r时序任意--大文件,寻找全局最优,速度较慢.\r小数位--成果清单中同步误差的小数位."
              "\n\n\n2 1 1;2 2 2;2 3 3;8 * 4");
    if (!pages.ask(options)) return;

    brackwell::FileSynchParams p;
    // The first file with row 1 describes the base side; the second file with rows 4 to 6
    // describes the configuration, whose columns give each source's name, time column and column
    // list.
    p.basePath = files.path();
    p.baseTimeColumn = static_cast<int>(files.integer(1));
    p.configPath = files.path2();
    p.nameColumn = static_cast<int>(files.integer(4));
    p.timeColumn = static_cast<int>(files.integer(5));
    p.listColumn = static_cast<int>(files.integer(6));
    // The list offers the three modes; any other value takes the first.
    const int64_t mode = options.integer(2);
    p.mode = mode == 2   ? brackwell::TimeSyncMode::InMemory
             : mode == 3 ? brackwell::TimeSyncMode::FromFile
                         : brackwell::TimeSyncMode::Increasing;
    // Only 1 keeps the base time; any other value leaves it out of both the header and the rows.
    p.keepBaseTime = options.integer(5) == 1;
    // Affects only the errors in the summary sheet, because times and joined fields are copied as
    // text.
    p.decimals = options.integer(8);
    // The core turns its own exceptions into a reported failure and returns false, so no done
    // message follows one.
    if (brackwell::runFileSynch(p, feedback)) plat::MessageBox(brackwell::kFileSynchDoneText);
} catch (...) {
    tess::reportThrown();
}
