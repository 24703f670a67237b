// 平面线性度: the fitted line and its figures on small tracks, and the
// export over a list with its detail files.
#include "toolbox/compute/plan_linearity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "operation_fixture.h"
#include "toolbox/operations.h"

namespace {

using brackwell::CoordinateMode;
using plat::testing::DialogDriver;
using toolbox_test::ProgramFolder;
using Points = std::vector<std::pair<double, double>>;

const auto* const g_folder = ::testing::AddGlobalTestEnvironment(new ProgramFolder);

// Both passes of the operation over points.
brackwell::TrackLine trackOf(CoordinateMode mode, const Points& points, std::vector<double>* distances = nullptr) {
    tess::FitSums sums;
    for (auto [x, y] : points) sums.add(x, y);
    brackwell::TrackLine track(mode, sums);
    for (auto [x, y] : points) {
        const double d = track.add(x, y);
        if (distances) distances->push_back(d);
    }
    track.close();
    return track;
}

TEST(TrackLine, FittedLinesEndsAndLengths) {
    const double r2 = std::sqrt(2.0);
    struct Case {
        const char* what;
        CoordinateMode mode;
        Points points;
        double A, B, C, px1, py1, px2, py2, miles, project;
        std::vector<double> distances;
        double mean, std;
    };
    const Case cases[] = {
        // theta = atan2(12, 0) = pi/2; the positions fall along the track.
        {"diagonal", CoordinateMode::PlaneDegrees, {{0, 0}, {1, 1}, {2, 2}}, std::sin(M_PI / 4), -std::cos(M_PI / 4), 0,
         2, 2, 0, 0, 2 * r2, 2 * r2, {0, 0, 0}, 0, 0},
        {"level line y = 5", CoordinateMode::PlaneDegrees, {{0, 5}, {3, 5}, {7, 5}}, 0, -1, 5, 7, 5, 0, 5, 7, 7,
         {0, 0, 0}, 0, 0},
        // The line y = 1/3; distances 2/3, 4/3, 2/3 (numpy: mean 8/9, std ddof 1 sqrt(12)/9).
        {"zigzag", CoordinateMode::PlaneDegrees, {{0, 1}, {4, -1}, {8, 1}}, 0, -1, 1.0 / 3, 8, 1.0 / 3, 0, 1.0 / 3,
         2 * std::sqrt(20.0), 8, {2.0 / 3, 4.0 / 3, 2.0 / 3}, 8.0 / 9, std::sqrt(12.0) / 9},
        // At latitude 60 east differences count half.
        {"sphere at 60 degrees", CoordinateMode::SphereDegrees, {{0, 60}, {2, 60}, {4, 60}}, 0, -1, 60, 4, 60, 0, 60,
         2, 2, {0, 0, 0}, 0, 0},
        // One point: a line through it, Std 0.
        {"one point", CoordinateMode::PlaneDegrees, {{3, 4}}, 0, -1, 4, 3, 4, 3, 4, 0, 0, {0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> d;
        const brackwell::TrackLine t = trackOf(c.mode, c.points, &d);
        const double got[] = {t.A, t.B, t.C, t.px1, t.py1, t.px2, t.py2, t.miles, t.project};
        const double want[] = {c.A, c.B, c.C, c.px1, c.py1, c.px2, c.py2, c.miles, c.project};
        for (size_t i = 0; i < 9; ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << "figure " << i;
        ASSERT_EQ(d.size(), c.distances.size());
        for (size_t i = 0; i < d.size(); ++i) EXPECT_NEAR(d[i], c.distances[i], 1e-12);
        EXPECT_EQ(t.distances.Num(), static_cast<int64_t>(c.points.size()));
        EXPECT_NEAR(t.distances.Mean(), c.mean, 1e-12);
        EXPECT_NEAR(t.distances.Std(), c.std, 1e-12);
    }
}

TEST(TrackLine, NormalIsTheSmallestSingularVector) {
    // numpy.linalg.svd(points - points.mean(axis=0))[2][-1] for these points.
    const Points points{{3.1, -2.0}, {7.4, 1.9}, {0.5, -4.2}, {9.8, 3.3},
                        {5.0, -0.4}, {2.2, -2.9}, {6.6, 0.8}, {8.1, 2.5}};
    const double n0 = 0.64610557, n1 = -0.76324805;
    const brackwell::TrackLine t = trackOf(CoordinateMode::PlaneDegrees, points);
    EXPECT_NEAR(std::fabs(t.A * n0 + t.B * n1), 1.0, 1e-8);
    EXPECT_NEAR(t.A * t.A + t.B * t.B, 1.0, 1e-12);
}

TEST(TrackLine, ProjectedTracksFarFromZero) {
    // Straight tracks in projected metres near (4e5, 5e6), 1 cm off their
    // line: numpy, the distances from the line of numpy.linalg.svd of the
    // centred points (std with ddof=1).
    struct Case {
        int n;
        double length, heading;
        double drms, dmean, dstd, dmax;
    };
    const Case cases[] = {
        {50, 30.0, 0.7, 0.00708331574300586, 0.00634421879813811, 0.00318226106185228, 0.0103622158771719},
        {20, 10.0, 2.5, 0.00684523833103313, 0.00608214366365201, 0.00322242410605872, 0.010977389621138},
        {100, 50.0, -1.2, 0.00704824618136118, 0.00634068008729752, 0.0030934192555369, 0.0101795948998467},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        Points points;
        for (int i = 0; i < c.n; ++i) {
            const double along = c.length * i / (c.n - 1), off = 0.01 * std::sin(1.3 * i + 0.5);
            points.push_back({400000.0 + along * std::cos(c.heading) - off * std::sin(c.heading),
                              5000000.0 + along * std::sin(c.heading) + off * std::cos(c.heading)});
        }
        const brackwell::TrackLine t = trackOf(CoordinateMode::PlaneDegrees, points);
        // A x + B y + C itself rounds by about 1e-9 m at 5e6 m.
        EXPECT_NEAR(t.distances.Rms(), c.drms, 5e-9);
        EXPECT_NEAR(t.distances.Mean(), c.dmean, 5e-9);
        EXPECT_NEAR(t.distances.Std(), c.dstd, 5e-9);
        EXPECT_NEAR(t.distances.Max(), c.dmax, 5e-9);
    }
}

class PlanLinearity : public compute_test::OperationTest {
protected:
    std::string read(const std::string& name) const { return tess_test::readAll(dir.path() + "/" + name); }
};

TEST_F(PlanLinearity, ListWithDetailFilesThroughThePage) {
    dir.write("zig.dat", "% x y\r\n0 1\r\n4 -1\r\n8 1\r\n");
    dir.write("empty.dat", "% x y\r\n");
    const std::string list = dir.write("tracks.lst", "zig.dat\r\nempty.dat\r\n");
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(quesmer_test::kFileEdit, list);
        d.Choose(quesmer_test::kCombo[0], 0);  // a list
        d.Type(quesmer_test::kCombo[1], "1");
        d.Type(quesmer_test::kCombo[2], "2");
        d.Type(quesmer_test::kCombo[4], "2");  // distances times 2, lengths as they are
        d.Choose(quesmer_test::kCombo[6], 0);  // detail files
        d.Ok();
    });
    Fun_PlanLinearity();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{brackwell::kPlanLinearityDoneText});
    // Miles 2 sqrt(20); distances 2/3, 4/3, 2/3 times 2; a file without rows writes zeros.
    EXPECT_EQ(read("tracks_PlanLinearity.lst"),
              "% File A*X B*Y C Px1 Py1 Px2 Py2 Miles Project Num Dmin Dmax Dmean Dstd Drms\r\n"
              "zig.dat 0.000000 -1.000000 0.333333 8.000000 0.333333 0.000000 0.333333 8.944272 8.000000 3"
              " 1.33 2.67 1.78 0.77 1.89\r\n"
              "empty.dat 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0"
              " 0.00 0.00 0.00 0.00 0.00\r\n");
    EXPECT_EQ(read("zig_PlanLinearity_List.dat"), "% x y Distance\r\n0 1 1.33\r\n4 -1 2.67\r\n8 1 1.33\r\n");
    EXPECT_EQ(read("empty_PlanLinearity_List.dat"), "% x y Distance\r\n");
}

}  // namespace
