// The exports of 过点航行模拟 and 过线段航行模拟: the file and start state,
// the limits of the vessel, then the core.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/compute/track_simulation.h"

using namespace brackwell;

namespace {

constexpr char kNextPageNote[] = "点击\"确定\"进入下一步";

// The limits page: the rows both share, and the tolerance of the segments.
void readLimits(const Page& page, VesselLimits& l) {
    // The numbers are row keys of the second page, so both exports must give these six limits the
    // same keys: 1 and 4 to 8. Renumbering a row there means changing it here too.
    l.period = page.real(1);
    l.vmin = page.real(4);
    l.vmax = page.real(5);
    // Stays in nautical miles; the core multiplies by 1852 where it needs metres, so 1.0 adds 1852
    // m to a point's leg and twice that to a segment's.
    l.ladd = page.real(6);
    l.wmax = page.real(7);
    l.amax = page.real(8);
}

}  // namespace

TESS_C_EXPORT void Fun_MovPoint() try {
    plat::MessageBoxFeedback feedback;
    // Declared outside the block because the run reads it after the pages are gone.
    MovPointParams p;
    {
        // Quesmer goes right after the second page, before the run.
        Pages pages("Fun_MovPoint", feedback);
        Page first;
        first.file("")
            .row(1, kFileTypeRow)
            .row(2, "-1 X(o) 2")
            .row(3, "-1 Y(o) 3")
            .row(4, "1 X0(o) 119.0")
            .row(5, "1 Y0(o)  60.5")
            .row(7, "1 V0(m/s) 0.0")
            .row(8, "1 K0(o) 0.0")
            .note(kNextPageNote);
        // Leaving here or at the second page ends the export before any output is created.
        if (!pages.ask(first)) return;
        Page second;
        second.row(1, "1 周期(s) 1.0")
            .row(4, "1 Vmin 2.0")
            .row(5, "1 Vmax 5.0")
            .row(6, "1 Ladd 1.0")
            .row(7, "1 Wmax 1.0")
            .row(8, "1 Amax 0.1")
            .note("注: 速度限值Vmin,Vmax-m/s;附加航程Ladd-nmile;角速度限值Wmax-o/s;加速度限值Amax-m/s^2.");
        if (!pages.ask(second)) return;
        p.path = first.path();
        p.inputs = inputsOfFileType(first.integer(1));
        p.xColumn = first.column(2);
        p.yColumn = first.column(3);
        // Positional, in the order of VesselStart: lon, lat, speed, course. The untouched page
        // gives {119.0, 60.5, 0.0, 0.0}.
        p.start = {first.real(4), first.real(5), first.real(7), first.real(8)};
        readLimits(second, p.limits);
    }
    // A false result has already been reported through feedback, so nothing more is shown.
    if (runMovPoint(p, feedback)) plat::MessageBox(kMovPointDoneText);
} catch (...) {
    // The handler belongs to the whole function: feedback and p are already destroyed here and
    // cannot be used.
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_MoveLine() try {
    plat::MessageBoxFeedback feedback;
    MoveLineParams p;
    {
        Pages pages("Fun_MoveLine", feedback);
        Page first;
        first.file("")
            .row(1, kFileTypeRow)
            .row(2, "-1 X1(o) 2")
            .row(3, "-1 Y1(o) 3")
            .row(4, "1 K0(o) 0.0")
            .row(5, "-1 X2(o) 4")
            .row(6, "-1 Y2(o) 5")
            .row(7, "1 X0(o) 119.0")
            .row(8, "1 Y0(o)  60.5")
            .row(9, "1 V0(m/s) 0.0")
            .note(kNextPageNote);
        if (!pages.ask(first)) return;
        Page second;
        second.row(1, "1 周期(s) 1.0")
            .row(4, "1 Vmin(m/s) 2.0")
            .row(5, "1 Vmax 5.0")
            .row(6, "1 Ladd 1.0")
            .row(7, "1 Wmax 1.0")
            .row(8, "1 Amax 0.1")
            .row(9, "1 精度阈值 100.0")
            .note("注: 速度限值Vmin,Vmax-m/s;两端延长Ladd-nmile;角速度限值Wmax-o/s;加速度限值Amax-m/s^2;精度阈值-m.");
        if (!pages.ask(second)) return;
        p.path = first.path();
        p.inputs = inputsOfFileType(first.integer(1));
        p.x1Column = first.column(2);
        p.y1Column = first.column(3);
        p.x2Column = first.column(5);
        p.y2Column = first.column(6);
        // The course sits in row 4 on this page, between the two end points, so the keys run 7, 8,
        // 9, 4 to keep the order of VesselStart.
        p.start = {first.real(7), first.real(8), first.real(9), first.real(4)};
        readLimits(second, p.limits);
        // Read apart from readLimits because the point page has no row 9; a point run keeps the
        // default 100.0, which it neither checks nor passes on.
        p.limits.tolerance = second.real(9);
    }
    if (runMoveLine(p, feedback)) plat::MessageBox(kMoveLineDoneText);
} catch (...) {
    tess::reportThrown();
}
