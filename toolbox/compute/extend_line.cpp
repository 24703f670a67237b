/*
 * Lengthens line segments at both ends and appends the two new end points to each row. Two pages
 * collect one end each, runExtendLine turns the typed lengths into coordinate units, and
 * extendSegment works on one row at a time. Both ends are pushed out from the segment's midpoint
 * and independently of each other, so they can have different lengths and multiples.
 */
#include "toolbox/compute/extend_line.h"

#include <cmath>

#include "libs/common/export_guard.h"
#include "libs/common/number.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/compute/row_values.h"

namespace brackwell {
namespace {

struct Point {
    double x, y;
};

// The point beyond end, distance + n x |end - m| from the midpoint m; m
// itself when end is m, where the line has no direction.
Point beyond(Point m, Point end, double scale, double distance, double n) {
    const double dx = end.x - m.x, dy = end.y - m.y;
    // The scale serves only to measure the half length; the step below uses the unscaled dx and
    // dy, which keeps the new point on the line through m and end.
    const double east = dx * scale;
    const double half = std::sqrt(east * east + dy * dy);
    if (half == 0.0) return m;
    // f is the new distance in units of the half length. With m (0, 0), end (3, 4), scale 1,
    // distance 5 and n 1, half is 5 and f is (5 + 5) / 5 = 2, giving (6, 8). A distance of 0 with
    // n 1 gives f = 1, which is end itself.
    const double f = (distance + n * half) / half;
    return {m.x + dx * f, m.y + dy * f};
}

}  // namespace

ExtendedEnds extendSegment(CoordinateMode mode, double x1, double y1, double x2, double y2, double distance1,
                           double n1, double distance2, double n2) {
    const Point m{(x1 + x2) / 2, (y1 + y2) / 2};
    // One scale, taken at the midpoint's latitude, serves both ends, so the two halves measure the
    // same.
    const double scale = eastScale(mode, m.y);
    const Point p3 = beyond(m, {x1, y1}, scale, distance1, n1);
    const Point p4 = beyond(m, {x2, y2}, scale, distance2, n2);
    return {p3.x, p3.y, p4.x, p4.y};
}

bool runExtendLine(const ExtendLineParams& p, tess::Feedback& feedback) {
    Operation op("Fun_ExtendLine", feedback);
    // The typed lengths are divided by the factor to match the coordinates: 15 with a factor of 60
    // becomes 0.25. The half-length multiples are pure ratios and are not divided.
    const double d1 = p.first.length / p.factor, d2 = p.second.length / p.factor;
    const PointPairColumns& c = p.columns;
    return op.forEachInput(p.path, Inputs::OneFile, [&](Input& in) {
        return writeRowsWithValues(
            op, in, tess::outputPathFor(in.path, "_ExtendLine"), " Lon3 Lat3 Lon4 Lat4",
            [&](IDataReader& reader, std::string& line) {
                const ExtendedEnds e = extendSegment(p.mode, fieldValue(reader, c.x1), fieldValue(reader, c.y1),
                                                     fieldValue(reader, c.x2), fieldValue(reader, c.y2), d1,
                                                     p.first.halfLengths, d2, p.second.halfLengths);
                // Each new value keeps the decimals of the field it extends, as this row writes it.
                appendValue(line, e.x3, tess::decimalsOf(reader.GetField(c.x1)));
                appendValue(line, e.y3, tess::decimalsOf(reader.GetField(c.y1)));
                appendValue(line, e.x4, tess::decimalsOf(reader.GetField(c.x2)));
                appendValue(line, e.y4, tess::decimalsOf(reader.GetField(c.y2)));
            });
    });
}

}  // namespace brackwell

TESS_C_EXPORT void Fun_ExtendLine() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_ExtendLine", feedback);
    brackwell::Page first;
    first.file("1 线段文件")
        .row(1, brackwell::kThreeModeRow)
        .row(2, "1 距离系数 60.0")
        .row(4, "-1 X1")
        .row(5, "-1 Y1")
        .row(7, "1 半长倍数 0.0 1.0")
        .row(8, "1 Len1 15.0 20.0")
        .note("注:以线段中点向两端延长,延长距离=N(倍数)*L(线段半长)+Len/K(距离系数),点击\"确定\"进入下一步.");
    if (!pages.ask(first)) return;
    // Built only after the first page is answered, because its heading shows the path chosen
    // there. Cancelling either page returns before any file is processed.
    brackwell::Page second;
    second.file("-3 线段文件 " + first.path())
        .row(1, "-1 X2")
        .row(2, "-1 Y2")
        .row(4, "1 半长倍数 0.0 1.0")
        .row(5, "1 Len2 15.0 20.0");
    if (!pages.ask(second)) return;

    brackwell::ExtendLineParams p;
    p.path = first.path();
    p.mode = brackwell::coordinateModeOf(brackwell::ModeRow::ThreeModes, first.integer(1));
    p.factor = first.real(2);
    // Point 1 comes from the first page and point 2 from the second, where slots 1 and 2 are
    // columns; on the first page those same slots hold the mode and the factor.
    p.columns = {first.column(4), first.column(5), second.column(1), second.column(2)};
    p.first = {first.real(7), first.real(8)};
    p.second = {second.real(4), second.real(5)};
    if (brackwell::runExtendLine(p, feedback)) plat::MessageBox("线段延长完成!");
} catch (...) {
    tess::reportThrown();
}
