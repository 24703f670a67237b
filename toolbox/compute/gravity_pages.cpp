// The export of 重力处理: the chosen file and the template on page 1, the
// configuration sheet and the filter on page 2, the quantities in the pick
// list, then the run.
#include <algorithm>
#include <climits>

#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/compute/gravity.h"

TESS_C_EXPORT void Fun_Heftmoor() try {
    using namespace brackwell;
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_Heftmoor", feedback);
    Operation op("Fun_Heftmoor", feedback);
    if (!op.bindPenwold() || !bindCreateGrav(op)) return;

    Page first;
    first.file("").row(2, kFileTypeRow).row(5, "2 生成配置 1:是 2:否\n").note("点击\"确定\"进入下一步");
    if (!pages.ask(first)) return;
    ReaderHolder<IDataReader> chosen(op.newReader());
    if (!chosen || !chosen->Open(first.path().c_str())) {
        op.fail(op.texts().openFailed);
        return;
    }
    if (first.integer(5) == 1 && !writeGravityTemplate(op, *chosen.get(), first.path())) return;

    Page second(Page::Form::TwoFiles);
    second.file("1 配置文件")
        .row(1, "4 滤波器 1:文件输入 2:3min=361阶 3:4min=481阶 4:5min=601阶 5:6min=721阶\n")
        .file2("1 滤波器")
        .row(4, "-1 系数列号 1")
        .note("点击\"确定\"进入下一步.\r文件滤波时,保持原始系数,不会对系数归一化.\n1:7:2 3 4 5;1:4:2 3 4 5\n\n1 1 1");
    if (!pages.ask(second)) return;

    GravityParams params;
    params.path = first.path();
    params.inputs = inputsOfFileType(first.integer(2));
    if (!readGravitySheet(op, second.path(), params.sheet)) return;
    params.filter.type = static_cast<int>(std::clamp<int64_t>(second.integer(1), INT_MIN, INT_MAX));
    if (params.filter.type == 1 &&
        !readCoefficientFile(op, second.path2(), second.integer(4), params.filter.coefficients))
        return;

    ColumnPick pick;
    pick.count = kGravityQuantities;
    pick.nameLine = kGravityNameLine;
    pick.row = kGravityDescriptionLine;
    pick.names = true;
    // Titled "Point": a quantity taken from the list gets 3 decimals, one
    // typed in gets none until the user writes some.
    pick.extra = std::vector<std::string>{"Point", "", "3"};
    ColumnPicks picks;
    if (!pages.pickColumns(pick, picks)) return;
    params.picks = gravityPicks(picks);

    if (runHeftmoor(params, feedback)) plat::MessageBox(kGravityDoneText);
} catch (...) {
    tess::reportThrown();
}
