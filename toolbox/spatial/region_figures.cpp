#include "toolbox/spatial/region_figures.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "libs/common/export_guard.h"
#include "libs/common/number.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "libs/reader/plain_text.h"
#include "toolbox/operations.h"
#include "toolbox/spatial/geometry.h"
#include "toolbox/spatial/row_selection.h"

namespace brackwell {

// ------------------------------------------------------------ centre

bool stepWalks(double step, double lo, double hi) {
    if (!(lo < hi)) return true;
    const double far = std::max(std::fabs(lo), std::fabs(hi));
    return step > 0 && std::nextafter(far, std::numeric_limits<double>::infinity()) - far <= step;
}

CentrePoint closedCentre(const Region& region, double dx, double dy, int mode) {
    const double* xs = region.xs.data();
    const double* ys = region.ys.data();
    const int64_t n = region.size();
    const auto [xlo, xhi] = std::minmax_element(region.xs.begin(), region.xs.end());
    const auto [ylo, yhi] = std::minmax_element(region.ys.begin(), region.ys.end());
    const double eps = (dx + dy) * 0.05;
    CentrePoint best{xs[0], ys[0], 0};
    for (double x = *xlo; x < *xhi; x += dx) {
        for (double y = *ylo; y < *yhi; y += dy) {
            if (PointInPolygon(xs, ys, n, x, y, eps) == 1) continue;
            double d = std::numeric_limits<double>::infinity();
            for (int64_t i = 0; i < n; ++i) {
                const int64_t j = i + 1 == n ? 0 : i + 1;
                d = std::min(d, PointSegDistanceLat(xs[i], ys[i], xs[j], ys[j], x, y, mode));
            }
            if (d > best.distance) best = CentrePoint{x, y, d};
        }
    }
    return best;
}

namespace {

// The characters of a field text after its first '.', as the format of a
// value derived from it.
std::string formatOfField(IDataReader& reader, int column) {
    return tess::fixedFormat(tess::decimalsOf(fieldAt(reader, column)));
}

// The column-name line without the comment marks it begins with.
std::string columnNamesOf(IDataReader& reader) {
    std::string_view line = reader.GetColumnLine();
    const char mark = reader.GetMark();
    while (!line.empty() && line.front() == mark) line.remove_prefix(1);
    return std::string(line);
}

}  // namespace

bool runClosedCenter(const ClosedCenterParams& p, tess::Feedback& feedback) {
    if (p.stepMode == 2 ? !(p.parts > 0) : !(p.step > 0)) {
        feedback.reportFailure(kClosedCenterStepText);
        return false;
    }
    Operation op("Fun_ClosedCenter", feedback);
    if (!op.bindPenwold()) return false;
    ReaderHolder<IDataReader> chosen(op.newReader());
    if (!chosen || !chosen->Open(p.path.c_str())) {
        op.fail(op.texts().chosenOpenFailed);
        return false;
    }
    tess::OutputFile out;
    if (!op.createOutput(out, tess::outputPathFor(p.path, kClosedCenterSuffix), {p.path})) return false;
    out.write(std::string(1, chosen->GetMark()) + " File " + columnNamesOf(*chosen.get()) + "\r\n");

    const bool done = op.forEachInput(p.path, p.inputs, [&](Input& in) {
        std::string line(tess::fileTitleOf(in.path));
        std::string xFormat, yFormat;
        if (in.reader.MoveFirst()) {
            in.reader.SplitLine();
            xFormat = formatOfField(in.reader, p.x);
            yFormat = formatOfField(in.reader, p.y);
        }
        const Region region = readRegion(in.reader, RegionColumns{p.x, p.y});
        if (region.size() > 0) {
            const auto [xlo, xhi] = std::minmax_element(region.xs.begin(), region.xs.end());
            const auto [ylo, yhi] = std::minmax_element(region.ys.begin(), region.ys.end());
            double dx = p.step, dy = p.step;
            if (p.stepMode == 2) {
                dx = (*xhi - *xlo) / p.parts;
                dy = (*yhi - *ylo) / p.parts;
            }
            // Refused before the walk: a step that does not move x (or y,
            // where there is a column to walk) would never end it.
            if (!stepWalks(dx, *xlo, *xhi) || (*xlo < *xhi && !stepWalks(dy, *ylo, *yhi))) {
                op.fail(kClosedCenterStepText);
                return false;
            }
            const CentrePoint c = closedCentre(region, dx, dy, p.mode);
            line += " " + tess::formatNumber(xFormat.c_str(), c.x) + " " + tess::formatNumber(yFormat.c_str(), c.y) +
                    " " + tess::formatNumber(xFormat.c_str(), c.distance);
        }
        out.write(line + "\r\n");
        return !out.failed();
    });
    if (!done) {
        out.close();
        return false;
    }
    return op.closeOutput(out);
}

// ------------------------------------------------------------ offset

namespace {

class BorderOffset {
public:
    BorderOffset(const Region& region, double w, double merge) : m_r(region), m_n(region.size()), m_w(w), m_d(merge) {
        // The tolerance of the inside tests: relative to the border's size and
        // place, so that rounding on a slanted edge far from the origin still
        // leaves a straight-through point on the border.
        double extent = 0, far = 0;
        if (m_n > 0) {
            const auto [xlo, xhi] = std::minmax_element(region.xs.begin(), region.xs.end());
            const auto [ylo, yhi] = std::minmax_element(region.ys.begin(), region.ys.end());
            extent = std::max(*xhi - *xlo, *yhi - *ylo);
            far = std::max({std::fabs(*xlo), std::fabs(*xhi), std::fabs(*ylo), std::fabs(*yhi)});
        }
        m_eps = 1e-12 * std::max(extent, far);
    }

    // The corner offset: on the bisector, w from both edge lines, on the side
    // away from the turn (sign 1) or towards it (sign -1).
    OffsetPoint corner(int64_t i, double bx, double by, double fx, double fy, double cross, double sign) const {
        const double lb = std::hypot(bx, by), lf = std::hypot(fx, fy);
        const double k = sign * m_w / std::fabs(cross);
        return OffsetPoint{x(i) + k * (lf * bx - lb * fx), y(i) + k * (lf * by - lb * fy)};
    }

    // The strictly convex method: the neighbours in row order; collinear edges
    // have no bisector to follow and go as a straight-through point.
    OffsetPoint convex(int64_t i) const {
        const int64_t prev = (i + m_n - 1) % m_n, next = (i + 1) % m_n;
        const double bx = x(i) - x(prev), by = y(i) - y(prev), fx = x(next) - x(i), fy = y(next) - y(i);
        const double cross = fy * bx - fx * by;
        if (std::fabs(cross) > 1e-12 * std::hypot(bx, by) * std::hypot(fx, fy))
            return corner(i, bx, by, fx, fy, cross, 1);
        return general(i);
    }

    // The general method: the neighbours are the nearest points farther than
    // the merge distance; a test point inside the corner's triangle tells a
    // convex corner from a concave one, and lies on the border where the
    // edges run straight through.
    OffsetPoint general(int64_t i) const {
        const int64_t prev = beyondMerge(i, -1), next = beyondMerge(i, 1);
        const double bx = x(i) - x(prev), by = y(i) - y(prev), fx = x(next) - x(i), fy = y(next) - y(i);
        const double cross = fy * bx - fx * by;
        const double tx = (2 * x(i) + x(next) + x(prev)) / 4, ty = (2 * y(i) + y(next) + y(prev)) / 4;
        const int side = inside(tx, ty);
        if (side == -1) return corner(i, bx, by, fx, fy, cross, 1);
        if (side == 1) return corner(i, bx, by, fx, fy, cross, -1);
        // Straight through: the side of the region is found from the first
        // point ahead whose chord to the corner leaves the border.
        int s = 0;
        int64_t k = i;
        for (int64_t step = 1; step < m_n; ++step) {
            k = (i + step) % m_n;
            if (std::hypot(x(k) - x(i), y(k) - y(i)) <= m_d) continue;
            s = inside((x(i) + x(k)) / 2, (y(i) + y(k)) / 2);
            if (s != 0) break;
        }
        const double gx = x(k) - x(i), gy = y(k) - y(i);
        const double q = m_w / std::hypot(bx, by);
        if ((gy * bx - gx * by) * s > 0) return OffsetPoint{x(i) - q * by, y(i) + q * bx};
        return OffsetPoint{x(i) + q * by, y(i) - q * bx};
    }

private:
    double x(int64_t i) const { return m_r.xs[static_cast<size_t>(i)]; }
    double y(int64_t i) const { return m_r.ys[static_cast<size_t>(i)]; }
    int inside(double px, double py) const { return PointInPolygon(m_r.xs.data(), m_r.ys.data(), m_n, px, py, m_eps); }

    // Going from i in direction dir (cyclically, at most n - 1 steps), the
    // first point farther than the merge distance from i; the last one tried
    // when none is.
    int64_t beyondMerge(int64_t i, int64_t dir) const {
        int64_t k = i;
        for (int64_t step = 1; step < m_n; ++step) {
            k = ((i + dir * step) % m_n + m_n) % m_n;
            if (std::hypot(x(k) - x(i), y(k) - y(i)) > m_d) break;
        }
        return k;
    }

    const Region& m_r;
    int64_t m_n;
    double m_w, m_d, m_eps = 0;
};

}  // namespace

std::vector<OffsetPoint> offsetBorder(const Region& region, double w, OffsetMethod method, double mergeDistance) {
    // The strictly convex method merges nothing: only coinciding points are
    // passed over when it falls back on the general one.
    const BorderOffset offset(region, w, method == OffsetMethod::General ? mergeDistance : 0);
    std::vector<OffsetPoint> points;
    points.reserve(region.xs.size());
    for (int64_t i = 0; i < region.size(); ++i)
        points.push_back(method == OffsetMethod::General ? offset.general(i) : offset.convex(i));
    return points;
}

bool runCloseExtend(const CloseExtendParams& p, tess::Feedback& feedback) {
    if (p.method != 1 && p.method != 2) return true;
    const OffsetMethod method = static_cast<OffsetMethod>(p.method);
    Operation op("Fun_CloseExtend", feedback);
    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, kCloseExtendSuffix), {in.path})) return false;
        IDataReader& reader = in.reader;
        out.write(extendedHeader(reader, " Xextend Yextend"));
        // The decimals of the row the method's first look at the file reads.
        std::string xFormat, yFormat;
        if (method == OffsetMethod::StrictlyConvex ? reader.MoveLast() : reader.MoveFirst()) {
            reader.SplitLine();
            xFormat = formatOfField(reader, p.x);
            yFormat = formatOfField(reader, p.y);
        }
        std::vector<std::string> rows;
        const Region region = readRegion(reader, RegionColumns{p.x, p.y}, &rows);
        const std::vector<OffsetPoint> points = offsetBorder(region, p.width, method, p.mergeDistance);
        for (size_t i = 0; i < rows.size() && !out.failed(); ++i)
            out.write(rows[i] + " " + tess::formatNumber(xFormat.c_str(), points[i].x) + " " +
                      tess::formatNumber(yFormat.c_str(), points[i].y) + "\r\n");
        return op.closeOutput(out);
    });
}

}  // namespace brackwell

using namespace brackwell;

TESS_C_EXPORT void Fun_ClosedCenter() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_ClosedCenter", feedback);
    Page page;
    page.file("1 封闭文件")
        .row(1, "1 文件模式 1:文件集 2:单文件\n")
        .row(4, "-1 X")
        .row(5, "-1 Y")
        .row(6, "1 坐标参数 1:球面-度 2:球面-弧度 3:直角\n")
        .row(7, "1 精度模式 1:统一精度 2:跨度平分(1/N)\n")
        .row(8, "2 统一精度 0.000167=0.01/60 0.001667=0.1/60 0.008333=0.5/60 0.016667=1/60 \r150")
        .row(9, "2 跨度平分 10 100 1000")
        .note("注:精度越高计算量剧增,适当即可\n7:8:2;7:9:1");
    if (!pages.ask(page)) return;
    ClosedCenterParams p;
    p.path = page.path();
    p.inputs = inputsOfFileType(page.integer(1));
    p.x = page.column(4);
    p.y = page.column(5);
    p.mode = static_cast<int>(std::clamp<int64_t>(page.integer(6), INT32_MIN, INT32_MAX));
    p.stepMode = page.integer(7);
    p.step = page.real(8);
    p.parts = page.real(9);
    if (runClosedCenter(p, feedback)) plat::MessageBox(kClosedCenterDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_CloseExtend() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_CloseExtend", feedback);
    Page page;
    page.file("")
        .row(2, kFileTypeRow)
        .row(4, "-1 X")
        .row(5, "-1 Y")
        .row(6, "1 扩展宽度 1.0")
        .row(8, "1 封闭类型 1:严格凸多边形 2:一般多边形\n")
        .row(9, "1 重合距离 1.0e-6")
        .note("注:小于重合距离的相邻点会当作一点来处理\n8:9:1");
    if (!pages.ask(page)) return;
    CloseExtendParams p;
    p.path = page.path();
    p.inputs = inputsOfFileType(page.integer(2));
    p.x = page.column(4);
    p.y = page.column(5);
    p.width = page.real(6);
    p.method = page.integer(8);
    p.mergeDistance = page.real(9);
    if (runCloseExtend(p, feedback)) plat::MessageBox(kCloseExtendDoneText);
} catch (...) {
    tess::reportThrown();
}
