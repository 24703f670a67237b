// The export of 平面线性度: its page, then the core.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/compute/plan_linearity.h"

using namespace brackwell;

TESS_C_EXPORT void Fun_PlanLinearity() try {
    plat::MessageBoxFeedback feedback;
    // Declared outside the block so that the answers outlive the page they are copied from.
    PlanLinearityParams p;
    {
        // Quesmer goes as soon as the page is confirmed.
        Pages pages("Fun_PlanLinearity", feedback);
        Page page;
        page.file("")
            .row(1, kFileTypeRow)
            .row(2, "-1 X值序")
            .row(3, "-1 Y值序")
            .row(4, kPlaneFirstModeRow)
            .row(5, "1 距离系数 1 60(o->') 111300(o->m)")
            .row(7, "2 距离明细 1:存储 2:不存储\n")
            .row(8, "1 距离小数 2 4 6 8")
            .row(9, "2 其他小数 4 6 8");
        if (!pages.ask(page)) return;
        p.path = page.path();
        p.inputs = inputsOfFileType(page.integer(1));
        p.xColumn = page.column(2);
        p.yColumn = page.column(3);
        // The ModeRow value has to match the row text used for row 4, because the same answer
        // number is interpreted by the order of that row's choices.
        p.mode = coordinateModeOf(ModeRow::PlaneFirst, page.integer(4));
        // Applies to distances only: with 60, a distance of 0.5 degrees is written as 30 minutes,
        // while the track lengths stay as they are.
        p.factor = page.real(5);
        // Any answer other than 1 leaves the detail file out.
        p.detail = page.integer(7) == 1;
        p.distanceDecimals = page.integer(8);
        p.otherDecimals = page.integer(9);
    }
    if (runPlanLinearity(p, feedback)) plat::MessageBox(kPlanLinearityDoneText);
} catch (...) {
    tess::reportThrown();
}
