// The exports of the moving-window operations: their pages, then the core.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/compute/moving_stats.h"
#include "toolbox/operations.h"

namespace brackwell {
namespace {

constexpr char kNextNote[] = "点击\"确定\"进入下一步";
// The text carries no row number: the pages place it at row 7 or row 4, and each must read the
// gain back from the row it chose.
constexpr char kMoveGainRow[] = "1 结果增益 1.0 60.0";
constexpr char kPeriodRow[] = "1 周期(s) 1.0";
// Used by the two model pages only; the moving one takes a window length instead.
constexpr char kLagRow[] = "1 重采长度 1 10";

// The file, coordinate mode and P1, P2 columns of a position page's first page.
void readPositionPage(const Page& page, MovePositionParams& p) {
    // Both position pages must keep these rows at the same numbers, since they are read here by
    // number alone. Row 3 is left to the caller, as only one of the pages has it.
    p.path = page.path();
    p.inputs = inputsOfFileType(page.integer(1));
    // ThreeModes has to match the mode row the pages show; a page with another choice of modes
    // would need another ModeRow here.
    p.mode = coordinateModeOf(ModeRow::ThreeModes, page.integer(2));
    p.x1Column = page.column(4);
    p.y1Column = page.column(5);
    p.x2Column = page.column(7);
    p.y2Column = page.column(8);
}

// The one page of 滑动方差 and 滑动增量; false on Cancel or a failure said.
bool askMoveDiff(const char* operation, tess::Feedback& feedback, MoveDiffParams& p) {
    // Each answer is fetched by the number its row was given, so moving a row means changing its
    // read below as well; a mismatch still compiles.
    Pages pages(operation, feedback);
    Page page;
    page.file("")
        .row(1, kFileTypeRowListFirst)
        .row(2, "1 start 1")
        .row(3, "1 Num 6000 7200")
        .row(4, "-1 X")
        .row(5, "-1 Y")
        .row(6, "1 X延时性 0")
        .row(7, kMoveGainRow)
        .row(8, "2 过程存储 1:Yes 2:No\n")
        .row(9, "1 小数位 6");
    // Returns before p is touched, so after Cancel it still has its defaults.
    if (!pages.ask(page)) return false;
    p.path = page.path();
    p.inputs = inputsOfFileType(page.integer(1));
    p.start = page.integer(2);
    p.num = page.integer(3);
    p.xColumn = page.column(4);
    p.yColumn = page.column(5);
    p.delay = page.integer(6);
    p.gain = page.real(7);
    // Only the answer 1 turns the per-row files on; any other number counts as No.
    p.perRow = page.integer(8) == 1;
    p.decimals = page.integer(9);
    return true;
}

}  // namespace
}  // namespace brackwell

// The try covers the whole body, so an exception does not cross the C export. The handler runs
// after the locals are gone and outside the using directive, hence a call that takes no feedback
// and names its namespace.
TESS_C_EXPORT void Fun_MoveStd() try {
    using namespace brackwell;
    plat::MessageBoxFeedback feedback;
    MoveDiffParams p;
    if (!askMoveDiff("Fun_MoveStd", feedback, p)) return;
    double mean = 0;
    // After false nothing more is shown here, as the run has already told feedback the reason.
    if (!runMoveStd(p, feedback, &mean)) return;
    // For a list, mean holds just the last file's value, so the completion text is shown and the
    // means are left to the summary.
    if (p.inputs != Inputs::OneFile) {
        plat::MessageBox(kMoveStdDoneText);
        return;
    }
    std::string text = kMoveStdMeanText;
    // Uses the same format and decimals as the files: with 6 decimals 0.5 shows as 0.500000, and a
    // file shorter than the window shows nan.
    appendResult(text, mean, p.decimals);
    plat::MessageBox(text.c_str());
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_MoveGap() try {
    using namespace brackwell;
    plat::MessageBoxFeedback feedback;
    MoveDiffParams p;
    if (!askMoveDiff("Fun_MoveGap", feedback, p)) return;
    // No mean is shown for a single file, because this operation writes a summary for it too.
    if (runMoveGap(p, feedback)) plat::MessageBox(kMoveGapDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_MoveStdBatch() try {
    using namespace brackwell;
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_MoveStdBatch", feedback);
    Page first;
    // These columns belong to the configuration file; the data columns are read from its rows
    // during the run.
    first.file("1 配置文件").row(2, "-1 Name").row(5, "-1 X").row(8, "-1 Y").note(kNextNote);
    if (!pages.ask(first)) return;
    Page second;
    second.file("1 文件集")
        .row(1, "1 X中心化 1:是 2:否\n")
        .row(2, kMoveStatRow)
        .row(4, "1 X延时性 0")
        .row(5, "1 start 1")
        .row(6, "1 Num 6000 7200")
        .row(7, kMoveGainRow)
        .row(8, "2 明细存储 1:Yes 2:No\n")
        .row(9, "1 小数位 6");
    // Nothing has been opened or written by the run yet, so Cancel on the second page simply drops
    // the answers of the first.
    if (!pages.ask(second)) return;
    MoveBatchParams p;
    p.configPath = first.path();
    p.nameColumn = first.column(2);
    p.xColumn = first.column(5);
    p.yColumn = first.column(8);
    p.listPath = second.path();
    p.centred = second.integer(1) == 1;
    // Passed on unchecked: moveStatKindOf turns a number outside 1 to 7 into Std.
    p.statistic = second.integer(2);
    p.delay = second.integer(4);
    p.start = second.integer(5);
    // A negative answer is valid here and asks for one window over each whole file.
    p.num = second.integer(6);
    p.gain = second.real(7);
    p.detail = second.integer(8) == 1;
    p.decimals = second.integer(9);
    if (runMoveStdBatch(p, feedback)) plat::MessageBox(kMoveStdBatchDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_MoveLonLatStd() try {
    using namespace brackwell;
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_MoveLonLatStd", feedback);
    Page first;
    first.file("")
        .row(1, kFileTypeRowListFirst)
        .row(2, kThreeModeRowPlaneCoordinates)
        .row(3, "1 变形系数 1:Y1实时变化 2:常值-Y1均值 3:常值-Y1初值 4:常值-Y1尾值\n")
        .row(4, "-1 X1")
        .row(5, "-1 Y1")
        .row(7, "-1 X2")
        .row(8, "-1 Y2")
        .note("注:结果为P2-P1,变形系数指cos(Y1)中的Y1取值,点击\"确定\"进入下一步\n2:3:3");
    if (!pages.ask(first)) return;
    Page second;
    // Row 3 stays empty on this page, so the gain is at row 4 and not at 3; the reads below follow
    // that gap.
    second.row(1, "1 起始行 1")
        .row(2, "1 个数 6000 7200")
        .row(4, kMoveGainRow)
        .row(5, "2 明细存储 1:Yes 2:No")
        .row(6, "1 小数位 3 6");
    if (!pages.ask(second)) return;
    MovePositionParams p;
    readPositionPage(first, p);
    // Comes from the first page, while start, number and the rest come from the second. The
    // statistic, centring and rotation are not asked and keep their defaults.
    p.deformation = deformationOf(first.integer(3));
    p.start = second.integer(1);
    p.num = second.integer(2);
    p.gain = second.real(4);
    p.perRow = second.integer(5) == 1;
    p.decimals = second.integer(6);
    if (runMoveLonLatStd(p, feedback)) plat::MessageBox(kMoveLonLatStdDoneText);
} catch (...) {
    tess::reportThrown();
}

// Bound to its menu command only.
void MoveLonLatStatis() {
    using namespace brackwell;
    plat::MessageBoxFeedback feedback;
    Pages pages("MoveLonLatStatis", feedback);
    Page first;
    first.file("")
        .row(1, kFileTypeRowListFirst)
        .row(2, kThreeModeRowPlaneCoordinates)
        .row(4, "-1 X1")
        .row(5, "-1 Y1")
        .row(7, "-1 X2")
        .row(8, "-1 Y2")
        .note("注:结果为P2-P1,点击\"确定\"进入下一步");
    if (!pages.ask(first)) return;
    Page second;
    second.row(1, "1 P2中心化 1:是 2:否\n")
        .row(2, "2 P2旋转 1:是 2:否\n")
        .row(3, kMoveStatRow)
        .row(4, "1 起始行 1")
        .row(5, "1 个数 6000 7200")
        .row(7, kMoveGainRow)
        .row(8, "2 明细存储 1:Yes 2:No\n")
        .row(9, "1 小数位 3 6");
    if (!pages.ask(second)) return;
    MovePositionParams p;
    // The deformation is not asked on these pages and keeps its default, as it concerns the
    // centred RMS only.
    readPositionPage(first, p);
    p.centred = second.integer(1) == 1;
    p.rotated = second.integer(2) == 1;
    p.statistic = second.integer(3);
    p.start = second.integer(4);
    // Below 0 means one window over each whole file, which the centred RMS does not offer.
    p.num = second.integer(5);
    p.gain = second.real(7);
    p.perRow = second.integer(8) == 1;
    p.decimals = second.integer(9);
    if (runMoveLonLatStatis(p, feedback)) plat::MessageBox(kMoveLonLatStatisDoneText);
}

TESS_C_EXPORT void Fun_MoveAR() try {
    using namespace brackwell;
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_MoveAR", feedback);
    Page page;
    // No file type is asked: the path is always taken as a list, and the parameters have no field
    // for a single file.
    page.file("1 文件集")
        .row(1, "-1 X")
        .row(2, "-1 Y")
        .row(3, "1 Xdelay 0")
        .row(4, "1 start 1")
        .row(5, "1 Num 6000 7200")
        .row(6, "-3")
        .row(7, kPeriodRow)
        .row(8, "2 过程存储 1:Yes 2:No\n")
        .row(9, "1 小数位 6");
    if (!pages.ask(page)) return;
    MoveArParams p;
    p.listPath = page.path();
    p.xColumn = page.column(1);
    p.yColumn = page.column(2);
    p.delay = page.integer(3);
    p.start = page.integer(4);
    p.num = page.integer(5);
    // Row 6 gives no answer to read, so the numbering goes from 5 to 7.
    p.period = page.real(7);
    p.perRow = page.integer(8) == 1;
    p.decimals = page.integer(9);
    if (runMoveAr(p, feedback)) plat::MessageBox(kMoveArDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_ModelAR() try {
    using namespace brackwell;
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_ModelAR", feedback);
    Page page;
    // Neither start nor number is asked, because each whole file is one series.
    page.file("")
        .row(1, kFileTypeRow)
        .row(2, kPeriodRow)
        .row(3, kLagRow)
        .row(4, "-1 X")
        .row(5, "-1 Y ")
        .row(6, "1 X延时性 0")
        .row(7, "1 小数位 6");
    if (!pages.ask(page)) return;
    ModelArParams p;
    p.path = page.path();
    p.inputs = inputsOfFileType(page.integer(1));
    p.period = page.real(2);
    p.lag = page.integer(3);
    p.xColumn = page.column(4);
    p.yColumn = page.column(5);
    p.delay = page.integer(6);
    p.decimals = page.integer(7);
    if (runModelAr(p, feedback)) plat::MessageBox(kModelArDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_MutiModelAR() try {
    using namespace brackwell;
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_MutiModelAR", feedback);
    Page first;
    first.file("1 配置文件").row(2, "-1 Name").row(5, "-1 X").row(8, "-1 Y").note(kNextNote);
    if (!pages.ask(first)) return;
    Page second;
    second.file("")
        .row(1, kFileTypeRow)
        .row(2, kPeriodRow)
        .row(3, kLagRow)
        .row(5, "1 X延时性 0")
        .row(8, "1 小数位 6");
    if (!pages.ask(second)) return;
    ModelArParams p;
    // The two paths come from different pages: the first page's file names the column pairs, the
    // second's is the data file or the list of them.
    p.configPath = first.path();
    p.nameColumn = first.column(2);
    // The configuration's columns go to configX and configY; xColumn and yColumn are the single
    // pair of the other model operation and stay at their defaults.
    p.configX = first.column(5);
    p.configY = first.column(8);
    p.path = second.path();
    p.inputs = inputsOfFileType(second.integer(1));
    p.period = second.real(2);
    p.lag = second.integer(3);
    p.delay = second.integer(5);
    p.decimals = second.integer(8);
    if (runMutiModelAr(p, feedback)) plat::MessageBox(kMutiModelArDoneText);
} catch (...) {
    tess::reportThrown();
}
