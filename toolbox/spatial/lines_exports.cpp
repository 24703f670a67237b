// The pages of the operations of lines.h.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/operations.h"
#include "toolbox/spatial/lines.h"

using namespace brackwell;

namespace {

// Asks for the parameters of five track-against-line operations and starts them. Each function
// shows two pages in turn through one Pages object, and a refused page ends it before anything has
// run. The answers are read back by the row number given when the page was built, so a row number
// must change in both places together. They fill a parameter struct for the matching run function,
// and the closing message appears only when that function returns true.
constexpr char kNextPageNote[] = "点击\"确定\"进入下一步";

}  // namespace

// The first page gives one segment per row of the line file, the second a list of tracks. The k-th
// track is measured against the k-th row, which is why the page's note asks for equal counts.
TESS_C_EXPORT void Fun_FileNearLine() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_FileNearLine", feedback);
    Page lines;
    lines.file("1 直线文件").row(1, "-1 X1").row(2, "-1 X2").row(4, "-1 Y1").row(5, "-1 Y2 ").note(kNextPageNote);
    if (!pages.ask(lines)) return;
    Page tracks;
    tracks.file("1 测线集")
        .row(1, "-1 X")
        .row(2, "-1 Y")
        .row(4, "1 筛选模式 1:小于(含=) 2:大于(含=)\n")
        .row(7, "1 阈值 1.0e-4 8.999280e-5=10/1852/60 \r200")
        .note("注:测线文件个数应与直线文件行数相等");
    if (!pages.ask(tracks)) return;
    FileNearLineParams p;
    p.linePath = lines.path();
    p.x1Column = lines.column(1), p.x2Column = lines.column(2), p.y1Column = lines.column(4), p.y2Column = lines.column(5);
    p.listPath = tracks.path();
    p.xColumn = tracks.column(1), p.yColumn = tracks.column(2);
    p.mode = tracks.integer(4);
    // Both modes include the threshold itself: at 1.0e-4, a row exactly 1.0e-4 away is kept by
    // mode 1 and by mode 2.
    p.threshold = tracks.real(7);
    if (runFileNearLine(p, feedback)) plat::MessageBox(kFileNearLineDoneText);
} catch (...) {
    // The function try block also covers the construction of feedback and pages. Both are already
    // destroyed when this handler runs, so it cannot use them; afterwards control returns normally
    // to the caller.
    tess::reportThrown();
}

// Unlike its neighbours this one has no handler of its own, so whatever is thrown inside it
// reaches the caller.
void FileNearFile() {
    plat::MessageBoxFeedback feedback;
    Pages pages("FileNearFile", feedback);
    Page tracks;
    tracks.file("1 测线文件")
        .row(1, "1 文件模式 1:文件集 2:单文件\n")
        .row(4, "-1 X")
        .row(5, "-1 Y")
        .row(7, "2 距离半径 0.16666667=10/60 0.5=30/60 1.0 \r180")
        .row(8, "1 坐标参数 1:球面-度 2:球面-弧度 3:直角\n")
        .row(9, "1 选取模式 1:附近 2:远离\n")
        .note(kNextPageNote);
    if (!pages.ask(tracks)) return;
    Page centre;
    centre.file("1 中心文件").row(1, "1 中心模式 1:一般模式 2:封闭模式\n").row(2, "-1 X").row(5, "-1 Y");
    if (!pages.ask(centre)) return;
    FileNearFileParams p;
    p.trackPath = tracks.path();
    p.inputs = inputsOfFileType(tracks.integer(1));
    p.xColumn = tracks.column(4), p.yColumn = tracks.column(5);
    p.radius = tracks.real(7);
    // 1 means degrees and 2 radians; 3 falls under the header's "anything else", the plane. The
    // radius has to be in the unit chosen here, so 30/60 is half a degree only in mode 1.
    p.coordinateMode = static_cast<int>(tracks.integer(8));
    p.selection = tracks.integer(9);
    p.centrePath = centre.path();
    p.centreMode = centre.integer(1);
    p.centreXColumn = centre.column(2), p.centreYColumn = centre.column(5);
    if (runFileNearFile(p, feedback)) plat::MessageBox(kFileNearFileDoneText);
}

TESS_C_EXPORT void Fun_LineClosest() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_LineClosest", feedback);
    Page segments;
    segments.file("1 线段集").row(1, "-1 X1").row(2, "-1 X2").row(4, "-1 Y1").row(5, "-1 Y2").note(kNextPageNote);
    if (!pages.ask(segments)) return;
    Page tracks;
    tracks.file("1 测线文件")
        .row(1, "2 文件类型 1:文件集 2:单文件\n")
        .row(2, "1 坐标参数 1:球面-度 2:球面-弧度 3:直角\n")
        .row(4, "-1 X")
        .row(5, "-1 Y")
        .row(7, "1 距离增益 1.0 60.0(度->分) 57.295780(弧->度) 3437.746771(弧->分) 111319.2(度->m) 6378137.0(弧->m) "
                "\r180")
        .row(8, "1 小数位 2 6");
    if (!pages.ask(tracks)) return;
    LineClosestParams p;
    p.segmentPath = segments.path();
    p.x1Column = segments.column(1), p.x2Column = segments.column(2);
    p.y1Column = segments.column(4), p.y2Column = segments.column(5);
    p.trackPath = tracks.path();
    p.inputs = inputsOfFileType(tracks.integer(1));
    p.coordinateMode = static_cast<int>(tracks.integer(2));
    p.xColumn = tracks.column(4), p.yColumn = tracks.column(5);
    // The gain has to suit the coordinate mode: 60.0 turns a distance of 0.5 degrees into 30
    // minutes, while 57.295780 and 3437.746771 expect radians.
    p.gain = tracks.real(7);
    p.decimals = tracks.integer(8);
    if (runLineClosest(p, feedback)) plat::MessageBox(kLineClosestDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_FileClosest() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_FileClosest", feedback);
    Page tracks;
    tracks.file("1 测线文件")
        .row(1, "1 文件模式 1:文件集 2:单文件\n")
        .row(4, "-1 X")
        .row(5, "-1 Y")
        .row(7, "1 坐标参数 1:球面-度 2:球面-弧度 3:直角\n")
        .row(8, "1 选取模式 1:最近 2:最远\n")
        .note("点击\"确定\"进入下一步,每个测线文件取一点,满足与边界文件最近.");
    if (!pages.ask(tracks)) return;
    Page boundary;
    boundary.file("1 边界文件").row(1, "1 边界模式 1:一般模式 2:封闭模式").row(2, "-1 X").row(5, "-1 Y");
    if (!pages.ask(boundary)) return;
    FileClosestParams p;
    p.trackPath = tracks.path();
    p.inputs = inputsOfFileType(tracks.integer(1));
    p.xColumn = tracks.column(4), p.yColumn = tracks.column(5);
    p.coordinateMode = static_cast<int>(tracks.integer(7));
    // Here 1 and 2 choose the closest or the farthest point, not near or away as in FileNearFile.
    p.selection = tracks.integer(8);
    p.boundaryPath = boundary.path();
    p.boundaryMode = boundary.integer(1);
    p.boundaryXColumn = boundary.column(2), p.boundaryYColumn = boundary.column(5);
    if (runFileClosest(p, feedback)) plat::MessageBox(kFileClosestDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_FileOnLine() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_FileOnLine", feedback);
    Page lines;
    lines.file("1 直线文件")
        .row(1, "-1 Name")
        .row(4, "-1 X1")
        .row(5, "-1 X2")
        .row(7, "-1 Y1")
        .row(8, "-1 Y2 ")
        .note(kNextPageNote);
    if (!pages.ask(lines)) return;
    Page track;
    track.file("")
        .row(1, "-1 X")
        .row(2, "-1 Y")
        .row(3, "-1 行标")
        .row(4, "1 上线模式 1:到线(无序) 2:到线(有序) 3:到端点(无序) 4:到端点(有序)\n")
        .row(7, "1 上线阈值 0.00166667=0.1/60 0.00333333=0.2/60 0.00833333=0.5/60 0.01666667=1.0/60 \r180")
        .row(8, "1 离线阈值 0.00833333=0.5/60 0.01666667=1.0/60 0.03333333=2.0/60 0.05000000=3.0/60 \r180")
        .note("注:有序时,忽略离线阈值参数;无序时,离线阈值应大于上线阈值");
    if (!pages.ask(track)) return;
    FileOnLineParams p;
    p.linePath = lines.path();
    p.nameColumn = lines.column(1);
    // The name takes row 1 on this page, so the line ends sit in rows 4, 5, 7 and 8 rather than 1,
    // 2, 4 and 5 as on the other segment pages.
    p.x1Column = lines.column(4), p.x2Column = lines.column(5);
    p.y1Column = lines.column(7), p.y2Column = lines.column(8);
    p.trackPath = track.path();
    p.xColumn = track.column(1), p.yColumn = track.column(2), p.tagColumn = track.column(3);
    p.mode = track.integer(4);
    p.dOn = track.real(7);
    // Only the unordered modes 1 and 3 have a use for this distance; OnLineOrdered and
    // OnEndsOrdered take no such argument. The first values offered are 0.1/60 for getting on a
    // line and 0.5/60 for leaving it, five times as far.
    p.dOff = track.real(8);
    if (runFileOnLine(p, feedback)) plat::MessageBox(kFileOnLineDoneText);
} catch (...) {
    tess::reportThrown();
}
