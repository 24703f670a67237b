// Matching a target line against a reference line: where the points lie in
// each base mode, the values read there, lines run the other way, and the
// choice of the backup base.
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "libs/common/sexagesimal.h"
#include "plugins/tools/matching.h"

namespace {

using gristane::BaseMode;
using gristane::MatchedPoint;
using gristane::SurveyLine;

SurveyLine line(const std::vector<double>& base, const std::vector<double>& value = {},
                const std::vector<double>& lon = {}, const std::vector<double>& lat = {}) {
    SurveyLine l;
    for (size_t k = 0; k < base.size(); ++k)
        l.append(base[k], k < value.size() ? value[k] : 0, k < lon.size() ? lon[k] : 0, k < lat.size() ? lat[k] : 0);
    return l;
}

std::vector<double> basesOf(const std::vector<MatchedPoint>& points) {
    std::vector<double> out;
    for (const MatchedPoint& p : points) out.push_back(p.base);
    return out;
}

const SurveyLine kTarget = line({0, 10, 20, 30}, {1, 3, 2, 6}, {120.0, 120.1, 120.2, 120.3}, {30.0, 30.02, 30.04, 30.06});
const SurveyLine kReference = line({5, 15, 25}, {10, 14, 11}, {120.05, 120.15, 120.25}, {30.01, 30.03, 30.05});

TEST(Matching, EachModePlacesItsPointsAndReadsBothLinesThere) {
    struct Case {
        BaseMode mode;
        double interval;
        std::vector<double> bases, a, b;
    };
    // a and b: numpy.interp(bases, line bases, line values), numpy 1.24.
    const Case cases[] = {
        {BaseMode::A, 0, {10, 20}, {3.0, 2.0}, {12.0, 12.5}},
        {BaseMode::B, 0, {5, 15, 25}, {2.0, 2.5, 4.0}, {10.0, 14.0, 11.0}},
        {BaseMode::Both, 0, {5, 10, 15, 20, 25}, {2.0, 3.0, 2.5, 2.0, 4.0}, {10.0, 12.0, 14.0, 12.5, 11.0}},
        {BaseMode::Interval, 10, {5, 15, 25}, {2.0, 2.5, 4.0}, {10.0, 14.0, 11.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        for (bool reversed : {false, true}) {
            SCOPED_TRACE(reversed ? "target run the other way" : "target as recorded");
            SurveyLine target = kTarget;
            if (reversed) {
                SurveyLine back;
                for (size_t k = target.size(); k-- > 0;)
                    back.append(target.base[k], target.value[k], target.longitude[k], target.latitude[k]);
                target = back;
                gristane::orientAscending(target);
            }
            const std::vector<MatchedPoint> points = gristane::matchLines(target, kReference, c.mode, c.interval);
            ASSERT_EQ(basesOf(points), c.bases);
            for (size_t k = 0; k < points.size(); ++k) {
                EXPECT_NEAR(points[k].a.value, c.a[k], 1e-12);
                EXPECT_NEAR(points[k].b.value, c.b[k], 1e-12);
                // Positions lie on both tracks alike: both run 0.01° of longitude per base unit.
                EXPECT_NEAR(points[k].a.longitude, 120.0 + 0.01 * c.bases[k], 1e-9);
                EXPECT_NEAR(points[k].b.longitude, 120.0 + 0.01 * c.bases[k], 1e-9);
                EXPECT_NEAR(points[k].a.latitude, 30.0 + 0.002 * c.bases[k], 1e-9);
                EXPECT_NEAR(points[k].b.latitude, 30.0 + 0.002 * c.bases[k], 1e-9);
            }
        }
    }
}

TEST(Matching, EdgesOfTheModes) {
    struct Case {
        const char* name;
        SurveyLine a, b;
        BaseMode mode;
        double interval;
        std::vector<double> bases;
    };
    const Case cases[] = {
        // A base both lines share comes twice: A steps past it first.
        {"shared base in mode 3", line({0, 10, 20}), line({5, 10, 15}), BaseMode::Both, 0, {5, 10, 10, 15}},
        // An interval in metres as degrees: 10 m along the equator.
        {"interval in degrees", line({0, 0.0002}), line({0.00005, 0.0003}), BaseMode::Interval,
         10 * tess::kDegreesPerEquatorialMetre, {0.00005, 0.00005 + 10 * tess::kDegreesPerEquatorialMetre}},
        // Lines that do not overlap: the first point extends A's last segment.
        {"no overlap", line({0, 10}), line({50, 60}), BaseMode::B, 0, {50}},
        // An interval too small to move the base on ends the matching.
        {"interval lost in the base", line({1e6, 2e6}), line({1e6, 2e6}), BaseMode::Interval, 1e-12, {1e6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(basesOf(gristane::matchLines(c.a, c.b, c.mode, c.interval)), c.bases);
    }
    const SurveyLine a = line({0, 10}, {0, 10});
    const std::vector<MatchedPoint> extended = gristane::matchLines(a, line({50, 60}), BaseMode::B);
    EXPECT_DOUBLE_EQ(extended[0].a.value, 50.0);
}

// What the memory check counts before interval matching: the shared stretch
// over the interval, and a line whose base is no number ("nan" in its first
// row) counts its two points, not a NaN no memory could hold.
TEST(Matching, PointsCountedBeforeIntervalMatching) {
    EXPECT_EQ(gristane::matchedPointsAtMost(kTarget, kReference, BaseMode::Interval, 10), 20.0 / 10 + 2);
    EXPECT_EQ(gristane::matchedPointsAtMost(line({0, 1}), line({5, 6}), BaseMode::Interval, 1), 2);
    EXPECT_EQ(gristane::matchedPointsAtMost(line({NAN, 10}), kReference, BaseMode::Interval, 1), 2);
    EXPECT_EQ(gristane::matchedPointsAtMost(kTarget, kReference, BaseMode::A, 1), 7);
}

TEST(Matching, InterpolationTakesTheCurrentSampleWhereTheBaseDoesNotMove) {
    const SurveyLine l = line({0, 1e-11, 10}, {1, 5, 11});
    EXPECT_DOUBLE_EQ(gristane::interpolateAt(l, 0, 1, 7).value, 5.0);
    EXPECT_DOUBLE_EQ(gristane::interpolateAt(l, 1, 2, 5).value, 5.0 + (5 - 1e-11) * 6 / (10 - 1e-11));
    // Beyond the segment the straight line goes on.
    EXPECT_DOUBLE_EQ(gristane::interpolateAt(l, 1, 2, 20).value, 5.0 + (20 - 1e-11) * 6 / (10 - 1e-11));
}

TEST(Matching, BackupBaseIsTakenWhenTheLinesOverlapMoreAlongIt) {
    using gristane::baseRange;
    // A line run north-south: longitude hardly changes, latitude does.
    const auto lonA = baseRange(120.0, 120.001), latA = baseRange(30.1, 30.0);
    const auto lonB = baseRange(120.0005, 120.0015), latB = baseRange(30.02, 30.2);
    EXPECT_EQ(latA.first, 30.0);
    EXPECT_TRUE(gristane::prefersBackupBase(lonA, lonB, latA, latB));
    // East-west, and a tie: the main base stays.
    EXPECT_FALSE(gristane::prefersBackupBase(latA, latB, lonA, lonB));
    EXPECT_FALSE(gristane::prefersBackupBase(lonA, lonB, lonA, lonB));
}

}  // namespace
