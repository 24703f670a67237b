// 滑动经纬中心化RMS and 滑动定位误差统计量: the two position windows on
// positions built to give known answers, and both operations on small files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "libs/common/number.h"
#include "operation_fixture.h"
#include "toolbox/compute/moving_stats.h"
#include "toolbox/compute/position_window.h"
#include "toolbox/operations.h"

namespace {

using brackwell::CentredRmsWindow;
using brackwell::CoordinateMode;
using brackwell::Deformation;
using brackwell::Inputs;
using brackwell::PositionErrorWindow;
using brackwell::StatKind;
using plat::testing::DialogDriver;
using toolbox_test::ProgramFolder;

const auto* const g_folder = ::testing::AddGlobalTestEnvironment(new ProgramFolder);

TEST(CentredRmsWindow, DeformationItemsPickTheirLatitude) {
    // dx 0 then 2 (population variance 1), dy 0, Y1 0 then 60 degrees.
    struct Case {
        CoordinateMode mode;
        Deformation item;
        double value;
    } cases[] = {
        {CoordinateMode::SphereDegrees, Deformation::Realtime, std::sqrt(0.625)},  // (1 + 0.25) / 2
        {CoordinateMode::SphereDegrees, Deformation::WindowMean, std::sqrt(0.75)},  // cos^2 30
        {CoordinateMode::SphereDegrees, Deformation::Oldest, 1.0},                  // cos^2 0
        {CoordinateMode::SphereDegrees, Deformation::Newest, 0.5},                  // cos 60
        {CoordinateMode::PlaneDegrees, Deformation::Realtime, 1.0},
        {CoordinateMode::PlaneDegrees, Deformation::Newest, 1.0},
    };
    for (const Case& c : cases) {
        CentredRmsWindow w(2, 1, c.mode, c.item);
        EXPECT_FALSE(w.feed(10, 0, 10, 0));
        ASSERT_TRUE(w.feed(10, 60, 12, 60));
        EXPECT_NEAR(w.value(), c.value, 1e-12) << static_cast<int>(c.mode) << " " << static_cast<int>(c.item);
    }
}

TEST(CentredRmsWindow, RunningSumsAgreeWithTheWindowItself) {
    // Positions near 120 E 30 N with a constant offset and noise; the value of
    // each full window against sqrt(mean l^2 (dx - m)^2 + mean (dy - e)^2).
    std::mt19937_64 rng(7);
    std::normal_distribution<double> noise(0, 1e-4);
    const int64_t num = 37;
    struct Row {
        double x1, y1, x2, y2;
    };
    std::vector<Row> rows;
    for (int k = 0; k < 2000; ++k) {
        const double x1 = 120 + 1e-3 * k, y1 = 30 + 1e-3 * k;
        rows.push_back({x1, y1, x1 + 0.01 + noise(rng), y1 - 0.02 + noise(rng)});
    }
    CentredRmsWindow w(num, 1, CoordinateMode::SphereDegrees, Deformation::Realtime);
    for (size_t r = 0; r < rows.size(); ++r) {
        if (!w.feed(rows[r].x1, rows[r].y1, rows[r].x2, rows[r].y2)) continue;
        double m = 0, e = 0;
        for (size_t k = r + 1 - num; k <= r; ++k) {
            m += rows[k].x2 - rows[k].x1;
            e += rows[k].y2 - rows[k].y1;
        }
        m /= num, e /= num;
        double sum = 0;
        for (size_t k = r + 1 - num; k <= r; ++k) {
            const double l = std::cos(rows[k].y1 * M_PI / 180);
            const double dx = rows[k].x2 - rows[k].x1 - m, dy = rows[k].y2 - rows[k].y1 - e;
            sum += l * l * dx * dx + dy * dy;
        }
        const double want = std::sqrt(sum / num);
        ASSERT_NEAR(w.value(), want, 1e-9 * want) << "row " << r + 1;
    }
}

TEST(PositionErrorWindow, ShiftRotationAndDistances) {
    const double theta = 1e-3;
    // P2: P1 moved by (0.3, -0.2) (offset), or turned by theta about its centroid (turned).
    const double p1[][2] = {{0, 0}, {4, 0}, {0, 3}, {4, 3}, {2, 5}};
    double cx = 0, cy = 0;
    for (const auto& p : p1) cx += p[0] / 5, cy += p[1] / 5;
    struct Case {
        const char* what;
        bool turn, centred, rotated;
        StatKind kind;
        double tx, ty, w, statistic;
    } cases[] = {
        {"offset, centred", false, true, false, StatKind::Max, -0.3, 0.2, 0, 0},
        {"offset, not centred", false, false, false, StatKind::Mean, 0, 0, 0, std::sqrt(0.13)},
        {"turned, fitted", true, true, true, StatKind::Max, 0, 0, theta, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PositionErrorWindow w(5, 1, CoordinateMode::PlaneDegrees);
        double x2 = 0, y2 = 0;
        for (const auto& p : p1) {
            x2 = p[0] + 0.3, y2 = p[1] - 0.2;
            if (c.turn) {
                x2 = cx + (p[0] - cx) * std::cos(theta) - (p[1] - cy) * std::sin(theta);
                y2 = cy + (p[0] - cx) * std::sin(theta) + (p[1] - cy) * std::cos(theta);
            }
            w.feed(p[0], p[1], x2, y2);
        }
        const brackwell::PositionFit f = w.fit(c.centred, c.rotated, c.kind);
        EXPECT_NEAR(f.tx, c.tx, 1e-12);
        EXPECT_NEAR(f.ty, c.ty, 1e-12);
        EXPECT_NEAR(f.w, c.w, 1e-8);
        EXPECT_NEAR(f.statistic, c.statistic, 1e-5);
        if (c.centred) {  // the last P2 lands on its P1
            EXPECT_NEAR(f.nx2, 2, 1e-5);
            EXPECT_NEAR(f.ny2, 5, 1e-5);
        }
    }
    // Every P2 alike: no angle to fit, and no division by zero.
    PositionErrorWindow same(3, 1, CoordinateMode::SphereDegrees);
    for (double y1 : {30.1, 30.2, 30.3}) same.feed(120.1, y1, 120.3, 30.7);
    const brackwell::PositionFit f = same.fit(true, true, StatKind::Std);
    EXPECT_EQ(f.w, 0.0);
    EXPECT_TRUE(std::isfinite(f.statistic));
}

TEST(PositionErrorWindow, DistancesFarFromZero) {
    // P2 straight north of P1 by 1e9 + U(0, 1e-3), 10,000 rows: the exact
    // mean of these distances (Python fractions) is 1e9 + 0.0004999267816543579
    // with deviation 0.000288703576779761; a plain sum over n is 5.5e-5 off.
    const int64_t num = 10000;
    PositionErrorWindow w(num, 1, CoordinateMode::PlaneDegrees);
    for (int64_t i = 0; i < num; ++i)
        w.feed(0, 0, 0, 1e9 + 1e-3 * std::fmod(static_cast<double>(i) * 0.6180339887498949, 1.0));
    struct Case {
        StatKind kind;
        double offset, want, tolerance;
    } cases[] = {
        {StatKind::Mean, 1e9, 0.0004999267816543579, 1e-7},
        {StatKind::Sum, 1e13, 4.999267816543579, 2e-3},  // the spacing of doubles near 1e13
        {StatKind::Std, 0, 0.000288703576779761, 1e-9},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(w.fit(false, false, c.kind).statistic - c.offset, c.want, c.tolerance)
            << brackwell::statKindName(c.kind);
    }
}

class MovingPositions : public compute_test::OperationTest {
protected:
    std::string read(const std::string& name) const { return tess_test::readAll(dir.path() + "/" + name); }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir.path() + "/" + name); }

    brackwell::MovePositionParams params(const std::string& path) const {
        brackwell::MovePositionParams p;
        p.path = path;
        p.inputs = Inputs::OneFile;
        p.num = 3;
        p.perRow = true;
        p.decimals = 4;
        return p;
    }
    // The first page of both commands: one file, P1 in columns 1 and 2, P2
    // in 3 and 4.
    static void answerFirstPage(DialogDriver& d, const std::string& path) {
        d.Type(quesmer_test::kFileEdit, path);
        d.Choose(quesmer_test::kCombo[0], 1);  // one file
        d.Type(quesmer_test::kCombo[3], "1");
        d.Type(quesmer_test::kCombo[4], "2");
        d.Type(quesmer_test::kCombo[6], "3");
        d.Type(quesmer_test::kCombo[7], "4");
        d.Ok();
    }
    // The fields of line k (from 0) of text.
    static std::vector<std::string> fields(const std::string& text, int k) {
        std::istringstream lines(text);
        std::string line;
        for (int i = 0; i <= k; ++i) std::getline(lines, line);
        std::istringstream words(line);
        std::vector<std::string> out;
        for (std::string w; words >> w;) out.push_back(w);
        return out;
    }
};

TEST_F(MovingPositions, CentredRmsOfAnOffsetIsZero) {
    dir.write("a.dat", "% x1 y1 x2 y2\r\n1 30 1.5 29\r\n2 31 2.5 30\r\n3 32 3.5 31\r\n4 33 4.5 32\r\n");
    dir.write("b c.dat", "% x1 y1 x2 y2\r\n1 30 1 30\r\n");
    const std::string list = dir.write("set.lst", "a.dat\r\nb c.dat\r\n");
    brackwell::MovePositionParams p = params(list);
    p.inputs = Inputs::List;
    p.gain = 60;
    ASSERT_TRUE(brackwell::runMoveLonLatStd(p, feedback));
    EXPECT_EQ(read("set_MoveLonLatStd.lst"), "% File MoveLonLatStd\r\na 0.0000\r\nb_c nan\r\n");
    EXPECT_EQ(read("a_MoveLonLatStd_List.dat"), "% x1 y1 x2 y2 MoveLonLatStd\r\n1 30 1.5 29 0.0000\r\n"
                                                "2 31 2.5 30 0.0000\r\n3 32 3.5 31 0.0000\r\n4 33 4.5 32 0.0000\r\n");
    p.num = 0;
    tess::RecordingFeedback said;
    std::filesystem::remove(list.substr(0, list.size() - 4) + "_MoveLonLatStd.lst");
    EXPECT_FALSE(brackwell::runMoveLonLatStd(p, said));
    EXPECT_EQ(said.failures, std::vector<std::string>{brackwell::kNumRefusedText});
    EXPECT_FALSE(exists("set_MoveLonLatStd.lst"));
}

TEST_F(MovingPositions, StatisticsOneWholeFileWindowWithFittedP2) {
    // Sphere in degrees at 60 N: P2 east of P1 by 0.2 degree, 0.1 scaled;
    // NX2 keeps X2's one decimal, NY2 Y2's none.
    const std::string path = dir.write("east.dat", "% x1 y1 x2 y2\r\n1 60 1.2 60\r\n2 60 2.2 60\r\n3 60 3.2 60\r\n");
    brackwell::MovePositionParams p = params(path);
    p.num = -1;
    p.centred = false;
    p.statistic = 5;  // Mean
    p.gain = 60;
    ASSERT_TRUE(brackwell::runMoveLonLatStatis(p, feedback));
    EXPECT_EQ(read("east_MoveStatis.dat"), "% File Tx Ty Wrot(') MoveStatis\r\neast 0.0000 0.0000 0.0000 6.0000\r\n");
    EXPECT_EQ(read("east_MoveStatis_List.dat"), "% x1 y1 x2 y2 MoveStatis NX2 NY2\r\n1 60 1.2 60 0.0000 1.2 60\r\n"
                                                "2 60 2.2 60 0.0000 2.2 60\r\n3 60 3.2 60 6.0000 3.2 60\r\n");
    // Centred: the offset goes into Tx (times the gain), the distances to 0.
    p.centred = true;
    p.statistic = 2;  // Max
    ASSERT_TRUE(brackwell::runMoveLonLatStatis(p, feedback));
    EXPECT_EQ(read("east_MoveStatis.dat"), "% File Tx Ty Wrot(') MoveStatis\r\neast -12.0000 0.0000 0.0000 0.0000\r\n");
    EXPECT_EQ(fields(read("east_MoveStatis_List.dat"), 3), (std::vector<std::string>{"3", "60", "3.2", "60",
                                                                                      "0.0000", "3.0", "60"}));
    EXPECT_TRUE(feedback.failures.empty());

    // A turn of 1e-3 rad about the centroid reads as 3.4377 minutes of arc.
    const double t = 1e-3;
    std::string rows = "% x1 y1 x2 y2\r\n";
    for (auto [x, y] : {std::pair{-1.0, -1.0}, {1.0, -1.0}, {1.0, 1.0}, {-1.0, 1.0}})
        rows += tess::formatC("%g %g %.12f %.12f\r\n", x, y, x * std::cos(t) - y * std::sin(t),
                              x * std::sin(t) + y * std::cos(t));
    p = params(dir.write("turn.dat", rows));
    p.mode = CoordinateMode::PlaneDegrees;
    p.num = 4;
    p.rotated = true;
    p.perRow = false;
    ASSERT_TRUE(brackwell::runMoveLonLatStatis(p, feedback));
    const std::vector<std::string> summary = fields(read("turn_MoveStatis.dat"), 1);
    ASSERT_EQ(summary.size(), 5u);
    EXPECT_NEAR(tess::toDouble(summary[3]), t * 3437.7467707849396, 1e-3);
    EXPECT_NEAR(tess::toDouble(summary[4]), 0, 1e-4);
}

TEST_F(MovingPositions, StatisticsRefuseWindowsWithoutAValue) {
    const std::string path = dir.write("one.dat", "% x1 y1 x2 y2\r\n1 60 1.2 60\r\n");
    struct Case {
        int64_t num, statistic;
        bool summaryWritten;
    } cases[] = {{0, 5, false}, {1, 6, false}, {-1, 6, true}};
    for (const Case& c : cases) {
        std::filesystem::remove(dir.path() + "/one_MoveStatis.dat");
        brackwell::MovePositionParams p = params(path);
        p.num = c.num;
        p.statistic = c.statistic;
        tess::RecordingFeedback said;
        EXPECT_FALSE(brackwell::runMoveLonLatStatis(p, said));
        EXPECT_EQ(said.failures, std::vector<std::string>{brackwell::kNumRefusedText}) << c.num;
        EXPECT_EQ(exists("one_MoveStatis.dat"), c.summaryWritten) << c.num;
    }
}

TEST_F(MovingPositions, AZeroFixLeavesTheWindowsAfterItExact) {
    // Projected positions near (5e5, 3.4e6) m, P2 = P1 plus up to 1 cm, a
    // "0 0" fix as P2 of row 1, windows of 100 rows in the plane mode. The
    // centred RMS of every window after the fix has left; rows 101 - 111
    // from python3 fractions (each window summed exactly), the others
    // against the window summed anew here.
    std::string text = "% X1 Y1 X2 Y2\r\n";
    std::vector<double> dx{0}, dy{0};
    for (int r = 1; r <= 300; ++r) {
        const double x1 = 500000 + 1.25 * r, y1 = 3400000 + 0.75 * r;
        std::string p2 = "0 0";
        if (r > 1)
            p2 = tess::formatC("%.3f %.3f", x1 + 0.002 * ((r * 37) % 11 - 5), y1 + 0.002 * ((r * 53) % 11 - 5));
        const std::string line = tess::formatC("%.3f %.3f ", x1, y1) + p2;
        text += line + "\r\n";
        const std::vector<std::string> f = tess::splitTokens(line, " ");
        dx.push_back(tess::toDouble(f[2]) - tess::toDouble(f[0]));
        dy.push_back(tess::toDouble(f[3]) - tess::toDouble(f[1]));
    }
    brackwell::MovePositionParams p = params(dir.write("fix.dat", text));
    p.mode = CoordinateMode::PlaneDegrees;
    p.num = 100;
    p.decimals = 10;
    ASSERT_TRUE(brackwell::runMoveLonLatStd(p, feedback));
    const std::vector<std::string> got = compute_test::fieldsOf(read("fix_MoveLonLatStd_List.dat"), 5);
    ASSERT_EQ(got.size(), 300u);
    const char* exact[] = {"0.0089283145", "0.0089349650", "0.0089083331", "0.0089703511", "0.0089747646",
                           "0.0089216590", "0.0089570977", "0.0089105555", "0.0089283145", "0.0090099944",
                           "0.0089371807"};
    for (int r = 101; r <= 111; ++r) EXPECT_EQ(got[r - 1], exact[r - 101]) << "row " << r;
    for (int r = 101; r <= 300; ++r) {
        long double mx = 0, my = 0, sum = 0;
        for (int k = r - 99; k <= r; ++k) mx += dx[k], my += dy[k];
        mx /= 100, my /= 100;
        for (int k = r - 99; k <= r; ++k) sum += (dx[k] - mx) * (dx[k] - mx) + (dy[k] - my) * (dy[k] - my);
        ASSERT_EQ(got[r - 1], tess::formatC("%.10f", static_cast<double>(std::sqrt(sum / 100)))) << "row " << r;
    }
    // The window holding the fix, and the file's mean over its 201 windows.
    EXPECT_NEAR(tess::toDouble(got[99]), 341934.2961228387, 1e-9);
    const std::vector<std::string> summary = fields(read("fix_MoveLonLatStd.dat"), 1);
    ASSERT_EQ(summary.size(), 2u);
    EXPECT_NEAR(tess::toDouble(summary[1]), 1701.1745515107, 1e-9);
}

TEST_F(MovingPositions, TypedWindowsBeyondTheFileHaveNoFullWindow) {
    // 个数 of 10^12 rows as typed through both pages of each: a file of two
    // rows has no full window, nothing is sized by the number, and the next
    // run with a window the file holds says its value.
    const std::string path = dir.write("east.dat", "% x1 y1 x2 y2\r\n1 60 1.2 60\r\n2 60 2.2 60\r\n");
    auto firstPage = [&](DialogDriver& d) { answerFirstPage(d, path); };
    for (const char* num : {"1000000000000", "2"}) {
        SCOPED_TRACE(num);
        const bool beyond = std::string(num) != "2";
        ui.OnDialog(firstPage);
        ui.OnDialog([&](DialogDriver& d) {
            d.Type(quesmer_test::kCombo[1], num);
            d.Type(quesmer_test::kCombo[4], "1");  // the per-row file
            d.Ok();
        });
        Fun_MoveLonLatStd();
        EXPECT_EQ(ui.MessageTexts().back(), brackwell::kMoveLonLatStdDoneText);
        EXPECT_EQ(read("east_MoveLonLatStd.dat"),
                  std::string("% File MoveLonLatStd\r\neast ") + (beyond ? "nan" : "0.000") + "\r\n");
        ui.OnDialog(firstPage);
        ui.OnDialog([&](DialogDriver& d) {
            d.Choose(quesmer_test::kCombo[0], 1);  // not centred
            d.Choose(quesmer_test::kCombo[2], 4);  // Mean
            d.Type(quesmer_test::kCombo[4], num);
            d.Ok();
        });
        MoveLonLatStatis();
        EXPECT_EQ(ui.MessageTexts().back(), brackwell::kMoveLonLatStatisDoneText);
        EXPECT_EQ(read("east_MoveStatis.dat"), std::string("% File Tx Ty Wrot(') MoveStatis\r\neast ") +
                                                   (beyond ? "nan nan nan nan" : "0.000 0.000 0.000 0.100") + "\r\n");
    }
    // With the start far below 1 the window is full at once, the rows that
    // never came counting as positions at 0 without being held.
    brackwell::MovePositionParams p = params(path);
    p.mode = CoordinateMode::PlaneDegrees;
    p.num = 1000000000000;
    p.start = -1000000000000 + 2;
    p.centred = false;
    p.statistic = 2;  // Max: P2 - P1 of the rows, 0 of the zeros
    ASSERT_TRUE(brackwell::runMoveLonLatStatis(p, feedback));
    EXPECT_EQ(fields(read("east_MoveStatis_List.dat"), 1)[4], "0.2000");
}

TEST_F(MovingPositions, StatisticsThroughBothPages) {
    const std::string path = dir.write("east.dat", "% x1 y1 x2 y2\r\n1 60 1.2 60\r\n2 60 2.2 60\r\n");
    ui.OnDialog([&](DialogDriver& d) { answerFirstPage(d, path); });
    ui.OnDialog([&](DialogDriver& d) {
        d.Choose(quesmer_test::kCombo[0], 1);  // not centred
        d.Choose(quesmer_test::kCombo[2], 4);  // Mean
        d.Type(quesmer_test::kCombo[4], "2");
        d.Ok();
    });
    MoveLonLatStatis();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{brackwell::kMoveLonLatStatisDoneText});
    EXPECT_EQ(read("east_MoveStatis.dat"), "% File Tx Ty Wrot(') MoveStatis\r\neast 0.000 0.000 0.000 0.100\r\n");
}

}  // namespace
