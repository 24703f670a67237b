// The six statistics rows of a pair: point by point, per segment with equal
// weights and weighted by length, of the differences and of the differences
// less their mean; and what they show where there is no segment to weigh.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "libs/common/number.h"
#include "plugins/tools/accuracy_stats.h"

namespace {

using gristane::MatchedPoint;
using gristane::StatsRow;

std::vector<MatchedPoint> points(const std::vector<double>& bases, const std::vector<double>& a,
                                 const std::vector<double>& b) {
    std::vector<MatchedPoint> out;
    for (size_t k = 0; k < bases.size(); ++k) out.push_back({bases[k], {a[k], 0, 0}, {b[k], 0, 0}});
    return out;
}

// A row as the summary file writes it.
std::string text(const StatsRow& r) {
    return tess::formatC("%10.4lf %10.4lf %10.4lf %10.4lf %10.4lf", r.min, r.max, r.mean, r.std, r.rms);
}

struct Rows {
    const char *sorg, *sadj, *eorg, *eadj, *korg, *kadj;
};

void expectRows(const std::vector<MatchedPoint>& p, const Rows& want) {
    const gristane::AccuracyReport r = gristane::accuracyOf(p);
    EXPECT_EQ(text(r.sorg), want.sorg);
    EXPECT_EQ(text(r.sadj), want.sadj);
    EXPECT_EQ(text(r.eorg), want.eorg);
    EXPECT_EQ(text(r.eadj), want.eadj);
    EXPECT_EQ(text(r.korg), want.korg);
    EXPECT_EQ(text(r.kadj), want.kadj);
}

TEST(AccuracyStats, RowsOfTheDifferences) {
    struct Case {
        const char* name;
        std::vector<MatchedPoint> points;
        Rows rows;
    };
    // Differences 1 and 3 ten apart (by hand): mean 2, sample std sqrt(2),
    // rms sqrt(5); over their one segment mean 2, ms 13/3, std sqrt(1/3),
    // rms sqrt(13/3). Differences 1, 4, 4 at bases 0, 1, 4: numpy 1.24.
    const Case cases[] = {
        {"constant offset",
         points({0, 10, 20, 30}, {10.5, 12, 9.75, 11.25}, {10, 11.5, 9.25, 10.75}),
         {"    0.5000     0.5000     0.5000     0.0000     0.5000",
          "    0.0000     0.0000     0.0000     0.0000     0.0000",
          "    0.5000     0.5000     0.5000     0.0000     0.5000",
          "    0.0000     0.0000     0.0000     0.0000     0.0000",
          "    0.5000     0.5000     0.5000     0.0000     0.5000",
          "    0.0000     0.0000     0.0000     0.0000     0.0000"}},
        {"two points", points({0, 10}, {1, 3}, {0, 0}),
         {"    1.0000     3.0000     2.0000     1.4142     2.2361",
          "   -1.0000     1.0000     0.0000     1.4142     1.0000",
          "    1.0000     3.0000     2.0000     0.5774     2.0817",
          "   -1.0000     1.0000     0.0000     0.5774     0.5774",
          "    1.0000     3.0000     2.0000     0.5774     2.0817",
          "   -1.0000     1.0000     0.0000     0.5774     0.5774"}},
        {"segments of unequal length", points({0, 1, 4}, {1, 4, 4}, {0, 0, 0}),
         {"    1.0000     4.0000     3.0000     1.7321     3.3166",
          "   -2.0000     1.0000     0.0000     1.7321     1.4142",
          "    1.0000     4.0000     3.2500     0.9682     3.3912",
          "   -2.0000     1.0000     0.2500     0.9682     1.0000",
          "    1.0000     4.0000     3.6250     0.7806     3.7081",
          "   -2.0000     1.0000     0.6250     0.7806     1.0000"}},
        // No segment, or none with a length: the segment rows are the point rows.
        {"one point", points({5}, {2.5}, {1}),
         {"    1.5000     1.5000     1.5000     0.0000     1.5000",
          "    0.0000     0.0000     0.0000     0.0000     0.0000",
          "    1.5000     1.5000     1.5000     0.0000     1.5000",
          "    0.0000     0.0000     0.0000     0.0000     0.0000",
          "    1.5000     1.5000     1.5000     0.0000     1.5000",
          "    0.0000     0.0000     0.0000     0.0000     0.0000"}},
        {"two points at one base", points({7, 7}, {1, 3}, {0, 0}),
         {"    1.0000     3.0000     2.0000     1.4142     2.2361",
          "   -1.0000     1.0000     0.0000     1.4142     1.0000",
          "    1.0000     3.0000     2.0000     0.5774     2.0817",
          "   -1.0000     1.0000     0.0000     0.5774     0.5774",
          "    1.0000     3.0000     2.0000     1.4142     2.2361",
          "   -1.0000     1.0000     0.0000     1.4142     1.0000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRows(c.points, c.rows);
    }
}

TEST(AccuracyStats, TheExtentOfThePointsAndTheOffset) {
    const gristane::AccuracyReport r = gristane::accuracyOf(points({2, 10, 10, 15}, {1, 2, 3, 6}, {0, 0, 0, 0}));
    EXPECT_EQ(r.start, 2);
    EXPECT_EQ(r.end, 15);
    EXPECT_EQ(r.offset, 3);
}

TEST(AccuracyStats, DeviationStaysExactFarFromZero) {
    // Differences near 1.7e9 spread by 0.01: the sample deviation is
    // 0.01 * sqrt(5/3) (by hand) whatever the offset.
    const double big = 1.7e9;
    const std::vector<double> d = {big, big + 0.01, big + 0.02, big + 0.03};
    const StatsRow s = gristane::pointStats(d);
    EXPECT_NEAR(s.std, 0.01 * std::sqrt(5.0 / 3.0), 1e-6);
}

TEST(AccuracyStats, RoundingBelowZeroGivesNoDeviation) {
    // A constant segment whose mean square rounds 2.3e-13 below its squared
    // mean (found by trying values in Python).
    const double x = 43.27670679050534;
    const StatsRow s = gristane::pointStats({x, x});
    for (auto weight : {gristane::SegmentWeight::Equal, gristane::SegmentWeight::Length})
        EXPECT_EQ(gristane::segmentStats({x, x}, {0, 1}, weight, s).std, 0.0);
}

}  // namespace
