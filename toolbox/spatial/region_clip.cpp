// Closed regions against each other: containment, the entry and exit of one
// border through another, and the cutting of one region by another
// (geometry.h says what each answers).
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "libs/common/segment_cross.h"
#include "toolbox/spatial/geometry.h"
#include "toolbox/spatial/meeting_index.h"
#include "toolbox/spatial/region_index.h"
#include "toolbox/spatial/unit_frame.h"

namespace brackwell {
namespace {

constexpr double kAhead = 1e-11;   // how far past a crossing the entry test looks along B's edge
constexpr double kBorder = 1e-12;  // the border tolerance of every point test, and the least gap from entry to exit
constexpr double kFar = 1e100;     // the start of every search for a least value

// Pairs of edges up to which the meetings are found by trying every pair;
// beyond it a MeetingIndex proposes the pairs, with the same meetings.
constexpr int64_t kEveryPairUpTo = int64_t{1} << 14;

// A polygon as the routines read it: n vertices, closed from the last back
// to the first.
struct Poly {
    const double* xs;
    const double* ys;
    int64_t n;
    int64_t next(int64_t k) const { return k + 1 == n ? 0 : k + 1; }
};

// The largest coordinate magnitude of the polygons; infinity when one is not
// finite.
double reachOf(const Poly& a, const Poly& b) {
    double r = 0;
    for (const Poly* p : {&a, &b})
        for (int64_t k = 0; k < p->n; ++k) {
            if (!std::isfinite(p->xs[k]) || !std::isfinite(p->ys[k])) return INFINITY;
            r = std::max({r, std::fabs(p->xs[k]), std::fabs(p->ys[k])});
        }
    return r;
}

// ------------------------------------------------------------ point tests

// PointInPolygon against one polygon. A large polygon is asked through the
// region index, which gives the same answers: without preparing it for the
// first few points (most pieces are asked a few times while they are cut),
// prepared once it has been asked more often.
class PointTester {
public:
    // unprepared: how many points are asked before the index is prepared.
    PointTester(const Poly& p, double eps, int64_t unprepared = 32) : m_p(p), m_eps(eps), m_unprepared(unprepared) {}

    int in(double px, double py) {
        if (m_p.n < kLarge) return PointInPolygon(m_p.xs, m_p.ys, m_p.n, px, py, m_eps);
        if (!m_index && m_asked < m_unprepared) {
            if (m_asked++ == 0) m_size = RegionIndex::sizeOf(m_p.xs, m_p.ys, m_p.n);
            return RegionIndex::pointInOnce(m_p.xs, m_p.ys, m_p.n, m_size, px, py, m_eps);
        }
        if (!m_index) m_index = std::make_unique<RegionIndex>(m_p.xs, m_p.ys, m_p.n, m_eps);
        return m_index->pointIn(px, py);
    }

private:
    static constexpr int64_t kLarge = 64;
    Poly m_p;
    double m_eps;
    int64_t m_unprepared;
    int64_t m_asked = 0;
    double m_size = 0;
    std::unique_ptr<RegionIndex> m_index;
};

// ClosedInClosed with the container behind a tester. onBorder(i) is true for
// the vertices of T known to be vertices of the container, which the tester
// would find on its border.
template <typename OnBorder>
bool containedIn(const double* txs, const double* tys, int64_t tn, PointTester& container, double eps,
                 OnBorder&& onBorder) {
    bool inside = false;
    for (int64_t i = 0; i < tn; ++i) {
        if (onBorder(i)) continue;
        const int r = container.in(txs[i], tys[i]);
        if (r == 1) return false;
        if (r == -1) inside = true;
    }
    if (inside || tn == 0) return true;
    // Every vertex lies on the container's border: the edges decide, by their
    // midpoints and then by points just inside either end.
    for (int64_t i = 1; i <= tn; ++i) {
        const int64_t k = i == tn ? 0 : i;
        if (container.in((txs[i - 1] + txs[k]) / 2, (tys[i - 1] + tys[k]) / 2) == 1) return false;
    }
    const double step = 10 * eps;
    for (int64_t i = 1; i <= tn; ++i) {
        const int64_t k = i == tn ? 0 : i;
        const double vx = txs[i - 1], vy = tys[i - 1], dx = txs[k] - vx, dy = tys[k] - vy;
        if (container.in(vx + step * dx, vy + step * dy) == 1) return false;
        if (container.in(vx + (1 - step) * dx, vy + (1 - step) * dy) == 1) return false;
    }
    return true;
}

// ------------------------------------------------------------ meetings of edges

// A's edge a meets B's edge b, at tA along a and tB along b.
struct Meeting {
    int64_t b, a;
    double tA, tB;
};

// The segment from (x1, y1) to (x2, y2), an edge of A, against B's edge i.
// onOneLine: the A edge is known to lie along that B edge (it runs between
// points computed on it), and meets it as segments on one line do, which
// it is but for the rounding of its ends.
tess::SegmentCrossing meetEdge(double x1, double y1, double x2, double y2, const Poly& b, int64_t i, bool onOneLine) {
    const int64_t k = b.next(i);
    if (onOneLine)
        return tess::crossSegmentsOnOneLine(x1, y1, x2, y2, b.xs[i], b.ys[i], b.xs[k], b.ys[k],
                                            tess::kToolboxCrossTolerances);
    return tess::crossSegments(x1, y1, x2, y2, b.xs[i], b.ys[i], b.xs[k], b.ys[k], tess::kToolboxCrossTolerances);
}

// The B edges to try against a segment: all of them, or those the index
// proposes.
void edgesToTry(const MeetingIndex* index, int64_t bn, double x1, double y1, double x2, double y2,
                std::vector<int64_t>& out) {
    if (index) return index->candidates(x1, y1, x2, y2, out);
    out.resize(static_cast<size_t>(bn));
    for (int64_t i = 0; i < bn; ++i) out[static_cast<size_t>(i)] = i;
}

// Meetings found A edge after A edge put in the order the entry search
// visits them, by B edge and then by A edge: a stable count by B edge.
// start and sorted are room the caller keeps from one call to the next.
void orderByB(std::vector<Meeting>& meetings, int64_t bn, std::vector<int64_t>& start, std::vector<Meeting>& sorted) {
    start.assign(static_cast<size_t>(bn + 1), 0);
    for (const Meeting& m : meetings) ++start[static_cast<size_t>(m.b + 1)];
    for (size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
    sorted.resize(meetings.size());
    for (const Meeting& m : meetings) sorted[static_cast<size_t>(start[static_cast<size_t>(m.b)]++)] = m;
    meetings.swap(sorted);
}

// The point at tA along A's edge of a meeting.
void pointOnA(const Poly& a, const Meeting& m, double& x, double& y) {
    const int64_t k = a.next(m.a);
    x = a.xs[m.a] + m.tA * (a.xs[k] - a.xs[m.a]);
    y = a.ys[m.a] + m.tA * (a.ys[k] - a.ys[m.a]);
}

// What the cutting knows of a piece's edges along B's border, to spare point
// tests whose answer is certain: for each B edge, the piece's edges lying
// along it, and whether one of them is that very edge copied.
class EdgesAlongB {
public:
    // onB: for each edge of the piece, the B edge it lies along or -1;
    // copies: for each, whether it is that B edge copied.
    void reset(int64_t bn, const std::vector<int64_t>& onB, const std::vector<bool>& copies, bool certain) {
        m_first.assign(static_cast<size_t>(bn), -1);
        m_copied.assign(static_cast<size_t>(bn), false);
        m_next.assign(onB.size(), -1);
        m_certain = certain;
        for (size_t j = 0; j < onB.size(); ++j) {
            if (onB[j] < 0) continue;
            const size_t i = static_cast<size_t>(onB[j]);
            m_next[j] = m_first[i];
            m_first[i] = static_cast<int64_t>(j);
            if (copies[j]) m_copied[i] = true;
        }
    }

    // Whether (x, y) lies nearer than the border tolerance to a piece edge
    // along B's edge i, the distance taken as PointInPolygon takes it, which
    // then answers 0 (on the border) whatever the other edges.
    bool near(const Poly& a, int64_t i, double x, double y) const {
        for (int64_t j = m_first[static_cast<size_t>(i)]; j >= 0; j = m_next[static_cast<size_t>(j)]) {
            const int64_t k = a.next(j);
            if (PointSegDistance(a.xs[j] - x, a.ys[j] - y, a.xs[k] - x, a.ys[k] - y, 0.0, 0.0) < kBorder) return true;
        }
        return false;
    }

    // Whether no meeting at tB along B's edge i can be an entry: the piece
    // holds that B edge itself, so the points the entry test tries (ahead of
    // tB, halfway to the next meeting, the edge's end) all lie on the
    // piece's border. Only where the coordinates are small enough that a
    // point computed on an edge lies far nearer to it than the tolerance.
    bool neverEnters(int64_t i, double tB) const {
        return m_certain && m_copied[static_cast<size_t>(i)] && tB >= 0 && tB + kAhead < 1;
    }

private:
    std::vector<int64_t> m_first, m_next;
    std::vector<bool> m_copied;
    bool m_certain = false;
};

// Where B's edge meets A next after meeting q (further than the entry test
// looks), or 1, its end, when it meets A nowhere further.
double nextAlong(const std::vector<Meeting>& meetings, size_t q) {
    const Meeting& m = meetings[q];
    double next = 1;
    size_t p = q;
    while (p > 0 && meetings[p - 1].b == m.b) --p;
    for (; p < meetings.size() && meetings[p].b == m.b; ++p)
        if (meetings[p].tB > m.tB + kAhead && meetings[p].tB < next) next = meetings[p].tB;
    return next;
}

// ClosedCross on the meetings found: the first entry, then its exit.
//
// A meeting is an entry when B's edge runs into A after it: the point 1e-11
// further along B's edge lies inside A, or else B's edge ends inside A. Two
// cases need more than that, or pieces were dropped, kept twice, or made of
// ground outside A:
// - Along a B edge shorter than a tenth of the frame that crosses A's at a
//   small angle, the point 1e-11 further still lies within the border
//   tolerance of A's edge, and so does every point of a B edge running
//   along A's border. When it lies on the border, the test looks again
//   halfway to where B's edge meets A next (or to its end): between two
//   meetings B's edge is inside A or outside it all the way.
// - An edge that ends inside A enters A after its last meeting with A, not
//   after an earlier one: it may leave A and come back in between. The end
//   counts only for the edge's last meeting.
bool entryAndExit(const Poly& a, const Poly& b, const std::vector<Meeting>& meetings, PointTester& inA,
                  const EdgesAlongB* along, Meeting& entry, Meeting& exit) {
    const size_t none = meetings.size();
    size_t found = none;
    for (size_t q = 0; q < meetings.size() && found == none; ++q) {
        const Meeting& m = meetings[q];
        if (!(m.tB + kAhead < 1) || (along && along->neverEnters(m.b, m.tB))) continue;
        const int64_t i = m.b, k = b.next(i);
        auto pointIn = [&](double x, double y) {
            if (along && along->near(a, i, x, y)) return 0;
            return inA.in(x, y);
        };
        auto at = [&](double t) {
            return pointIn(b.xs[i] + t * (b.xs[k] - b.xs[i]), b.ys[i] + t * (b.ys[k] - b.ys[i]));
        };
        const int ahead = at(m.tB + kAhead);
        bool enters = ahead == -1;
        if (!enters && ahead == 0) {
            const double next = nextAlong(meetings, q);
            enters = at((m.tB + next) / 2) == -1 || (next == 1 && pointIn(b.xs[k], b.ys[k]) == -1);
        } else if (!enters && nextAlong(meetings, q) == 1) {
            enters = pointIn(b.xs[k], b.ys[k]) == -1;
        }
        if (enters) found = q;
    }
    if (found == none) return false;
    entry = meetings[found];
    double ex, ey;
    pointOnA(a, entry, ex, ey);

    // The exit: on the entry's own B edge, the nearest meeting further along
    // it, on another A edge; else the nearest on the first B edge after the
    // entry's that meets A, in B's order round from its first edge (the
    // meetings past the entry's group, then those before it). Never at the
    // entry point itself: B's border coming back there has made a loop
    // inside A that only touches A's border. Cut along that loop, A would
    // come back with B sewn into it and B besides, and B would count twice.
    auto awayFromEntry = [&](const Meeting& m) {
        double x, y;
        pointOnA(a, m, x, y);
        return std::fabs(x - ex) >= kBorder || std::fabs(y - ey) >= kBorder;
    };
    size_t group = found;
    while (group > 0 && meetings[group - 1].b == entry.b) --group;
    size_t after = group;
    double best = kFar;
    found = none;
    for (; after < meetings.size() && meetings[after].b == entry.b; ++after) {
        const Meeting& m = meetings[after];
        if (m.a == entry.a || !(m.tB > entry.tB) || !awayFromEntry(m)) continue;
        if (m.tB < best) {
            best = m.tB;
            found = after;
        }
    }
    const size_t others = meetings.size() - (after - group);
    int64_t edge = -1;
    for (size_t step = 0; step < others; ++step) {
        const size_t p = (after + step) % meetings.size();
        if (meetings[p].b != edge) {
            if (found != none) break;
            edge = meetings[p].b;
        }
        if (meetings[p].tB < best && awayFromEntry(meetings[p])) {
            best = meetings[p].tB;
            found = p;
        }
    }
    if (found == none) return false;
    exit = meetings[found];
    return true;
}

// ------------------------------------------------------------ cutting

// A piece of A while it is cut, vertex by vertex: in the cutting frame
// (u, v) and in the caller's coordinates (x, y); the vertex of A (fromA) or
// of B (fromB) it copies, or -1 for a crossing point; and the B edges it
// lies on (on1, on2; -1 for none): a vertex of B the two edges that meet at
// it, a crossing point the B edge it was found on and the one its piece
// edge lay along. An edge whose two ends lie on one B edge runs along it.
struct Ring {
    std::vector<double> u, v, x, y;
    std::vector<int64_t> fromA, fromB, on1, on2;

    int64_t size() const { return static_cast<int64_t>(u.size()); }
    int64_t next(int64_t k) const { return k + 1 == size() ? 0 : k + 1; }
    Poly poly() const { return Poly{u.data(), v.data(), size()}; }

    void reserve(int64_t n) {
        for (auto* c : {&u, &v, &x, &y}) c->reserve(static_cast<size_t>(n));
        for (auto* c : {&fromA, &fromB, &on1, &on2}) c->reserve(static_cast<size_t>(n));
    }
    // Empty, keeping the room it has.
    void clear() {
        for (auto* c : {&u, &v, &x, &y}) c->clear();
        for (auto* c : {&fromA, &fromB, &on1, &on2}) c->clear();
    }
    void append(const Ring& from) { appendRun(from, 0, from.size(), true); }
    // count vertices of from, from vertex k on, walking forward or backward
    // round the ring.
    void appendRun(const Ring& from, int64_t k, int64_t count, bool forward) {
        const int64_t n = from.size();
        while (count > 0) {
            // The longest stretch that does not wrap round the ring's end.
            const int64_t run = std::min(count, forward ? n - k : k + 1);
            copyStretch(from, k, run, forward);
            count -= run;
            k = forward ? (k + run) % n : (k - run + n) % n;
        }
    }
    void add(double pu, double pv, double px, double py, int64_t a, int64_t b, int64_t b1, int64_t b2) {
        u.push_back(pu);
        v.push_back(pv);
        x.push_back(px);
        y.push_back(py);
        fromA.push_back(a);
        fromB.push_back(b);
        on1.push_back(b1);
        on2.push_back(b2);
    }
    void add(const Ring& from, int64_t k) {
        add(from.u[k], from.v[k], from.x[k], from.y[k], from.fromA[k], from.fromB[k], from.on1[k], from.on2[k]);
    }
    void copyStretch(const Ring& from, int64_t k, int64_t run, bool forward) {
        auto copy = [&](auto& to, const auto& src) {
            if (forward) to.insert(to.end(), src.begin() + k, src.begin() + k + run);
            else to.insert(to.end(), src.rbegin() + (from.size() - 1 - k), src.rbegin() + (from.size() - 1 - k) + run);
        };
        copy(u, from.u);
        copy(v, from.v);
        copy(x, from.x);
        copy(y, from.y);
        copy(fromA, from.fromA);
        copy(fromB, from.fromB);
        copy(on1, from.on1);
        copy(on2, from.on2);
    }
    // The point at t along edge k of from, found where B's edge b meets it.
    void addOnEdge(const Ring& from, int64_t k, double t, int64_t b) {
        const int64_t m = from.next(k);
        const int64_t along = from.edgeOnB(k);
        add(from.u[k] + t * (from.u[m] - from.u[k]), from.v[k] + t * (from.v[m] - from.v[k]),
            from.x[k] + t * (from.x[m] - from.x[k]), from.y[k] + t * (from.y[m] - from.y[k]), -1, -1, b,
            along != b ? along : -1);
    }
    // The B edge that edge k lies along, or -1.
    int64_t edgeOnB(int64_t k) const {
        const int64_t m = next(k);
        for (int64_t b : {on1[k], on2[k]})
            if (b >= 0 && (b == on1[m] || b == on2[m])) return b;
        return -1;
    }
};

// Where the edges of the pieces come from. Most are edges of A (either way
// round) or of B, the same segments level after level, whose meetings with B
// are found once; the rest run from or to a crossing point.
struct EdgeOrigin {
    enum Kind { Fresh, AForward, ABackward, OfB } kind = Fresh;
    int64_t edge = -1;
};

class Cutter {
public:
    Cutter(const double* axs, const double* ays, int64_t an, const double* bxs, const double* bys, int64_t bn,
           int mode)
        : m_mode(mode) {
        const UnitFrame frame = UnitFrame::around(axs, ays, an, extentOf(bxs, bys, bn));
        m_a = inFrame(axs, ays, an, frame, false);
        m_b = inFrame(bxs, bys, bn, frame, true);
        // B is asked about every vertex of every piece kept.
        m_inB = std::make_unique<PointTester>(m_b.poly(), kBorder, 4);
        m_reach = reachOf(m_a.poly(), m_b.poly());
        m_cacheFirst.assign(static_cast<size_t>(2 * an + bn), -1);
        m_cacheCount.assign(static_cast<size_t>(2 * an + bn), 0);
        m_bSeen.assign(static_cast<size_t>(bn), -1);
    }

    bool run(const ClipLimits& limits, std::vector<std::vector<double>>& outXs,
             std::vector<std::vector<double>>& outYs) {
        struct Task {
            Ring ring;
            int64_t level;
        };
        std::vector<Task> work;
        work.push_back(Task{m_a, 0});
        int64_t made = 0;
        // Depth first, piece 1's results before piece 2's: piece 2 waits
        // below piece 1 on the work list.
        while (!work.empty()) {
            Task task = std::move(work.back());
            work.pop_back();
            if (task.ring.size() <= 2) continue;
            Meeting entry{}, exit{};
            if (!cross(task.ring, entry, exit)) {
                keep(task.ring);
            } else {
                if (task.level + 1 > limits.levels || made + 2 > limits.pieces) return false;
                Ring first = spare(), second = spare();
                split(task.ring, entry, exit, first, second);
                made += 2;
                work.push_back(Task{std::move(second), task.level + 1});
                work.push_back(Task{std::move(first), task.level + 1});
            }
            m_spare.push_back(std::move(task.ring));
        }
        for (Ring& r : m_kept) {
            outXs.push_back(std::move(r.x));
            outYs.push_back(std::move(r.y));
        }
        return true;
    }

private:
    // A polygon in the cutting frame; the vertices of B lie on B's edges.
    static Ring inFrame(const double* xs, const double* ys, int64_t n, const UnitFrame& f, bool isB) {
        Ring r;
        r.reserve(n);
        for (int64_t k = 0; k < n; ++k) {
            if (isB) r.add(f.u(xs[k]), f.v(ys[k]), xs[k], ys[k], -1, k, (k + n - 1) % n, k);
            else r.add(f.u(xs[k]), f.v(ys[k]), xs[k], ys[k], k, -1, -1, -1);
        }
        return r;
    }

    // A ring to fill: one a finished piece left, so that cutting a large
    // region does not ask the system for its room again at every level.
    Ring spare() {
        if (m_spare.empty()) return Ring{};
        Ring r = std::move(m_spare.back());
        m_spare.pop_back();
        r.clear();
        return r;
    }

    EdgeOrigin originOf(const Ring& ring, int64_t k) const {
        const int64_t m = ring.next(k), an = m_a.size(), bn = m_b.size();
        const int64_t a1 = ring.fromA[k], a2 = ring.fromA[m], b1 = ring.fromB[k], b2 = ring.fromB[m];
        if (a1 >= 0 && a2 >= 0) {
            if (a2 == (a1 + 1) % an) return {EdgeOrigin::AForward, a1};
            if (a1 == (a2 + 1) % an) return {EdgeOrigin::ABackward, a2};
        }
        if (b1 >= 0 && b2 == (b1 + 1) % bn) return {EdgeOrigin::OfB, b1};
        return {};
    }

    // The index once A's pieces and B are too large to try every pair.
    // Crossing points lie on the edges of A and B, but meetings of nearly
    // collinear edges may carry them a little beyond: room for that.
    const MeetingIndex* indexFor(int64_t pieceSize) {
        if (pieceSize * m_b.size() <= kEveryPairUpTo || !std::isfinite(m_reach)) return nullptr;
        if (!m_index) m_index = std::make_unique<MeetingIndex>(m_b.u.data(), m_b.v.data(), m_b.size(), 4 * m_reach);
        return m_index.get();
    }

    // The meetings of the segment of an edge of A or B with B's edges, found
    // the first time it is asked for.
    std::pair<int64_t, int64_t> cached(const EdgeOrigin& o, const MeetingIndex* index) {
        const int64_t an = m_a.size();
        const size_t key = static_cast<size_t>(o.kind == EdgeOrigin::OfB ? 2 * an + o.edge
                                                                          : 2 * o.edge + (o.kind == EdgeOrigin::ABackward));
        if (m_cacheFirst[key] < 0) {
            const Ring& from = o.kind == EdgeOrigin::OfB ? m_b : m_a;
            int64_t p = o.edge, q = from.next(o.edge);
            if (o.kind == EdgeOrigin::ABackward) std::swap(p, q);
            m_cacheFirst[key] = static_cast<int64_t>(m_cache.size());
            edgesToTry(index, m_b.size(), from.u[p], from.v[p], from.u[q], from.v[q], m_tried);
            for (int64_t i : m_tried) {
                const tess::SegmentCrossing c = meetEdge(from.u[p], from.v[p], from.u[q], from.v[q], m_b.poly(), i,
                                                         o.kind == EdgeOrigin::OfB && i == o.edge);
                if (c.meets) m_cache.push_back(Meeting{i, -1, c.t1, c.t2});
            }
            m_cacheCount[key] = static_cast<int64_t>(m_cache.size()) - m_cacheFirst[key];
        }
        return {m_cacheFirst[key], m_cacheCount[key]};
    }

    bool cross(const Ring& ring, Meeting& entry, Meeting& exit) {
        const Poly a = ring.poly(), b = m_b.poly();
        const MeetingIndex* index = indexFor(a.n);
        m_meetings.clear();
        m_onB.resize(static_cast<size_t>(a.n));
        m_copies.assign(static_cast<size_t>(a.n), false);
        for (int64_t j = 0; j < a.n; ++j) {
            const EdgeOrigin o = originOf(ring, j);
            const int64_t along = ring.edgeOnB(j);
            m_onB[static_cast<size_t>(j)] = along;
            if (o.kind != EdgeOrigin::Fresh) {
                m_copies[static_cast<size_t>(j)] = o.kind == EdgeOrigin::OfB;
                const auto [first, count] = cached(o, index);
                for (int64_t c = first; c < first + count; ++c) {
                    Meeting m = m_cache[static_cast<size_t>(c)];
                    m.a = j;
                    m_meetings.push_back(m);
                }
                continue;
            }
            const int64_t k = a.next(j);
            edgesToTry(index, b.n, a.xs[j], a.ys[j], a.xs[k], a.ys[k], m_tried);
            for (int64_t i : m_tried) {
                const tess::SegmentCrossing c = meetEdge(a.xs[j], a.ys[j], a.xs[k], a.ys[k], b, i, along == i);
                if (c.meets) m_meetings.push_back(Meeting{i, j, c.t1, c.t2});
            }
        }
        orderByB(m_meetings, b.n, m_start, m_sorted);
        // Points computed on an edge lie within a few units of the last place
        // of the coordinates from it; up to 100 that is far below the
        // border tolerance.
        m_along.reset(b.n, m_onB, m_copies, m_reach <= 100);
        PointTester inA(a, kBorder);
        return entryAndExit(a, b, m_meetings, inA, &m_along, entry, exit);
    }

    // A split along B's path from the entry to the exit, which runs inside A.
    // The path is built in first and copied to the front of second.
    void split(const Ring& a, const Meeting& entry, const Meeting& exit, Ring& first, Ring& second) const {
        const int64_t an = a.size(), bn = m_b.size();
        const int64_t j1 = entry.a, j2 = exit.a, i1 = entry.b, i2 = exit.b;
        Ring& path = first;
        path.addOnEdge(a, j1, entry.tA, i1);
        path.appendRun(m_b, (i1 + 1) % bn, i1 == i2 ? 0 : (i2 - i1 + bn) % bn, true);
        path.addOnEdge(a, j2, exit.tA, i2);

        int64_t forward = (j1 - j2 + an) % an, backward = (j2 - j1 + an) % an;
        if (j1 == j2) {
            const int64_t p2 = path.size() - 1;
            const double d1 = sq(path.u[0] - a.u[j1]) + sq(path.v[0] - a.v[j1]);
            const double d2 = sq(path.u[p2] - a.u[j1]) + sq(path.v[p2] - a.v[j1]);
            const bool near1 = d1 <= d2;
            forward = near1 ? an : 0;
            backward = near1 ? 0 : an;
        }
        second.reserve(path.size() + backward);
        second.append(path);
        second.appendRun(a, j2, backward, false);
        first.reserve(path.size() + forward);
        first.appendRun(a, (j2 + 1) % an, forward, true);
    }

    static double sq(double d) { return d * d; }

    // A piece no longer crossed by B: moved to the results or dropped, by
    // what holds what. A vertex that copies one of the other polygon is on
    // its border without asking.
    void keep(Ring& a) {
        ++m_keeps;
        for (int64_t k = 0; k < a.size(); ++k)
            if (a.fromB[k] >= 0) m_bSeen[static_cast<size_t>(a.fromB[k])] = m_keeps;
        PointTester inA(a.poly(), kBorder);
        const bool bInA = containedIn(m_b.u.data(), m_b.v.data(), m_b.size(), inA, kBorder,
                                      [&](int64_t k) { return m_bSeen[static_cast<size_t>(k)] == m_keeps; });
        auto aInB = [&] {
            return containedIn(a.u.data(), a.v.data(), a.size(), *m_inB, kBorder,
                               [&](int64_t k) { return a.fromB[k] >= 0; });
        };
        if (m_mode == 1) {
            if (bInA) m_kept.push_back(m_b);
            else if (aInB()) m_kept.push_back(std::move(a));
            return;
        }
        const bool aIsInB = aInB();
        if (bInA && !aIsInB) m_kept.push_back(bridged(a));
        else if (!bInA && !aIsInB) m_kept.push_back(std::move(a));
    }

    // A with B as a hole: A's ring from its vertex nearest to B round to that
    // vertex again, then B's from its vertex nearest to A round to that one.
    // B is walked against A's orientation so that the hole winds the other
    // way: walked the same way, the piece would wind twice round the hole,
    // which then counts as inside.
    Ring bridged(const Ring& a) const {
        const int64_t an = a.size(), bn = m_b.size();
        double best = kFar;
        int64_t ka = 0, kb = 0;
        for (int64_t i = 0; i < an; ++i)
            for (int64_t k = 0; k < bn; ++k) {
                const double d = sq(a.u[i] - m_b.u[k]) + sq(a.v[i] - m_b.v[k]);
                if (d < best) {
                    best = d;
                    ka = i;
                    kb = k;
                }
            }
        const double areaA = SignedArea(a.u.data(), a.v.data(), an);
        const double areaB = SignedArea(m_b.u.data(), m_b.v.data(), bn);
        const bool reversed = (areaA > 0 && areaB > 0) || (areaA < 0 && areaB < 0);
        Ring r;
        r.reserve(an + bn + 2);
        for (int64_t k = 0; k <= an; ++k) r.add(a, (ka + k) % an);
        for (int64_t k = 0; k <= bn; ++k) r.add(m_b, reversed ? (kb - k % bn + bn) % bn : (kb + k) % bn);
        return r;
    }

    int m_mode;
    Ring m_a, m_b;
    double m_reach = 0;
    std::unique_ptr<PointTester> m_inB;
    std::unique_ptr<MeetingIndex> m_index;
    // Meetings of the edges of A (forward 2p, backward 2p + 1) and of B
    // (2 an + v) with B, found once: m_cache[first .. first + count).
    std::vector<Meeting> m_cache;
    std::vector<int64_t> m_cacheFirst, m_cacheCount;
    // Scratch of one piece.
    std::vector<Meeting> m_meetings, m_sorted;
    std::vector<int64_t> m_start;
    std::vector<int64_t> m_tried, m_onB;
    std::vector<bool> m_copies;
    EdgesAlongB m_along;
    std::vector<int64_t> m_bSeen;  // the keep that last found each B vertex in its piece
    int64_t m_keeps = 0;
    std::vector<Ring> m_kept, m_spare;
};

}  // namespace

double SignedArea(const double* xs, const double* ys, int64_t n) {
    // Taken about the first vertex: a region far from the origin (metres of
    // a projection) would lose its digits in the products of the coordinates.
    double twice = 0;
    for (int64_t i = 1; i + 1 < n; ++i)
        twice += (xs[i] - xs[0]) * (ys[i + 1] - ys[0]) - (xs[i + 1] - xs[0]) * (ys[i] - ys[0]);
    return twice / 2;
}

bool ClosedInClosed(const double* txs, const double* tys, int64_t tn, const double* cxs, const double* cys,
                    int64_t cn, double eps) {
    PointTester container(Poly{cxs, cys, cn}, eps);
    return containedIn(txs, tys, tn, container, eps, [](int64_t) { return false; });
}

bool ClosedCross(const double* axs, const double* ays, int64_t an, const double* bxs, const double* bys, int64_t bn,
                 ClosedCrossing& crossing) {
    if (an < 3 || bn < 3) return false;
    const Poly a{axs, ays, an}, b{bxs, bys, bn};
    std::unique_ptr<MeetingIndex> index;
    if (an * bn > kEveryPairUpTo) index = std::make_unique<MeetingIndex>(bxs, bys, bn, reachOf(a, b));
    std::vector<Meeting> meetings;
    std::vector<int64_t> tried;
    for (int64_t j = 0; j < an; ++j) {
        const int64_t k = a.next(j);
        edgesToTry(index.get(), bn, axs[j], ays[j], axs[k], ays[k], tried);
        for (int64_t i : tried) {
            const tess::SegmentCrossing c = meetEdge(axs[j], ays[j], axs[k], ays[k], b, i, false);
            if (c.meets) meetings.push_back(Meeting{i, j, c.t1, c.t2});
        }
    }
    std::vector<int64_t> start;
    std::vector<Meeting> sorted;
    orderByB(meetings, bn, start, sorted);
    PointTester inA(a, kBorder);
    Meeting entry{}, exit{};
    if (!entryAndExit(a, b, meetings, inA, nullptr, entry, exit)) return false;
    crossing.entryEdgeA = entry.a;
    crossing.entryEdgeB = entry.b;
    pointOnA(a, entry, crossing.entryX, crossing.entryY);
    crossing.exitEdgeA = exit.a;
    crossing.exitEdgeB = exit.b;
    pointOnA(a, exit, crossing.exitX, crossing.exitY);
    return true;
}

bool ClosedIntersect(const double* axs, const double* ays, int64_t an, const double* bxs, const double* bys, int64_t bn,
                     int mode, std::vector<std::vector<double>>& outXs, std::vector<std::vector<double>>& outYs,
                     const ClipLimits& limits) {
    // Any other mode would cut as far as the others and keep nothing.
    if (an <= 2 || bn <= 2 || (mode != 1 && mode != 2)) return true;
    Cutter cutter(axs, ays, an, bxs, bys, bn, mode);
    return cutter.run(limits, outXs, outYs);
}

}  // namespace brackwell
