// The export of 列操作 > 添加连通分组标志: its page, then the core.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/compute/column_picks.h"
#include "toolbox/rowcol/connect_group.h"

TESS_C_EXPORT void Fun_ConnectGroupAdd() try {
    using namespace brackwell;
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_ConnectGroupAdd", feedback);
    Page page;
    page.file("")
        .row(1, kFileTypeRow)
        .row(2, "2 标志标准 1:标准(1,2,3) 2:非标准(1,5,7)\n")
        .row(3, kThreeModeRow)
        .row(4, "-1 X")
        .row(5, "-1 Y")
        .row(6, kDistanceGainRow)
        .row(7, "1 连通阈值")
        .row(8, "1 序号限制 -1 300")
        .row(9, "2 大文件 1:是 2:否\n")
        .note("注:连通阈值,组内点可以用该值(<=)连通,组间点无法用该值(<=)连通;序号限制指:若两点序号差大于该值，"
              "距离值一定大于连通阈值,主要用于有一定规律散点,<0表该项无效.");
    if (!pages.ask(page)) return;
    ConnectGroupParams p;
    p.path = page.path();
    p.inputs = inputsOfFileType(page.integer(1));
    // With 1, labels such as 1, 5, 7 are renumbered 1, 2, 3 after grouping; any other answer keeps
    // them as they are.
    p.consecutive = page.integer(2) == 1;
    p.rule.mode = coordinateModeOf(ModeRow::ThreeModesPlaneOtherwise, page.integer(3));
    p.xColumn = fieldIndex(page.integer(4));
    p.yColumn = fieldIndex(page.integer(5));
    // The gain divides the threshold: gain 2 and threshold 5 connect points up to 2.5 coordinate
    // units apart.
    p.rule.gain = page.real(6);
    p.rule.threshold = page.real(7);
    // With 300, row 10 is compared with later rows up to 310; 0 or a negative number lifts the
    // limit.
    p.rule.indexLimit = page.integer(8);
    // Any answer but 1 selects the exact procedure, in which a group carries its smallest row
    // number.
    p.rule.bigFile = page.integer(9) == 1;
    if (runConnectGroupAdd(p, feedback)) plat::MessageBox(kConnectGroupDoneText);
} catch (...) {
    tess::reportThrown();
}
