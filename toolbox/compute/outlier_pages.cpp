// The exports of 数值异常处理, 变化异常处理 and 方差异常处理: their one page,
// then the core, which asks the related columns and the preview question.
#include <algorithm>

#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/compute/outlier.h"

namespace {

using namespace brackwell;

// Shared by the size and rate pages; the deviation page passes its own text, which differs only in
// the leading number.
constexpr char kPreviewRow[] = "2 预览图形 1:是 2:否\n";

// Rows 1 to 3, shared by the three pages.
Page sharedRows(const char* previewRow) {
    // The row numbers are keys: sharedParams reads rows 1, 2 and 3 back by the same numbers, so a
    // row moved here has to move there too. Page-specific rows start at 4.
    Page page;
    page.file("").row(1, kFileTypeRow).row(2, previewRow).row(3, kRepairModeRow);
    return page;
}

// Call this only after the page has been confirmed, since it reads the answers. Each caller
// declares chooser ahead of the parameters, so it outlives the askRelated callback made from it.
OutlierRepairParams sharedParams(const Page& page, const Operation& chooser) {
    OutlierRepairParams p;
    p.path = page.path();
    p.inputs = inputsOfFileType(page.integer(1));
    p.preview = page.integer(2) == 1;
    // The answer is clamped before the cast so that the enum always holds one of its four modes: 0
    // becomes PreviousValue and 9 becomes RelatedColumns.
    p.mode = static_cast<RepairMode>(std::clamp<int64_t>(page.integer(3), 1, 4));
    p.askRelated = relatedColumnsFromQuesmer(chooser);
    // Any result other than Yes counts as a no, which ends the operation.
    p.confirm = [](const std::string& question) {
        return plat::MessageBox(question, "", plat::MB_YESNO) == plat::IDYES;
    };
    return p;
}

}  // namespace

// The try covers the whole body, constructors included, so a C++ exception ends in reportThrown
// and does not cross the C export.
TESS_C_EXPORT void Fun_WrongSize() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_WrongSize", feedback);
    Page page = sharedRows(kPreviewRow);
    // Row 6 is not used on this page; the later rows keep their own numbers, and the reads below
    // follow them.
    page.row(4, "1 异常模式 1:最大最小 2:智能模式\n")
        .row(5, "-1 值序")
        .row(7, "1 智能因子 100")
        .row(8, "1 Min 0.0")
        .row(9, "1 Max 100.0")
        .note("\r点击\"确定\"进入下一步选择相关列.\r智能模式,按数值范围等分,以个数最多的区间为中心向两边延展,"
              "分别取个数为0的区间中心值为最大最小值.\t\t\n4:7:1;4:8:2;4:9:2;1:2:1;\n\n4 2 2\n3 4 1");
    if (!pages.ask(page)) return;
    Operation chooser("Fun_WrongSize", feedback);
    WrongSizeParams p;
    p.repair = sharedParams(page, chooser);
    p.valueColumn = page.column(5);
    p.smart = page.integer(4) == 2;
    // The bins and the fixed range are read whichever mode was chosen; smart tells the core which
    // of them applies.
    p.bins = page.integer(7);
    p.min = page.real(8);
    p.max = page.real(9);
    // False needs no message here: the failure has already been reported, or the user answered No
    // to the preview question.
    if (runWrongSize(p, feedback)) plat::MessageBox(kWrongSizeDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_WrongDiff() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_WrongDiff", feedback);
    Page page = sharedRows(kPreviewRow);
    page.row(4, "-1 时序")
        .row(5, "-1 值序")
        .row(6, "1 速率阈值 1.0")
        .note("注:时序变化量小于1E-20时,视为正常行.\r点击\"确定\"进入下一步选择相关列.\n1:2:1\n\n\n3 4 1");
    if (!pages.ask(page)) return;
    Operation chooser("Fun_WrongDiff", feedback);
    WrongDiffParams p;
    p.repair = sharedParams(page, chooser);
    // Time and value take rows 4 and 5 here, whereas the size page has its value column in row 5
    // and the deviation page in row 4.
    p.timeColumn = page.column(4);
    p.valueColumn = page.column(5);
    p.rate = page.real(6);
    if (runWrongDiff(p, feedback)) plat::MessageBox(kWrongDiffDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_WrongStd() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_WrongStd", feedback);
    Page page = sharedRows("1 预览图形 1:是 2:否\n");
    page.row(4, "-1 值序")
        .row(5, "1 数据长度 1800")
        .row(6, "1 方差倍数 3.0")
        .row(7, "2 定时校正 1:是 2:否\n")
        .row(8, "1 校正间隔 3600")
        .note("\r点击\"确定\"进入下一步选择相关列.\r数据长度=1800时,意义1800+1+1800,且首尾1800个数视为正常,取原值.\r"
              "方差倍数=3.0时,正常取值范围为Mean+-3.0*Std,均值方差计算时前1800取处理后的数,后1+1800取原始数.\r"
              "校正点直接取原值,以防止死更新,校正间隔不宜过小.\n1:2:1;7:8:2\n\n5 * 2;6 * 3;7 1 4\n3 4 1");
    if (!pages.ask(page)) return;
    Operation chooser("Fun_WrongStd", feedback);
    WrongStdParams p;
    p.repair = sharedParams(page, chooser);
    p.valueColumn = page.column(4);
    // This is the half width, not the window: 1800 gives 1800 + 1 + 1800 = 3601 rows.
    p.half = page.integer(5);
    p.k = page.real(6);
    p.correction = page.integer(7) == 1;
    // Passed on even when correction is off; the core requires at least 1 only with correction on.
    p.interval = page.integer(8);
    if (runWrongStd(p, feedback)) plat::MessageBox(kWrongStdDoneText);
} catch (...) {
    tess::reportThrown();
}
