// The meeting index proposes every edge that tess::crossSegments, with the
// toolbox's tolerances, finds meeting a segment: checked against trying
// every edge, on borders and segments made to catch what a box search
// misses (edges far apart on one line, nearly parallel ones, very short
// ones, segments beyond the reach given).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "libs/common/segment_cross.h"
#include "toolbox/spatial/meeting_index.h"

namespace {

struct Border {
    std::vector<double> xs, ys;
    void add(double x, double y) {
        xs.push_back(x);
        ys.push_back(y);
    }
    int64_t n() const { return static_cast<int64_t>(xs.size()); }
};

struct Segment {
    double x1, y1, x2, y2;
};

// Every edge that meets a segment must be proposed; returns how many
// meetings were checked.
int64_t expectAllProposed(const Border& b, const std::vector<Segment>& segments, double reach,
                          const std::string& what) {
    const brackwell::MeetingIndex index(b.xs.data(), b.ys.data(), b.n(), reach);
    std::vector<int64_t> proposed;
    int64_t meetings = 0;
    for (size_t s = 0; s < segments.size(); ++s) {
        const Segment& g = segments[s];
        index.candidates(g.x1, g.y1, g.x2, g.y2, proposed);
        std::sort(proposed.begin(), proposed.end());
        EXPECT_TRUE(std::adjacent_find(proposed.begin(), proposed.end()) == proposed.end()) << what << ": twice";
        for (int64_t i = 0; i < b.n(); ++i) {
            const int64_t k = i + 1 == b.n() ? 0 : i + 1;
            if (!tess::crossSegments(g.x1, g.y1, g.x2, g.y2, b.xs[i], b.ys[i], b.xs[k], b.ys[k],
                                     tess::kToolboxCrossTolerances)
                     .meets)
                continue;
            ++meetings;
            EXPECT_TRUE(std::binary_search(proposed.begin(), proposed.end(), i))
                << what << ": segment " << s << " meets edge " << i << " but the index does not propose it";
        }
    }
    return meetings;
}

TEST(MeetingIndex, ProposesEveryEdgeASegmentMeets) {
    std::mt19937_64 rng(41);
    std::uniform_real_distribution<double> unit(0, 1);

    // A wobbly ring of 600 vertices, and segments of every length about it.
    Border ring;
    for (int i = 0; i < 600; ++i) {
        const double t = 2 * M_PI * i / 600, r = 0.4 + 0.05 * std::sin(7 * t) + 0.02 * unit(rng);
        ring.add(0.5 + r * std::cos(t), 0.5 + r * std::sin(t));
    }
    std::vector<Segment> across;
    for (int s = 0; s < 600; ++s) {
        const double x = unit(rng), y = unit(rng), len = std::pow(10.0, -4 * unit(rng)), a = 2 * M_PI * unit(rng);
        across.push_back({x, y, x + len * std::cos(a), y + len * std::sin(a)});
    }
    EXPECT_GT(expectAllProposed(ring, across, 2, "ring"), 50);

    // Edges on one slanted line, apart from each other, and segments on the
    // same line between them: rounding makes some of them straddle each
    // other's lines, so crossSegments finds meetings far from any edge.
    Border line;
    const double slope = 0.3713, offset = 0.1234;
    for (int i = 0; i < 200; ++i) {
        const double x = 0.01 * i;
        line.add(x, offset + slope * x);
        line.add(x + 0.004, offset + slope * (x + 0.004));
    }
    line.add(3, -1);  // closes the ring away from the line
    std::vector<Segment> along;
    for (int s = 0; s < 400; ++s) {
        const double x = 2 * unit(rng), len = 0.001 + 0.004 * unit(rng);
        along.push_back({x, offset + slope * x, x + len, offset + slope * (x + len)});
    }
    // And nearly parallel to it, turned by a hair.
    for (int s = 0; s < 200; ++s) {
        const double x = 2 * unit(rng), len = 0.003, turn = 1e-12 * (unit(rng) - 0.5);
        along.push_back({x, offset + slope * x, x + len, offset + (slope + turn) * (x + len) - turn * x});
    }
    expectAllProposed(line, along, 4, "one line");

    // A comb of axis-parallel edges sharing lines, and very short edges.
    Border comb;
    for (int i = 0; i < 100; ++i) {
        comb.add(0.01 * i, 0);
        comb.add(0.01 * i, 0.5);
        comb.add(0.01 * i + 0.005, 0.5);
        comb.add(0.01 * i + 0.005, 1e-13);  // nearly back on the base line
        comb.add(0.01 * i + 0.005 + 1e-15, 0);
    }
    comb.add(1, -1);
    std::vector<Segment> combSegments;
    for (int s = 0; s < 300; ++s) {
        const double x = unit(rng), y = s % 3 == 0 ? 0.0 : s % 3 == 1 ? 0.5 : unit(rng) * 0.5;
        combSegments.push_back({x, y, x + 0.02 * unit(rng), s % 3 == 2 ? y + 0.01 : y});
    }
    combSegments.push_back({0.3, 0, 0.3, 0});           // a point
    combSegments.push_back({0.205, 0.1, 0.205, 0.1});   // a point on an edge
    combSegments.push_back({50, 0, 60, 0});             // beyond the reach, on the base line
    EXPECT_GT(expectAllProposed(comb, combSegments, 2, "comb"), 100);
}

TEST(MeetingIndex, ABorderThatIsNotFiniteProposesEveryEdge) {
    Border b;
    b.add(0, 0);
    b.add(1, 0);
    b.add(NAN, 1);
    const brackwell::MeetingIndex index(b.xs.data(), b.ys.data(), b.n(), 2);
    std::vector<int64_t> proposed;
    index.candidates(5, 5, 6, 6, proposed);
    EXPECT_EQ(proposed, (std::vector<int64_t>{0, 1, 2}));
}

}  // namespace
