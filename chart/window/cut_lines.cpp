/*
 * Computes the points, texts and counts of the cut-line tools from the list of clicks, without
 * keeping state of its own. The last click decides what clickFigure adds to the line, while
 * rubberBand and moveText describe the moment between clicks from the same list and the cursor.
 * undoStep must name as many points as clickFigure or eraseRectangle produced, so a change to a
 * figure's point count has to be made in both places. cutFileText derives its rows from the clicks
 * again and therefore has to repeat the geometry of the drawn figures.
 */
#include "chart/window/cut_lines.h"

#include <algorithm>
#include <cmath>

#include "libs/common/number.h"

namespace chart {

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

bool even(int64_t n) { return n % 2 == 0; }

// Plain distance in chart units, without the cosine that edgeMiles applies to x.
double distance(Point a, Point b) { return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y)); }

void add(std::vector<CutPoint>& out, double x, double y) { out.push_back({x, y, false}); }
void end(std::vector<CutPoint>& out, double x, double y) { out.push_back({x, y, true}); }

// `corners` corners around the centre, the first again, ended there (so
// corners + 2 points, what an undo takes back); c
// stretches the x offsets (1 for the circle tool).
void polygon(std::vector<CutPoint>& out, Point centre, double r, double c, int corners, double rotationDegrees) {
    // With 4 corners and a rotation of 45 the corners lie at 45, 135, 225 and 315 degrees. A
    // corner count of 0 or less skips the loop and leaves the two closing points, which is what
    // undoStep expects.
    const double rho = rotationDegrees * kRadiansPerDegree;
    for (int k = 0; k < corners; ++k) {
        const double a = k * 360.0 / corners * kRadiansPerDegree + rho;
        add(out, centre.x + r * std::cos(a) / c, centre.y + r * std::sin(a));
    }
    // The angle rho is exactly the one used for k = 0, so the outline closes on its first corner
    // without a rounding gap.
    add(out, centre.x + r * std::cos(rho) / c, centre.y + r * std::sin(rho));
    end(out, centre.x + r * std::cos(rho) / c, centre.y + r * std::sin(rho));
}

// The fixed rectangle left of and above the click, stretched by 1/c.
void fixedRectangle(std::vector<CutPoint>& out, const CutParams& p, Point at, bool withStart) {
    const double c = scaleFactor(p.coordMode, at.y - p.height / 2, false);
    // The factor applies to the width alone: where it is 0.5, a width of 40 spans 80 units of x.
    const double w = p.width / c, h = p.height;
    // A click needs the start point, which makes five points and, with the caller's end, the six
    // that undoStep takes back. The rubber band has already added the cursor position and passes
    // false.
    if (withStart) add(out, at.x, at.y);
    add(out, at.x, at.y + h);
    add(out, at.x - w, at.y + h);
    add(out, at.x - w, at.y);
    add(out, at.x, at.y);
}

// Five points, the first corner repeated to close the outline; ending the figure is left to the
// caller.
void rectangle(std::vector<CutPoint>& out, Point a, Point b) {
    add(out, a.x, a.y);
    add(out, b.x, a.y);
    add(out, b.x, b.y);
    add(out, a.x, b.y);
    add(out, a.x, a.y);
}

void segment(std::vector<CutPoint>& out, Point a, Point b) {
    add(out, a.x, a.y);
    add(out, b.x, b.y);
    // The end repeats b, so a segment counts as three points in undoStep.
    end(out, b.x, b.y);
}

// The blank in the format puts a space where a minus sign would stand, so 1.5 becomes "
// 1.50000000" and lines up with negative numbers.
std::string fixed8(double v) { return tess::formatC("% .8lf", v); }

}  // namespace

double scaleFactor(int coordMode, double phi, bool guarded) {
    // 1e-100 is lost when added to an ordinary cosine, so cos 60° stays 0.5; it matters only where
    // the cosine itself is 0 and segmentEnd would divide by it.
    const double g = guarded ? 1e-100 : 0.0;
    if (coordMode == 1) return std::cos(phi * kRadiansPerDegree) + g;
    if (coordMode == 2) return std::cos(phi) + g;
    return 1.0;
}

// From y = 60, one degree along x counts 30 miles and one degree along y counts 60. Since the
// cosine comes from the first point, swapping the ends can change the result.
double edgeMiles(Point from, Point to) {
    const double dx = std::cos(from.y * kRadiansPerDegree) * (to.x - from.x);
    const double dy = to.y - from.y;
    return 60.0 * std::sqrt(dx * dx + dy * dy);
}

double polylineMiles(const std::vector<Point>& points) {
    double sum = 0;
    for (size_t i = 1; i < points.size(); ++i) sum += edgeMiles(points[i - 1], points[i]);
    return sum;
}

std::string milesText(double current, double sum) { return tess::formatC("Cur:%.3lf nmile\r\nSum:%.3lf nmile", current, sum); }

std::string positionText(double x, double y) { return tess::formatC("(%.6lf %.6lf)", x, y); }

// clickFigure expresses the same rule as n >= 2, and the mouse handler does so for the erase
// rectangle, so a new kind of this sort has to be added there too.
bool drawsFromSecondClick(int kind) {
    return kind == CutKind::FixedRectangle || kind == CutKind::FixedCircle || kind == CutKind::EraseRectangle ||
           kind == CutKind::FixedDirected;
}

// The length is measured with x shrunk by the cosine factor c, so steps along x have to grow by
// 1/c to cover it. The directed kind has no length of its own and works in plain chart units.
Point segmentEnd(int kind, const CutParams& p, Point from, Point to) {
    if (kind == CutKind::FixedLength) {
        const double c = scaleFactor(p.coordMode, from.y, true);
        const double a = std::atan2(to.y - from.y, to.x - from.x);
        // a is the angle seen on the chart, theta the angle after x is shrunk by c. Dividing the x
        // step by c afterwards brings the segment back onto the line toward `to`: with c = 0.5,
        // length 30 and a target straight to the right, the end lies 60 units away. When both
        // points coincide, the angle is 0 and the segment runs to the right.
        const double theta = std::atan2(std::sin(a), c * std::cos(a));
        return {from.x + p.length * std::cos(theta) / c, from.y + p.length * std::sin(theta)};
    }
    if (kind == CutKind::Directed) {
        // The cursor gives the length and the page the direction: from (0, 0) to (3, 4) with
        // direction 0 ends at (5, 0).
        const double r = distance(from, to);
        return {from.x + r * std::cos(p.direction), from.y + r * std::sin(p.direction)};
    }
    const double c = scaleFactor(p.coordMode, to.y, true);
    const double cd = std::cos(p.direction), sd = std::sin(p.direction);
    // s is the step on the chart whose length, with x shrunk by c, equals p.length. For length 30
    // and c = 0.5 it is 60 along x and 30 along y. `from` is not used here.
    const double s = p.length / std::sqrt(c * c * cd * cd + sd * sd);
    return {to.x + s * cd, to.y + s * sd};
}

// Width and height are plain chart units with no cosine stretch. The first vertex is repeated,
// giving the five points undoStep counts.
std::vector<Point> eraseRectangle(const CutParams& p, Point at) {
    return {{at.x, at.y}, {at.x, at.y + p.height}, {at.x - p.width, at.y + p.height}, {at.x - p.width, at.y}, {at.x, at.y}};
}

std::vector<CutPoint> clickFigure(int kind, const CutParams& p, const std::vector<Point>& clicks) {
    std::vector<CutPoint> out;
    const int64_t n = static_cast<int64_t>(clicks.size());
    if (n == 0) return out;
    const Point at = clicks.back();
    // Read only under pair, where n is at least 2, so the default point does not reach a figure.
    const Point before = n >= 2 ? clicks[n - 2] : Point{};
    // Two-click figures are drawn by the even click; an odd click merely starts the next one.
    const bool pair = even(n);
    switch (kind) {
    case CutKind::Polygon: add(out, at.x, at.y); break;
    case CutKind::Segment:
        if (pair) segment(out, before, at);
        break;
    case CutKind::Rectangle:
        if (pair) {
            rectangle(out, before, at);
            // The outline ends at the first corner, but the undrawn end point sits at the clicked
            // one; it makes the sixth point of the figure.
            end(out, at.x, at.y);
        }
        break;
    case CutKind::FixedRectangle:
        if (n >= 2) {
            fixedRectangle(out, p, at, true);
            end(out, at.x, at.y);
        }
        break;
    case CutKind::Circle:
        // The radius is the chart distance between the two clicks, with a factor of 1.0, so the
        // circle passes through the second click in chart units.
        if (pair) polygon(out, before, distance(before, at), 1.0, p.divisions, p.rotation);
        break;
    case CutKind::FixedCircle:
        if (n >= 2) polygon(out, at, p.radius, scaleFactor(p.coordMode, at.y, false), p.divisions, p.rotation);
        break;
    case CutKind::FixedLength:
    case CutKind::Directed:
        if (pair) segment(out, before, segmentEnd(kind, p, before, at));
        break;
    case CutKind::FixedDirected:
        if (n >= 2) segment(out, at, segmentEnd(kind, p, at, at));
        break;
    default: break;  // 7 deletes, 8 paints a shape, 0 draws nothing
    }
    return out;
}

// Built afresh from the clicks and the cursor on each call, so the caller has to clear the
// previous band first.
std::vector<CutPoint> rubberBand(int kind, const CutParams& p, const std::vector<Point>& clicks, Point cursor) {
    std::vector<CutPoint> out;
    const int64_t n = static_cast<int64_t>(clicks.size());
    if (n == 0) return out;
    const Point last = clicks.back();
    // An odd count means a two-click figure is waiting for its second click.
    const bool odd = !even(n);
    switch (kind) {
    case CutKind::Polygon:
    case CutKind::Segment:
        add(out, last.x, last.y);
        add(out, cursor.x, cursor.y);
        break;
    case CutKind::Rectangle:
    case CutKind::DeleteRectangle:
        if (odd) {
            // While a figure is open the band previews it. Between figures the rectangle tool
            // shows a line from the last click, and the delete rectangle shows nothing.
            rectangle(out, last, cursor);
        } else if (kind == CutKind::Rectangle) {
            add(out, last.x, last.y);
            add(out, cursor.x, cursor.y);
        }
        break;
    case CutKind::FixedRectangle:
        add(out, last.x, last.y);
        add(out, cursor.x, cursor.y);
        fixedRectangle(out, p, cursor, false);
        break;
    case CutKind::Circle:
        add(out, last.x, last.y);
        add(out, cursor.x, cursor.y);
        if (odd) {
            // Breaks the line after the radius, or it would be joined to the circle's first
            // corner.
            end(out, cursor.x, cursor.y);
            polygon(out, last, distance(last, cursor), 1.0, p.divisions, p.rotation);
        }
        break;
    case CutKind::FixedCircle:
        polygon(out, cursor, p.radius, scaleFactor(p.coordMode, cursor.y, false), p.divisions, p.rotation);
        break;
    case CutKind::EraseRectangle:
        for (const Point& v : eraseRectangle(p, cursor)) add(out, v.x, v.y);
        break;
    case CutKind::FixedLength:
    case CutKind::Directed:
        if (odd) segment(out, last, segmentEnd(kind, p, last, cursor));
        break;
    case CutKind::FixedDirected: segment(out, cursor, segmentEnd(kind, p, cursor, cursor)); break;
    default: break;
    }
    return out;
}

std::string moveText(int kind, const std::vector<Point>& clicks, Point cursor) {
    if (kind == CutKind::Polygon) {
        const double current = clicks.empty() ? 0.0 : edgeMiles(clicks.back(), cursor);
        // The sum covers the clicked edges; the edge to the cursor is shown separately and is not
        // part of it.
        return milesText(current, polylineMiles(clicks));
    }
    if (kind == CutKind::Circle && !clicks.empty() && !even(static_cast<int64_t>(clicks.size())))
        return positionText(cursor.x, cursor.y) + tess::formatC("\r\n%.3lf nmile", 60.0 * distance(clicks.back(), cursor));
    return positionText(cursor.x, cursor.y);
}

UndoStep undoStep(int kind, const CutParams& p, int64_t n) {
    if (n <= 0) return {};
    // A circle of d corners is d + 2 points: the first corner again and the
    // end. A count that names no corners takes nothing more than those two.
    const int64_t circle = std::max(p.divisions, 0) + 2;
    switch (kind) {
    case CutKind::Polygon: return {1, 1};
    case CutKind::Segment:
    case CutKind::Rectangle:
    case CutKind::Circle:
    case CutKind::FixedLength:
    case CutKind::Directed: {
        // The last click only opened a figure, so the click goes and no points do.
        if (!even(n)) return {1, 0};
        // Six is five outline points and the end, three is two points and the end. A circle of 360
        // corners takes 362.
        const int64_t g = kind == CutKind::Rectangle ? 6 : kind == CutKind::Circle ? circle : 3;
        return {2, g};
    }
    // With a single click nothing has been drawn yet, but the full count is still returned;
    // OnUndoCut copes with a series shorter than that.
    case CutKind::FixedRectangle: return {1, 6};
    case CutKind::FixedCircle: return {1, circle};
    case CutKind::EraseRectangle: return {1, 5};
    case CutKind::FixedDirected: return {1, 3};
    default: return {};  // deleted data points do not come back
    }
}

std::string cutFileText(int kind, const CutParams& p, const std::vector<Point>& clicks, char mark) {
    const int64_t n = static_cast<int64_t>(clicks.size());
    std::string out;
    // Assigns instead of appending, so it must run before the rows are added.
    auto heading = [&](const char* text) { out = std::string(1, mark) + text; };
    auto segmentRow = [&](int64_t number, Point a, Point b) {
        out += "Segment" + std::to_string(number) + " " + fixed8(a.x) + " " + fixed8(a.y) + " " + fixed8(b.x) + " " +
               fixed8(b.y) + "\r\n";
    };
    auto rectRow = [&](int64_t number, double x1, double y1, double x2, double y2) {
        out += "Rect" + std::to_string(number) + " " + fixed8(x1) + " " + fixed8(y1) + " " + fixed8(x2) + " " +
               fixed8(y2) + "\r\n";
    };
    auto circleRow = [&](int64_t number, Point c, double r) {
        out += "Cir" + std::to_string(number) + " " + fixed8(c.x) + " " + fixed8(c.y) + " " + fixed8(r) + "\r\n";
    };
    switch (kind) {
    case CutKind::Polygon:
        heading(" Point X Y\r\n");
        for (int64_t i = 0; i < n; ++i)
            out += "Point" + std::to_string(i + 1) + " " + fixed8(clicks[i].x) + " " + fixed8(clicks[i].y) + "\r\n";
        break;
    case CutKind::Segment:
    case CutKind::FixedLength:
    case CutKind::Directed:
        heading(" Segment X1 Y1 X2 Y2\r\n");
        // i stands on the second click of each pair, and an unpaired last click gets no row: five
        // clicks give i = 1 and 3, rows 1 and 2.
        for (int64_t i = 1; i < n; i += 2) {
            const Point a = clicks[i - 1];
            segmentRow((i + 1) / 2, a, kind == CutKind::Segment ? clicks[i] : segmentEnd(kind, p, a, clicks[i]));
        }
        break;
    case CutKind::Rectangle:
    case CutKind::DeleteRectangle:
        heading(" Rect X1 Y1 X2 Y2\r\n");
        for (int64_t i = 1; i < n; i += 2) rectRow((i + 1) / 2, clicks[i - 1].x, clicks[i - 1].y, clicks[i].x, clicks[i].y);
        break;
    case CutKind::FixedRectangle:
    case CutKind::EraseRectangle:
        heading(" Rect X1 Y1 X2 Y2\r\n");
        // Starts at 1 because the first click drew nothing, so i also serves as the row number.
        for (int64_t i = 1; i < n; ++i) {
            const Point at = clicks[i];
            // The same factor as in the drawn figure, and none for the erase rectangle, so the row
            // names the edges seen on the chart.
            const double c = kind == CutKind::FixedRectangle ? scaleFactor(p.coordMode, at.y - p.height / 2, false) : 1.0;
            // The row runs from the upper left corner to the click, which is the lower right one.
            rectRow(i, at.x - p.width / c, at.y + p.height, at.x, at.y);
        }
        break;
    case CutKind::Circle:
        heading(" Cir X0 Y0 R0\r\n");
        for (int64_t i = 1; i < n; i += 2) circleRow((i + 1) / 2, clicks[i - 1], distance(clicks[i - 1], clicks[i]));
        break;
    case CutKind::FixedCircle:
        heading(" Cir X0 Y0 R0\r\n");
        for (int64_t i = 1; i < n; ++i) circleRow(i, clicks[i], p.radius);
        break;
    case CutKind::FixedDirected:
        heading(" Segment X1 Y1 X2 Y2\r\n");
        for (int64_t i = 1; i < n; ++i) segmentRow(i, clicks[i], segmentEnd(kind, p, clicks[i], clicks[i]));
        break;
    default: break;  // no tool: the file stays empty
    }
    return out;
}

}  // namespace chart
