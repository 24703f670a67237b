// The commands of 大地<->直角, 经纬极坐标投影 and 地球重力: one page each,
// then the core.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/compute/geodetic.h"
#include "toolbox/operations.h"

using namespace brackwell;

// Menu only: no export.
void RectToGeo() {
    plat::MessageBoxFeedback feedback;
    Pages pages("RectToGeo", feedback);
    Page page;
    // Row numbers are keys: page.integer(2), page.column(4) and the triples in the note all refer
    // to them, so renumbering a row means changing each. A triple gives a governing row, a
    // dependent row and the values that leave the latter without use: 2:4:1 says X (row 4) is not
    // needed in mode 1, geodetic to Cartesian.
    page.file("")
        .row(1, kFileTypeRow)
        .row(2, "1 模式 1:大地->直角 2:直角->大地\n")
        .row(3, "1 小数位 3 6 8")
        .row(4, "-1 X(m)")
        .row(5, "-1 Y(m)")
        .row(6, "-1 Z(m)")
        .row(7, "-1 Lon(o)")
        .row(8, "-1 Lat(o)")
        .row(9, "-1 Alt(m)")
        .note("大地坐标<->地心直角坐标,采用WGS84.\n2:4:1;2:5:1;2:6:1;2:7:2;2:8:2;2:9:2");
    if (!pages.ask(page)) return;
    RectToGeoParams p;
    p.path = page.path();
    p.inputs = inputsOfFileType(page.integer(1));
    p.toGeodetic = page.integer(2) == 2;
    p.decimals = page.integer(3);
    // Both column sets are read whatever the mode; toGeodetic tells the run which conversion is
    // wanted.
    p.xColumn = page.column(4), p.yColumn = page.column(5), p.zColumn = page.column(6);
    p.lonColumn = page.column(7), p.latColumn = page.column(8), p.heightColumn = page.column(9);
    if (runRectToGeo(p, feedback)) plat::MessageBox(kRectToGeoDoneText);
}

TESS_C_EXPORT void Fun_PolarProj() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_PolarProj", feedback);
    Page page;
    // The keys skip 5, so the angle unit is integer(6).
    page.file("")
        .row(1, kFileTypeRow)
        .row(2, "-1 Lon")
        .row(3, "-1 Lat")
        .row(4, "1 投影模式 1:极点中心型 2:中央经度型-取中心 3:中央经度型-指定\n180")
        .row(6, "1 经纬单位 1:度 2:弧\n")
        .row(7, "1 经度旋转 180.0 0.0")
        .row(8, "1 视图 1:顶视图 2:底视图\n")
        .row(9, "1 中央经度 0.0")
        .note("注:\"中央经度型-取中心\"时，分别取文件经度最大最小的均值为中心\n4:7:2 3;4:8:2 3;4:9:1 2");
    if (!pages.ask(page)) return;
    PolarProjParams p;
    p.path = page.path();
    p.inputs = inputsOfFileType(page.integer(1));
    p.lonColumn = page.column(2);
    p.latColumn = page.column(3);
    const int64_t mode = page.integer(4);
    // Spelled out rather than cast: a number other than 2 or 3 becomes PoleCentred, not a
    // PolarMode without a name.
    p.projection.mode = mode == 2 ? PolarMode::CentreOfFile : mode == 3 ? PolarMode::GivenCentre : PolarMode::PoleCentred;
    p.projection.radians = page.integer(6) == 2;
    p.projection.rotation = page.real(7);
    p.projection.bottomView = page.integer(8) == 2;
    // Read in every mode, though the triple 4:9:1 2 marks row 9 as unused in modes 1 and 2.
    p.projection.centre = page.real(9);
    if (runPolarProj(p, feedback)) plat::MessageBox(kPolarProjDoneText);
} catch (...) {
    // The handler covers the whole function body, whose locals are already destroyed here;
    // catching everything keeps a C++ exception from crossing the C export.
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_GravEarth() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_GravEarth", feedback);
    Page page;
    page.file("")
        .row(1, kFileTypeRow)
        .row(2, "-1 Lat")
        .row(3, "1 Lat单位 1:度 2:弧\n")
        .row(5, "-1 Alt(m)")
        .row(8, "1 结果单位 1:mGal 2:m/s/s\n")
        .note("注:列号取负,表该值取0. 采用WGS84模型,高度取一阶.");
    if (!pages.ask(page)) return;
    GravEarthParams p;
    p.path = page.path();
    p.inputs = inputsOfFileType(page.integer(1));
    // By the note a negative column stands for the value 0, so the preset -1 means the equator
    // here and height 0 in row 5.
    p.latColumn = page.column(2);
    p.latitudeInRadians = page.integer(3) == 2;
    p.heightColumn = page.column(5);
    p.inMetresPerSecondSquared = page.integer(8) == 2;
    if (runGravEarth(p, feedback)) plat::MessageBox(kGravEarthDoneText);
} catch (...) {
    tess::reportThrown();
}
