// 列值替换 and 列值替换(随机): whole runs through the dialogs, outputs compared
// byte for byte, and the random series of the core with a fixed clock.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "libs/common/number.h"
#include "rowcol_fixture.h"
#include "toolbox/operations.h"
#include "toolbox/rowcol/col_replace.h"

namespace rowcol_test {
namespace {

constexpr int kListFile = 0, kSingleFile = 1;  // items of the file-type row
constexpr int kConditionOn = 0, kConditionOff = 1;

class ColReplace : public RowColTest {
protected:
    void run(const std::string& file, int fileType, int condition) {
        answer(file, {pick(2, fileType), pick(5, condition)});
    }
};

TEST_F(ColReplace, ChosenColumnsRewrittenOtherFieldsKept) {
    // Row 2 is longer than the dialog's columns and keeps its extra field;
    // rows 3 to 5 are shorter and stay short, an empty one empty. An empty expression writes 0, and
    // decimals -2 write two. X reads the row split at blanks only, so in
    // row 1 (one such field) X2 reads nothing and gives 0.
    const std::string in = write("in.dat", "% survey\r\n% t x y\r\n1,2,3\r\n4 5 6 7\r\n8\r\n\r\n9 9\r\n");
    run(in, kSingleFile, kConditionOff);
    answerSelection({{2, "", "X2*10", "-2"}, {3, "h"}});
    Fun_ColReplace();
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kColReplaceDoneText});
    EXPECT_EQ(read("in_ColReplace.dat"),
              "% survey\r\n% t x y\r\n% t x h \r\n1 0.00 0.000000\r\n4 50.00 0.000000 7\r\n8\r\n\r\n9 90.00\r\n");
}

TEST_F(ColReplace, TheConditionKeepsTheRowsThatDoNotMeetIt) {
    const std::string in = write("in.dat", "% t x\r\n1,2\r\n4\t5\r\n9 10\r\n");
    run(in, kSingleFile, kConditionOn);
    answerCondition("1", "4");
    answerSelection({{2, "", "X2+X1", "0"}});
    Fun_ColReplace();
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kColReplaceDoneText});
    EXPECT_EQ(read("in_ColReplace.dat"), "% t x\r\n% t x \r\n1 2\r\n4 9\r\n9 10\r\n");
}

TEST_F(ColReplace, ThreeHundredColumns) {
    std::string names = "%", row, expected;
    for (int k = 1; k <= 300; ++k) {
        names += " c" + std::to_string(k);
        row += std::to_string(k) + " ";
        expected += k == 1 ? "301" : " 0.000000";
    }
    const std::string in = write("wide.dat", names + "\r\n" + row + "\r\n");
    run(in, kSingleFile, kConditionOff);
    ui.OnDialog([](DialogDriver& d) {
        d.Check(18040, true);  // 全选
        quesmer_test::editCell(d, kSelectList, 0, 3, quesmer_test::kEditor, "X300+X1");
        quesmer_test::editCell(d, kSelectList, 0, 4, quesmer_test::kEditor, "0");
        d.Ok();
    });
    Fun_ColReplace();
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kColReplaceDoneText});
    EXPECT_EQ(read("wide_ColReplace.dat"), names + "\r\n" + names + " \r\n" + expected + "\r\n");
}

TEST_F(ColReplace, ListEntriesAreTakenFromTheListsFolder) {
    write("sub/a.dat", "% t x\r\n1 2\r\n");
    const std::string list = write("runs.lst", "% t x\r\nsub/a.dat\r\n");
    run(list, kListFile, kConditionOff);
    answerSelection({{1, "", "X1*3", "1"}});
    Fun_ColReplace();
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kColReplaceDoneText});
    EXPECT_EQ(read("sub/a_ColReplace.dat"), "% t x\r\n% t x \r\n3.0 2\r\n");

    ui.ClearMessages();
    run(write("empty.lst", "% t x\r\n"), kListFile, kConditionOff);
    answerSelection({{1}});
    Fun_ColReplace();
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kColReplaceDoneText});
}

TEST_F(ColReplace, RandomValuesReadAsR) {
    std::string rows;
    for (int k = 0; k < 200; ++k) rows += "0 x 5\r\n";
    const std::string in = write("in.dat", "% a b c\r\n" + rows);
    // Uniform between X1 = 0 and X2 = 1.
    answer(in, {pick(1, kSingleFile), pick(2, 0), Entry{5, "0"}, Entry{6, "1"}});
    answerSelection({{1, "", "R", "9"}, {3, "", "X3+R", "9"}});
    Fun_RandColReplace();
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kRandColReplaceDoneText});
    std::istringstream out(read("in_RandColReplace.dat"));
    std::string line;
    std::getline(out, line);
    EXPECT_EQ(line, "% a b c\r");
    std::getline(out, line);
    EXPECT_EQ(line, "% a b c \r");
    int count = 0;
    while (std::getline(out, line)) {
        const std::vector<std::string> f = tess::splitTokens(line, " \r");
        ASSERT_EQ(f.size(), 3u) << line;
        const double r1 = tess::toDouble(f[0]), r3 = tess::toDouble(f[2]) - 5;
        EXPECT_TRUE(r1 >= 0 && r1 <= 1 && r3 >= 0 && r3 <= 1) << line;
        EXPECT_EQ(f[1], "x");
        ++count;
    }
    EXPECT_EQ(count, 200);
}

// ---------------------------------------------------------------- the series

// The clock of every data file: 17 December, 10:20:30.
std::tm fixedClock() {
    std::tm t{};
    t.tm_mon = 11;
    t.tm_mday = 17;
    t.tm_hour = 10;
    t.tm_min = 20;
    t.tm_sec = 30;
    return t;
}

class RandomSeriesTest : public RowColTest {
protected:
    // The values of the random columns over `rows` rows of "0 0 0": column
    // k chosen with expressions[k - 1] (none for an empty text), with 12
    // decimals.
    std::vector<std::vector<double>> series(const brackwell::RandomSeries& s, const std::vector<std::string>& expressions,
                                            int rows) {
        std::string text = "% a b c\r\n";
        for (int k = 0; k < rows; ++k) text += "0 0 0\r\n";
        brackwell::ColReplaceParams p;
        p.path = write("in.dat", text);
        p.random = true;
        p.series = s;
        p.localTime = fixedClock;
        p.columns.resize(expressions.size() + 1);
        for (size_t k = 0; k < expressions.size(); ++k) {
            brackwell::ColumnChoice& c = p.columns[k + 1];
            c.chosen = !expressions[k].empty();
            c.expression = expressions[k];
            c.decimals = 12;
        }
        EXPECT_TRUE(brackwell::runColReplace(p, feedback));
        std::vector<std::vector<double>> values(expressions.size());
        std::istringstream out(read("in_RandColReplace.dat"));
        std::string line;
        std::getline(out, line);
        std::getline(out, line);
        while (std::getline(out, line)) {
            const std::vector<std::string> f = tess::splitTokens(line, " \r");
            for (size_t k = 0; k < values.size() && k < f.size(); ++k) values[k].push_back(tess::toDouble(f[k]));
        }
        return values;
    }
};

struct Moments {
    double mean = 0, deviation = 0, lag1 = 0;
};

Moments momentsOf(const std::vector<double>& x) {
    Moments m;
    const double n = static_cast<double>(x.size());
    for (double v : x) m.mean += v;
    m.mean /= n;
    double variance = 0, covariance = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        const double d = x[i] - m.mean;
        variance += d * d;
        if (i > 0) covariance += d * (x[i - 1] - m.mean);
    }
    m.lag1 = covariance / variance;
    m.deviation = std::sqrt(variance / (n - 1));
    return m;
}

TEST_F(RandomSeriesTest, TheSeedIsTheLocalTimeOfTheYear) {
    // (((12 x 30 + 17) x 24 + 10) x 60 + 20) x 60 + 30
    EXPECT_EQ(brackwell::seedOfLocalTime(fixedClock()), 32610030u);
}

TEST_F(RandomSeriesTest, UniformValuesLieOnTheGridWithBothEndsReached) {
    brackwell::RandomSeries s;
    s.type = brackwell::RandomSeries::Uniform;
    s.low = -1;
    s.high = 1;
    const std::vector<double> x = series(s, {"R"}, 300000)[0];
    ASSERT_EQ(x.size(), 300000u);
    double least = 1, most = -1;
    for (double v : x) {
        const double k = (v + 1) / 2 * 32767;
        ASSERT_NEAR(k, std::round(k), 1e-6) << v;
        least = std::min(least, v);
        most = std::max(most, v);
    }
    EXPECT_EQ(least, -1.0);
    EXPECT_EQ(most, 1.0);
}

TEST_F(RandomSeriesTest, NormalAutoregressiveAndMarkovSeries) {
    // Expected figures from numpy: the stationary deviation of AR(1) with
    // K = 0.9 and Std 1 is 1/np.sqrt(1 - 0.9**2) = 2.2942; with T = K the
    // Markov factors are np.exp(-1) = 0.36788 and np.sqrt(1 - np.exp(-2)) =
    // 0.92988, so its stationary deviation is Std itself.
    struct Case {
        const char* what;
        int64_t type;
        double mean, k, std, period;
        Moments expected;
        double tolerance;  // of the mean and the deviation
    };
    const Case cases[] = {
        {"normal", brackwell::RandomSeries::Normal, 10, 1, 3, 1, {10, 3, 0}, 0.05},
        {"AR(1)", brackwell::RandomSeries::AR1, 0, 0.9, 1, 1, {0, 2.2942, 0.9}, 0.1},
        {"Markov(1)", brackwell::RandomSeries::Markov1, 0, 2, 1.5, 2, {0, 1.5, 0.36788}, 0.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        brackwell::RandomSeries s;
        s.type = c.type;
        s.mean = c.mean;
        s.k = c.k;
        s.std = c.std;
        s.period = c.period;
        const Moments m = momentsOf(series(s, {"R"}, 50000)[0]);
        EXPECT_NEAR(m.mean, c.expected.mean, c.tolerance);
        EXPECT_NEAR(m.deviation, c.expected.deviation, c.tolerance);
        EXPECT_NEAR(m.lag1, c.expected.lag1, 0.01);
    }
    // Without noise a Markov state decays by exp(-T/K) a row from X0.
    brackwell::RandomSeries decay;
    decay.type = brackwell::RandomSeries::Markov1;
    decay.x0 = 10;
    decay.k = decay.period = 3;
    const std::vector<double> x = series(decay, {"R"}, 3)[0];
    EXPECT_EQ(x, (std::vector<double>{3.678794411714, 1.353352832366, 0.497870683679}));
}

TEST_F(RandomSeriesTest, AColumnWithoutRStillDraws) {
    brackwell::RandomSeries s;
    s.type = brackwell::RandomSeries::Normal;
    s.std = 1;
    const std::vector<double> alone = series(s, {"R"}, 50)[0];
    const std::vector<double> besideNoR = series(s, {"R", "X2"}, 50)[0];
    const std::vector<double> besideR = series(s, {"R", "R"}, 50)[0];
    EXPECT_EQ(besideNoR, besideR);
    EXPECT_NE(alone, besideNoR);
    EXPECT_EQ(alone[0], besideR[0]);  // the first draw is column 1's either way
}

}  // namespace
}  // namespace rowcol_test
