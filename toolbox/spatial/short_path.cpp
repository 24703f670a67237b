/*
 * Finds the shortest chain of links between two points through a point set and writes it out for
 * the rows of a start/end file. The constructor decides once between two forms of Dijkstra's
 * search: a scan over every pair, or a heap fed by a point index. find resets the per-node tables,
 * runs the chosen form from the end point until the start is settled, and result follows the back
 * pointers. Nodes are numbers: set points 0 to n-1, the start n, the end n + 1. runShortPath keeps
 * the set's texts under the same numbers.
 */
#include "toolbox/spatial/short_path.h"

#include <cmath>
#include <numbers>
#include <queue>

#include "libs/common/export_guard.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/compute/column_picks.h"
#include "toolbox/compute/row_values.h"
#include "toolbox/frame/operation.h"
#include "toolbox/operations.h"

namespace brackwell {
namespace {

// The length of a missing link, and what the search never settles a point at.
constexpr double kNoLink = 5e99;
// The least length the nearest unsettled point is looked for below.
constexpr double kSearchStart = 1e200;

// The least |cos| over latitudes lo .. hi (radians), lowered a little so that
// rounding never puts a point's own scale below it.
double leastCosine(double lo, double hi) {
    constexpr double pi = std::numbers::pi;
    // A span of pi or more holds a zero of cos, so 0 is exact there; for limits that are not
    // finite it is the lowest bound there is.
    if (!std::isfinite(lo) || !std::isfinite(hi) || hi - lo >= pi) return 0;
    // For lo = -0.1 and hi = 0.1 the ceil gives 0 and the zero is 1.571, beyond hi; for 1.5 .. 1.6
    // it is 1.571 again, now inside, and the answer is 0.
    const double zero = pi / 2 + std::ceil((lo - pi / 2) / pi) * pi;  // the first zero of cos from lo on
    if (zero <= hi) return 0;
    // Between two zeros |cos| rises and then falls, so its least value lies at one of the ends.
    const double c = std::min(std::fabs(std::cos(lo)), std::fabs(std::cos(hi)));
    return std::max(0.0, c - 1e-12);
}

}  // namespace

ShortPathSearch::ShortPathSearch(std::vector<PlanePoint> set, const PathRule& rule)
    : m_set(std::move(set)), m_rule(rule) {
    // Counted from m_set, because the parameter has already been moved from.
    const double n = static_cast<double>(m_set.size());
    // The threshold applies to lengths after the gain, so the search radius divides it out:
    // threshold 10 with gain 2 gives radius 5 and m_radius2 25.
    const double radius = rule.threshold / rule.gain;
    m_radius2 = radius * radius;
    // With a positive gain and a threshold small enough that no chain of
    // links comes near the no-link length, the missing links never shorten
    // anything and only the links within the threshold matter. Any other
    // rule (a gain of 0 or below, a threshold of astronomical size) is
    // searched over every pair, as the links are defined.
    m_indexed = rule.gain > 0 && std::isfinite(rule.gain) && std::isfinite(rule.threshold) &&
                rule.threshold * (n + 2) < 1e99 && std::isfinite(m_radius2);
    // Built only for the indexed form; searchLinked dereferences m_index and must not run when
    // m_indexed is false.
    if (m_indexed) m_index.emplace(m_set);
}

double ShortPathSearch::link(const PlanePoint& a, const PlanePoint& b) const {
    const double d = m_rule.gain * Separation(m_rule.mode, a.x, a.y, b.x, b.y);
    // With gain 2 and threshold 10 a separation of 5 still links, at length 10, while 5.1 gives
    // 10.2 and no link. A NaN length fails the comparison too and counts as missing.
    return d <= m_rule.threshold ? d : kNoLink;
}

const PlanePoint& ShortPathSearch::node(size_t k) const {
    const size_t n = m_set.size();
    return k < n ? m_set[k] : k == n ? m_start : m_end;
}

double ShortPathSearch::nodeLink(size_t a, size_t b) const {
    const size_t n = m_set.size();
    // Ordering the pair makes the length the same in both directions: nodes 7 and 3 are measured
    // as link(3, 7) whichever is asked first.
    if (a > b) std::swap(a, b);
    // Of two set points the earlier scales; the start and the end scale
    // their own links, and the end the link between them.
    if (b < n || a == b) return link(node(a), node(b));
    return link(node(b), node(a));
}

double ShortPathSearch::searchWeight(size_t a) const {
    const double y = m_set[a].y;
    // Two points that link differ by at most r in latitude, so the scaling point lies within y - r
    // .. y + r. In degrees, y = 60 and r = 10 give the range 50 .. 70, whose least cosine is 0.342
    // and weight about 0.117.
    const double r = std::sqrt(m_radius2);
    double c = 1;
    if (m_rule.mode == CoordinateMode::SphereDegrees)
        c = leastCosine((y - r) * tess::kRadiansPerDegree, (y + r) * tess::kRadiansPerDegree);
    else if (m_rule.mode == CoordinateMode::SphereRadians)
        c = leastCosine(y - r, y + r);
    return c * c;
}

PathFound ShortPathSearch::find(PlanePoint start, PlanePoint end) {
    m_start = start;
    m_end = end;
    const size_t nodes = m_set.size() + 2;
    // Every table is refilled, so one object serves many pairs in turn; the state sits in members,
    // so two calls must not overlap.
    m_dist.assign(nodes, kNoLink);
    m_prev.assign(nodes, -1);
    m_visited.assign(nodes, 0);
    if (m_indexed)
        searchLinked();
    else
        searchAllNodes();
    return result();
}

// Every node against every other, each link measured when it is looked at.
void ShortPathSearch::searchAllNodes() {
    const size_t n = m_set.size(), nodes = n + 2, endNode = n + 1;
    for (size_t j = 0; j < nodes; ++j) {
        m_dist[j] = nodeLink(j, endNode);
        // A point at the very place of the end has length 0 and keeps -1 as its way back. result
        // stops at -1 just as it does at the end node, so the path comes out the same.
        if (j <= n && m_dist[j] > 0 && m_dist[j] < kNoLink) m_prev[j] = static_cast<int64_t>(endNode);
    }
    m_visited[endNode] = 1;
    for (size_t round = 0; round < nodes; ++round) {
        size_t nearest = nodes;
        double least = kSearchStart;
        for (size_t j = 0; j < nodes; ++j)
            if (!m_visited[j] && m_dist[j] < least) {
                least = m_dist[j];
                nearest = j;
            }
        // Whatever is left has no link to the settled part, so the start stays unvisited and
        // counts as not reached.
        if (nearest == nodes || m_dist[nearest] >= kNoLink) break;
        // Marked before the test for the start below, because result reads this mark to tell
        // whether the start was reached.
        m_visited[nearest] = 1;
        if (nearest == n) break;
        for (size_t l = 0; l < nodes; ++l) {
            if (m_visited[l]) continue;
            const double via = nodeLink(nearest, l) + m_dist[nearest];
            if (via < m_dist[l]) {
                m_dist[l] = via;
                m_prev[l] = static_cast<int64_t>(nearest);
            }
        }
    }
}

// The same search over the links within the threshold: the unsettled points
// are taken from a heap in the order of (length, index), the order in which
// a scan over all points takes them.
void ShortPathSearch::searchLinked() {
    const size_t n = m_set.size(), startNode = n, endNode = n + 1;
    using Entry = std::pair<double, size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> heap;
    auto offer = [&](size_t j, double d) {
        // Missing links stay out of the heap, so it runs empty when the start cannot be reached.
        if (d < kNoLink) heap.emplace(d, j);
    };
    const double endScale = eastScale(m_rule.mode, m_end.y);
    // The end scales its own links, so its own east scale is exact here. The candidates are
    // measured again by link, which has the last word on the threshold.
    m_index->forEachCandidate(m_end.x, m_end.y, endScale * endScale, m_radius2, [&](size_t j) {
        m_dist[j] = link(m_end, m_set[j]);
        if (m_dist[j] > 0 && m_dist[j] < kNoLink) m_prev[j] = static_cast<int64_t>(endNode);
        offer(j, m_dist[j]);
    });
    // The index holds set points only, so the start's links are measured separately, here and
    // after each settled point.
    m_dist[startNode] = link(m_end, m_start);
    if (m_dist[startNode] > 0 && m_dist[startNode] < kNoLink) m_prev[startNode] = static_cast<int64_t>(endNode);
    offer(startNode, m_dist[startNode]);
    m_visited[endNode] = 1;

    auto relax = [&](size_t l, double length, size_t from) {
        const double via = length + m_dist[from];
        if (via < m_dist[l]) {
            m_dist[l] = via;
            m_prev[l] = static_cast<int64_t>(from);
            // The older entry stays in the heap. If a point's length drops from 7 to 5, both are
            // queued; 5 settles it and 7 is skipped when it comes up.
            heap.emplace(via, l);
        }
    };
    while (!heap.empty()) {
        const auto [d, a] = heap.top();
        heap.pop();
        if (m_visited[a] || d != m_dist[a]) continue;  // settled, or a length since shortened
        m_visited[a] = 1;
        if (a == startNode) break;
        const PlanePoint p = m_set[a];
        // Either point of a pair may be the earlier one that scales, hence the least weight over
        // the whole latitude range instead of the point's own.
        m_index->forEachCandidate(p.x, p.y, searchWeight(a), m_radius2, [&](size_t b) {
            if (m_visited[b]) return;
            const double length = nodeLink(a, b);
            if (length < kNoLink) relax(b, length, a);
        });
        if (!m_visited[startNode]) {
            const double length = link(m_start, p);
            if (length < kNoLink) relax(startNode, length, a);
        }
    }
}

PathFound ShortPathSearch::result() const {
    const size_t n = m_set.size();
    PathFound found;
    // Back pointers lead towards the end point, so walking them from the start lists the points in
    // travel order without reversing.
    for (int64_t p = m_prev[n]; p >= 0 && static_cast<size_t>(p) != n + 1; p = m_prev[static_cast<size_t>(p)])
        found.through.push_back(static_cast<size_t>(p));
    found.reached = m_visited[n] != 0;
    found.mile = found.reached ? m_dist[n] : 0;
    return found;
}

bool runShortPath(const ShortPathParams& p, tess::Feedback& feedback) {
    Operation op("Fun_ShortPath", feedback);
    if (!op.bindPenwold()) return false;

    // The point set: its rows and X, Y texts kept for the outputs.
    ReaderHolder<IDataReader> set(op.newReader());
    if (!set || !set->Open(p.setPath.c_str())) {
        op.fail(op.texts().openFailed);
        return false;
    }
    // Copied now, because the reader is released before the outputs are written.
    const std::string setHeader = set->GetHeader();
    std::vector<PlanePoint> points;
    // These lists and points grow together, one entry per data row; the indices in found.through
    // rely on that.
    std::vector<std::string> rows, xTexts, yTexts;
    if (set->MoveFirst()) {
        do {
            set->SplitLine();
            rows.emplace_back(lineBytes(*set.get()));
            xTexts.emplace_back(set->GetField(p.xColumn));
            yTexts.emplace_back(set->GetField(p.yColumn));
            points.push_back(PlanePoint{tess::toDouble(xTexts.back()), tess::toDouble(yTexts.back())});
        } while (set->MoveNext());
    }
    set.reset();
    ShortPathSearch search(std::move(points), p.rule);

    ReaderHolder<IDataReader> ends(op.newReader());
    if (!ends || !ends->Open(p.startEndPath.c_str())) {
        op.fail(op.texts().openFailed);
        return false;
    }
    const std::vector<std::string> inputs{p.startEndPath, p.setPath};
    tess::OutputFile info;
    if (!op.createOutput(info, tess::outputPathFor(p.startEndPath, "_ShortInfo"), inputs)) return false;
    info.write(extendedHeader(*ends.get(), " bLink Npoint Mile"));
    const std::string pathHead = std::string(1, ends->GetMark()) + " X Y";
    if (ends->MoveFirst()) {
        int64_t k = 1;
        do {
            ends->SplitLine();
            const std::string x1 = ends->GetField(p.x1Column), y1 = ends->GetField(p.y1Column);
            const std::string x2 = ends->GetField(p.x2Column), y2 = ends->GetField(p.y2Column);
            const PathFound found = search.find(PlanePoint{tess::toDouble(x1), tess::toDouble(y1)},
                                                PlanePoint{tess::toDouble(x2), tess::toDouble(y2)});

            tess::OutputFile path, cut;
            // Both files are made even when no path exists: the path file then holds its title,
            // the start and the end, and the cut file just the set's header.
            if (!op.createOutput(path, tess::numberedOutputPathFor(p.startEndPath, "_ShortPath_%ld", k), inputs) ||
                !op.createOutput(cut, tess::numberedOutputPathFor(p.setPath, "_ShortCut_%ld", k), inputs)) {
                op.closeOutput(info);
                return false;
            }
            path.writeLine(pathHead);
            cut.write(setHeader);
            path.writeLine(x1 + " " + y1);
            for (size_t i : found.through) {
                path.writeLine(xTexts[i] + " " + yTexts[i]);
                cut.writeLine(rows[i]);
            }
            path.writeLine(x2 + " " + y2);
            std::string line(lineBytes(*ends.get()));
            // A path through three set points adds " 1 3" and then its length; an unreachable end
            // adds " 0 0" and a length of 0.
            line += tess::formatC(" %ld %ld", static_cast<int64_t>(found.reached),
                                  static_cast<int64_t>(found.through.size()));
            appendValue(line, found.mile, p.decimals);
            info.writeLine(line);
            if (!op.closeOutput(path) || !op.closeOutput(cut)) {
                op.closeOutput(info);
                return false;
            }
            ++k;
        } while (ends->MoveNext());
    }
    return op.closeOutput(info);
}

}  // namespace brackwell

using namespace brackwell;

TESS_C_EXPORT void Fun_ShortPath() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_ShortPath", feedback);
    Page ends;
    ends.file("1 起点终点")
        .row(1, "-1 X1")
        .row(2, "-1 Y1")
        .row(3, kThreeModeRow)
        .row(4, "-1 X2")
        .row(5, "-1 Y2")
        .row(6, kDistanceGainRow)
        .row(8, "1 连通阈值")
        .row(9, "1 小数位 6")
        .note("点击\"确定\"进入下一步");
    // Leaving either page unconfirmed ends the command before any file is opened.
    if (!pages.ask(ends)) return;
    Page set;
    set.file("1 分布点集").row(2, "-1 X").row(5, "-1 Y");
    if (!pages.ask(set)) return;

    ShortPathParams p;
    p.startEndPath = ends.path();
    // The numbers passed to integer and real are the row numbers given to the pages above;
    // renumbering a row means changing both.
    p.x1Column = fieldIndex(ends.integer(1));
    p.y1Column = fieldIndex(ends.integer(2));
    p.rule.mode = coordinateModeOf(ModeRow::ThreeModesPlaneOtherwise, ends.integer(3));
    p.x2Column = fieldIndex(ends.integer(4));
    p.y2Column = fieldIndex(ends.integer(5));
    p.rule.gain = ends.real(6);
    p.rule.threshold = ends.real(8);
    p.decimals = ends.integer(9);
    p.setPath = set.path();
    p.xColumn = fieldIndex(set.integer(2));
    p.yColumn = fieldIndex(set.integer(5));
    if (runShortPath(p, feedback)) plat::MessageBox(kShortPathDoneText);
} catch (...) {
    // Exceptions are reported here so that none leaves the exported C function.
    tess::reportThrown();
}
