#pragma once
// The stretch scan that 近直线段提取 and 近常值段提取 share: the stretches of
// at least m rows over which one model of the window (a fitted line, a
// centre value) holds for every row of it.
//
// A window of m rows slides until it passes; then it grows, first in jumps
// of 2m rows while they pass, then (after the first failing jump, from the
// row after the last passing end) one row at a time until a window fails.
// The stretch is the last passing window, written with its model; the next
// window starts no earlier than the failing row, so stretches never overlap.
//
//   LineWindow window(x, y, scale, threshold);        // or a CentreWindow
//   std::vector<Stretch<OrthogonalLine>> found = scanStretches(window, n, m);
//
// A window type gives `Model fit(s, e)` (the model of rows s..e, 0-based,
// inclusive), `bool passes(s, e, model)` and `void passed(s, e)` (told of
// every passing window, so it can keep what it needs to grow from there
// again). Windows keep running sums only where they are the very sums a
// refit would add, row by row from s, so no decision at a threshold differs
// from the plain refit.
//
// Plain C++ over arrays; no files.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "libs/common/fits.h"

namespace brackwell {

template <typename Model>
struct Stretch {
    int64_t first = 0;  // rows, 0-based, inclusive
    int64_t last = 0;
    Model model{};
};

// m >= 1 (callers refuse anything less before they begin).
template <typename Window>
auto scanStretches(Window& window, int64_t n, int64_t m) {
    using Model = decltype(window.fit(int64_t{0}, int64_t{0}));
    std::vector<Stretch<Model>> found;
    int64_t s = 0, lastEnd = 0;
    bool growing = false, jumping = false;
    Model current{}, lastPassing{};
    for (int64_t e = 0; e < n; ++e) {
        if (jumping) {
            // m < n keeps 2m from overflowing.
            if (m < n && e + 2 * m < n)
                e += 2 * m;
            else
                jumping = false;
        }
        if (e - lastEnd + 1 < m) continue;
        if (!growing) s = e - m + 1;
        current = window.fit(s, e);
        const bool pass = window.passes(s, e, current);
        if (pass) {
            lastPassing = current;
            window.passed(s, e);
        }
        if (!growing) {
            if (pass) growing = jumping = true;
            continue;
        }
        if (jumping) {
            if (!pass) {
                // Back to the row after the last passing end, one row at a time.
                jumping = false;
                e -= 2 * m + 1;
            }
            continue;
        }
        if (!pass) {
            // Rows s..e-1 passed last, with the model fitted on them (after a
            // failed jump that is not the model fitted just before).
            found.push_back({s, e - 1, lastPassing});
            lastEnd = e;
            growing = jumping = false;
        }
    }
    if (growing) found.push_back({s, n - 1, current});
    return found;
}

// Sums of rows s..e added in row order from s, kept as the window grows and
// taken back to the last passing end after a failed jump: always the sums a
// fresh pass from s would give, bit for bit. Sums has add(i) for row i.
template <typename Sums>
class GrowingSums {
public:
    template <typename Fresh>
    const Sums& over(int64_t s, int64_t e, Fresh&& fresh) {
        if (s != m_s || e < m_e) {
            if (s == m_keptS && m_keptE <= e && m_keptE >= s) {
                m_sums = m_kept;
                m_e = m_keptE;
            } else {
                m_sums = fresh();
                m_e = s - 1;
            }
            m_s = s;
        }
        for (int64_t i = m_e + 1; i <= e; ++i) m_sums.add(i);
        m_e = e;
        return m_sums;
    }
    // The sums of the window last asked for.
    const Sums& current() const { return m_sums; }
    // Keeps them.
    void keep() {
        m_kept = m_sums;
        m_keptS = m_s;
        m_keptE = m_e;
    }

private:
    Sums m_sums{}, m_kept{};
    int64_t m_s = -1, m_e = -1, m_keptS = -1, m_keptE = -1;
};

// ------------------------------------------------------------ near-straight

// The track's rows and how far a row may lie from the line of its window:
// d = |A x + B y + C| sqrt(A² c² + B²) / (A² + B² + 1e-30) <= threshold, c the
// east scale of the row's y (1 on a plane).
class LineWindow {
public:
    // scale: per row, or empty for 1 everywhere. x and y outlive the window.
    LineWindow(const std::vector<double>& x, const std::vector<double>& y, std::vector<double> scale,
               double threshold)
        : m_x(x), m_y(y), m_scale(std::move(scale)), m_threshold(threshold) {}

    tess::OrthogonalLine fit(int64_t s, int64_t e);
    bool passes(int64_t s, int64_t e, const tess::OrthogonalLine& line);
    void passed(int64_t s, int64_t e);

    // The distance of row i from line, as the test takes it.
    double distance(int64_t i, const tess::OrthogonalLine& line) const;

private:
    struct Sums {
        const LineWindow* w = nullptr;
        tess::FitSums fit;
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
        void add(int64_t i);
    };
    // What the last full test of the window from m_testedS proved: rows
    // m_testedS..m_testedE lie within m_residual (|A x + B y + C|) of m_tested,
    // inside the box.
    struct Proven {
        int64_t s = -1, e = -1;
        tess::OrthogonalLine line;
        double residual = 0;
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
    };

    bool testEvery(int64_t s, int64_t e, const tess::OrthogonalLine& line, double& residual) const;
    // Whether the rows that proven covers certainly pass under line: their
    // residual bound moved by the change of line, with room for rounding far
    // beyond what the plain test could round differently.
    bool certainlyPasses(const Proven& p, const tess::OrthogonalLine& line, double& bound) const;

    const std::vector<double>& m_x;
    const std::vector<double>& m_y;
    std::vector<double> m_scale;
    double m_threshold;
    GrowingSums<Sums> m_sums;
    Proven m_proven;
    int64_t m_lastS = -1;
};

// ------------------------------------------------------------ near-constant

enum class CentreMode { Mean = 1, Minimum = 2, Maximum = 3, Fixed = 4 };

// Values and how far a row's value may lie from the window's centre:
// |V[i] - centre| <= range.
class CentreWindow {
public:
    CentreWindow(const std::vector<double>& v, CentreMode mode, double fixed, double range)
        : m_v(v), m_mode(mode), m_fixed(fixed), m_range(range) {}

    double fit(int64_t s, int64_t e);
    bool passes(int64_t s, int64_t e, double centre);
    void passed(int64_t, int64_t) { m_sums.keep(); }

private:
    struct Sums {
        const CentreWindow* w = nullptr;
        double sum = 0;
        double minimum = 1e100, maximum = -1e100;  // the centres' own starting values
        double low = 0, high = 0;                  // the extremes for the test
        bool any = false, unordered = false;       // a NaN among the values
        void add(int64_t i);
    };

    const std::vector<double>& m_v;
    CentreMode m_mode;
    double m_fixed;
    double m_range;
    GrowingSums<Sums> m_sums;
};

}  // namespace brackwell
