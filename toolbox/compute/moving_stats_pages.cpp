// The exports of the moving-window operations: their pages, then the core.
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/compute/moving_stats.h"

namespace brackwell {
namespace {

constexpr char kNextNote[] = "点击\"确定\"进入下一步";
constexpr char kGainRow[] = "1 结果增益 1.0 60.0";

// The one page of 滑动方差 and 滑动增量; false on Cancel or a failure said.
bool askMoveDiff(const char* operation, tess::Feedback& feedback, MoveDiffParams& p) {
    Pages pages(operation, feedback);
    Page page;
    page.file("")
        .row(1, kFileTypeRowListFirst)
        .row(2, "1 start 1")
        .row(3, "1 Num 6000 7200")
        .row(4, "-1 X")
        .row(5, "-1 Y")
        .row(6, "1 X延时性 0")
        .row(7, kGainRow)
        .row(8, "2 过程存储 1:Yes 2:No\n")
        .row(9, "1 小数位 6");
    if (!pages.ask(page)) return false;
    p.path = page.path();
    p.inputs = inputsOfFileType(page.integer(1));
    p.start = page.integer(2);
    p.num = page.integer(3);
    p.xColumn = page.column(4);
    p.yColumn = page.column(5);
    p.delay = page.integer(6);
    p.gain = page.real(7);
    p.perRow = page.integer(8) == 1;
    p.decimals = page.integer(9);
    return true;
}

}  // namespace
}  // namespace brackwell

TESS_C_EXPORT void Fun_MoveStd() {
    using namespace brackwell;
    plat::MessageBoxFeedback feedback;
    MoveDiffParams p;
    if (!askMoveDiff("Fun_MoveStd", feedback, p)) return;
    double mean = 0;
    if (!runMoveStd(p, feedback, &mean)) return;
    if (p.inputs != Inputs::OneFile) {
        plat::MessageBox(kMoveStdDoneText);
        return;
    }
    std::string text = kMoveStdMeanText;
    appendResult(text, mean, p.decimals);
    plat::MessageBox(text.c_str());
}

TESS_C_EXPORT void Fun_MoveGap() {
    using namespace brackwell;
    plat::MessageBoxFeedback feedback;
    MoveDiffParams p;
    if (!askMoveDiff("Fun_MoveGap", feedback, p)) return;
    if (runMoveGap(p, feedback)) plat::MessageBox(kMoveGapDoneText);
}

TESS_C_EXPORT void Fun_MoveStdBatch() {
    using namespace brackwell;
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_MoveStdBatch", feedback);
    Page first;
    first.file("1 配置文件").row(2, "-1 Name").row(5, "-1 X").row(8, "-1 Y").note(kNextNote);
    if (!pages.ask(first)) return;
    Page second;
    second.file("1 文件集")
        .row(1, "1 X中心化 1:是 2:否\n")
        .row(2, kMoveStatRow)
        .row(4, "1 X延时性 0")
        .row(5, "1 start 1")
        .row(6, "1 Num 6000 7200")
        .row(7, kGainRow)
        .row(8, "2 明细存储 1:Yes 2:No\n")
        .row(9, "1 小数位 6");
    if (!pages.ask(second)) return;
    MoveBatchParams p;
    p.configPath = first.path();
    p.nameColumn = first.column(2);
    p.xColumn = first.column(5);
    p.yColumn = first.column(8);
    p.listPath = second.path();
    p.centred = second.integer(1) == 1;
    p.statistic = second.integer(2);
    p.delay = second.integer(4);
    p.start = second.integer(5);
    p.num = second.integer(6);
    p.gain = second.real(7);
    p.detail = second.integer(8) == 1;
    p.decimals = second.integer(9);
    if (runMoveStdBatch(p, feedback)) plat::MessageBox(kMoveStdBatchDoneText);
}
