#include "toolbox/spatial/region_figures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "libs/common/export_guard.h"
#include "libs/common/number.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "libs/reader/plain_text.h"
#include "toolbox/operations.h"
#include "toolbox/spatial/geometry.h"
#include "toolbox/spatial/region_index.h"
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

// The vertices of a border in ranges of their order, each range with the
// box of its points: which vertex, going one way round from a corner, is
// the first farther than a distance from it, without measuring every
// vertex of a long run of near ones.
class VertexBoxes {
public:
    VertexBoxes(const double* xs, const double* ys, int64_t n) : m_xs(xs), m_ys(ys), m_n(n) {
        m_leaves = 1;
        while (m_leaves < static_cast<size_t>(std::max<int64_t>(n, 1))) m_leaves *= 2;
        m_boxes.assign(2 * m_leaves, Box{});
        for (int64_t i = 0; i < n; ++i) m_boxes[m_leaves + static_cast<size_t>(i)] = Box::at(xs[i], ys[i]);
        for (size_t k = m_leaves; k-- > 1;) m_boxes[k] = Box::of(m_boxes[2 * k], m_boxes[2 * k + 1]);
    }

    // The first vertex k of [lo, hi] (the last one when backwards) with
    // hypot(x[k] - cx, y[k] - cy) > d, or with !(hypot(...) <= d) when
    // notNear (the two differ where a coordinate or d is no number); -1 when
    // there is none.
    int64_t firstFar(int64_t lo, int64_t hi, double cx, double cy, double d, bool backwards, bool notNear) const {
        if (lo > hi) return -1;
        return search(1, 0, static_cast<int64_t>(m_leaves) - 1, lo, hi, cx, cy, d, backwards, notNear);
    }

    static bool far(double h, double d, bool notNear) { return notNear ? !(h <= d) : h > d; }

private:
    // The box of the finite vertices; a range holding a vertex with a
    // coordinate that is no finite number is never passed over.
    struct Box {
        double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
        bool odd = false;
        static Box at(double x, double y) {
            if (std::isfinite(x) && std::isfinite(y)) return Box{x, x, y, y, false};
            return Box{INFINITY, -INFINITY, INFINITY, -INFINITY, true};
        }
        bool empty() const { return !odd && !(x0 <= x1); }
        static Box of(const Box& a, const Box& b) {
            return Box{std::min(a.x0, b.x0), std::max(a.x1, b.x1), std::min(a.y0, b.y0), std::max(a.y1, b.y1),
                       a.odd || b.odd};
        }
    };

    // Whether every vertex of the box is surely within d of (cx, cy) as
    // hypot of the differences measures it. The differences grow with the
    // coordinates however they are rounded, and the slack covers hypot's
    // own rounding, so a box passed over never holds a vertex beyond d.
    static bool surelyNear(const Box& b, double cx, double cy, double d) {
        const double ex = std::max(std::fabs(b.x0 - cx), std::fabs(b.x1 - cx));
        const double ey = std::max(std::fabs(b.y0 - cy), std::fabs(b.y1 - cy));
        if (ex == 0 && ey == 0) return 0 <= d;
        return std::hypot(ex, ey) <= d * (1 - 1e-12);
    }

    int64_t search(size_t node, int64_t first, int64_t last, int64_t lo, int64_t hi, double cx, double cy, double d,
                   bool backwards, bool notNear) const {
        if (last < lo || first > hi || first >= m_n) return -1;
        const Box& b = m_boxes[node];
        if (b.empty() || (!b.odd && surelyNear(b, cx, cy, d))) return -1;
        if (first == last) return far(std::hypot(m_xs[first] - cx, m_ys[first] - cy), d, notNear) ? first : -1;
        const int64_t middle = first + (last - first) / 2;
        const int64_t a = backwards ? search(2 * node + 1, middle + 1, last, lo, hi, cx, cy, d, backwards, notNear)
                                    : search(2 * node, first, middle, lo, hi, cx, cy, d, backwards, notNear);
        if (a >= 0) return a;
        return backwards ? search(2 * node, first, middle, lo, hi, cx, cy, d, backwards, notNear)
                         : search(2 * node + 1, middle + 1, last, lo, hi, cx, cy, d, backwards, notNear);
    }

    const double* m_xs;
    const double* m_ys;
    int64_t m_n;
    size_t m_leaves = 1;
    std::vector<Box> m_boxes;
};

class BorderOffset {
    static constexpr int64_t kNowhere = std::numeric_limits<int64_t>::min();

public:
    BorderOffset(const Region& region, double w, double merge)
        : m_r(region), m_n(region.size()), m_w(w), m_d(merge), m_boxes(region.xs.data(), region.ys.data(), m_n) {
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
        m_size = std::max(extent, far);
        m_eps = 1e-12 * m_size;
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
    OffsetPoint convex(int64_t i) {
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
    OffsetPoint general(int64_t i) {
        const int64_t prev = beyondMerge(i, true), next = beyondMerge(i, false);
        const double bx = x(i) - x(prev), by = y(i) - y(prev), fx = x(next) - x(i), fy = y(next) - y(i);
        const double cross = fy * bx - fx * by;
        const double tx = (2 * x(i) + x(next) + x(prev)) / 4, ty = (2 * y(i) + y(next) + y(prev)) / 4;
        // A corner between its two edges on one line has its test point on
        // them: on the border, without asking.
        const bool straight = prev == (i + m_n - 1) % m_n && next == (i + 1) % m_n && onOneLine(prev, i, next);
        const int side = straight ? 0 : inside(tx, ty);
        if (side == -1) return corner(i, bx, by, fx, fy, cross, 1);
        if (side == 1) return corner(i, bx, by, fx, fy, cross, -1);
        // Straight through: the side of the region is found from the first
        // point ahead, farther than the merge distance, whose chord to the
        // corner leaves the border (the last point ahead when none does).
        int s = 0;
        int64_t k = (i + m_n - 1) % m_n;
        const int64_t last = i + m_n - 1;  // counted on from i, past the end of the rows
        for (int64_t at = i + 1; at <= last;) {
            const int64_t far = firstFar(i, at, last, false, true);
            if (far == kNowhere) break;
            // A chord along the run of points on one line that the corner
            // starts has its middle on that run, so on the border.
            if (m_eps > 0 && std::isfinite(m_eps) && far <= runEnd(i)) {
                at = runEnd(i) + 1;
                continue;
            }
            const int64_t c = far % m_n;
            s = inside((x(i) + x(c)) / 2, (y(i) + y(c)) / 2);
            if (s != 0) {
                k = c;
                break;
            }
            at = far + 1;
        }
        const double gx = x(k) - x(i), gy = y(k) - y(i);
        const double q = m_w / std::hypot(bx, by);
        if ((gy * bx - gx * by) * s > 0) return OffsetPoint{x(i) - q * by, y(i) + q * bx};
        return OffsetPoint{x(i) + q * by, y(i) - q * bx};
    }

private:
    double x(int64_t i) const { return m_r.xs[static_cast<size_t>(i)]; }
    double y(int64_t i) const { return m_r.ys[static_cast<size_t>(i)]; }

    // PointInPolygon of the border with the tolerance, through the prepared
    // region (prepared at the first question: the strictly convex method
    // asks none on a border without straight-through corners). A border
    // whose coordinates are all 0 has tolerance 0, which the prepared region
    // does not take; every question then asks about the origin, answered
    // once.
    int inside(double px, double py) {
        if (m_eps == 0 && px == 0 && py == 0) {
            if (!m_originAnswer) m_originAnswer = PointInPolygon(m_r.xs.data(), m_r.ys.data(), m_n, px, py, m_eps);
            return *m_originAnswer;
        }
        if (!m_index) m_index = std::make_unique<RegionIndex>(m_r.xs.data(), m_r.ys.data(), m_n, m_eps);
        return m_index->pointIn(px, py);
    }

    // Going from i one way round (cyclically, at most n - 1 steps), the
    // first point farther than the merge distance from i; the last one tried
    // when none is.
    int64_t beyondMerge(int64_t i, bool backwards) const {
        if (m_n < 2) return i;
        if (backwards) {
            const int64_t far = firstFar(i, i - (m_n - 1), i - 1, true, false);
            return far == kNowhere ? (i + 1) % m_n : (far % m_n + m_n) % m_n;
        }
        const int64_t far = firstFar(i, i + 1, i + m_n - 1, false, false);
        return far == kNowhere ? (i + m_n - 1) % m_n : far % m_n;
    }

    // The first (or last) position of lo .. hi, counted on from the rows'
    // order without wrapping (one turn at most: lo > -n, hi < 2n), whose
    // point is farther than the merge distance from point i; kNowhere for
    // none.
    int64_t firstFar(int64_t i, int64_t lo, int64_t hi, bool backwards, bool notNear) const {
        const double cx = x(i), cy = y(i);
        if (lo > hi) return kNowhere;
        // Mostly the first position tried is far enough.
        const int64_t near = backwards ? hi : lo;
        const int64_t k = (near % m_n + m_n) % m_n;
        if (VertexBoxes::far(std::hypot(x(k) - cx, y(k) - cy), m_d, notNear)) return near;
        struct Part {
            int64_t lo, hi, shift;
        };
        // The positions split where they pass the end of the rows.
        Part parts[3];
        int count = 0;
        for (const int64_t shift : {-m_n, int64_t{0}, m_n}) {
            const int64_t a = std::max(lo, shift), b = std::min(hi, shift + m_n - 1);
            if (a <= b) parts[count++] = Part{a, b, shift};
        }
        for (int p = 0; p < count; ++p) {
            const Part& part = parts[backwards ? count - 1 - p : p];
            const int64_t k = m_boxes.firstFar(part.lo - part.shift, part.hi - part.shift, cx, cy, m_d, backwards, notNear);
            if (k >= 0) return k + part.shift;
        }
        return kNowhere;
    }

    // Whether the three points lie within 1e-14 of the border's size of one
    // line (so that any point between them along it lies far nearer than
    // the tolerance to the two edges joining them). Never for a border of
    // no size or one whose size is no number.
    bool onOneLine(int64_t a, int64_t b, int64_t c) const {
        if (!(m_eps > 0) || !std::isfinite(m_eps)) return false;
        const double near = 1e-14 * m_size;
        const int64_t p[3] = {a, b, c};
        // The line through the two points farthest apart.
        int64_t from = 0, to = 1;
        double longest = -1;
        for (int u = 0; u < 3; ++u)
            for (int v = u + 1; v < 3; ++v) {
                const double d = std::hypot(x(p[v]) - x(p[u]), y(p[v]) - y(p[u]));
                if (d > longest) longest = d, from = u, to = v;
            }
        if (!(longest > near)) return longest <= near;
        const int64_t third = p[3 - from - to];
        const double lx = x(p[to]) - x(p[from]), ly = y(p[to]) - y(p[from]);
        const double dx = x(third) - x(p[from]), dy = y(third) - y(p[from]);
        return std::fabs(lx * dy - ly * dx) / longest <= near;
    }

    // Where the run of points on one line that point i starts ends, counted
    // on from i: every point of i .. runEnd(i) lies within 1e-14 of the
    // border's size of one line, so the middle of any chord between two of
    // them lies within far less than the tolerance of the border between
    // them. Runs are found once, greedily, each starting where the one
    // before it ends.
    int64_t runEnd(int64_t i) {
        if (m_runEnd.empty()) findRuns();
        return i + m_runEnd[static_cast<size_t>(i)];
    }

    void findRuns() {
        m_runEnd.assign(static_cast<size_t>(m_n), 0);
        const double near = 1e-14 * m_size;
        auto at = [&](int64_t k) { return k % m_n; };
        for (int64_t a = 0; a < m_n;) {
            // The line through a and the first point after it that is not
            // within `near` of it; the points before that one lie within
            // `near` of any line through a.
            int64_t e = a;
            int64_t b = -1;
            for (int64_t k = a + 1; k <= a + m_n - 1; ++k) {
                // A point that is no finite number is on no line: the chord
                // to it is tested.
                if (!std::isfinite(x(at(k))) || !std::isfinite(y(at(k))) || !std::isfinite(x(a)) ||
                    !std::isfinite(y(a)))
                    break;
                const double dx = x(at(k)) - x(at(a)), dy = y(at(k)) - y(at(a));
                if (b < 0) {
                    if (std::hypot(dx, dy) > near) b = k;
                    e = k;
                    continue;
                }
                const double lx = x(at(b)) - x(at(a)), ly = y(at(b)) - y(at(a));
                if (!(std::fabs(lx * dy - ly * dx) / std::hypot(lx, ly) <= near)) break;
                e = k;
            }
            if (e == a + m_n - 1) {
                // The whole border lies on one line: from every point the run
                // goes all the way round.
                m_runEnd.assign(static_cast<size_t>(m_n), m_n - 1);
                return;
            }
            for (int64_t k = a; k < std::min(e, m_n); ++k) m_runEnd[static_cast<size_t>(k)] = e - k;
            if (e == a) ++a;
            else a = e;
        }
    }

    const Region& m_r;
    int64_t m_n;
    double m_w, m_d, m_size = 0, m_eps = 0;
    VertexBoxes m_boxes;
    std::unique_ptr<RegionIndex> m_index;
    std::optional<int> m_originAnswer;
    std::vector<int64_t> m_runEnd;  // per point, how far on its run ends
};

}  // namespace

std::vector<OffsetPoint> offsetBorder(const Region& region, double w, OffsetMethod method, double mergeDistance) {
    // The strictly convex method merges nothing: only coinciding points are
    // passed over when it falls back on the general one.
    BorderOffset offset(region, w, method == OffsetMethod::General ? mergeDistance : 0);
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
        // Rows of the comment mark are remarks among the border points: no
        // vertex, but written back in their place as they are. The vertices
        // are shifted by -0, which leaves every number as it is (a shift by
        // +0 would turn a -0 into 0).
        std::vector<std::string> rows;
        std::vector<RemarkRow> remarks;
        const Region region = readRegion(reader, RegionColumns{p.x, p.y, -0.0, -0.0}, &rows, &remarks);
        const std::vector<OffsetPoint> points = offsetBorder(region, p.width, method, p.mergeDistance);
        size_t next = 0;
        for (size_t v = 0; v <= rows.size() && !out.failed(); ++v) {
            while (next < remarks.size() && remarks[next].before == v && !out.failed())
                out.writeLine(remarks[next++].bytes);
            if (v == rows.size()) break;
            const OffsetPoint& o = points[v];
            out.write(rows[v] + " " + tess::formatNumber(xFormat.c_str(), o.x) + " " +
                      tess::formatNumber(yFormat.c_str(), o.y) + "\r\n");
        }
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
