// 过点航行模拟 and 过线段航行模拟: the tracks checked as properties of the
// output (speed and course limits, each step's displacement on the sphere),
// the start state of every file, the on-line column, and the bound on a
// target that is never reached.
#include "toolbox/compute/track_simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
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
    // At rest on its target with an overrun to cover: it never covers any of
    // it. The bound: 4 x (1852 m at 5 m/s, half a turn at 1 degree/s, 50 s
    // from rest to 5 m/s) + 100 000 = 102 402 steps.
    const std::string path = dir.write("r.dat", "% x y\r\n0 0\r\n1 1\r\n");
    brackwell::MovPointParams p;
    p.path = path;
    p.xColumn = 1, p.yColumn = 2;
    p.start = {0.0, 0.0, 0.0, 0.0};
    p.limits.vmin = 0.0;
    p.limits.ladd = 1.0;
    EXPECT_FALSE(brackwell::runMovPoint(p, feedback));
    EXPECT_EQ(feedback.failures, Texts{path + ":第1行的目标在102402步内未到达!"});
    // A run that failed leaves no half track.
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/r_MovPoint.dat"));

    // In a list the inputs before keep their tracks: a.dat's target, 0.01
    // degree north, is reached, r.dat's is not.
    dir.write("a.dat", "% x y\r\n0 0.01\r\n");
    p.path = dir.write("runs.lst", "a.dat\r\nr.dat\r\n");
    p.inputs = brackwell::Inputs::List;
    feedback.failures.clear();
    EXPECT_FALSE(brackwell::runMovPoint(p, feedback));
    EXPECT_EQ(feedback.failures, Texts{path + ":第1行的目标在102402步内未到达!"});
    EXPECT_FALSE(fieldsOf(output("a_MovPoint.dat"), 1).empty());
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/r_MovPoint.dat"));
}

TEST(StepBound, FourTimesTheStraightRunTheTurnAndTheSpeedingUp) {
    struct Case {
        double metres, vmax, period, wmax, amax;
        int64_t bound;
    };
    const Case cases[] = {
        {0, 5, 1, 1, 0.1, 100920},                  // 4 x (180 + 50) + 100 000
        {1e7, 5, 1, 1, 0.1, 8100920},               // and 2 000 000 steps of sailing
        {1e7, 5, 0.5, 1, 0.1, 16101840},            // twice as many steps of half a second
        {1e12, 5, 1, 1, 0.1, 100000000},            // no more than a run may take
        {std::nan(""), 5, 1, 1, 0.1, 100000000},
    };
    for (const Case& c : cases) {
        brackwell::VesselLimits l;
        l.vmax = c.vmax, l.period = c.period, l.wmax = c.wmax, l.amax = c.amax;
        EXPECT_EQ(brackwell::stepBound(c.metres, l), c.bound) << c.metres << " " << c.period;
    }
}

// The two pages of 过点航行模拟 with the start and limits as typed (an empty
// text leaves a row as offered), for one file with columns 1 and 2.
void answerMovPointPages(plat::testing::ScriptedUi& ui, const std::string& path,
                         const std::vector<std::pair<int, std::string>>& first,
                         const std::vector<std::pair<int, std::string>>& second) {
    ui.OnDialog([=](DialogDriver& d) {
        d.Type(kFileEdit, path);
        d.Choose(kCombo[0], 1);  // one file
        d.Type(kCombo[1], "1");
        d.Type(kCombo[2], "2");
        for (const auto& [row, text] : first) d.Type(kCombo[row - 1], text);
        d.Ok();
    });
    ui.OnDialog([=](DialogDriver& d) {
        for (const auto& [row, text] : second) d.Type(kCombo[row - 1], text);
        d.Ok();
    });
}

TEST_F(Simulation, TypedValuesThatWouldSailWithoutEndAreRefusedBeforeAnyOutput) {
    // Through the pages of 过点航行模拟 on a track of two targets a few
    // hundred metres from the start: each value is refused with the text of
    // its row, no output is made, and the next run with the offered values
    // sails the track.
    const std::string path = dir.write("t.dat", "% x y\r\n119.005 60.5\r\n119.01 60.502\r\n");
    struct Case {
        int page, row;
        const char* typed;
        std::string said;
    };
    const std::string tooLong = path + ":航行模拟将超过100000000步!";
    const Case cases[] = {
        {2, 7, "0", "Wmax必须是大于0的数!"},
        {2, 7, "1e-12", "Wmax过小!"},
        {2, 1, "1e-12", "周期(s)过小!"},
        {2, 1, "0", "周期(s)必须是大于0的数!"},
        {2, 1, "-1", "周期(s)必须是大于0的数!"},
        {2, 5, "1e-12", "Vmax过小!"},
        {2, 5, "0", "Vmax必须是大于0的数!"},
        {2, 8, "0", "Amax必须是大于0的数!"},
        {2, 8, "1e-12", "Amax过小!"},
        {2, 4, "-2", "Vmin必须是不小于0的数!"},
        {2, 6, "nan", "Ladd必须是不小于0的数!"},
        {1, 7, "nan", "V0(m/s)必须是不小于0的数!"},
        {1, 4, "inf", "X0(o)必须是数!"},
        {1, 4, "1e12", tooLong},
        {1, 5, "1e12", tooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + ":" + std::to_string(c.row) + " " + c.typed);
        ui.ClearMessages();
        const std::vector<std::pair<int, std::string>> typed{{c.row, c.typed}};
        answerMovPointPages(ui, path, c.page == 1 ? typed : decltype(typed){}, c.page == 2 ? typed : decltype(typed){});
        Fun_MovPoint();
        EXPECT_EQ(ui.MessageTexts(), Texts{c.said});
        EXPECT_FALSE(fs::exists(dir.path() + "/t_MovPoint.dat"));
        // The pages keep what was typed: the next run types the offered value back.
        const char* offered[2][9] = {{"", "", "", "119.0", "60.5", "", "0.0", "0.0", ""},
                                     {"1.0", "", "", "2.0", "5.0", "1.0", "1.0", "0.1", ""}};
        const std::vector<std::pair<int, std::string>> back{{c.row, offered[c.page - 1][c.row - 1]}};
        answerMovPointPages(ui, path, c.page == 1 ? back : decltype(back){}, c.page == 2 ? back : decltype(back){});
        Fun_MovPoint();
        EXPECT_EQ(ui.MessageTexts().back(), brackwell::kMovPointDoneText);
        EXPECT_GT(fieldsOf(output("t_MovPoint.dat"), 1).size(), 100u);
        fs::remove(dir.path() + "/t_MovPoint.dat");
    }
}

TEST_F(Simulation, SegmentsOfATrackFileAreRefusedBeforeAnyOutput) {
    // A track file read with the offered columns: X2 is its depth column and
    // Y2 a column it lacks, so every segment runs from the track thousands
    // of kilometres to latitude 0 and back. Refused before anything is
    // written; the same file with its own positions as the segments sails.
    std::string text = "% t lon lat depth\r\n";
    for (int i = 0; i < 2000; ++i)
        text += tess::formatC("%d %.6f %.6f %.1f\r\n", 1700000000 + i, 119.0 + 1e-4 * i, 60.5 + 5e-5 * i, 30.0 + i % 7);
    const std::string path = dir.write("track.dat", text);
    brackwell::MoveLineParams p;
    p.path = path;
    EXPECT_FALSE(brackwell::runMoveLine(p, feedback));
    EXPECT_EQ(feedback.failures, Texts{path + ":航行模拟将超过100000000步!"});
    EXPECT_FALSE(fs::exists(dir.path() + "/track_Drefton.dat"));

    const std::string refused[] = {"精度阈值必须是不小于0的数!", "Vmin(m/s)必须是不小于0的数!"};
    for (int k = 0; k < 2; ++k) {
        tess::RecordingFeedback said;
        brackwell::MoveLineParams q;
        q.path = path;
        (k == 0 ? q.limits.tolerance : q.limits.vmin) = -1;
        EXPECT_FALSE(brackwell::runMoveLine(q, said));
        EXPECT_EQ(said.failures, Texts{refused[k]});
    }

    feedback.failures.clear();
    p.path = dir.write("legs.dat", "% n x1 y1 x2 y2\r\n1 119.0 60.501 119.02 60.501\r\n");
    ASSERT_TRUE(brackwell::runMoveLine(p, feedback));
    EXPECT_GT(fieldsOf(output("legs_Drefton.dat"), 1).size(), 100u);
}

TEST_F(Simulation, AFailedWriteEndsTheRunAtOnce) {
    // The output is a device that takes no byte: the run ends with the write
    // failure as soon as the first steps do not go out, and the device is
    // left as it was.
    const std::string path = dir.write("far.dat", "% x y\r\n121 61\r\n");
    fs::create_symlink("/dev/full", dir.path() + "/far_MovPoint.dat");
    brackwell::MovPointParams p;
    p.path = path;
    p.xColumn = 1, p.yColumn = 2;
    EXPECT_FALSE(brackwell::runMovPoint(p, feedback));
    EXPECT_EQ(feedback.failures, Texts{"Write File Failed!"});
    EXPECT_TRUE(fs::is_symlink(dir.path() + "/far_MovPoint.dat"));
}

}  // namespace
