// Closest points and first crossing of two generated survey tracks of a
// million points each, next to the plain row-by-row searches they replace.
// The plain searches are timed on a slice of each track (their time grows
// with the product of the row counts) and scaled up to the full tracks.
//
//   cross_bench [points per track (default 1000000)]
//
// Goal: both searches on two tracks of 10^6 points in well under a second
// each, where the plain searches would take hours.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "plugins/fileops/cross.h"

using cobbrin::RowPair;
using cobbrin::Track;

namespace {

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Survey lines in degrees, a point a second at about 5 m/s (5e-5 degrees),
// with a little jitter: east-west lines stacked north (eastWest) or
// north-south lines stacked east, over [x0, x0 + span] x [y0, y0 + span].
Track surveyTrack(int64_t n, bool eastWest, double x0, double y0, double span, uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::normal_distribution<double> jitter(0.0, 2e-6);
    const double step = 5e-5;
    const int64_t perLine = static_cast<int64_t>(span / step);
    const int64_t lines = (n + perLine - 1) / perLine;
    const double gap = span / static_cast<double>(lines);
    Track t;
    t.x.reserve(static_cast<size_t>(n));
    t.y.reserve(static_cast<size_t>(n));
    for (int64_t k = 0; k < n; ++k) {
        const int64_t line = k / perLine, at = k % perLine;
        const double along = (line % 2 == 0 ? at : perLine - 1 - at) * step;
        const double across = static_cast<double>(line) * gap;
        const double u = along + jitter(rng), v = across + jitter(rng);
        t.x.push_back(x0 + (eastWest ? u : v));
        t.y.push_back(y0 + (eastWest ? v : u));
    }
    return t;
}

Track slice(const Track& t, int64_t from, int64_t count) {
    Track s;
    s.x.assign(t.x.begin() + from, t.x.begin() + from + count);
    s.y.assign(t.y.begin() + from, t.y.begin() + from + count);
    return s;
}

RowPair plainClosest(const Track& a, const Track& b) {
    RowPair r;
    double best = 1e30;
    for (int64_t i = 0; i < a.size(); ++i)
        for (int64_t j = 0; j < b.size(); ++j) {
            const double d = (b.x[j] - a.x[i]) * (b.x[j] - a.x[i]) + (b.y[j] - a.y[i]) * (b.y[j] - a.y[i]);
            if (d < best) {
                best = d;
                r.row1 = i + 1;
                r.row2 = j + 1;
            }
        }
    return r;
}

RowPair plainFirstCrossing(const Track& a, const Track& b) {
    for (int64_t j = 0; j < a.size(); ++j)
        for (int64_t i = 0; i < b.size(); ++i) {
            const int64_t j0 = j == 0 ? 0 : j - 1, i0 = i == 0 ? 0 : i - 1;
            if (cobbrin::crossSegments(a.x[j0], a.y[j0], a.x[j], a.y[j], b.x[i0], b.y[i0], b.x[i], b.y[i]).meets)
                return RowPair{j + 1, i + 1};
        }
    return RowPair{};
}

void report(const char* what, const RowPair& r, double secs) {
    std::printf("  %-44s rows %8lld %8lld  %9.3f s\n", what, static_cast<long long>(r.row1),
                static_cast<long long>(r.row2), secs);
}

}  // namespace

int main(int argc, char** argv) {
    const int64_t n = argc > 1 ? std::atoll(argv[1]) : 1000000;
    std::printf("two tracks of %lld points each\n", static_cast<long long>(n));

    // Case 1: the second survey lies beside the first and touches only its
    // last line, so the first crossing is found near the end of track 1.
    const Track a = surveyTrack(n, true, 120.0, 30.0, 1.0, 1);
    const Track touching = surveyTrack(n, false, 120.5, 30.97, 1.0, 2);
    // Case 2: the second survey lies 0.01 degrees away: no crossing, and
    // every point of track 1 has its nearest point far away.
    const Track apart = surveyTrack(n, false, 121.01, 30.0, 1.0, 3);

    for (const auto& [name, b] : {std::pair<const char*, const Track&>{"touching at the end", touching},
                                  std::pair<const char*, const Track&>{"apart", apart}}) {
        std::printf("%s:\n", name);
        auto t0 = std::chrono::steady_clock::now();
        const RowPair closest = cobbrin::closestRows(a, b);
        report("closest points (run-box tree)", closest, seconds(t0));
        t0 = std::chrono::steady_clock::now();
        const RowPair crossing = cobbrin::firstCrossing(a, b);
        report("first crossing (run-box tree)", crossing, seconds(t0));
    }

    // The plain searches on slices of 20000 rows of each track, scaled by
    // the ratio of pair counts; the crossing slice never crosses, so it
    // is a full scan as on the whole "apart" tracks.
    const int64_t k = std::min<int64_t>(n, 20000);
    const double scale = (static_cast<double>(n) / k) * (static_cast<double>(n) / k);
    const Track sa = slice(a, 0, k), sb = slice(apart, 0, k);
    std::printf("plain searches on %lld x %lld rows (scaled to the full tracks):\n", static_cast<long long>(k),
                static_cast<long long>(k));
    auto t0 = std::chrono::steady_clock::now();
    const RowPair pc = plainClosest(sa, sb);
    double secs = seconds(t0);
    report("closest points (plain)", pc, secs);
    std::printf("  %-44s %28.0f s\n", "  scaled to the full tracks", secs * scale);
    const RowPair fc = cobbrin::closestRows(sa, sb);
    std::printf("  same rows from the tree on the slices: %s\n", fc.row1 == pc.row1 && fc.row2 == pc.row2 ? "yes" : "NO");
    t0 = std::chrono::steady_clock::now();
    const RowPair px = plainFirstCrossing(sa, sb);
    secs = seconds(t0);
    report("first crossing (plain)", px, secs);
    std::printf("  %-44s %28.0f s\n", "  scaled to the full tracks", secs * scale);
    const RowPair fx = cobbrin::firstCrossing(sa, sb);
    std::printf("  same rows from the tree on the slices: %s\n", fx.row1 == px.row1 && fx.row2 == px.row2 ? "yes" : "NO");
    return 0;
}
