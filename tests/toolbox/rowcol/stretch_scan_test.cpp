// The stretch scan on arrays: boundaries and models against a plain
// transcription of the scan (tests/data/toolbox/stretch_references.py), and
// the running windows against a plain refit of every window on random
// tracks, decision for decision.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "toolbox/compute/geodesy.h"
#include "toolbox/rowcol/stretch_scan.h"

namespace brackwell {
namespace {

using Bounds = std::vector<std::pair<int64_t, int64_t>>;

template <typename Model>
Bounds boundsOf(const std::vector<Stretch<Model>>& found) {
    Bounds b;
    for (const auto& s : found) b.emplace_back(s.first, s.last);
    return b;
}

std::vector<double> scalesOf(CoordinateMode mode, const std::vector<double>& y) {
    std::vector<double> c;
    if (mode != CoordinateMode::PlaneDegrees)
        for (double v : y) c.push_back(eastScale(mode, v));
    return c;
}

// Every window refitted from its first row and every row tested.
struct PlainLineWindow {
    const std::vector<double>& x;
    const std::vector<double>& y;
    const std::vector<double>& c;
    double threshold;
    tess::OrthogonalLine fit(int64_t s, int64_t e) {
        tess::FitSums sums;
        for (int64_t i = s; i <= e; ++i) sums.add(x[i], y[i]);
        return *tess::fitOrthogonalLine(sums);
    }
    bool passes(int64_t s, int64_t e, const tess::OrthogonalLine& l) {
        for (int64_t i = s; i <= e; ++i) {
            const double k = c.empty() ? 1.0 : c[i];
            const double d = std::fabs(l.a * x[i] + l.b * y[i] + l.c) * std::sqrt(l.a * l.a * k * k + l.b * l.b) /
                             (l.a * l.a + l.b * l.b + 1e-30);
            if (!(d <= threshold)) return false;
        }
        return true;
    }
    void passed(int64_t, int64_t) {}
};

struct PlainCentreWindow {
    const std::vector<double>& v;
    CentreMode mode;
    double fixed, range;
    double fit(int64_t s, int64_t e) {
        double sum = 0, lo = 1e100, hi = -1e100;
        for (int64_t i = s; i <= e; ++i) {
            sum += v[i];
            if (v[i] < lo) lo = v[i];
            if (v[i] > hi) hi = v[i];
        }
        switch (mode) {
        case CentreMode::Mean: return sum / static_cast<double>(e - s + 1);
        case CentreMode::Minimum: return lo;
        case CentreMode::Maximum: return hi;
        case CentreMode::Fixed: break;
        }
        return fixed;
    }
    bool passes(int64_t s, int64_t e, double centre) {
        for (int64_t i = s; i <= e; ++i)
            if (!(std::fabs(v[i] - centre) <= range)) return false;
        return true;
    }
    void passed(int64_t, int64_t) {}
};

std::vector<double> upTo(int n, double step = 1.0, double from = 0.0) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i) v.push_back(from + step * i);
    return v;
}

TEST(StretchScan, LineStretchesAsThePlainScanFindsThem) {
    const std::vector<double> noise{0.05, -0.05, 0.1, -0.1, 0.0, 0.15, -0.15, 0.05, -0.05,
                                    0.1,  -0.1,  0.0, 0.15, -0.15, 0.05, 0.0,  0.1};
    // Two legs: 17 (or 16) noisy rows along x, then 13 rows of the turned leg.
    auto legs = [&](int first, std::vector<double>& x, std::vector<double>& y) {
        x = upTo(first);
        y.assign(noise.begin(), noise.begin() + first);
        for (int k = 1; k <= 13; ++k) {
            x.push_back(first - 1 + 0.6 * k);
            y.push_back(0.8 * k);
        }
    };
    struct Case {
        const char* what;
        int first;  // rows of the first leg; 0: y = 2x + 1 over 10 rows
        int64_t m;
        double threshold;
        Bounds bounds;
        std::vector<double> firstLine;  // rounded to 8 decimals, as written
    };
    const Case cases[] = {
        {"one straight line", 0, 5, 1e-6, {{0, 9}}, {}},
        {"fewer rows than the minimum", 0, 11, 1e-6, {}, {}},
        // The jump 0..26 fails, the scan goes back to row 16 and ends the
        // stretch at the first failing row, 17.
        {"two legs, a failing jump", 17, 5, 0.2, {{0, 16}, {17, 29}}, {0.00122594, -0.99999925, -0.00098401}},
        // The row right after the last passing jump fails: the stretch keeps
        // the line of its own rows, not that of the failed jump
        // (0.33966484 -0.94054654 -2.24249348).
        {"a stretch ending right after a failed jump", 16, 5, 0.2, {{0, 15}, {16, 28}},
         {-0.00080916, -0.99999967, 0.00919371}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> x, y;
        if (c.first == 0) {
            x = upTo(10);
            for (double v : x) y.push_back(2 * v + 1);
        } else {
            legs(c.first, x, y);
        }
        LineWindow window(x, y, {}, c.threshold);
        const auto found = scanStretches(window, static_cast<int64_t>(x.size()), c.m);
        EXPECT_EQ(boundsOf(found), c.bounds);
        if (!c.firstLine.empty()) {
            ASSERT_FALSE(found.empty());
            EXPECT_NEAR(found[0].model.a, c.firstLine[0], 5e-9);
            EXPECT_NEAR(found[0].model.b, c.firstLine[1], 5e-9);
            EXPECT_NEAR(found[0].model.c, c.firstLine[2], 5e-9);
        }
    }
}

TEST(StretchScan, ThresholdZeroTakesOnlyPointsExactlyOnTheLine) {
    std::vector<double> x = upTo(12), y(12, 3.0);
    LineWindow level(x, y, {}, 0.0);
    EXPECT_EQ(boundsOf(scanStretches(level, 12, 4)), (Bounds{{0, 11}}));
    y[6] = 3.001;
    LineWindow bent(x, y, {}, 0.0);
    EXPECT_EQ(boundsOf(scanStretches(bent, 12, 4)), (Bounds{{0, 5}, {7, 11}}));
}

TEST(StretchScan, CentreStretchesUnderEachCentreMode) {
    const std::vector<double> v{1.0, 1.2, 0.9, 1.1, 1.0, 1.3, 5.0, 5.2, 4.9, 5.1, 5.0, 5.3, 5.1};
    struct Case {
        CentreMode mode;
        Bounds bounds;
        std::vector<double> centres;
    };
    const Case cases[] = {
        {CentreMode::Mean, {{0, 5}, {6, 12}}, {1.08333333, 5.08571429}},
        {CentreMode::Minimum, {{0, 5}, {6, 12}}, {0.9, 4.9}},
        {CentreMode::Maximum, {{0, 5}, {6, 12}}, {1.3, 5.3}},
        {CentreMode::Fixed, {{6, 12}}, {5.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        CentreWindow window(v, c.mode, 5.0, 0.5);
        const auto found = scanStretches(window, static_cast<int64_t>(v.size()), 3);
        EXPECT_EQ(boundsOf(found), c.bounds);
        for (size_t k = 0; k < found.size() && k < c.centres.size(); ++k) EXPECT_NEAR(found[k].model, c.centres[k], 5e-9);
    }
    // A constant column at the fixed centre with range 0: one stretch; a NaN
    // row fails every window holding it.
    std::vector<double> level(9, 2.5);
    CentreWindow fixed(level, CentreMode::Fixed, 2.5, 0.0);
    EXPECT_EQ(boundsOf(scanStretches(fixed, 9, 3)), (Bounds{{0, 8}}));
    level[4] = std::nan("");
    CentreWindow holed(level, CentreMode::Mean, 0, 1.0);
    EXPECT_EQ(boundsOf(scanStretches(holed, 9, 3)), (Bounds{{0, 3}, {5, 8}}));
}

// Random tracks of noisy legs, thresholds near the noise: the running
// windows decide every window as the plain refit does, so the stretches and
// their models come out bit for bit the same, and never overlap.
TEST(StretchScan, RunningWindowsDecideAsThePlainRefit) {
    std::mt19937_64 random(43);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const CoordinateMode modes[] = {CoordinateMode::PlaneDegrees, CoordinateMode::SphereDegrees,
                                    CoordinateMode::SphereRadians};
    for (int run = 0; run < 300; ++run) {
        SCOPED_TRACE(run);
        const CoordinateMode mode = modes[run % 3];
        const double origin = mode == CoordinateMode::SphereRadians ? 0.5 : 30.0;
        const double noise = 0.001 * (1 + run % 5);
        std::vector<double> x, y;
        double px = origin, py = origin, heading = unit(random) * 3;
        const int n = 50 + static_cast<int>(random() % 250);
        while (static_cast<int>(x.size()) < n) {
            const int leg = 5 + static_cast<int>(random() % 60);
            for (int k = 0; k < leg; ++k) {
                px += 0.01 * std::cos(heading);
                py += 0.01 * std::sin(heading);
                x.push_back(px + noise * unit(random));
                y.push_back(py + noise * unit(random));
            }
            heading += unit(random) * 0.6;
        }
        x.resize(n), y.resize(n);
        const std::vector<double> c = scalesOf(mode, y);
        const int64_t m = 1 + static_cast<int64_t>(random() % 8);
        const double threshold = noise * (0.8 + 0.8 * (unit(random) + 1));

        LineWindow running(x, y, c, threshold);
        PlainLineWindow plain{x, y, c, threshold};
        const auto got = scanStretches(running, n, m);
        const auto want = scanStretches(plain, n, m);
        ASSERT_EQ(boundsOf(got), boundsOf(want));
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].model.a, want[k].model.a);
            EXPECT_EQ(got[k].model.b, want[k].model.b);
            EXPECT_EQ(got[k].model.c, want[k].model.c);
            if (k > 0) EXPECT_GT(got[k].first, got[k - 1].last);
            EXPECT_GE(got[k].last - got[k].first + 1, m);
        }

        const CentreMode centre = static_cast<CentreMode>(1 + run % 4);
        CentreWindow runningCentre(y, centre, origin, threshold * 5);
        PlainCentreWindow plainCentre{y, centre, origin, threshold * 5};
        const auto gotCentres = scanStretches(runningCentre, n, m);
        const auto wantCentres = scanStretches(plainCentre, n, m);
        ASSERT_EQ(boundsOf(gotCentres), boundsOf(wantCentres));
        for (size_t k = 0; k < gotCentres.size(); ++k) EXPECT_EQ(gotCentres[k].model, wantCentres[k].model);
    }
}

}  // namespace
}  // namespace brackwell
