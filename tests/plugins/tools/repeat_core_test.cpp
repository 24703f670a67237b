// The repeat-line tool's pieces on their own: the grouping text, the common
// grid of a group, the resampling of a line on it, the spread of a group's
// values and the random colours of its later lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libs/common/random15.h"
#include "plugins/tools/repeat.h"

namespace {

using namespace gristane;

TEST(RepeatCore, GroupingTextOfTenFiles) {
    struct Case {
        const char* text;
        std::vector<int64_t> sizes;
        const char* error;
    };
    const Case cases[] = {
        {"3 3 4", {3, 3, 4}, nullptr},
        {"  5   5 ", {5, 5}, nullptr},
        {"3 3 3", {}, kGroupTotalText},
        {"", {}, kGroupTotalText},
        {"3,3,4", {}, kGroupTotalText},  // atoi reads one size, 3
        {"1 9", {}, kGroupTooSmallText},
        {"9 9 1", {}, kGroupTooSmallText},  // every size is looked at before the sum
        {"-2 12", {}, kGroupTooSmallText},
        {"99999999999999999999 2", {}, kGroupTotalText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Grouping g = parseGrouping(c.text, 10);
        EXPECT_EQ(g.error, c.error);
        if (!c.error) EXPECT_EQ(g.sizes, c.sizes);
    }
}

SurveyLine lineOver(double first, double last, double step) {
    SurveyLine line;
    for (double b = first; b <= last; b += step) line.append(b, b / 10, 100 + b, 30 + b);
    return line;
}

TEST(RepeatCore, GridFromTheLatestStartToTheEarliestEnd) {
    struct Case {
        const char* name;
        std::vector<SurveyLine> lines;
        double step;
        GridFault fault;
        std::vector<double> bases;
    };
    const Case cases[] = {
        {"overlapping", {lineOver(0, 100, 5), lineOver(5, 95, 5), lineOver(10, 110, 5)}, 10, GridFault::None,
         {10, 20, 30, 40, 50, 60, 70, 80, 90}},
        {"less than a step", {lineOver(0, 40, 5), lineOver(38, 90, 1)}, 10, GridFault::None, {38}},
        {"apart", {lineOver(0, 40, 5), lineOver(50, 90, 5)}, 10, GridFault::NoOverlap, {}},
        // 1e-14 added to 1e3 leaves it there: the grid would never end.
        {"step lost", {lineOver(1000, 1010, 5), lineOver(1000, 1010, 5)}, 1e-14, GridFault::StepTooSmall, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RepeatGrid grid = repeatGrid(c.lines, c.step);
        EXPECT_EQ(grid.fault, c.fault);
        EXPECT_EQ(grid.bases, c.bases);
    }
}

TEST(RepeatCore, ResamplingReadsEachGridPointBetweenItsSamples) {
    SurveyLine line;
    line.append(0, 1, 10, 20);
    line.append(10, 3, 11, 22);
    line.append(10, 7, 12, 24);  // a repeated base: the walk goes on from the later sample
    line.append(30, 5, 13, 26);
    const std::vector<LineSample> s = resampleLine(line, {0, 5, 10, 20, 30});
    const std::vector<double> values = {1, 2, 3, 6, 5};
    ASSERT_EQ(s.size(), values.size());
    for (size_t k = 0; k < s.size(); ++k) EXPECT_DOUBLE_EQ(s[k].value, values[k]) << k;
    EXPECT_DOUBLE_EQ(s[1].longitude, 10.5);
    EXPECT_DOUBLE_EQ(s[3].latitude, 25);
}

TEST(RepeatCore, SpreadOfLinesAtConstantOffsets) {
    // v_j(k) = f(k) + c_j with c = 0, 1, 2: numpy.std([0, 1, 2], ddof=1) = 1.
    for (double far : {0.0, 1e8}) {
        SCOPED_TRACE(far);
        const std::vector<double> f = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3};
        std::vector<std::vector<double>> values(3);
        for (size_t j = 0; j < 3; ++j)
            for (double fk : f) values[j].push_back(far + fk + static_cast<double>(j));
        const GroupSpread g = groupSpread(values);
        EXPECT_NEAR(g.sorg.rms, 1.0, 1e-9);
        EXPECT_NEAR(g.sorg.min, -1.0, 1e-6);
        EXPECT_NEAR(g.sorg.max, 1.0, 1e-6);
        EXPECT_NEAR(g.eorg.rms, 1.0, 1e-9);
        for (const RepeatRow* r : {&g.sadj, &g.eadj}) {
            EXPECT_NEAR(r->min, 0, 1e-6);
            EXPECT_NEAR(r->max, 0, 1e-6);
            EXPECT_NEAR(r->mean, 0, 1e-6);
            EXPECT_NEAR(r->rms, 0, 1e-6);
        }
        EXPECT_NEAR(g.pointMean[2], far + 5, 1e-6);
        EXPECT_NEAR(g.adjusted[2][0], far + 4, 1e-6);
    }
}

TEST(RepeatCore, SpreadAgainstNumpy) {
    // numpy 1.24: deviations from the column means, sqrt(mean(var(ddof=1))),
    // a = v - (row mean - grand mean), and per segment
    // var(k) + var(k+1) + cov(k, k+1) (ddof=1) over 3 (K - 1); the E row
    // also checked by integrating the variance of the linear values.
    const std::vector<std::vector<double>> values = {
        {1.0, 2.5, 3.0, 2.0, 4.0}, {1.5, 2.0, 3.5, 3.0, 3.5}, {0.5, 3.5, 2.0, 2.5, 5.0}};
    const GroupSpread g = groupSpread(values);
    struct Row {
        const RepeatRow& got;
        double min, max, mean, rms;
    };
    const Row rows[] = {
        {g.sorg, -0.8333333333333335, 0.8333333333333335, 0, 0.6708203932499369},
        {g.sadj, -0.9000000000000004, 0.7666666666666666, 0, 0.660807586719967},
        {g.eorg, -0.8333333333333335, 0.8333333333333335, 0, 0.47507309379130747},
        {g.eadj, -0.9000000000000004, 0.7666666666666666, 0, 0.4581060042294918},
    };
    for (const Row& r : rows) {
        EXPECT_NEAR(r.got.min, r.min, 1e-12);
        EXPECT_NEAR(r.got.max, r.max, 1e-12);
        EXPECT_NEAR(r.got.mean, r.mean, 1e-12);
        EXPECT_NEAR(r.got.rms, r.rms, 1e-12);
    }

    // One grid point: no segment, the E rows are the S rows.
    const GroupSpread one = groupSpread({{1}, {2}, {4}});
    EXPECT_DOUBLE_EQ(one.eorg.rms, one.sorg.rms);
    EXPECT_DOUBLE_EQ(one.eadj.rms, one.sadj.rms);
    EXPECT_NEAR(one.sorg.rms, 1.5275252316519465, 1e-12);  // numpy.std([1, 2, 4], ddof=1)
}

TEST(RepeatCore, RandomColourTakesBitsEightToFifteenOfThreeDraws) {
    tess::Rand15 draws(42);
    const int r1 = draws.next(), r2 = draws.next(), r3 = draws.next();
    tess::Rand15 random(42);
    const plat::COLORREF c = randomColour(random);
    EXPECT_EQ(c, static_cast<plat::COLORREF>((r1 >> 8) * 65536 + (r2 >> 8) * 256 + (r3 >> 8)));
    EXPECT_LE(c, 0x7F7F7Fu);
    EXPECT_EQ(random.next(), draws.next());
}

}  // namespace
