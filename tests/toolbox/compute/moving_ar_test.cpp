// 滑动AR, 模型AR and 多配置模型AR: the window and whole-series parameters on
// series with known answers, and the three operations on small files.
#include "toolbox/compute/ar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "operation_fixture.h"
#include "toolbox/compute/moving_stats.h"
#include "toolbox/operations.h"

namespace {

using brackwell::ArParameters;
using brackwell::Inputs;
using brackwell::LagSeries;
using plat::testing::DialogDriver;
using toolbox_test::ProgramFolder;

// Checks the coefficient, time constant and deviation of autoregressive series, first in the two
// estimators and then in the files the operations write. LagSeries takes a whole series value by
// value, while windowAr reads a sliding window after each feed. They differ in sign handling: the
// whole series uses the absolute lag covariance, the window keeps the sign, so an alternating
// series gives 1 with an infinite time constant in one and -1 with nan in the other. The file
// tests rely on that difference.
const auto* const g_folder = ::testing::AddGlobalTestEnvironment(new ProgramFolder);

// d(k) = phi d(k - 1) + N(0, 1), fixed seed, shifted by offset.
std::vector<double> ar1(double phi, int n, double offset) {
    // The standard fixes the numbers of this engine but not the algorithm of normal_distribution,
    // so the values may differ between libraries. The tests therefore use tolerances or compute
    // their reference from the same data.
    std::mt19937_64 rng(52);
    std::normal_distribution<double> noise(0, 1);
    std::vector<double> d;
    double v = 0;
    // The offset is added to the stored value only; v carries the unshifted series, so the shift
    // is not multiplied by phi in the next step.
    for (int k = 0; k < n; ++k) d.push_back(offset + (v = phi * v + noise(rng)));
    return d;
}

// At lag 10 the correlation is about 0.9^10 = 0.35, and its tenth root leads back to 0.9, so both
// lags must give the same coefficient.
TEST(LagSeries, CoefficientOfAnAutoregressiveSeries) {
    const std::vector<double> d = ar1(0.9, 100000, 0);
    for (int64_t lag : {1, 10}) {
        LagSeries s(lag);
        for (double v : d) s.add(v);
        // The argument is the time between two values. With 2.0 and a coefficient of 0.9 the time
        // constant is -2 / ln(0.9), about 19.
        const ArParameters a = s.parameters(2.0);
        EXPECT_NEAR(a.kref, 0.9, 0.005) << lag;
        EXPECT_NEAR(a.tref, -2.0 / std::log(a.kref), 1e-9 * a.tref) << lag;
        // The deviation of the stationary series, 1 / sqrt(1 - 0.81).
        EXPECT_NEAR(a.std, 1 / std::sqrt(0.19), 0.05) << lag;
    }
}

TEST(LagSeries, StreamedSumsAgreeWithTwoPasses) {
    // Far from zero, as time stamps or positions are.
    const std::vector<double> d = ar1(0.7, 5000, 1.7e6);
    for (int64_t lag : {1, 3, 40}) {
        LagSeries s(lag);
        for (double v : d) s.add(v);
        const double n = static_cast<double>(d.size());
        double m = 0, v = 0, c = 0;
        for (double x : d) m += x / n;
        for (double x : d) v += (x - m) * (x - m) / n;
        // The covariance uses the mean of the whole series and is divided by the number of pairs,
        // n - lag, while the variance is divided by n. An estimator with other divisors would miss
        // the tolerance at lag 40.
        for (size_t k = 0; k + lag < d.size(); ++k) c += (d[k] - m) * (d[k + lag] - m);
        const double rho = std::fabs(c / (n - lag)) / v;
        const ArParameters a = s.parameters(1.0);
        EXPECT_NEAR(a.kref, std::pow(rho, 1.0 / lag), 1e-7) << lag;
        EXPECT_NEAR(a.std, std::sqrt(v), 1e-7 * std::sqrt(v)) << lag;
    }
}

TEST(LagSeries, AlternatingSeriesAndTooShortSeries) {
    LagSeries s(1);
    for (double v : {1.0, -1.0, 1.0, -1.0}) s.add(v);
    // The three products at lag 1 are all -1, so the absolute covariance equals the variance of 1.
    // The logarithm of the coefficient is then 0, which makes the time constant infinite.
    ArParameters a = s.parameters(1.0);
    EXPECT_EQ(a.kref, 1.0);  // the absolute value of the lag covariance
    EXPECT_TRUE(std::isinf(a.tref));
    EXPECT_EQ(a.std, 1.0);
    // No pair at the lag: no coefficient (the deviation still holds).
    for (int64_t lag : {4, 5, 0}) {
        LagSeries t(lag);
        for (double v : {1.0, -1.0, 1.0, -1.0}) t.add(v);
        a = t.parameters(1.0);
        EXPECT_TRUE(std::isnan(a.kref) && std::isnan(a.tref)) << lag;
        EXPECT_EQ(a.std, 1.0) << lag;
    }
}

TEST(WindowAr, LagOneCoefficientOfEachWindow) {
    // Alternating: Kref -1 (no logarithm of it); an AR(1) series: about phi,
    // against the window's own values.
    brackwell::DelayedDifferenceWindow w(4, 1, 0, true);
    for (double v : {1.0, -1.0, 1.0, -1.0}) w.feed(v, 0);
    ArParameters a = brackwell::windowAr(w, 1.0);
    EXPECT_NEAR(a.kref, -1.0, 1e-12);
    EXPECT_TRUE(std::isnan(a.tref));
    EXPECT_NEAR(a.std, 1.0, 1e-12);

    const std::vector<double> d = ar1(0.9, 3000, 500);
    const int64_t num = 50;
    brackwell::DelayedDifferenceWindow moving(num, 1, 0, true);
    for (size_t r = 0; r < d.size(); ++r) {
        // feed returns true once the window is full, here from r = 49 on. The guard also keeps r +
        // 1 - num below from wrapping, since that arithmetic is unsigned.
        if (!moving.feed(d[r], 0)) continue;
        double m = 0, v = 0, c = 0;
        for (size_t k = r + 1 - num; k <= r; ++k) m += d[k] / num;
        for (size_t k = r + 1 - num; k <= r; ++k) v += (d[k] - m) * (d[k] - m) / num;
        // Stops one short of r because each term reads d[k + 1]; that leaves num - 1 pairs, which
        // is the divisor.
        for (size_t k = r + 1 - num; k < r; ++k) c += (d[k] - m) * (d[k + 1] - m) / (num - 1);
        a = brackwell::windowAr(moving, 1.0);
        // ASSERT ends the test at the first bad row instead of reporting up to 2951 windows.
        ASSERT_NEAR(a.kref, c / v, 1e-9) << "row " << r + 1;
        ASSERT_NEAR(a.std, std::sqrt(v), 1e-9 * std::sqrt(v)) << "row " << r + 1;
    }
}

class MovingAr : public compute_test::OperationTest {
protected:
    std::string read(const std::string& name) const { return tess_test::readAll(dir.path() + "/" + name); }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir.path() + "/" + name); }
};

TEST_F(MovingAr, MovingWindowsOverAList) {
    dir.write("a b.dat", "% head\r\n% x y\r\n1 0\r\n-1 0\r\n1 0\r\n");
    const std::string list = dir.write("set.lst", "% files\r\na b.dat\r\n");
    brackwell::MoveArParams p;
    p.listPath = list;
    // The first full window holds 1 and -1: mean 0, variance 1 and a single product of -1, hence
    // -1.00. Row 1 has no full window and gets zeros.
    p.num = 2;
    p.perRow = true;
    p.decimals = 2;
    ASSERT_TRUE(brackwell::runMoveAr(p, feedback));
    EXPECT_EQ(read("set_MoveAR.lst"), "% files\r\n% File Kref Tref Std\r\na b -1.00 nan 1.00\r\n");
    EXPECT_EQ(read("a b_MoveAR.dat"), "% head\r\n% x y\r\n% x y Kref Tref Std\r\n1 0 0.00 0.00 0.00\r\n"
                                      "-1 0 -1.00 nan 1.00\r\n1 0 -1.00 nan 1.00\r\n");
    EXPECT_TRUE(feedback.failures.empty());
    p.num = 1;
    // The summary of the first run has to go, otherwise the last check could not tell that a
    // refused run creates no file.
    std::filesystem::remove(dir.path() + "/set_MoveAR.lst");
    EXPECT_FALSE(brackwell::runMoveAr(p, feedback));
    EXPECT_EQ(feedback.failures, std::vector<std::string>{brackwell::kNumRefusedText});
    EXPECT_FALSE(exists("set_MoveAR.lst"));
}

// After the delay 1, -1, 1, -1 remain, which gives the coefficient 1 and the time constant -inf.
// The space in the file name becomes an underscore in this summary, unlike in the moving one
// above.
TEST_F(MovingAr, WholeFileSeriesLeaveTheDelayedRowsOut) {
    // Y delayed 3 rows: the first 3 rows (wild values) stay out, the rest alternate.
    const std::string path =
        dir.write("d e.dat", "% x y z\r\n1000 0 5\r\n-500 0 5\r\n7 0 5\r\n1 0 5\r\n-1 0 5\r\n1 0 5\r\n-1 0 5\r\n");
    brackwell::ModelArParams p;
    p.path = path;
    p.delay = 3;
    p.decimals = 3;
    ASSERT_TRUE(brackwell::runModelAr(p, feedback));
    EXPECT_EQ(read("d e_ModelAR.dat"), "% x y z\r\n% File Kref Tref Std\r\nd_e 1.000 -inf 1.000\r\n");
    // A lag beyond the series.
    p.lag = 4;
    ASSERT_TRUE(brackwell::runModelAr(p, feedback));
    EXPECT_EQ(read("d e_ModelAR.dat"), "% x y z\r\n% File Kref Tref Std\r\nd_e nan nan 1.000\r\n");

    // Two configurations, six values: the pair (x, y) and the pair (z, y).
    const std::string config = dir.write("pairs.cfg", "% name x y\r\nxy 1 2\r\nzy 3 2\r\n");
    // The lag goes back to 1 because p is reused. In the pair zy each difference is 5, so the
    // variance is 0 and neither coefficient nor time constant exists, while the deviation is a
    // plain 0.
    p.lag = 1;
    p.configPath = config;
    ASSERT_TRUE(brackwell::runMutiModelAr(p, feedback));
    EXPECT_EQ(read("d e_ModelAR.dat"), "% x y z\r\n% File xy_K xy_t xy_std zy_K zy_t zy_std\r\n"
                                       "d_e 1.000 -inf 1.000 nan nan 0.000\r\n");
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(MovingAr, TypedWindowsLagsAndDelaysBeyondTheFile) {
    // Num, lag or delay of 10^12 rows as typed through the pages: nothing is
    // sized by them, a file of four rows has no full window or pair (nan),
    // and the next run with numbers the file holds gives its parameters.
    const std::string path = dir.write("a.dat", "% x y\r\n1 0\r\n-1 0\r\n1 0\r\n-1 0\r\n");
    const std::string list = dir.write("set.lst", "a.dat\r\n");
    struct Case {
        // A huge lag alone leaves all four rows in the series, so the deviation is still 1. A huge
        // delay of either sign leaves no row, and the deviation is nan as well.
        const char *num, *delay, *moving;  // 滑动AR's summary line
        const char *lag, *modelDelay, *model;  // 模型AR's
    } cases[] = {
        {"1000000000000", "0", "a nan nan nan", "1000000000000", "0", "a nan nan 1.000000"},
        {"2", "1000000000000", "a nan nan nan", "1", "1000000000000", "a nan nan nan"},
        {"2", "-1000000000000", "a nan nan nan", "1", "-1000000000000", "a nan nan nan"},
        {"2", "0", "a -1.000000 nan 1.000000", "1", "0", "a 1.000000 -inf 1.000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.num) + " " + c.delay + " " + c.lag + " " + c.modelDelay);
        ui.OnDialog([&](DialogDriver& d) {
            d.Type(quesmer_test::kFileEdit, list);
            d.Type(quesmer_test::kCombo[0], "1");
            d.Type(quesmer_test::kCombo[1], "2");
            // The same box has another meaning on each page: kCombo[2] takes the delay here and
            // the lag on the page of Fun_ModelAR.
            d.Type(quesmer_test::kCombo[2], c.delay);
            d.Type(quesmer_test::kCombo[4], c.num);
            d.Ok();
        });
        Fun_MoveAR();
        // Texts collect over the loop, so only the last one belongs to this run.
        EXPECT_EQ(ui.MessageTexts().back(), brackwell::kMoveArDoneText);
        EXPECT_EQ(read("set_MoveAR.lst"), std::string("% File Kref Tref Std\r\n") + c.moving + "\r\n");
        ui.OnDialog([&](DialogDriver& d) {
            d.Type(quesmer_test::kFileEdit, path);
            d.Type(quesmer_test::kCombo[2], c.lag);
            d.Type(quesmer_test::kCombo[3], "1");
            d.Type(quesmer_test::kCombo[4], "2");
            d.Type(quesmer_test::kCombo[5], c.modelDelay);
            d.Ok();
        });
        Fun_ModelAR();
        EXPECT_EQ(ui.MessageTexts().back(), brackwell::kModelArDoneText);
        EXPECT_EQ(read("a_ModelAR.dat"), std::string("% x y\r\n% File Kref Tref Std\r\n") + c.model + "\r\n");
    }
}

TEST_F(MovingAr, ConfigurationsThroughBothPages) {
    dir.write("a.dat", "% x y\r\n1 0\r\n-1 0\r\n1 0\r\n-1 0\r\n");
    const std::string list = dir.write("set.lst", "a.dat\r\n");
    const std::string config = dir.write("pairs.cfg", "% name x y\r\nd 1 2\r\n");
    ui.OnDialog([&](DialogDriver& d) {
        // The first page takes the configuration file; the typed 1, 2 and 3 match the name, x and
        // y fields of its lines.
        d.Type(quesmer_test::kFileEdit, config);
        d.Type(quesmer_test::kCombo[1], "1");
        d.Type(quesmer_test::kCombo[4], "2");
        d.Type(quesmer_test::kCombo[7], "3");
        d.Ok();
    });
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(quesmer_test::kFileEdit, list);
        d.Choose(quesmer_test::kCombo[0], 0);  // a list
        // Sets one decimal. The input is a list, so the result goes to set_ModelAR.lst with a line
        // for its file, and the name d from the configuration prefixes the column titles.
        d.Type(quesmer_test::kCombo[7], "1");
        d.Ok();
    });
    Fun_MutiModelAR();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{brackwell::kMutiModelArDoneText});
    EXPECT_EQ(read("set_ModelAR.lst"), "% File d_K d_t d_std\r\na 1.0 -inf 1.0\r\n");
}

}  // namespace
