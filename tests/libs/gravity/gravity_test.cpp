/*
 * Tests the gravity object, which takes one sample of reading, latitude, velocities and height per
 * Process call and offers raw, filtered, delayed and corrected values through GetValue. The order
 * of calls matters: Reset drops the filter, so SetFilter comes after it, and Process has no effect
 * on the values until a filter is set. Many tests use a filter that passes the newest sample, so
 * that screening and corrections show without smoothing. The others use built-in tables, whose
 * constant input comes through unchanged.
 */
#include <cmath>
#include <cstdint>
#include <vector>

#include "libs/gravity/heftmoor_fixture.h"

namespace {

// A three-tap filter that passes the newest sample: filtered values show
// exactly what the screening accepted. Delay 1.
const double kNewest[] = {0.0, 0.0, 1.0};

// Fields stand in the order of Process's arguments.
struct Sample { double g, lat, ve, vn, h; };

class GravityTest : public HeftmoorTest {
protected:
    // A reset object with a filter, for the caller's holder.
    IGravity* make(int type = 1) {
        IGravity* grav = createGrav();
        EXPECT_NE(grav, nullptr);
        // Must come before SetFilter, because Reset also removes the filter.
        grav->Reset();
        EXPECT_TRUE(grav->SetFilter(type, type == 1 ? kNewest : nullptr, type == 1 ? 3 : 0));
        return grav;
    }
};

TEST_F(GravityTest, NormalGravityAndEotvosCorrection) {
    // latUnit 0 is degrees and 1 radians, so M_PI / 4 must match 45. For the speed, 10 m/s at the
    // equator gives 145.84 + 1.57 = 147.41 mGal; in unit 1 the same 10 gives 75.44, which is the
    // result for 10 knots, or 5.1444 m/s.
    struct Case { double lat; int latUnit; double ve; int speedUnit; double normal, eotvos; };
    // Normal gravity: WGS84 closed formula; Eotvos: 2*w*v*cos(lat) + v^2/R;
    // both evaluated independently in Python.
    const Case cases[] = {
        {0.0, 0, 0.0, 0, 978032.53359, 0.0},
        {30.0, 0, 0.0, 0, 979324.72692, 0.0},
        {45.0, 0, 0.0, 0, 980619.77694, 0.0},
        {60.0, 0, 0.0, 0, 981917.69531, 0.0},
        {90.0, 0, 0.0, 0, 983218.49379, 0.0},
        {M_PI / 4, 1, 0.0, 0, 980619.77694, 0.0},
        {0.0, 0, 10.0, 0, 978032.53359, 147.41016},
        {0.0, 0, 10.0, 1, 978032.53359, 75.44269891},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lat << " " << c.ve);
        ReaderHolder<IGravity> grav(make(2));
        grav->SetUnits(c.latUnit, c.speedUnit);
        for (int m = 1; m <= 3; ++m) {
            grav->Process(978000.0, c.lat, c.ve, 0.0, 0.0);
            EXPECT_NEAR(grav->GetValue(IGravity::kNormalGravity), c.normal, 1e-5);
            EXPECT_NEAR(grav->GetValue(IGravity::kEotvos), c.eotvos, 1e-5);
            EXPECT_NEAR(grav->GetValue(IGravity::kEotvosMinusNormal), c.eotvos - c.normal, 1e-5);
            // The velocity is reported in the caller's unit, so 10 in either unit reads back as
            // 10.
            EXPECT_NEAR(grav->GetValue(IGravity::kEastVelocity), c.ve, 1e-9);
        }
    }
}

TEST_F(GravityTest, ConstantInputsGiveTheInputsFromTheFirstSampleInTheirOwnUnits) {
    // The second case also negates the height, yet -8 must read back as -8: units and sign are
    // changed for the calculation, not for the reported inputs.
    struct Case { int latUnit, speedUnit; bool negate; Sample in; };
    const Case cases[] = {
        {0, 0, false, {978512.5, 31.25, 3.5, -1.25, 12.0}},
        {1, 1, true, {978512.5, 0.5, 7.0, 2.0, -8.0}},
    };
    for (const auto& c : cases) {
        ReaderHolder<IGravity> grav(make(5));
        grav->SetUnits(c.latUnit, c.speedUnit);
        grav->SetOptions(c.negate, true, true, 1.0, 0.0);
        grav->SetChecks(true, true, true);
        ASSERT_EQ(grav->GetDelay(), 360);
        const double expected[] = {c.in.g, c.in.lat, c.in.ve, c.in.vn, c.in.h};
        // Runs past the 721 taps, so the check covers the padded start as well as a history full
        // of real samples.
        for (int m = 1; m <= 800; ++m) {
            grav->Process(c.in.g, c.in.lat, c.in.ve, c.in.vn, c.in.h);
            ASSERT_EQ(grav->GetValue(IGravity::kReading), c.in.g);
            ASSERT_EQ(grav->GetValue(IGravity::kReadingDelayed), c.in.g);
            // The five filtered inputs sit at consecutive indexes in Process's argument order, and
            // the delayed twin of each lies kDelayedOffset further on.
            for (int i = 0; i < 5; ++i) {
                const int index = IGravity::kFilteredReading + i;
                ASSERT_NEAR(grav->GetValue(index), expected[i], 1e-8) << index << " sample " << m;
                ASSERT_NEAR(grav->GetValue(index + IGravity::kDelayedOffset), expected[i], 1e-8)
                    << index << " sample " << m;
            }
            ASSERT_NEAR(grav->GetValue(IGravity::kVerticalAcceleration), 0.0, 1e-8);
            for (int i = IGravity::kEotvos; i <= IGravity::kAnomaly; ++i)
                ASSERT_NEAR(grav->GetValue(i + IGravity::kDelayedOffset), grav->GetValue(i), 1e-8) << i;
        }
    }
}

TEST_F(GravityTest, DelayedValuesAreThoseOfDelaySamplesEarlier) {
    const double seven[] = {0, 0, 0, 0, 0, 0, 1.0};
    ReaderHolder<IGravity> grav(createGrav());
    grav->Reset();
    ASSERT_TRUE(grav->SetFilter(1, seven, 7));
    ASSERT_EQ(grav->GetDelay(), 3);
    for (int m = 1; m <= 10; ++m) {
        grav->Process(m, 0.0, 0.0, 0.0, 0.0);
        // Seven taps delay by 3, so at m = 5 the delayed value is 2. Up to m = 4 it is the first
        // sample, 1.
        const double earlier = std::max(1, m - 3);
        EXPECT_EQ(grav->GetValue(IGravity::kReading), m);
        EXPECT_EQ(grav->GetValue(IGravity::kReadingDelayed), earlier) << m;
        EXPECT_EQ(grav->GetValue(IGravity::kFilteredReading), m);
        EXPECT_EQ(grav->GetValue(IGravity::kFilteredReading + IGravity::kDelayedOffset), earlier) << m;
    }
}

TEST_F(GravityTest, ScreeningKeepsTheLastAcceptedPositionAndHeight) {
    // A refused latitude holds back the velocity as well, while height is judged on its own. The
    // limits grow with the time since the last acceptance: in the fifth step 1 degree and 100 m
    // pass, because two seconds allow 1.2 degrees and 200 m. In the last step the pole refuses the
    // latitude and velocity, but 90 m in two seconds is accepted.
    struct Step { double lat, ve, h; double usedLat, usedVe, usedH; };
    // Limits: 0.6 degrees and 100 m per second since the last acceptance.
    const Step steps[] = {
        {10.0, 1.0, 0.0, 10.0, 1.0, 0.0},
        {11.0, 2.0, 20000.0, 10.0, 1.0, 0.0},    // 1 degree in 1 s; beyond 15000 m
        {10.5, 3.0, 150.0, 10.5, 3.0, 150.0},    // 0.5 degree, 150 m in 2 s
        {11.5, 4.0, 300.0, 10.5, 3.0, 150.0},    // 1 degree, 150 m in 1 s
        {11.5, 5.0, 250.0, 11.5, 5.0, 250.0},    // 1 degree, 100 m in 2 s
        {11.5, 6.0, 350.0, 11.5, 6.0, 250.0},    // exactly 100 m in 1 s is too much
        {90.5, 7.0, 340.0, 11.5, 6.0, 340.0},    // beyond the pole
    };
    ReaderHolder<IGravity> grav(make());
    grav->SetChecks(false, true, true);
    for (const auto& s : steps) {
        grav->Process(978000.0, s.lat, s.ve, 0.0, s.h);
        EXPECT_NEAR(grav->GetValue(IGravity::kLatitude), s.usedLat, 1e-12) << s.lat;
        EXPECT_EQ(grav->GetValue(IGravity::kEastVelocity), s.usedVe) << s.lat;
        EXPECT_EQ(grav->GetValue(IGravity::kHeight), s.usedH) << s.h;
    }
    // With the checks off every sample is taken as it comes.
    ReaderHolder<IGravity> open(make());
    for (const auto& s : steps) {
        open->Process(978000.0, s.lat, s.ve, 0.0, s.h);
        EXPECT_NEAR(open->GetValue(IGravity::kLatitude), s.lat, 1e-12);
        EXPECT_EQ(open->GetValue(IGravity::kHeight), s.h);
    }
}

TEST_F(GravityTest, VerticalAccelerationFromTheSecondDifferenceOfHeight) {
    // The value is -100000 * (h[m] - 2 * h[m-1] + h[m-2]) / period^2, the factor turning m/s^2
    // into mGal. Heights 0, 0, 1 give -100000, then 0, 1, 1 give +100000; a period of 2 divides
    // both by 4.
    struct Case { double period; double expected[4]; };
    const Case cases[] = {
        {1.0, {0.0, 0.0, -100000.0, 100000.0}},
        {2.0, {0.0, 0.0, -25000.0, 25000.0}},
        {0.0, {0.0, 0.0, -100000.0, 100000.0}},  // no period: one second
    };
    const double heights[] = {0.0, 0.0, 1.0, 1.0};
    for (const auto& c : cases) {
        ReaderHolder<IGravity> grav(make());
        grav->SetOptions(false, false, true, c.period, 0.0);
        for (int m = 0; m < 4; ++m) {
            grav->Process(1000.0, 0.0, 0.0, 0.0, heights[m]);
            EXPECT_EQ(grav->GetValue(IGravity::kVerticalAcceleration), c.expected[m]) << c.period << " " << m;
            EXPECT_NEAR(grav->GetValue(IGravity::kAbsoluteGravity), 1000.0 + c.expected[m], 1e-9);
        }
    }
}

TEST_F(GravityTest, CorrectionsComposeIntoAbsoluteGravityAndAnomaly) {
    // heightTerm is reported whether or not the correction is switched on; heightCorrection
    // decides just whether it enters the anomaly, as the last two cases show.
    struct Case { int heightMode; bool heightCorrection; double heightTerm, anomaly; };
    // Reading (1000 - 10) * 2 = 1980, base 100 - 90 = 10, height 20 m + 5 m
    // offset, equator at rest: absolute 1990, normal 978032.53359 (by hand).
    const Case cases[] = {
        {0, true, 25 * 0.3086, 1990 + 25 * 0.3086 - 978032.53359},
        {1, true, 25 * 0.2106, 1990 + 25 * 0.2106 - 978032.53359},
        {1, false, 25 * 0.2106, 1990 - 978032.53359},
    };
    for (const auto& c : cases) {
        ReaderHolder<IGravity> grav(make());
        grav->SetScaleZero(2.0, 10.0);
        grav->SetBase(100.0, 90.0);
        grav->SetHeightMode(c.heightMode);
        grav->SetOptions(true, c.heightCorrection, true, 1.0, 5.0);
        // Negated, -20 becomes 20, and the 5 m offset is added after that, giving 25. Adding the
        // offset first would give 15.
        grav->Process(1000.0, 0.0, 0.0, 0.0, -20.0);
        // The zero is taken off before scaling; scaling first would give 2000 - 10 = 1990.
        EXPECT_EQ(grav->GetValue(IGravity::kReading), 1980.0);
        EXPECT_EQ(grav->GetValue(IGravity::kBaseCorrection), 10.0);
        EXPECT_EQ(grav->GetValue(IGravity::kHeight), -20.0);
        EXPECT_NEAR(grav->GetValue(IGravity::kHeightCorrection), c.heightTerm, 1e-9);
        // A single sample has no second difference, so the vertical acceleration is 0 and the
        // height term stands alone.
        EXPECT_NEAR(grav->GetValue(IGravity::kHeightPlusVertical), c.heightTerm, 1e-9);
        EXPECT_NEAR(grav->GetValue(IGravity::kAbsoluteGravity), 1990.0, 1e-9);
        EXPECT_NEAR(grav->GetValue(IGravity::kAnomaly), c.anomaly, 1e-6);
    }
    // Already filtered: the newest reading stands for the filtered one.
    ReaderHolder<IGravity> grav(make(2));
    grav->SetFiltered(true);
    // Two different readings are needed: a long filter padded with the first one would still be
    // near 10 after the second.
    grav->Process(10.0, 0.0, 0.0, 0.0, 0.0);
    grav->Process(20.0, 0.0, 0.0, 0.0, 0.0);
    EXPECT_EQ(grav->GetValue(IGravity::kFilteredReading), 20.0);
}

TEST_F(GravityTest, UnusableFiltersAreRefusedAndNothingCrashes) {
    ReaderHolder<IGravity> grav(createGrav());
    ASSERT_TRUE(grav);
    grav->Process(1.0, 2.0, 3.0, 4.0, 5.0);  // before any SetFilter
    // Without a filter Process leaves the values at zero, even those that need no filtering, such
    // as the reading.
    for (int i = 0; i < IGravity::kValueCount; ++i) EXPECT_EQ(grav->GetValue(i), 0.0) << i;
    EXPECT_FALSE(grav->SetFilter(1, kNewest, 2));
    EXPECT_FALSE(grav->SetFilter(1, nullptr, 3));
    EXPECT_EQ(grav->GetTaps(), 0);
    grav->Process(1.0, 2.0, 3.0, 4.0, 5.0);

    ASSERT_TRUE(grav->SetFilter(3, nullptr, 0));
    // Here a refusal keeps the filter in use, unlike SetCoeffs on the filter object, which empties
    // it.
    EXPECT_FALSE(grav->SetFilter(7, nullptr, 0));
    EXPECT_EQ(grav->GetTaps(), 481);  // the previous filter stays
    EXPECT_EQ(grav->GetDelay(), 240);
    grav->Process(978000.0, 0.0, 0.0, 0.0, 0.0);
    EXPECT_NEAR(grav->GetValue(IGravity::kFilteredReading), 978000.0, 1e-8);
    // An index outside the values reads as 0 even though the object now holds a processed sample.
    EXPECT_EQ(grav->GetValue(-1), 0.0);
    EXPECT_EQ(grav->GetValue(29), 0.0);

    grav->Reset();
    EXPECT_EQ(grav->GetTaps(), 0);
    // Reset cleared both the filter and the 978000 reading, so this sample is ignored and the
    // reading stays 0.
    grav->Process(1.0, 2.0, 3.0, 4.0, 5.0);
    EXPECT_EQ(grav->GetValue(IGravity::kReading), 0.0);
}

}  // namespace
