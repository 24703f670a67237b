// 过点航行模拟 and 过线段航行模拟: the tracks checked as properties of the
// output (speed and course limits, each step's displacement on the sphere),
// the start state of every file, the on-line column, and the bound on a
// target that is never reached.
#include "toolbox/compute/track_simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "operation_fixture.h"
#include "toolbox/operations.h"

namespace {

namespace fs = std::filesystem;
using compute_test::fieldsOf;
using compute_test::valuesOf;
using plat::testing::DialogDriver;
using quesmer_test::kCombo;
using quesmer_test::kFileEdit;
using toolbox_test::ProgramFolder;
using Texts = std::vector<std::string>;

const auto* const g_folder = ::testing::AddGlobalTestEnvironment(new ProgramFolder({"Drefton.so"}));

constexpr double kPi = 3.141592653589793;
constexpr double kRadius = 6378137.0;

// A track as written, column by column (K the course).
struct Track {
    std::vector<double> lon, lat, ve, vn, k;
    explicit Track(const std::string& text, int first) {
        lon = valuesOf(text, first);
        lat = valuesOf(text, first + 1);
        ve = valuesOf(text, first + 2);
        vn = valuesOf(text, first + 3);
        k = valuesOf(text, first + 4);
    }
    double speed(size_t i) const { return std::hypot(ve[i], vn[i]); }
};

// What every step of a track must obey, to the rounding of its printed
// decimals (6 for positions and courses, 3 for velocities).
void expectWithinLimits(const Track& t, const brackwell::VesselLimits& l) {
    ASSERT_GT(t.lon.size(), 10u);
    bool ramped = false;
    for (size_t i = 1; i < t.lon.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        ramped = ramped || t.speed(i) >= l.vmin - 1e-3;
        if (ramped) {
            EXPECT_GE(t.speed(i), l.vmin - 2e-3);
            EXPECT_LE(t.speed(i), l.vmax + 2e-3);
        }
        EXPECT_LE(std::fabs(t.speed(i) - t.speed(i - 1)), l.amax * l.period + 3e-3);
        // The course is never brought into a range: compare modulo 360.
        const double turn = std::remainder(t.k[i] - t.k[i - 1], 360.0);
        EXPECT_LE(std::fabs(turn), l.wmax * l.period + 2e-6);
        // The move of step i: its velocities over the period, the longitude
        // scaled by the cosine of the latitude it starts from.
        const double dlat = t.vn[i] * l.period / kRadius * 180 / kPi;
        const double dlon = t.ve[i] * l.period / kRadius / std::cos(t.lat[i - 1] * kPi / 180) * 180 / kPi;
        EXPECT_NEAR(t.lat[i] - t.lat[i - 1], dlat, 2e-6);
        EXPECT_NEAR(t.lon[i] - t.lon[i - 1], dlon, 2e-6);
    }
}

class Simulation : public compute_test::OperationTest {
protected:
    void SetUp() override { fs::remove(ProgramFolder::ini()); }

    brackwell::VesselLimits limits() const {
        brackwell::VesselLimits l;
        l.ladd = 0.1;
        l.wmax = 3.0;
        l.amax = 0.2;
        return l;
    }
};

TEST_F(Simulation, ThroughPointsWithinTheLimitsOfTheVessel) {
    brackwell::MovPointParams p;
    p.path = dir.write("p.dat", "% n x y\r\n1 0.01 0\r\n2 0.01 0.01\r\n3 -0.005 0.005\r\n");
    p.start = {0.0, 0.0, 0.0, 90.0};
    p.limits = limits();
    ASSERT_TRUE(brackwell::runMovPoint(p, feedback));
    const std::string out = output("p_MovPoint.dat");
    EXPECT_EQ(out.substr(0, out.find("\r\n") + 2), "% Cnt Lon Lat Ve Vn K\r\n");
    const Texts count = fieldsOf(out, 1);
    for (size_t i = 0; i < count.size(); ++i) ASSERT_EQ(count[i], std::to_string(i + 1));
    expectWithinLimits(Track(out, 2), p.limits);
    // The vessel sails past the last point before it stops.
    const Track t(out, 2);
    EXPECT_LT(t.lon.back(), -0.005);
}

TEST_F(Simulation, AlongSegmentsOnLineOnlyBetweenTheGivenEnds) {
    brackwell::MoveLineParams p;
    p.path = dir.write("s.dat", "% n x1 y1 x2 y2\r\n1 0 0.002 0.02 0.002\r\n2 0.02 0.006 0 0.006\r\n");
    p.start = {-0.003, 0.0, 3.0, 0.0};
    p.limits = limits();
    ASSERT_TRUE(brackwell::runMoveLine(p, feedback));
    const std::string out = output("s_Drefton.dat");
    EXPECT_EQ(out.substr(0, out.find("\r\n") + 2), "% Cnt bLine Lon Lat Ve Vn K\r\n");
    const Track t(out, 3);
    expectWithinLimits(t, p.limits);
    const Texts onLine = fieldsOf(out, 2);
    size_t on = 0, beyond = 0;
    for (size_t i = 0; i < onLine.size(); ++i) {
        ASSERT_TRUE(onLine[i] == "0" || onLine[i] == "1") << onLine[i];
        if (onLine[i] == "1") {
            ++on;
            EXPECT_GT(t.lon[i], 0.0) << i;
            EXPECT_LT(t.lon[i], 0.02) << i;
        } else if (std::fabs(t.lat[i] - 0.002) < 1e-4 && t.lon[i] > 0.02) {
            ++beyond;  // in the extension past the second end
        }
    }
    EXPECT_GT(on, 100u);
    EXPECT_GT(beyond, 5u);
}

TEST_F(Simulation, EveryFileOfAListStartsAgainAndAnEmptyFileHasTheHeaderOnly) {
    fs::create_directories(dir.path() + "/sub");
    const std::string points = "% x y\r\n119.01 60.5\r\n";
    dir.write("sub/a.dat", points);
    dir.write("b.dat", points);
    dir.write("e.dat", "% x y\r\n");
    const std::string list = dir.write("runs.lst", "% files\r\nsub/a.dat\r\nb.dat\r\ne.dat\r\n");
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(kFileEdit, list);
        d.Choose(kCombo[0], 0);  // 1:文件集
        d.Type(kCombo[1], "1");
        d.Type(kCombo[2], "2");
        d.Ok();
    });
    ui.OnDialog([](DialogDriver& d) { d.Ok(); });  // the limits as offered
    Fun_MovPoint();
    EXPECT_EQ(ui.MessageTexts(), Texts{"过点航行模拟完成!"});
    const std::string a = output("sub/a_MovPoint.dat");
    EXPECT_EQ(output("b_MovPoint.dat"), a);
    // Step 1 from (119.0, 60.5) at rest: 0.1 m/s east.
    EXPECT_EQ(a.substr(0, a.find("\r\n", 30) + 2),
              "% Cnt Lon Lat Ve Vn K\r\n1 119.000002 60.500000 0.100 0.000 0.000000\r\n");
    EXPECT_EQ(output("e_MovPoint.dat"), "% Cnt Lon Lat Ve Vn K\r\n");
    EXPECT_EQ(ProgramFolder::setting("MovPoint2", "Com5"), "5.0");
}

TEST_F(Simulation, ATargetNeverReachedEndsTheRunAtItsBound) {
    struct Case {
        const char* what;
        double vmax;
        double ladd;
    };
    // At rest on its target: with Vmax 0 it never counts as reached; with an
    // overrun to cover it never covers any of it.
    const Case cases[] = {{"Vmax 0", 0.0, 0.0}, {"at rest on the target", 5.0, 1.0}};
    const std::string path = dir.write("r.dat", "% x y\r\n0 0\r\n1 1\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        feedback.failures.clear();
        brackwell::MovPointParams p;
        p.path = path;
        p.xColumn = 1, p.yColumn = 2;
        p.start = {0.0, 0.0, 0.0, 0.0};
        p.limits.vmin = 0.0;
        p.limits.vmax = c.vmax;
        p.limits.ladd = c.ladd;
        EXPECT_FALSE(brackwell::runMovPoint(p, feedback));
        EXPECT_EQ(feedback.failures, Texts{path + ":第1行的目标在100000步内未到达!"});
        const Texts count = fieldsOf(output("r_MovPoint.dat"), 1);
        ASSERT_EQ(count.size(), 100000u);
        EXPECT_EQ(count.back(), "100000");
    }
}

TEST(StepBound, HundredTimesAStraightRunAndNeverBelowAHundredThousand) {
    struct Case {
        double metres, vmax, period;
        int64_t bound;
    };
    const Case cases[] = {
        {5000, 5, 1, 100000},        {1e7, 5, 1, 200000000}, {1e7, 5, 0.5, 400000000},
        {1e7, 0, 1, 100000},         {1e7, -1, 1, 100000},   {1e300, 1e-300, 1, 1000000000000000},
        {std::nan(""), 5, 1, 100000},
    };
    for (const Case& c : cases) {
        brackwell::VesselLimits l;
        l.vmax = c.vmax;
        l.period = c.period;
        EXPECT_EQ(brackwell::stepBound(c.metres, l), c.bound) << c.metres << " " << c.vmax;
    }
}

}  // namespace
