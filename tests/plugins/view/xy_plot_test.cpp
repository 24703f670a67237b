// Y against X and the statistics of the pair: the three ways X and Y are
// formed, the fits against numpy, and the fields that stay empty when a
// figure cannot be computed.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "libs/platform/testing/scripted_ui.h"
#include "lumaret_fixture.h"

namespace {

using namespace view_test;
using lumaret::XYCommandFn;
using plat::testing::ScriptedUi;
using tess_test::StandinCharts;

enum Field {
    kCount = 1017, kLinearFit = 1015, kLinearResidual = 1016, kXMean = 1022, kXDeviation = 1024, kYMean = 1023,
    kYDeviation = 1025, kLinearMin = 1026, kLinearMax = 1027, kQuadraticFit = 1028, kQuadraticMax = 1031,
    kQuadraticMin = 1030, kQuadraticResidual = 1029, kXRms = 1032, kYRms = 1033, kXMin = 1018, kXMax = 1020,
    kYMin = 1019, kYMax = 1021, kXSum = 1034, kYSum = 1035, kXSpan = 1036, kYSpan = 1037, kPlaneFit = 1038,
    kPlaneMin = 1039, kPlaneMax = 1040, kPlaneResidual = 1041,
};

Fields xyStatistics(const std::string& path, int columnA, int columnB, int mode = 0, const char* x = nullptr,
                    const char* y = nullptr) {
    EXPECT_TRUE(lumaretExport<XYCommandFn>("Fun_XYStatic")(path.c_str(), columnA, columnB, mode, x, y));
    std::vector<Fields> shown = takeStatisticWindows();
    EXPECT_EQ(shown.size(), 1u);
    return shown.empty() ? Fields() : shown[0];
}

// The numbers of a fit's text ("Y=2.00000000*X+1.00000000"), in order.
std::vector<double> numbersOf(const std::string& text) {
    std::vector<double> out;
    const char* p = text.c_str();
    while (*p) {
        char* end = nullptr;
        const double v = std::strtod(p, &end);
        if (end != p && (std::isdigit(static_cast<unsigned char>(p[0])) || p[0] == '-' || p[0] == '+')) {
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

TEST(XYStatistics, ScatteredPointsAgainstNumpy) {
    tess_test::TempDir dir;
    ScriptedUi ui;
    const Fields f = xyStatistics(dataFile(dir, "xy.dat", "0 0.2\n1 0.9\n2 2.2\n3 2.8\n4 4.1\n"), 1, 2);
    // numpy: polyfit degree 1 and 2, their residuals with divisors n - 2 and
    // n - 3; the unit eigenvector of numpy.cov's smallest eigenvalue for the
    // orthogonal line and its distances with divisor n; mean, std (ddof=1)
    // and sqrt of the mean of squares.
    const std::map<int, std::string> expected = {
        {kCount, "5"},
        {kXMean, "2.00000000"}, {kXDeviation, "1.58113883"}, {kXRms, "2.44948974"}, {kXSum, "10.00000000"},
        {kXSpan, "4.00000000"}, {kXMin, "0"}, {kXMax, "4"},
        {kYMean, "2.04000000"}, {kYDeviation, "1.54369686"}, {kYRms, "2.46333108"}, {kYSum, "10.20000000"},
        {kYSpan, "3.90000000"}, {kYMin, "0.2"}, {kYMax, "4.1"},
        {kLinearFit, "Y=0.97000000*X+0.10000000"}, {kLinearMin, "-0.21000000"}, {kLinearMax, "0.16000000"},
        {kLinearResidual, "0.20248457"},
        {kQuadraticFit, "Y=0.03571429*X^2+0.82714286*X+0.17142857"}, {kQuadraticMin, "-0.17428571"},
        {kQuadraticMax, "0.23142857"}, {kQuadraticResidual, "0.22928460"},
        {kPlaneFit, "0.69852820*X+-0.71558252*Y+0.06273194=0"}, {kPlaneMin, "0.07704359"},
        {kPlaneMax, "0.15468549"}, {kPlaneResidual, "0.11240813"},
    };
    for (const auto& [id, text] : expected) EXPECT_EQ(f.at(id), text) << id;
    EXPECT_TRUE(ui.Messages().empty());
}

TEST(XYStatistics, ExactFitsAndFieldsThatCannotBeComputed) {
    struct Case {
        const char* rows;
        std::map<int, std::string> expected;
    };
    const Case cases[] = {
        // y = 2x + 1: both lines exact, A/B = -2 (checked below).
        {"0 1\n1 3\n2 5\n3.50 8\n",
         {{kLinearFit, "Y=2.00000000*X+1.00000000"}, {kLinearResidual, "0.00000000"},
          {kLinearMin, "0.00000000"}, {kPlaneResidual, "0.00000000"}, {kXMax, "3.50"}}},
        // y = x² on four points: the parabola 1, 0, 0 (numpy.polyfit) with residual 0.
        {"-1 1\n0 0\n1 1\n2 4\n", {{kQuadraticResidual, "0.00000000"}}},
        // Two rows: no residual of either fit that divides by n - 2 or n - 3,
        // and no parabola through two x.
        {"1 1\n2 3\n",
         {{kLinearFit, "Y=2.00000000*X+-1.00000000"}, {kLinearResidual, ""}, {kQuadraticFit, ""},
          {kQuadraticMin, ""}, {kQuadraticResidual, ""}, {kPlaneResidual, "0.00000000"}}},
        // Three rows, three x: the parabola passes through them, its residual has no divisor.
        {"1 1\n2 3\n3 2\n", {{kQuadraticFit, "Y=-1.50000000*X^2+6.50000000*X+-4.00000000"}, {kQuadraticResidual, ""}}},
        // All x equal: a level line, and no parabola from a singular system.
        {"2 1\n2 5\n2 3\n2 7\n",
         {{kLinearFit, "Y=0.00000000*X+4.00000000"}, {kQuadraticFit, ""}, {kQuadraticMax, ""},
          {kPlaneFit, "1.00000000*X+-0.00000000*Y+-2.00000000=0"}}},
        // No rows: counts and sums only.
        {"", {{kCount, "0"}, {kXSum, "0.00000000"}, {kXMin, ""}, {kXSpan, ""}, {kYSpan, ""}, {kLinearFit, ""},
              {kPlaneFit, ""}, {kPlaneResidual, ""}}},
    };
    tess_test::TempDir dir;
    ScriptedUi ui;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        const Fields f = xyStatistics(dataFile(dir, "xy.dat", c.rows), 1, 2);
        for (const auto& [id, text] : c.expected) EXPECT_EQ(f.at(id), text) << id;
        if (std::string(c.rows) == "0 1\n1 3\n2 5\n3.50 8\n") {
            const std::vector<double> plane = numbersOf(f.at(kPlaneFit));
            ASSERT_EQ(plane.size(), 4u);  // A, B, C and the 0 of "=0"
            EXPECT_NEAR(plane[0] / plane[1], -2, 1e-6);
        }
        if (std::string(c.rows) == "-1 1\n0 0\n1 1\n2 4\n") {
            const std::vector<double> abc = numbersOf(f.at(kQuadraticFit));
            ASSERT_EQ(abc.size(), 4u);  // the 2 of X^2 among them
            EXPECT_NEAR(abc[0], 1, 1e-8);
            EXPECT_NEAR(abc[2], 0, 1e-8);
            EXPECT_NEAR(abc[3], 0, 1e-8);
        }
    }
    EXPECT_TRUE(ui.Messages().empty());
}

TEST(XYStatistics, FitsFarFromZero) {
    // y = (x - 45000)² by hand (numpy.polyfit agrees): the parabola through
    // every row; the line of least squares of the same rows by numpy.polyfit
    // degree 1: slope 9, intercept -405012, residuals from -8 to 12.
    std::string rows;
    for (int i = 0; i < 10; ++i) rows += std::to_string(45000 + i) + " " + std::to_string(i * i) + "\n";
    tess_test::TempDir dir;
    ScriptedUi ui;
    const Fields f = xyStatistics(dataFile(dir, "far.dat", rows), 1, 2);
    const std::vector<double> abc = numbersOf(f.at(kQuadraticFit));
    ASSERT_EQ(abc.size(), 4u);
    EXPECT_NEAR(abc[0], 1, 1e-9);
    EXPECT_NEAR(abc[2], -90000, 1e-4);
    EXPECT_NEAR(abc[3], 2.025e9, 2);
    for (int id : {kQuadraticMin, kQuadraticMax, kQuadraticResidual}) EXPECT_NEAR(std::atof(f.at(id).c_str()), 0, 1e-8) << id;
    EXPECT_EQ(f.at(kLinearFit), "Y=9.00000000*X+-405012.00000000");
    EXPECT_EQ(f.at(kLinearMin), "-8.00000000");
    EXPECT_EQ(f.at(kLinearMax), "12.00000000");
}

TEST(XYStatistics, ExtremesOverTheValuesThatCompare) {
    // X = sqrt(X - Y) takes 1, 2, NaN, 4 over these rows: by hand, the
    // smallest X is 1 and the largest 4; the NaN is no extreme.
    tess_test::TempDir dir;
    ScriptedUi ui;
    const Fields f = xyStatistics(dataFile(dir, "nan.dat", "1 0\n4 0\n0 1\n16 0\n"), 1, 2, 1, "sqrt(X-Y)", "Y");
    EXPECT_EQ(f.at(kXMin), "1.00000000");
    EXPECT_EQ(f.at(kXMax), "4.00000000");
    EXPECT_EQ(f.at(kCount), "4");
}

TEST(XYPlot, ModesFormXAndYFromColumnsOrExpressions) {
    struct Case {
        const char* rows;
        int columnA, columnB, mode;
        const char* x;
        const char* y;
        const char* title;
        const char* points;
    };
    std::string twelve;
    for (int k = 1; k <= 12; ++k) twelve += std::to_string(k * 10) + " ";
    twelve += "\n";
    const Case cases[] = {
        {"3 1 9\n5 2 9\n", 1, 2, 0, nullptr, nullptr, "曲线(1列_2列)", "3,1 5,2"},
        // Both expressions see the unchanged values of the two columns.
        {"3 1 9\n", 1, 2, 1, "X+Y", "X-Y", "曲线(1列_2列)", "4,2"},
        // X12 is put in before X1 could take its front; X0 is the row number.
        {twelve.c_str(), 0, 0, 2, "X12-X1", "X1+X0", "", "110,11"},
        {"3 1 9\n5 2 9\n", 0, 0, 2, "X3", "7", "", "9,7 9,7"},
    };
    tess_test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + c.rows);
        ScriptedUi ui;
        StandinCharts charts;
        EXPECT_TRUE(lumaretExport<XYCommandFn>("Fun_XYPlot")(dataFile(dir, "xy.dat", c.rows).c_str(), c.columnA,
                                                              c.columnB, c.mode, c.x, c.y));
        ASSERT_EQ(charts.made.size(), 1u);
        const auto& series = charts.made[0]->series;
        ASSERT_EQ(series.size(), 1u);
        EXPECT_EQ(series[0].seriesClass, 37);
        EXPECT_EQ(series[0].colour, 0xFFu);
        EXPECT_EQ(series[0].title, c.title);
        EXPECT_EQ(plainPoints(series[0]), c.points);
        EXPECT_TRUE(ui.Messages().empty());
    }
    // The extremes of computed values are numbers, not texts.
    ScriptedUi ui;
    const Fields f = xyStatistics(dataFile(dir, "xy.dat", "3 1.50\n5 2\n"), 1, 2, 1, "X+Y", "Y");
    EXPECT_EQ(f.at(kXMin), "4.50000000");
    EXPECT_EQ(f.at(kYMin), "1.50000000");
}

TEST(XYPlot, RefusalsOpenNoWindow) {
    struct Case {
        const char* path;
        int mode;
        const char* x;
        std::vector<std::string> messages;
    };
    tess_test::TempDir dir;
    const std::string path = dataFile(dir, "xy.dat", "1 2\n");
    const Case cases[] = {
        {path.c_str(), 3, "X1", {"变换方式错误!"}},
        {path.c_str(), -1, "X1", {"变换方式错误!"}},
        {"/nonexistent/none.dat", 0, "", {"打开文件失败!"}},
        // A mark that begins no reference.
        {path.c_str(), 2, "2*X", {"表达式错误!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + c.x);
        for (const char* name : {"Fun_XYPlot", "Fun_XYStatic"}) {
            ScriptedUi ui;
            StandinCharts charts;
            EXPECT_FALSE(lumaretExport<XYCommandFn>(name)(c.path, 1, 2, c.mode, c.x, "X2")) << name;
            EXPECT_EQ(ui.MessageTexts(), c.messages) << name;
            EXPECT_TRUE(charts.made.empty());
            EXPECT_TRUE(takeStatisticWindows().empty());
        }
    }
}

}  // namespace
