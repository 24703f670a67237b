#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "libs/common/library.h"
#include "libs/motion/motion.h"

namespace {

constexpr double kMetre = 180.0 / M_PI / 6378137.0;  // degrees of arc per metre

struct DreftonTest : ::testing::Test {
    void SetUp() override {
        tess::setLibraryFolder(TESS_BIN_DIR);
        lib = std::make_unique<LibHolder>("Drefton.dll");
        ASSERT_NE(lib->handle(), nullptr);
        createMovPoint = lib->find<CreateMovPointFn>("CreateMovPoint");
        createLine = lib->find<CreateDreftonFn>("CreateDrefton");
        ASSERT_NE(createMovPoint, nullptr);
        ASSERT_NE(createLine, nullptr);
    }
    void TearDown() override { lib.reset(); }

    std::unique_ptr<LibHolder> lib;
    CreateMovPointFn createMovPoint = nullptr;
    CreateDreftonFn createLine = nullptr;
};

TEST_F(DreftonTest, OneStepOfDeadReckoning) {
    struct Case { double lat, course, dLon, dLat, ve, vn; };
    // 5 m of arc on a sphere of 6378137 m is 4.4915764206e-5 degrees
    // (Python: 5 / 6378137 * 180 / pi); east steps widen by 1 / cos(lat).
    const double arc = 4.4915764205976074e-05;
    const Case cases[] = {
        {0.0, 0.0, arc, 0.0, 5.0, 0.0},
        {0.0, 90.0, 0.0, arc, 0.0, 5.0},
        {60.0, 0.0, 2.0 * arc, 0.0, 5.0, 0.0},
        {0.0, 180.0, -arc, 0.0, -5.0, 0.0},
    };
    for (const auto& c : cases) {
        ReaderHolder<IMovPoint> mp(createMovPoint());
        ASSERT_TRUE(mp);
        mp->Reset();
        mp->SetState(10.0, c.lat, 5.0, c.course);
        mp->Step();  // no target yet: the vessel only moves on
        EXPECT_NEAR(mp->GetLon() - 10.0, c.dLon, 1e-13) << c.lat << " " << c.course;
        EXPECT_NEAR(mp->GetLat() - c.lat, c.dLat, 1e-13) << c.lat << " " << c.course;
        EXPECT_NEAR(mp->GetVe(), c.ve, 1e-12);
        EXPECT_NEAR(mp->GetVn(), c.vn, 1e-12);
        EXPECT_TRUE(mp->IsArrived());
    }
}

TEST_F(DreftonTest, SpeedRampsToTheLimitTowardsATargetAhead) {
    ReaderHolder<IMovPoint> mp(createMovPoint());
    mp->Reset();  // defaults: 0.1 m/s more per step up to 5 m/s
    mp->SetState(0.0, 0.0, 0.0, 0.0);
    mp->SetTarget(1.0, 0.0);
    for (int k = 1; k <= 60; ++k) {
        mp->Step();
        EXPECT_NEAR(mp->GetSpeed(), std::min(0.1 * k, 5.0), 1e-9) << k;
        EXPECT_EQ(mp->GetCourse(), 0.0);
        EXPECT_FALSE(mp->IsArrived());
    }
}

TEST_F(DreftonTest, TargetBehindTurnsByTheLimitAndSlowsToVmin) {
    ReaderHolder<IMovPoint> mp(createMovPoint());
    mp->Reset();
    mp->SetState(0.0, 0.0, 3.0, 0.0);
    mp->SetParams(2.0, 2.0, 4.0, 1.5, 0.25, 0.0);  // 3 degrees and 0.5 m/s a step
    mp->SetTarget(-0.1, 0.0);
    const double speeds[] = {2.5, 2.0, 2.0, 2.0};
    for (int k = 1; k <= 4; ++k) {
        mp->Step();
        EXPECT_NEAR(mp->GetSpeed(), speeds[k - 1], 1e-12) << k;
        // The target lies dead astern and then to the right: turn right.
        EXPECT_NEAR(mp->GetCourse(), -3.0 * k, 1e-9) << k;
    }
    // A target to the left turns the other way.
    mp->SetState(0.0, 0.0, 3.0, 0.0);
    mp->SetTarget(0.0, 0.1);
    mp->Step();
    EXPECT_NEAR(mp->GetCourse(), 3.0, 1e-9);
}

TEST_F(DreftonTest, ArrivalAfterPassingTheTargetAndUsingUpTheOverrun) {
    struct Case { double laddNm; int arrivalStep; };
    // Steady 5 m/s east, target 102 m east: at the start of step 21 the
    // vessel is 2 m short (inside the 5 m radius); the overrun then adds the
    // distances 2, 3, 8, 13 m... and 0.01 nm is 18.52 m.
    const Case cases[] = {{0.0, 21}, {0.01, 24}};
    for (const auto& c : cases) {
        ReaderHolder<IMovPoint> mp(createMovPoint());
        mp->Reset();
        mp->SetState(0.0, 0.0, 5.0, 0.0);
        mp->SetParams(1.0, 5.0, 5.0, 1.0, 0.1, c.laddNm);
        mp->SetTarget(102.0 * kMetre, 0.0);
        int arrived = 0;
        for (int k = 1; k <= 40 && !arrived; ++k) {
            mp->Step();
            if (mp->IsArrived()) arrived = k;
        }
        EXPECT_EQ(arrived, c.arrivalStep) << c.laddNm;
        // It keeps moving after arrival.
        const double lon = mp->GetLon();
        mp->Step();
        EXPECT_GT(mp->GetLon(), lon);
    }
}

TEST_F(DreftonTest, LineCourseApproachesFollowsAndStopsPastTheExtendedEnd) {
    struct Case { double laddNm; };
    const Case cases[] = {{0.0}, {0.05}};  // 0.05 nm = 92.6 m each side
    const double lon2 = 2000.0 * kMetre;   // segment 2 km east along the equator
    for (const auto& c : cases) {
        SCOPED_TRACE(c.laddNm);
        ReaderHolder<ILineCourse> lc(createLine());
        ASSERT_TRUE(lc);
        lc->Reset();
        lc->SetState(-300.0 * kMetre, -400.0 * kMetre, 2.0, 90.0);
        lc->SetParams(1.0, 1.0, 5.0, 3.0, 0.2, 20.0, c.laddNm);
        lc->SetLine(0.0, 0.0, lon2, 0.0);
        int onLine = 0, extensionSteps = 0;
        bool arrived = false;
        for (int k = 0; k < 5000 && !arrived; ++k) {
            lc->Step();
            arrived = lc->IsArrived();
            const double lon = lc->GetLon();
            if (lc->IsOnLine()) {
                ++onLine;
                EXPECT_GT(lon, 0.0);
                EXPECT_LT(lon, lon2);
                EXPECT_LT(std::fabs(lc->GetLat()), 40.0 * kMetre);
            } else if (!arrived && onLine > 0 && lon > lon2) {
                ++extensionSteps;
            }
        }
        ASSERT_TRUE(arrived);
        EXPECT_FALSE(lc->IsOnLine());
        EXPECT_GT(onLine, 300);  // about 2 km at up to 5 m/s
        // The far extension is sailed, but does not count as on the line.
        if (c.laddNm > 0) EXPECT_GT(extensionSteps, 10);
        EXPECT_GT(lc->GetLon(), lon2 + c.laddNm * 1852.0 * kMetre - 10.0 * kMetre);
    }
}

TEST_F(DreftonTest, SegmentShorterThanTheArrivalRadiusIsExtendedEastWest) {
    struct Case { double laddNm; double arrivalLon; };
    // With no extension the start is the whole leg; 0.01 nm (18.52 m) on
    // each side gives a 37 m east-west line to follow first.
    const Case cases[] = {{0.0, -5.0}, {0.01, 18.52}};
    for (const auto& c : cases) {
        ReaderHolder<ILineCourse> lc(createLine());
        lc->Reset();
        lc->SetState(-60.0 * kMetre, 0.0, 2.0, 0.0);
        lc->SetParams(1.0, 1.0, 5.0, 1.0, 0.1, 100.0, c.laddNm);
        lc->SetLine(0.0, 0.0, 1.0 * kMetre, 0.0);
        int arrivedAt = 0;
        for (int k = 1; k <= 200 && !arrivedAt; ++k) {
            lc->Step();
            if (lc->IsArrived()) arrivedAt = k;
        }
        ASSERT_GT(arrivedAt, 0) << c.laddNm;
        EXPECT_GT(lc->GetLon(), c.arrivalLon * kMetre) << c.laddNm;
        EXPECT_LT(lc->GetLon(), (c.arrivalLon + 12.0) * kMetre) << c.laddNm;
    }
}

}  // namespace
