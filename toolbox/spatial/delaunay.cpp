#include "toolbox/spatial/delaunay.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace brackwell {

// ------------------------------------------------------------ exact signs

namespace {

// Sums of products held exactly as expansions: doubles of increasing
// magnitude that do not overlap, whose sum is the value and whose largest
// (last) part carries its sign. Built only where the floating estimate
// cannot tell the sign, so kept simple rather than fast; each holds as many
// parts as its operations can give, on the stack.
template <size_t N>
struct Expansion {
    double part[N];
    size_t n = 0;
    void push(double v) { part[n++] = v; }
    const double* begin() const { return part; }
    const double* end() const { return part + n; }
};

void twoSum(double a, double b, double& sum, double& error) {
    sum = a + b;
    const double bv = sum - a, av = sum - bv;
    error = (a - av) + (b - bv);
}

void twoProduct(double a, double b, double& product, double& error) {
    product = a * b;
    error = std::fma(a, b, -product);
}

Expansion<2> difference(double a, double b) {
    double d, e;
    twoSum(a, -b, d, e);
    Expansion<2> x;
    if (e != 0) x.push(e);
    x.push(d);
    return x;
}

// h = e + b: at most e.n + 1 parts, which h must have room for.
template <size_t N, size_t M>
void grow(const Expansion<N>& e, double b, Expansion<M>& h) {
    h.n = 0;
    double q = b;
    for (const double part : e) {
        double s, err;
        twoSum(q, part, s, err);
        q = s;
        if (err != 0) h.push(err);
    }
    if (q != 0 || h.n == 0) h.push(q);
}

// h = e + f: at most e.n + f.n parts, which h and spare must have room for
// (the callers' capacities are the most their operands can hold).
template <size_t N, size_t M, size_t C>
void addInto(const Expansion<N>& e, const Expansion<M>& f, Expansion<C>& h, Expansion<C>& spare) {
    h.n = 0;
    for (const double part : e) h.push(part);
    for (const double part : f) {
        grow(h, part, spare);
        h.n = spare.n;
        std::copy(spare.part, spare.part + spare.n, h.part);
    }
}

template <size_t N, size_t M>
Expansion<N + M> sum(const Expansion<N>& e, const Expansion<M>& f) {
    Expansion<N + M> h, spare;
    addInto(e, f, h, spare);
    return h;
}

template <size_t N>
Expansion<N> negated(Expansion<N> e) {
    for (size_t i = 0; i < e.n; ++i) e.part[i] = -e.part[i];
    return e;
}

// e * b.
template <size_t N>
Expansion<2 * N> scaled(const Expansion<N>& e, double b) {
    Expansion<2 * N> h;
    if (e.n == 0) return h;
    double q, err;
    twoProduct(e.part[0], b, q, err);
    if (err != 0) h.push(err);
    for (size_t i = 1; i < e.n; ++i) {
        double t, terr, s, serr;
        twoProduct(e.part[i], b, t, terr);
        twoSum(q, terr, s, serr);
        if (serr != 0) h.push(serr);
        twoSum(t, s, q, err);
        if (err != 0) h.push(err);
    }
    if (q != 0 || h.n == 0) h.push(q);
    return h;
}

template <size_t N, size_t M>
Expansion<1 + 2 * N * M> product(const Expansion<N>& e, const Expansion<M>& f) {
    Expansion<1 + 2 * N * M> h, next, spare;
    h.push(0.0);
    for (const double part : f) {
        addInto(h, scaled(e, part), next, spare);
        h.n = next.n;
        std::copy(next.part, next.part + next.n, h.part);
    }
    return h;
}

template <size_t N>
int signOf(const Expansion<N>& e) {
    for (size_t i = e.n; i-- > 0;)
        if (e.part[i] != 0) return e.part[i] > 0 ? 1 : -1;
    return 0;
}

int signOf(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// The error bounds of the floating estimates (relative to the sum of the
// magnitudes of their terms), from the analysis of such sums of products
// with the unit roundoff 2^-53.
constexpr double kEpsilon = 1.1102230246251565e-16;
constexpr double kOrientationBound = (3.0 + 16.0 * kEpsilon) * kEpsilon;
constexpr double kInCircleBound = (10.0 + 96.0 * kEpsilon) * kEpsilon;

}  // namespace

int orientation(double ax, double ay, double bx, double by, double cx, double cy) {
    const double left = (bx - ax) * (cy - ay), right = (by - ay) * (cx - ax);
    const double det = left - right;
    const double bound = kOrientationBound * (std::fabs(left) + std::fabs(right));
    if (det > bound || -det > bound) return signOf(det);
    const auto l = product(difference(bx, ax), difference(cy, ay));
    const auto r = product(difference(by, ay), difference(cx, ax));
    return signOf(sum(l, negated(r)));
}

int inCircle(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
    const double adx = ax - dx, ady = ay - dy, bdx = bx - dx, bdy = by - dy, cdx = cx - dx, cdy = cy - dy;
    const double bdxcdy = bdx * cdy, cdxbdy = cdx * bdy, cdxady = cdx * ady, adxcdy = adx * cdy;
    const double adxbdy = adx * bdy, bdxady = bdx * ady;
    const double alift = adx * adx + ady * ady, blift = bdx * bdx + bdy * bdy, clift = cdx * cdx + cdy * cdy;
    const double det = alift * (bdxcdy - cdxbdy) + blift * (cdxady - adxcdy) + clift * (adxbdy - bdxady);
    const double permanent = (std::fabs(bdxcdy) + std::fabs(cdxbdy)) * alift +
                             (std::fabs(cdxady) + std::fabs(adxcdy)) * blift +
                             (std::fabs(adxbdy) + std::fabs(bdxady)) * clift;
    const double bound = kInCircleBound * permanent;
    if (det > bound || -det > bound) return signOf(det);

    using Difference = Expansion<2>;
    const Difference eax = difference(ax, dx), eay = difference(ay, dy), ebx = difference(bx, dx),
                     eby = difference(by, dy), ecx = difference(cx, dx), ecy = difference(cy, dy);
    auto lift = [](const Difference& x, const Difference& y) { return sum(product(x, x), product(y, y)); };
    auto cross = [](const Difference& x1, const Difference& y2, const Difference& x2, const Difference& y1) {
        return sum(product(x1, y2), negated(product(x2, y1)));
    };
    const auto a = product(lift(eax, eay), cross(ebx, ecy, ecx, eby));
    const auto b = product(lift(ebx, eby), cross(ecx, eay, eax, ecy));
    const auto c = product(lift(ecx, ecy), cross(eax, eby, ebx, eay));
    return signOf(sum(sum(a, b), c));
}

// ------------------------------------------------------------ the triangulation

namespace {

constexpr int64_t kInfinite = -1;  // the vertex at infinity of the triangles outside the hull
constexpr int64_t kGone = -2;      // a triangle slot free for reuse

// The place of (x, y), both scaled to [0, 1], along a Hilbert curve over a
// 2^16 x 2^16 grid: points near each other mostly come near each other.
uint64_t hilbertKey(double x, double y) {
    constexpr uint32_t side = 1u << 16;
    uint32_t ix = static_cast<uint32_t>(std::clamp(x, 0.0, 1.0) * (side - 1));
    uint32_t iy = static_cast<uint32_t>(std::clamp(y, 0.0, 1.0) * (side - 1));
    uint64_t key = 0;
    for (uint32_t s = side / 2; s > 0; s /= 2) {
        const uint32_t rx = (ix & s) ? 1 : 0, ry = (iy & s) ? 1 : 0;
        key += static_cast<uint64_t>(s) * s * ((3 * rx) ^ ry);
        if (ry == 0) {
            if (rx == 1) {
                ix = side - 1 - ix;
                iy = side - 1 - iy;
            }
            std::swap(ix, iy);
        }
    }
    return key;
}

// The triangulation of distinct points while it is built. Triangle t has
// the vertices v[3t .. 3t + 2] counter-clockwise and, across its edge k
// (from vertex k to vertex k + 1), the neighbour n[3t + k]. A triangle
// outside the hull has the vertex at infinity last: (b, a, infinite) lies
// beyond the hull edge a -> b.
class Builder {
public:
    Builder(const std::vector<double>& xs, const std::vector<double>& ys) : m_xs(xs), m_ys(ys) {
        m_fanEnd.assign(xs.size() + 1, -1);
    }

    // The first triangle of the three given counter-clockwise, with the
    // three outside it.
    void start(int64_t a, int64_t b, int64_t c) {
        const int64_t t = make(a, b, c), ab = make(b, a, kInfinite), bc = make(c, b, kInfinite),
                      ca = make(a, c, kInfinite);
        link(t, 0, ab, 0);
        link(t, 1, bc, 0);
        link(t, 2, ca, 0);
        // (b, a, inf) edge 1 is a -> inf, which (a, c, inf) has as inf -> a.
        link(ab, 1, ca, 2);
        link(bc, 1, ab, 2);
        link(ca, 1, bc, 2);
        m_last = t;
    }

    void insert(int64_t p) {
        const int64_t found = locate(p);
        // The cavity: the triangles whose circle holds p, found from the one
        // that holds p itself.
        m_cavity.clear();
        m_stack.clear();
        ++m_stamp;
        m_mark.resize(m_v.size() / 3, 0);
        m_stack.push_back(found);
        m_mark[static_cast<size_t>(found)] = m_stamp;
        while (!m_stack.empty()) {
            const int64_t t = m_stack.back();
            m_stack.pop_back();
            m_cavity.push_back(t);
            for (int k = 0; k < 3; ++k) {
                const int64_t u = m_n[static_cast<size_t>(3 * t + k)];
                if (m_mark[static_cast<size_t>(u)] == m_stamp || m_mark[static_cast<size_t>(u)] == -m_stamp) continue;
                if (conflict(u, p)) {
                    m_mark[static_cast<size_t>(u)] = m_stamp;
                    m_stack.push_back(u);
                } else {
                    m_mark[static_cast<size_t>(u)] = -m_stamp;
                }
            }
        }
        // Its boundary edges, each with the triangle outside it, joined to p.
        m_boundary.clear();
        for (const int64_t t : m_cavity)
            for (int k = 0; k < 3; ++k) {
                const int64_t u = m_n[static_cast<size_t>(3 * t + k)];
                if (m_mark[static_cast<size_t>(u)] == m_stamp) continue;
                const int64_t a = m_v[static_cast<size_t>(3 * t + k)], b = m_v[static_cast<size_t>(3 * t + (k + 1) % 3)];
                m_boundary.push_back(Edge{a, b, u, edgeOf(u, b, a)});
            }
        for (const int64_t t : m_cavity) free(t);
        for (const Edge& e : m_boundary) {
            // (a, b, p) counter-clockwise; with the vertex at infinity last.
            int64_t t;
            int outerEdge;
            if (e.a == kInfinite) {
                t = make(e.b, p, kInfinite);
                outerEdge = 2;  // inf -> b
            } else if (e.b == kInfinite) {
                t = make(p, e.a, kInfinite);
                outerEdge = 1;  // a -> inf
            } else {
                t = make(e.a, e.b, p);
                outerEdge = 0;
            }
            link(t, outerEdge, e.outside, e.outsideEdge);
            remember(t, p);
            m_last = t;
        }
        // Join the fan's triangles to each other: the edge p -> b of one
        // meets the edge b -> p of the next.
        for (const int64_t t : m_made) {
            for (int k = 0; k < 3; ++k) {
                const int64_t from = m_v[static_cast<size_t>(3 * t + k)], to = m_v[static_cast<size_t>(3 * t + (k + 1) % 3)];
                if (from == p) {
                    // p -> to: meets to -> p of another fan triangle.
                    const int64_t other = m_fanEnd[slot(to)];
                    link(t, k, other, edgeOf(other, to, p));
                }
            }
        }
        m_made.clear();
        if (m_v[static_cast<size_t>(3 * m_last + 2)] == kInfinite) m_last = m_n[static_cast<size_t>(3 * m_last)];
    }

    std::vector<int64_t> solid() const {
        std::vector<int64_t> out;
        for (size_t t = 0; t < m_v.size() / 3; ++t) {
            const int64_t a = m_v[3 * t], b = m_v[3 * t + 1], c = m_v[3 * t + 2];
            if (a < 0 || b < 0 || c < 0) continue;
            out.insert(out.end(), {a, b, c});
        }
        return out;
    }

private:
    struct Edge {
        int64_t a, b;         // the boundary edge a -> b, as the cavity's triangle has it
        int64_t outside;      // the triangle beyond it
        int outsideEdge;      // that triangle's edge b -> a
    };

    double x(int64_t i) const { return m_xs[static_cast<size_t>(i)]; }
    double y(int64_t i) const { return m_ys[static_cast<size_t>(i)]; }
    size_t slot(int64_t vertex) const { return static_cast<size_t>(vertex == kInfinite ? m_xs.size() : vertex); }

    int64_t make(int64_t a, int64_t b, int64_t c) {
        int64_t t;
        if (!m_free.empty()) {
            t = m_free.back();
            m_free.pop_back();
        } else {
            t = static_cast<int64_t>(m_v.size() / 3);
            m_v.resize(m_v.size() + 3);
            m_n.resize(m_n.size() + 3, -1);
        }
        m_v[static_cast<size_t>(3 * t)] = a;
        m_v[static_cast<size_t>(3 * t + 1)] = b;
        m_v[static_cast<size_t>(3 * t + 2)] = c;
        return t;
    }

    void free(int64_t t) {
        m_v[static_cast<size_t>(3 * t)] = kGone;
        m_free.push_back(t);
    }

    void link(int64_t t, int k, int64_t u, int j) {
        m_n[static_cast<size_t>(3 * t + k)] = u;
        m_n[static_cast<size_t>(3 * u + j)] = t;
    }

    // The edge of triangle t that runs from a to b.
    int edgeOf(int64_t t, int64_t a, int64_t b) const {
        for (int k = 0; k < 3; ++k)
            if (m_v[static_cast<size_t>(3 * t + k)] == a && m_v[static_cast<size_t>(3 * t + (k + 1) % 3)] == b) return k;
        return 0;  // not reached in a valid triangulation
    }

    // A new triangle of the fan around p, kept by the vertex its edge into
    // p starts from.
    void remember(int64_t t, int64_t p) {
        m_made.push_back(t);
        for (int k = 0; k < 3; ++k)
            if (m_v[static_cast<size_t>(3 * t + (k + 1) % 3)] == p) m_fanEnd[slot(m_v[static_cast<size_t>(3 * t + k)])] = t;
    }

    bool conflict(int64_t t, int64_t p) const {
        const int64_t a = m_v[static_cast<size_t>(3 * t)], b = m_v[static_cast<size_t>(3 * t + 1)],
                      c = m_v[static_cast<size_t>(3 * t + 2)];
        if (c != kInfinite) return inCircle(x(a), y(a), x(b), y(b), x(c), y(c), x(p), y(p)) > 0;
        // Beyond the hull edge b -> a (the triangle is (a, b, inf)): p
        // strictly outside it, or on it between its ends.
        const int side = orientation(x(a), y(a), x(b), y(b), x(p), y(p));
        if (side != 0) return side > 0;
        const double along = (x(p) - x(a)) * (x(b) - x(a)) + (y(p) - y(a)) * (y(b) - y(a));
        const double back = (x(p) - x(b)) * (x(a) - x(b)) + (y(p) - y(b)) * (y(a) - y(b));
        return along > 0 && back > 0;
    }

    // The triangle holding p, or one outside the hull that p lies beyond:
    // a walk from the last triangle made towards p, across an edge that p
    // lies strictly to the right of. The edges are tried from a varying
    // first one, so that no tie of the geometry can send it round in a
    // circle.
    int64_t locate(int64_t p) {
        int64_t t = m_last;
        for (;;) {
            m_turn = m_turn * 6364136223846793005ULL + 1442695040888963407ULL;
            const int first = static_cast<int>((m_turn >> 33) % 3);
            int k = 0, tried = 0;
            for (; tried < 3; ++tried) {
                k = (first + tried) % 3;
                const int64_t a = m_v[static_cast<size_t>(3 * t + k)], b = m_v[static_cast<size_t>(3 * t + (k + 1) % 3)];
                if (orientation(x(a), y(a), x(b), y(b), x(p), y(p)) < 0) break;
            }
            if (tried == 3) return t;
            const int64_t u = m_n[static_cast<size_t>(3 * t + k)];
            if (m_v[static_cast<size_t>(3 * u + 2)] == kInfinite) return u;
            t = u;
        }
    }

    const std::vector<double>& m_xs;
    const std::vector<double>& m_ys;
    std::vector<int64_t> m_v, m_n, m_free;
    int64_t m_last = 0;
    std::vector<int64_t> m_mark;
    int64_t m_stamp = 0;
    std::vector<int64_t> m_cavity, m_stack, m_made;
    std::vector<Edge> m_boundary;
    std::vector<int64_t> m_fanEnd;  // per vertex (infinity last): the fan triangle with the edge from it into p
    uint64_t m_turn = 0;
};

}  // namespace

Delaunay::Delaunay(const std::vector<PlanePoint>& points) {
    const int64_t n = static_cast<int64_t>(points.size());
    m_representative.assign(static_cast<size_t>(n), -1);
    // The finite points by place; of coinciding ones the first stands for
    // them all.
    std::vector<int64_t> order;
    order.reserve(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i)
        if (std::isfinite(points[static_cast<size_t>(i)].x) && std::isfinite(points[static_cast<size_t>(i)].y))
            order.push_back(i);
    auto at = [&](int64_t i) -> const PlanePoint& { return points[static_cast<size_t>(i)]; };
    std::sort(order.begin(), order.end(), [&](int64_t a, int64_t b) {
        if (at(a).x != at(b).x) return at(a).x < at(b).x;
        if (at(a).y != at(b).y) return at(a).y < at(b).y;
        return a < b;
    });
    std::vector<int64_t> ids;  // the distinct points, in (x, y) order
    for (size_t k = 0; k < order.size(); ++k) {
        const int64_t i = order[k];
        if (k > 0 && at(order[k - 1]).x == at(i).x && at(order[k - 1]).y == at(i).y) {
            m_representative[static_cast<size_t>(i)] = m_representative[static_cast<size_t>(order[k - 1])];
            continue;
        }
        m_representative[static_cast<size_t>(i)] = i;
        ids.push_back(i);
    }
    const int64_t m = static_cast<int64_t>(ids.size());
    if (m < 2) return;

    // Scaled by a power of two (exactly) so that the largest coordinate is
    // near 1: the products of the in-circle test neither overflow nor
    // underflow for any sensible data.
    double largest = 0;
    for (const int64_t i : ids) largest = std::max({largest, std::fabs(at(i).x), std::fabs(at(i).y)});
    const int shift = largest > 0 ? -std::ilogb(largest) - 1 : 0;
    std::vector<double> xs(static_cast<size_t>(m)), ys(static_cast<size_t>(m));
    double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    for (int64_t k = 0; k < m; ++k) {
        xs[static_cast<size_t>(k)] = std::ldexp(at(ids[static_cast<size_t>(k)]).x, shift);
        ys[static_cast<size_t>(k)] = std::ldexp(at(ids[static_cast<size_t>(k)]).y, shift);
        x0 = std::min(x0, xs[static_cast<size_t>(k)]), x1 = std::max(x1, xs[static_cast<size_t>(k)]);
        y0 = std::min(y0, ys[static_cast<size_t>(k)]), y1 = std::max(y1, ys[static_cast<size_t>(k)]);
    }

    // A first triangle: the first two points in (x, y) order and the first
    // point off their line. None: all on one line, joined in that order.
    int64_t third = -1;
    for (int64_t k = 2; k < m && third < 0; ++k)
        if (orientation(xs[0], ys[0], xs[1], ys[1], xs[static_cast<size_t>(k)], ys[static_cast<size_t>(k)]) != 0)
            third = k;
    if (third < 0) {
        for (int64_t k = 0; k + 1 < m; ++k)
            m_chain.emplace_back(std::min(ids[static_cast<size_t>(k)], ids[static_cast<size_t>(k + 1)]),
                                 std::max(ids[static_cast<size_t>(k)], ids[static_cast<size_t>(k + 1)]));
        return;
    }

    Builder builder(xs, ys);
    if (orientation(xs[0], ys[0], xs[1], ys[1], xs[static_cast<size_t>(third)], ys[static_cast<size_t>(third)]) > 0)
        builder.start(0, 1, third);
    else
        builder.start(1, 0, third);
    std::vector<std::pair<uint64_t, int64_t>> rest;
    rest.reserve(static_cast<size_t>(m));
    const double w = x1 > x0 ? x1 - x0 : 1, h = y1 > y0 ? y1 - y0 : 1;
    for (int64_t k = 2; k < m; ++k)
        if (k != third)
            rest.emplace_back(hilbertKey((xs[static_cast<size_t>(k)] - x0) / w, (ys[static_cast<size_t>(k)] - y0) / h), k);
    std::sort(rest.begin(), rest.end());
    for (const auto& [key, k] : rest) builder.insert(k);
    for (const int64_t v : builder.solid()) m_triangles.push_back(ids[static_cast<size_t>(v)]);
}

std::vector<std::pair<int64_t, int64_t>> Delaunay::edges() const {
    if (m_triangles.empty()) {
        std::vector<std::pair<int64_t, int64_t>> chain = m_chain;
        std::sort(chain.begin(), chain.end());
        return chain;
    }
    std::vector<std::pair<int64_t, int64_t>> out;
    out.reserve(m_triangles.size());
    for (size_t t = 0; t < m_triangles.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            const int64_t a = m_triangles[t + k], b = m_triangles[t + (k + 1) % 3];
            out.emplace_back(std::min(a, b), std::max(a, b));
        }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace brackwell
