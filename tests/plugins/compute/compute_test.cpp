// The operations of 计算 on small files, read through the built Penwold and
// Morvath: the batch statistics' lines, the least-squares fit, the track
// length, the frame count, the Markov model and the function value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "compute_fixture.h"
#include "libs/common/output.h"
#include "plugins/compute/batch_statistics.h"
#include "plugins/compute/function_value.h"
#include "plugins/compute/least_squares.h"
#include "plugins/compute/series_summaries.h"
#include "test_files.h"

namespace {

using namespace compute_test;
using namespace abaquin;
using Strings = std::vector<std::string>;

// Starts at Num because the blanks before it vary: the list with the title empty has nine, a list
// with only the title a has five.
constexpr char kHeading[] = "Num        Min        Max        Mean        Std        Rms\r\n";

// params is taken by value so that the list path can be filled in without changing the caller's
// copy. The lambda may capture it by reference because showOn runs it before returning.
Shown batchOn(const std::string& listPath, StatisticParams params) {
    params.listPath = listPath;
    return showOn(listPath, [&](tess::CommandContext& c, std::string& text) {
        return batchStatisticsText(c, params, false, text);
    });
}

// The numbers of a file's line, after its title.
std::vector<double> figuresOf(const std::string& line) {
    // Reading starts after the first colon and goes on until something is not a number or the text
    // ends. The callers cut from the title to the end of the whole text, so this suits the last
    // file's line.
    std::istringstream in(line.substr(line.find(':') + 1));
    std::vector<double> out;
    for (double v; in >> v;) out.push_back(v);
    return out;
}

// Listed names are resolved against the list's own folder, and the title drops both folder and
// extension. For 1, 2, 3 the Std is 1 (n-1) and the Rms sqrt(14/3)=2.16024690; a single row has
// spread 0.
TEST(BatchStatistics, ListedFilesFromTheListsFolderOneLineEach) {
    tess_test::TempDir dir("tess_compute");
    dir.write("a.dat", "% n v\n1 1\n2 2\n3 3\n");
    std::filesystem::create_directory(dir.path() + "/sub");
    dir.write("sub/b.dat", "% n v\n1 -5\n");
    dir.write("empty.dat", "% n v\n");
    const std::string list = dir.write("list.txt", "a.dat\nsub/b.dat\nempty.dat\n");
    StatisticParams p;
    p.column = 2;
    const Shown s = batchOn(list, p);
    ASSERT_TRUE(s.ok);
    // The file without rows keeps the start values 1e308 and -1e308. They are formatted at run
    // time because each has more than 300 digits.
    EXPECT_EQ(s.text, "FileNum:3\r\n" + std::string(9, ' ') + kHeading +
                          "a:    3   1.00000000   3.00000000   2.00000000   1.00000000   2.16024690\r\n"
                          "b:    1  -5.00000000  -5.00000000  -5.00000000   0.00000000   5.00000000\r\n" +
                          tess::formatC("empty:    0   %.8lf  %.8lf   0.00000000   0.00000000   0.00000000\r\n",
                                        1e308, -1e308));
}

// The rows are 1 3 and 10 30, so X2-X1 gives 2 and 20, and X2^2 gives 9 and 900.
TEST(BatchStatistics, ExpressionsAndFailures) {
    tess_test::TempDir dir("tess_compute");
    dir.write("c.dat", "1 3\n10 30\n");
    const std::string list = dir.write("list.txt", "c.dat\n");
    const std::string missing = dir.write("missing.txt", "c.dat\nnone.dat\n");
    struct Case {
        const char* expression;
        std::string list;
        std::vector<double> figures;  // count, min, max
        Strings failures;
    } cases[] = {
        {"X2-X1", list, {2, 2, 20}, {}},
        {"X2^2", list, {2, 9, 900}, {}},       // a value stays one operand
        {"7", list, {2, 7, 7}, {}},            // no reference: the same on every row
        {"X1+X", list, {}, {"表达式错误!"}},
        {"X2", missing, {}, {"打开文件失败!"}},  // no window for the files before it either
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        StatisticParams p;
        p.useExpression = true;
        p.expression = c.expression;
        const Shown s = batchOn(c.list, p);
        EXPECT_EQ(s.failures, c.failures);
        // The command succeeds exactly when no failure was reported.
        EXPECT_EQ(s.ok, c.failures.empty());
        // After a failure there is no result line to take apart.
        if (!s.ok) continue;
        const std::string line = s.text.substr(s.text.rfind("c:"));
        const std::vector<double> f = figuresOf(line);
        // Six figures are printed: count, minimum, maximum, mean, Std and Rms. Only the first
        // three are compared, but a missing one would mean that reading stopped early.
        ASSERT_EQ(f.size(), 6u);
        EXPECT_EQ(std::vector<double>(f.begin(), f.begin() + 3), c.figures);
    }
}

TEST(BatchStatistics, ExtremesOverTheValuesThatCompare) {
    // sqrt(X1 - X2) is 1, 2, NaN, 4: by hand, minimum 1 and maximum 4.
    tess_test::TempDir dir("tess_compute");
    // The row without a real root comes before the last one, so the maximum 4 can only be found if
    // the comparison carries on after a NaN.
    dir.write("n.dat", "1 0\n4 0\n0 1\n16 0\n");
    StatisticParams p;
    p.useExpression = true;
    p.expression = "sqrt(X1-X2)";
    const Shown s = batchOn(dir.write("list.txt", "n.dat\n"), p);
    ASSERT_TRUE(s.ok);
    // The mean and what follows it are NaN, where reading the figures stops.
    const std::vector<double> f = figuresOf(s.text.substr(s.text.rfind("n:")));
    ASSERT_EQ(f.size(), 3u);
    // The NaN row still counts as a row; it is only kept out of the extremes.
    EXPECT_EQ(f[0], 4);
    EXPECT_EQ(f[1], 1);
    EXPECT_EQ(f[2], 4);
}

TEST(BatchStatistics, TitlesArePartsOfTheFileName) {
    // The short name the batch plot titles a file by too.
    const std::pair<const char*, const char*> cases[] = {
        {"D/a.dat", "a"}, {"D/sub/b.dat", "b"}, {"D/noext", ""}, {"D/x.y/noext", ""}, {"D/a.b.c", "a.b"}, {"D/", ""},
    };
    // Only the last dot of the last path part matters: a.b.c gives a.b, the dot in the folder x.y
    // is ignored, and a name without a dot gives an empty title.
    for (const auto& [path, title] : cases) EXPECT_EQ(tess::shortNameOf(path), title) << path;
}

// Values far from zero with a small spread: the old recurrence lost every digit.
TEST(BatchStatistics, SpreadSurvivesALargeOffset) {
    // Squares of 1.7e9 are near 2.9e18, where neighbouring doubles lie 512 apart, while the
    // variance is about 1e-4. A difference of sums of squares cannot hold that, so the method must
    // work on deviations.
    tess_test::TempDir dir("tess_compute");
    Series series(7);
    std::vector<std::vector<double>> rows;
    // Near 1.7e9 doubles are about 2.4e-7 apart, fine enough to carry a scatter of 0.01.
    for (int i = 0; i < 100000; ++i) rows.push_back({1.7e9 + 0.01 * series.normal()});
    dir.write("t.dat", linesOf(rows));
    StatisticParams p;
    p.column = 1;
    const Shown s = batchOn(dir.write("list.txt", "t.dat\n"), p);
    ASSERT_TRUE(s.ok);
    const std::vector<double> f = figuresOf(s.text.substr(s.text.rfind("t:")));
    ASSERT_EQ(f.size(), 6u);
    // numpy.std(v, ddof=1) of the same series
    EXPECT_NEAR(f[4], 0.010043193414, 1e-8);
}

// The last number in columns is the column to be fitted; those before it are the variables and
// give X1, X2 and so on in that order.
Shown lsmOn(const std::string& path, std::vector<int> columns) {
    return showOn(path, [&](tess::CommandContext& c, std::string& text) {
        text = lsmText(fitLeastSquares(c.reader, columns));
        return true;
    });
}

TEST(LeastSquares, ExactFitSmallAndSingularSystems) {
    tess_test::TempDir dir("tess_compute");
    const std::string exact = dir.write("exact.dat", "% x y\n1 2\n2 4\n3 6\n4 8\n");
    EXPECT_EQ(lsmOn(exact, {1, 2}).text,
              "数据个数：4;\r\n变量个数：1;\r\nX1=2.000000;  \r\n最小(min)：0.000000;\r\n最大(max)：0.000000;\r\n"
              "标准残差(/n)：0.000000;\r\n残差估计(/n-2)：0.000000;\r\n");
    // Two rows leave nothing to estimate the residual from; a missing field is 0.
    const std::string two = dir.write("two.dat", "1 2\n2\n");
    // The second row reads as 2 0, so X1=(1*2+2*0)/(1+4)=0.4. The residuals are 1.6 and -0.8, and
    // their root mean square is sqrt(3.2/2)=1.264911. With n-2=0 the last line is left out.
    EXPECT_EQ(lsmOn(two, {1, 2}).text,
              "数据个数：2;\r\n变量个数：1;\r\nX1=0.400000;  \r\n最小(min)：-0.800000;\r\n最大(max)：1.600000;\r\n"
              "标准残差(/n)：1.264911;\r\n");

    Series series(3);
    std::vector<std::vector<double>> rows(100, std::vector<double>(5));
    // All the uniform values are drawn first, the noise in a second pass. Joining the two loops
    // would hand out the series in another order and no longer match the reference figures.
    for (auto& r : rows)
        for (int j = 0; j < 3; ++j) r[j] = series.uniform() * 10 - 5;
    for (auto& r : rows) {
        const double noise = series.normal() * 0.1;
        // Column 4 depends on three variables, column 5 only on the first, with the same noise in
        // both. The fits should come out near 1.5, -2, 0.25 and near 3.
        r[3] = r[0] * 1.5 + r[1] * -2.0 + r[2] * 0.25 + noise;
        r[4] = 3.0 * r[0] + noise;
    }
    dir.write("random.dat", linesOf(rows));
    const std::string random = dir.path() + "/random.dat";
    // numpy.linalg.lstsq(A, y, rcond=None) on the same rows
    EXPECT_EQ(lsmOn(random, {1, 2, 3, 4}).text,
              "数据个数：100;\r\n变量个数：3;\r\nX1=1.502832;  X2=-1.996755;  X3=0.250263;  \r\n"
              "最小(min)：-0.194046;\r\n最大(max)：0.205990;\r\n标准残差(/n)：0.094292;\r\n残差估计(/n-2)：0.095249;\r\n");
    // Two identical columns: numpy.linalg.lstsq's solution of smallest norm.
    const std::string text = lsmOn(random, {1, 1, 5}).text;
    // With the same column twice only the sum of the coefficients is determined, here about 3.003.
    // The solution of smallest norm splits it into equal halves.
    EXPECT_NE(text.find("X1=1.501643;  X2=1.501643;  \r\n最小(min)：-0.201196;\r\n最大(max)：0.220219;\r\n"
                        "标准残差(/n)：0.094780;"),
              std::string::npos)
        << text;
}

TEST(LeastSquares, ColumnsFarApartInScale) {
    tess_test::TempDir dir("tess_compute");
    // Returns the fit itself instead of its text, whose six decimals would be too coarse for these
    // tolerances.
    auto fitOn = [&](const std::string& path, std::vector<int> columns) {
        LsmFit fit;
        showOn(path, [&](tess::CommandContext& c, std::string&) {
            fit = fitLeastSquares(c.reader, columns);
            return true;
        });
        return fit;
    };
    struct Case {
        const char* what;
        std::vector<std::vector<double>> rows;
        std::vector<int> columns;
        std::vector<double> coefficients;
        // One for each coefficient, because they differ so much in size: a slope near 0.5 is held
        // to 1e-15, an intercept near -8.5e8 to 1e-6.
        std::vector<double> tolerances;
        double rms;
    };
    std::vector<std::vector<double>> square, utc, utcOnesFirst;
    // "1 t t^2 y", t = 0..2999, y = 5 + 2t: exactly 5, 2, 0, every residual 0
    // (by hand; numpy.linalg.lstsq agrees).
    for (int t = 0; t < 3000; ++t) square.push_back({1.0, double(t), double(t) * t, 5.0 + 2 * t});
    // A line over UTC seconds with a column of ones, 1 cm of scatter:
    // exact rational least squares of the same doubles (Python fractions;
    // numpy.polyfit of y on t - mean(t) agrees).
    for (int k = 0; k < 500; ++k) {
        // Carried back to t=0 the line starts at 3-0.5*1.7e9=-849999997. The scatter tilts the
        // slope by about -1.2e-7, which over 1.7e9 seconds moves that by some 206, to the expected
        // -849999790.77.
        const double t = 1700000000.0 + k, y = 0.5 * k + 3 + 0.01 * std::sin(0.7 * k);
        utc.push_back({t, 1.0, y});
        utcOnesFirst.push_back({1.0, t, y});
    }
    const Case cases[] = {
        {"1 t t^2", square, {1, 2, 3, 4}, {5, 2, 0}, {1e-9, 1e-12, 1e-15}, 0},
        {"UTC seconds and ones", utc, {1, 2, 3}, {0.4999998786887667, -849999790.7708284}, {1e-15, 1e-6}, 0.007062113280674137},
        {"ones and UTC seconds", utcOnesFirst, {1, 2, 3}, {-849999790.7708284, 0.4999998786887667}, {1e-6, 1e-15}, 0.007062113280674137},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LsmFit fit = fitOn(dir.write("rows.dat", "% columns\n" + linesOf(c.rows)), c.columns);
        // Fatal on a mismatch, since the loop below indexes both vectors by the same j.
        ASSERT_EQ(fit.coefficients.size(), c.coefficients.size());
        for (size_t j = 0; j < c.coefficients.size(); ++j)
            EXPECT_NEAR(fit.coefficients[j], c.coefficients[j], c.tolerances[j]) << j;
        EXPECT_NEAR(fit.rms, c.rms, 1e-7);
        // The largest minus the smallest residual: a sine of amplitude 0.01 spans about 0.02, so
        // 0.03 leaves a little room; the exact fit allows rounding only.
        EXPECT_LT(fit.maximum - fit.minimum, c.rms == 0 ? 1e-6 : 0.03);
    }
    EXPECT_NE(lsmOn(dir.write("square.dat", linesOf(square)), {1, 2, 3, 4}).text.find("X1=5.000000;  X2=2.000000;  X3=0.000000;"),
              std::string::npos);
}

TEST(Mileage, EquatorDegreeAndSingleRow) {
    tess_test::TempDir dir("tess_compute");
    // Each call overwrites track.dat, with longitude in column 1 and latitude in column 2, and
    // returns the finished text.
    auto run = [&](const std::string& body, bool degrees) {
        const std::string path = dir.write("track.dat", "% lon lat\n" + body);
        return showOn(path, [&](tess::CommandContext& c, std::string& text) {
            text = mileageText(trackLength(c.reader, MileageParams{1, 2, degrees}));
            return true;
        }).text;
    };
    // Two steps of half a degree must add up to the whole one, 60 minutes of longitude.
    EXPECT_EQ(run("0 0\n0.5 0\n1 0\n", true),
              "数据个数：3;\r\n经度跨度：0.0000度 --> 1.0000度   计：60.0000分;\r\n"
              "纬度跨度：  0.0000度 -->   0.0000度   计：0.0000分;\r\n\r\n总里程: 111.3195 km，或60.0105 nmile.");
    // 0.01745... radians is one degree, so both calls describe the same track and must give the
    // same text; the spans are shown in degrees whatever the input unit.
    EXPECT_EQ(run("0.0174532925199433 0\n0 0\n", false), run("1 0\n0 0\n", true));
    // A single row is both start and end, so the spans and the length are 0.
    EXPECT_EQ(run("2 3\n", true),
              "数据个数：1;\r\n经度跨度：2.0000度 --> 2.0000度   计：0.0000分;\r\n"
              "纬度跨度：  3.0000度 -->   3.0000度   计：0.0000分;\r\n\r\n总里程: 0.0000 km，或0.0000 nmile.");
}

// For 0 1 2 2 5 the ends call for 5/1+1=6 rows. With 5 present 1 is missing, and the repeated 2
// hides another, so 2 are lost, namely 3 and 4. A repeat still counts as increasing, a step back
// does not.
TEST(FrameLoss, CountsRepeatsAndOrder) {
    tess_test::TempDir dir("tess_compute");
    struct Case {
        const char* stamps;
        double interval;
        // The initialisers below follow this order; missing and lost are compared with methods of
        // the result, the others with its fields.
        int64_t rows, expected, missing, repeats, lost;
        bool increasing;
    } cases[] = {
        {"0\n1\n2\n2\n5\n", 1, 5, 6, 1, 1, 2, true},
        {"0\n0.5\n1.5\n", 0.5, 3, 4, 1, 0, 1, true},
        {"0\n2\n1\n3\n", 1, 4, 4, 0, 0, 0, false},
        {"7\n", 1, 1, 1, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamps);
        FrameLoss f;
        showOn(dir.write("t.dat", c.stamps), [&](tess::CommandContext& ctx, std::string&) {
            f = frameLoss(ctx.reader, 1, c.interval);
            return true;
        });
        EXPECT_EQ(f.rows, c.rows);
        EXPECT_EQ(f.expected, c.expected);
        EXPECT_EQ(f.missing(), c.missing);
        EXPECT_EQ(f.repeats, c.repeats);
        EXPECT_EQ(f.lost(), c.lost);
        EXPECT_EQ(f.increasing, c.increasing);
    }
    FrameLoss f;
    // Filled by hand with the figures of the first case: the text must work out 6-5=1 missing and
    // 1+1=2 lost from these three.
    f.rows = 5, f.expected = 6, f.repeats = 1;
    EXPECT_EQ(frameLossText(f),
              "本统计适用于递增序列，数值差小于1.0e-30认为重复\r\n\r\n数据个数：5;\r\n按首尾时间差应有个数：6;\r\n"
              "整体缺少个数：1;\r\n\r\n数据重复个数(不含自身)：1;\r\n去除重复丢帧个数: 2.");
}

// Writes the body to a file, fits its first column and brings the model out through the captured
// local. Every call overwrites the same x.dat.
Markov markovOf(const tess_test::TempDir& dir, const std::string& body) {
    Markov m;
    showOn(dir.write("x.dat", body), [&](tess::CommandContext& c, std::string&) {
        m = markovModel(c.reader, 1);
        return true;
    });
    return m;
}

TEST(Markov, FirstOrderModelAboutTheMean) {
    tess_test::TempDir dir("tess_compute");
    Series series(11);
    std::vector<double> x{series.normal()};
    // Each value is 0.9 times the one before plus new noise, so the coefficient should be near 0.9
    // and the standard deviation near 1/sqrt(1-0.81)=2.29.
    for (int k = 1; k < 100000; ++k) x.push_back(0.9 * x.back() + series.normal());
    // The old running-sum covariance, right for a series about zero only.
    double mean = 0, products = 0;
    // Both running means are updated value by value. The first value has no predecessor and adds 0
    // to the products, so their sum is divided by n although there are only n-1 pairs.
    for (size_t k = 0; k < x.size(); ++k) {
        const double n = static_cast<double>(k + 1);
        mean = mean * (n - 1) / n + x[k] / n;
        products = products * (n - 1) / n + (k ? x[k] * x[k - 1] : 0.0) / n;
    }
    // Adding a constant must change neither figure, so both offsets are held to the same
    // references.
    for (const double offset : {0.0, 978000.0}) {
        SCOPED_TRACE(offset);
        std::vector<std::vector<double>> rows;
        for (double v : x) rows.push_back({v + offset});
        const Markov m = markovOf(dir, linesOf(rows));
        ASSERT_EQ(m.count, 100000);
        // numpy: d = x - x.mean(); (d[1:]*d[:-1]).sum() / (d*d).sum()
        EXPECT_NEAR(m.covariance / m.variance, 0.898741024659, 1e-9);
        EXPECT_NEAR(std::sqrt(m.variance), 2.283106670200, 1e-9);
        // The running-sum formula is compared only without an offset, and to 1e-4, because it
        // treats the ends of the series differently.
        if (offset == 0.0) {
            const double n = static_cast<double>(x.size());
            double squares = 0;
            for (double v : x) squares += v * v;
            const double var = squares / n - mean * mean;
            const double cov = mean * (x.back() + x.front() - 2 * mean) / (n - 1) + (products - mean * mean);
            EXPECT_NEAR(m.covariance / m.variance, cov / var, 1e-4);
        }
    }
    // The mean is 0, the squares sum to 4 and the neighbouring products to -3, so K=-0.75 and
    // Wstd=sqrt(1-0.5625)=0.661438. The time stays empty for a negative K.
    EXPECT_EQ(markovText(markovOf(dir, "1\n-1\n1\n-1\n"), 1.0),
              "数据个数：4;\r\n系数K：-0.750000，强度Wstd：0.661438;\r\n相关时间t：，标准方差X：1.000000;\r\n");
    // The deviations -1.5, -0.5, 0.5, 1.5 give K=1.25/5=0.25 and a standard deviation of
    // sqrt(1.25). With the period 2 the time is -2/ln(0.25)=1.442695.
    EXPECT_EQ(markovText(markovOf(dir, "1\n2\n3\n4\n"), 2.0),
              "数据个数：4;\r\n系数K：0.250000，强度Wstd：1.082532;\r\n相关时间t：1.442695，标准方差X：1.118034;\r\n");
    EXPECT_EQ(markovText(markovOf(dir, "5\n"), 1.0), "数据个数：1;\r\n");
    // Equal values have no variance to divide by, so as with a single value only the count is
    // printed.
    EXPECT_EQ(markovText(markovOf(dir, "5\n5\n5\n"), 1.0), "数据个数：3;\r\n");
}

TEST(FunctionValue, ValueOnOneRowAndRefusals) {
    tess_test::TempDir dir("tess_compute");
    const std::string path = dir.write("f.dat", "% a b\n1 1\n1.5 2\n");
    struct Case {
        const char* expression;
        // Data rows count from 1 and the heading line is not one of them, so this file accepts 1
        // and 2 only. X0 stands for the row number: X0*X2 on row 2 is 2*2=4.
        int64_t row;
        const char* text;
        Strings failures;
    } cases[] = {
        {"X1+X2", 2, "X1+X2第2行值:3.50000000.", {}},
        {"2.5", 1, "2.5第1行值:2.50000000.", {}},
        {"X0*X2", 2, "X0*X2第2行值:4.00000000.", {}},
        {"X1", 0, "", {"行数错误!"}},
        {"X1", 3, "", {"行数错误!"}},
        {"X1", -1, "", {"行数错误!"}},
        {"X1+X", 1, "", {"表达式错误!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        // The function's own result is passed on, so a refused row or expression ends the command
        // with its message and an empty text.
        const Shown s = showOn(path, [&](tess::CommandContext& ctx, std::string& text) {
            return functionValueText(ctx, c.expression, c.row, text);
        });
        EXPECT_EQ(s.text, c.text);
        EXPECT_EQ(s.failures, c.failures);
    }
}

}  // namespace
