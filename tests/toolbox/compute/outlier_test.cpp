// Outlier repair: the value range (given or smart), the four repair modes,
// the preview chart and its question, and the pages that ask for them.
#include "toolbox/compute/outlier.h"

#include <gtest/gtest.h>

#include <QTreeWidget>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "libs/common/number.h"
#include "libs/dialogs/list_fixture.h"
#include "operation_fixture.h"
#include "toolbox/operations.h"

namespace {

namespace fs = std::filesystem;
using brackwell::RepairMode;
using quesmer_test::kCombo;
using quesmer_test::kFileEdit;
using toolbox_test::ProgramFolder;
using toolbox_test::StandinCharts;

const auto* const g_folder = ::testing::AddGlobalTestEnvironment(new ProgramFolder);

constexpr int kSelectList = 18038;

// The data rows of values, one a row: "<row> <value>".
std::string rowsOf(const std::vector<std::string>& values) {
    std::string text = "% n v\r\n";
    for (size_t i = 0; i < values.size(); ++i) text += std::to_string(i + 1) + " " + values[i] + "\r\n";
    return text;
}

class Outliers : public compute_test::OperationTest {
protected:
    std::string output(const char* name, const char* suffix = "_WrongSize") {
        return tess_test::readAll(dir.path() + "/" + name + suffix + ".dat");
    }
};

TEST_F(Outliers, TheRangeKeepsOnlyValuesStrictlyInside) {
    struct Case {
        const char* name;
        std::vector<std::string> values;
        bool smart;
        int64_t bins;
        double min, max;
        std::vector<std::string> kept;  // the rows mode 3 keeps
    };
    const Case cases[] = {
        // numpy.histogram([1,2,2,2,3,100], bins=10): edges 1, 10.9, 20.8, ...;
        // the first bin holds five values, the second none: centre 15.85.
        {"smart, a crowd and one far value", {"1", "2", "2", "2", "3", "100"}, true, 10, 0, 0,
         {"1 1", "2 2", "3 2", "4 2", "5 3"}},
        // One bin: the extremes widened by 1e-14 take every value.
        {"smart, all equal, one bin", {"5", "5", "5"}, true, 1, 0, 0, {"1 5", "2 5", "3 5"}},
        // More bins: the first takes every value, the empty second one's
        // centre is the value itself, and no value lies below it.
        {"smart, all equal, ten bins", {"5", "5", "5"}, true, 10, 0, 0, {}},
        {"given, the bounds themselves are abnormal", {"1", "2", "3", "0.5", "2.9999"}, false, 0, 1, 3,
         {"2 2", "5 2.9999"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        brackwell::WrongSizeParams p;
        p.repair.path = dir.write("v.dat", rowsOf(c.values));
        p.repair.mode = RepairMode::Drop;
        p.valueColumn = 2;
        p.smart = c.smart;
        p.bins = c.bins;
        p.min = c.min;
        p.max = c.max;
        EXPECT_TRUE(brackwell::runWrongSize(p, feedback));
        std::string want = "% n v\r\n";
        for (const std::string& row : c.kept) want += row + "\r\n";
        EXPECT_EQ(output("v"), want);
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(Outliers, EachRepairModeWritesTheRowsItsOwnWay) {
    // Value column 2, normal between 0 and 10. Rows 1, 3 and 6 are abnormal;
    // rows 3 and 4 are longer and shorter than the first.
    const char kInput[] = "% t v w\r\n1 50 x\r\n2 5 y\r\n3 70 z extra\r\n4 6\r\n5,,7,w\r\n6 80\r\n";
    struct Case {
        const char* name;
        RepairMode mode;
        std::vector<bool> related;
        const char* rows;
    };
    const Case cases[] = {
        // The first row takes the first normal value found further down;
        // every row is rebuilt with single blanks and its own fields.
        {"previous value", RepairMode::PreviousValue, {},
         "1 5 x\r\n2 5 y\r\n3 5 z extra\r\n4 6\r\n5 7 w\r\n6 7\r\n"},
        {"previous row", RepairMode::PreviousRow, {},
         "2 5 y\r\n2 5 y\r\n2 5 y\r\n4 6\r\n5,,7,w\r\n5,,7,w\r\n"},
        {"drop", RepairMode::Drop, {}, "2 5 y\r\n4 6\r\n5,,7,w\r\n"},
        // Columns 1 and 3 related, the value column not: it keeps its value;
        // a column the last normal row lacks keeps the row's own field.
        {"related columns without the value", RepairMode::RelatedColumns, {false, true, false, true},
         "2 50 y\r\n2 5 y\r\n2 70 y extra\r\n4 6\r\n5 7 w\r\n5 80\r\n"},
        {"related value column", RepairMode::RelatedColumns, {false, false, true},
         "1 5 x\r\n2 5 y\r\n3 5 z extra\r\n4 6\r\n5 7 w\r\n6 7\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        brackwell::WrongSizeParams p;
        p.repair.path = dir.write("r.dat", kInput);
        p.repair.mode = c.mode;
        p.repair.askRelated = [&c](const brackwell::SourceColumns& file, std::vector<bool>& flags) {
            EXPECT_EQ(file.count, 3);
            EXPECT_EQ(file.nameLine, " t v w");
            EXPECT_EQ(file.row, "1 50 x");
            flags = c.related;
            return true;
        };
        p.valueColumn = 2;
        p.min = 0;
        p.max = 10;
        EXPECT_TRUE(brackwell::runWrongSize(p, feedback));
        EXPECT_EQ(output("r"), std::string("% t v w\r\n") + c.rows);
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(Outliers, NoNormalRowLeavesTheLastRowStandingIn) {
    brackwell::WrongSizeParams p;
    p.repair.path = dir.write("all.dat", rowsOf({"50", "60"}));
    p.repair.mode = RepairMode::PreviousRow;
    p.valueColumn = 2;
    p.max = 10;
    EXPECT_TRUE(brackwell::runWrongSize(p, feedback));
    EXPECT_EQ(output("all"), "% n v\r\n2 60\r\n2 60\r\n");
}

TEST_F(Outliers, ThePreviewDrawsEveryRowAndAsksBeforeWriting) {
    StandinCharts charts;
    std::vector<std::string> asked;
    bool answer = true;
    brackwell::WrongSizeParams p;
    p.repair.path = dir.write("v.dat", rowsOf({"1", "2", "2", "2", "3", "100"}));
    p.repair.preview = true;
    p.repair.mode = RepairMode::Drop;
    p.repair.confirm = [&](const std::string& q) {
        asked.push_back(q);
        return answer;
    };
    p.valueColumn = 2;
    p.smart = true;
    p.bins = 10;
    EXPECT_TRUE(brackwell::runWrongSize(p, feedback));
    EXPECT_EQ(asked, std::vector<std::string>{"区间[1.000000  15.850000],是否继续?"});
    ASSERT_EQ(charts.made.size(), 1u);
    const tess_test::RecordingFigure& chart = *charts.made[0];
    EXPECT_TRUE(chart.created);
    ASSERT_EQ(chart.series.size(), 3u);
    const char* titles[] = {"Min", "Max", "Var"};
    const plat::COLORREF colours[] = {255, 255, 0xff0000};
    for (size_t s = 0; s < 3; ++s) {
        EXPECT_EQ(chart.series[s].title, titles[s]);
        EXPECT_EQ(chart.series[s].colour, colours[s]);
        EXPECT_EQ(chart.series[s].seriesClass, 0);
        EXPECT_EQ(chart.series[s].points.size(), 6u);
    }
    EXPECT_EQ(chart.series[0].points[0].y, 1 - 1e-14);
    EXPECT_DOUBLE_EQ(chart.series[1].points[5].y, 15.85);
    EXPECT_EQ(chart.series[2].points[5].y, 100);

    // No: nothing is written for the file, and the run ends unfinished
    // without a word of its own.
    fs::remove(dir.path() + "/v_WrongSize.dat");
    answer = false;
    EXPECT_FALSE(brackwell::runWrongSize(p, feedback));
    EXPECT_FALSE(fs::exists(dir.path() + "/v_WrongSize.dat"));
    EXPECT_EQ(charts.made.size(), 2u);
    EXPECT_TRUE(feedback.failures.empty());

    // A list: no chart and no question, whatever the preview row says.
    asked.clear();
    p.repair.path = dir.write("list.dat", "% files\r\nv.dat\r\n");
    p.repair.inputs = brackwell::Inputs::List;
    EXPECT_TRUE(brackwell::runWrongSize(p, feedback));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(charts.made.size(), 2u);
    EXPECT_TRUE(fs::exists(dir.path() + "/v_WrongSize.dat"));
}

TEST_F(Outliers, ASmartFactorBelowOneIsRefusedBeforeAnyOutput) {
    brackwell::WrongSizeParams p;
    p.repair.path = dir.write("v.dat", rowsOf({"1", "2"}));
    p.valueColumn = 2;
    p.smart = true;
    p.bins = 0;
    EXPECT_FALSE(brackwell::runWrongSize(p, feedback));
    EXPECT_EQ(feedback.failures, std::vector<std::string>{brackwell::kSmartFactorText});
    EXPECT_FALSE(fs::exists(dir.path() + "/v_WrongSize.dat"));
}

TEST_F(Outliers, TheRateIsTakenAgainstTheLastNormalRow) {
    struct Case {
        const char* name;
        int64_t timeColumn;
        const char* rows;  // "<time> <value>"
        const char* kept;  // the rows mode 3 keeps
    };
    const Case cases[] = {
        {"a spike", 1, "0 0\r\n1 0.5\r\n2 5\r\n3 1.5\r\n4 2\r\n5 2.5\r\n",
         "0 0\r\n1 0.5\r\n3 1.5\r\n4 2\r\n5 2.5\r\n"},
        // A step stays abnormal until its rate from the last normal row
        // falls below 1: 3/1, 3/2, 3/3, then 3/4.
        {"a lasting step", 1, "0 0\r\n1 3\r\n2 3\r\n3 3\r\n4 3\r\n", "0 0\r\n4 3\r\n"},
        {"the same time twice", 1, "0 0\r\n1 0.5\r\n1 100\r\n", "0 0\r\n1 0.5\r\n1 100\r\n"},
        // Time column 0 is the row number: rows 1 to 4.
        {"row numbers as time", 0, "9 0\r\n9 0.5\r\n9 5\r\n9 1.5\r\n", "9 0\r\n9 0.5\r\n9 1.5\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        brackwell::WrongDiffParams p;
        p.repair.path = dir.write("d.dat", std::string("% t v\r\n") + c.rows);
        p.repair.mode = RepairMode::Drop;
        p.timeColumn = c.timeColumn;
        p.valueColumn = 2;
        p.rate = 1;
        EXPECT_TRUE(brackwell::runWrongDiff(p, feedback));
        EXPECT_EQ(output("d", "_WrongDiff"), std::string("% t v\r\n") + c.kept);
    }
    EXPECT_TRUE(feedback.failures.empty());
}

// n rows of 1.0, row spike holding 2.0.
std::string spikeRows(int n, int spike) {
    std::string text = "% n v\r\n";
    for (int r = 1; r <= n; ++r) text += std::to_string(r) + (r == spike ? " 2.0\r\n" : " 1.0\r\n");
    return text;
}

TEST_F(Outliers, ASpikeOutsideTheMovingBandTakesThePreviousValue) {
    struct Case {
        const char* name;
        int rows, spike;
        int64_t half;
        bool correction;
        int64_t interval;
        bool replaced;
    };
    const Case cases[] = {
        // 21 rows: the spike lies 0.95 of its height from the mean, 3 std is
        // 0.65 of it. Five rows: 0.8 against 1.34.
        {"L 10", 31, 16, 10, false, 0, true},
        {"L 2", 31, 16, 2, false, 0, false},
        {"a correction point keeps its own value", 31, 15, 10, true, 5, false},
        {"between correction points", 31, 16, 10, true, 5, true},
        {"the first L rows", 31, 10, 10, false, 0, false},
        {"the last L rows", 31, 22, 10, false, 0, false},
        {"fewer rows than L", 5, 3, 10, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        brackwell::WrongStdParams p;
        p.repair.path = dir.write("s.dat", spikeRows(c.rows, c.spike));
        p.repair.mode = RepairMode::PreviousValue;
        p.valueColumn = 2;
        p.half = c.half;
        p.k = 3;
        p.correction = c.correction;
        p.interval = c.interval;
        EXPECT_TRUE(brackwell::runWrongStd(p, feedback));
        EXPECT_EQ(output("s", "_WrongStd"), spikeRows(c.rows, c.replaced ? 0 : c.spike));
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(Outliers, RunningSumsGiveTheVerdictsOfThePlainWindow) {
    // 10^5 values near 1000 with a spike now and then, judged with L 10,
    // k 3 against each window summed anew: the repaired half before the
    // row, the raw half after it.
    const int n = 100000;
    const int64_t half = 10, size = 2 * half + 1;
    std::mt19937 random(53);
    std::normal_distribution<double> noise(1000.0, 1.0);
    std::vector<double> raw(n + 1);
    std::string text = "% n v\r\n";
    for (int r = 1; r <= n; ++r) {
        const double v = noise(random) + (random() % 50 == 0 ? 25.0 : 0.0);
        const std::string value = tess::formatC("%.3f", v);
        text += std::to_string(r) + " " + value + "\r\n";
        raw[static_cast<size_t>(r)] = tess::toDouble(value);
    }
    std::vector<double> accepted(raw);
    std::string want = "% n v\r\n";
    int abnormal = 0;
    // The window of row r: accepted values before it, raw values from it on.
    auto window = [&](int64_t r, int64_t j) {
        return j < r ? accepted[static_cast<size_t>(j)] : raw[static_cast<size_t>(j)];
    };
    for (int r = 1; r <= n; ++r) {
        bool normal = r <= half || r + half > n;
        if (!normal) {
            double sum = 0, squares = 0;
            for (int64_t j = r - half; j <= r + half; ++j) sum += window(r, j);
            const double mean = sum / size;
            for (int64_t j = r - half; j <= r + half; ++j) squares += (window(r, j) - mean) * (window(r, j) - mean);
            normal = std::fabs(raw[static_cast<size_t>(r)] - mean) < 3 * std::sqrt(squares / (size - 1));
        }
        accepted[static_cast<size_t>(r)] = normal ? raw[static_cast<size_t>(r)] : accepted[static_cast<size_t>(r - 1)];
        if (normal) want += std::to_string(r) + tess::formatC(" %.3f\r\n", raw[static_cast<size_t>(r)]);
        abnormal += normal ? 0 : 1;
    }
    EXPECT_GT(abnormal, 1000);
    brackwell::WrongStdParams p;
    p.repair.path = dir.write("random.dat", text);
    p.repair.mode = RepairMode::Drop;
    p.valueColumn = 2;
    p.half = half;
    p.k = 3;
    EXPECT_TRUE(brackwell::runWrongStd(p, feedback));
    EXPECT_EQ(output("random", "_WrongStd"), want);
}

// 方差异常处理's page with the preview off and repair mode 1: value column
// 2, 数据长度 and 方差倍数 as typed.
void answerWrongStdPage(plat::testing::ScriptedUi& ui, const std::string& path, const std::string& half,
                        const std::string& k) {
    ui.OnDialog([=](plat::testing::DialogDriver& d) {
        d.Type(kFileEdit, path);
        d.Choose(kCombo[0], 1);  // one file
        d.Choose(kCombo[1], 1);  // no preview
        d.Choose(kCombo[2], 0);  // 前值替换
        d.Type(kCombo[3], "2");
        d.Type(kCombo[4], half);
        d.Type(kCombo[5], k);
        d.Ok();
    });
}

TEST_F(Outliers, SpikesFarFromZeroAreJudgedOnTheirOwnWindows) {
    // 1200 rows alternating by 0.01 about a level, +0.2 at rows 360 and 900,
    // L 300, k 3: both spikes lie outside their bands at every level and
    // take the previous value, no other row does (python3 fractions, the
    // windows summed exactly over the values as parsed).
    for (const double level : {0.0, 3.4e6, 1.7e9}) {
        SCOPED_TRACE(level);
        std::string text = "% n v\r\n", want = text;
        for (int r = 1; r <= 1200; ++r) {
            const double v = level + 0.01 * (r % 2 ? -1 : 1);
            const bool spike = r == 360 || r == 900;
            text += std::to_string(r) + tess::formatC(" %.2f\r\n", spike ? v + 0.2 : v);
            want += std::to_string(r) + tess::formatC(" %.2f\r\n", spike ? level - 0.01 : v);
        }
        const std::string path = dir.write("level.dat", text);
        answerWrongStdPage(ui, path, "300", "3");
        Fun_WrongStd();
        EXPECT_EQ(ui.MessageTexts().back(), brackwell::kWrongStdDoneText);
        EXPECT_EQ(output("level", "_WrongStd"), want);
    }
}

TEST_F(Outliers, ATypedWindowBeyondTheFileKeepsEveryRow) {
    // 数据长度 10^12 (and the largest 64-bit count) as typed: the file has
    // fewer rows than that, so every row is normal; nothing is sized by the
    // number, and the next run with L 10 repairs the spike.
    const std::string path = dir.write("s.dat", spikeRows(31, 16));
    for (const char* half : {"1000000000000", "9223372036854775807", "10"}) {
        SCOPED_TRACE(half);
        answerWrongStdPage(ui, path, half, "3");
        Fun_WrongStd();
        EXPECT_EQ(ui.MessageTexts().back(), brackwell::kWrongStdDoneText);
        EXPECT_EQ(output("s", "_WrongStd"), spikeRows(31, std::string(half) == "10" ? 0 : 16));
    }
}

TEST_F(Outliers, TheMovingPreviewsDrawBandsValuesAndAcceptedPoints) {
    StandinCharts charts;
    std::vector<std::string> asked;
    auto confirm = [&](const std::string& q) {
        asked.push_back(q);
        return true;
    };
    // Rows 1 (first), 2 (normal), 3 (abnormal), 4 (the same time as row 2).
    brackwell::WrongDiffParams diff;
    diff.repair.path = dir.write("d.dat", "% t v\r\n0 0\r\n1 0.5\r\n2 5\r\n1 -3\r\n");
    diff.repair.preview = true;
    diff.repair.confirm = confirm;
    diff.timeColumn = 1;
    diff.valueColumn = 2;
    diff.rate = 1;
    EXPECT_TRUE(brackwell::runWrongDiff(diff, feedback));
    brackwell::WrongStdParams window;
    window.repair.path = dir.write("s.dat", spikeRows(31, 16));
    window.repair.preview = true;
    window.repair.confirm = confirm;
    window.valueColumn = 2;
    window.half = 10;
    EXPECT_TRUE(brackwell::runWrongStd(window, feedback));
    EXPECT_EQ(asked, (std::vector<std::string>{"是否继续?", "是否继续?"}));
    ASSERT_EQ(charts.made.size(), 2u);
    for (const auto& chart : charts.made) {
        ASSERT_EQ(chart->series.size(), 4u);
        const char* titles[] = {"Min", "Max", "Var", "New"};
        const plat::COLORREF colours[] = {255, 255, 0xff0000, 0xff00};
        for (size_t s = 0; s < 4; ++s) {
            EXPECT_EQ(chart->series[s].title, titles[s]);
            EXPECT_EQ(chart->series[s].colour, colours[s]);
            EXPECT_EQ(chart->series[s].seriesClass, s == 3 ? 4 : 0);
        }
    }
    auto column = [](const tess_test::RecordingFigure& chart, size_t s) {
        std::vector<double> ys;
        for (const auto& point : chart.series[s].points) ys.push_back(point.y);
        return ys;
    };
    const tess_test::RecordingFigure& d = *charts.made[0];
    EXPECT_EQ(column(d, 0), (std::vector<double>{0, -1, -0.5, -3}));
    EXPECT_EQ(column(d, 1), (std::vector<double>{0, 1, 1.5, 3}));
    EXPECT_EQ(column(d, 2), (std::vector<double>{0, 0.5, 5, -3}));
    EXPECT_EQ(column(d, 3), (std::vector<double>{0, 0.5, 0.5, -3}));
    const tess_test::RecordingFigure& w = *charts.made[1];
    EXPECT_EQ(w.series[0].points.size(), 31u);
    EXPECT_EQ(w.series[0].points[9].y, 1.0);   // row 10: the first L rows draw their value
    EXPECT_LT(w.series[0].points[15].y, 1.0);  // row 16: the band around the spike
    EXPECT_EQ(w.series[2].points[15].y, 2.0);
    EXPECT_EQ(w.series[3].points[15].y, 1.0);  // repaired
}

TEST_F(Outliers, AnEmptyHalfOrCorrectionIntervalIsRefused) {
    struct Case {
        int64_t half;
        bool correction;
        int64_t interval;
    };
    for (const Case& c : {Case{0, false, 5}, Case{10, true, 0}}) {
        brackwell::WrongStdParams p;
        p.repair.path = dir.write("s.dat", spikeRows(5, 0));
        p.half = c.half;
        p.correction = c.correction;
        p.interval = c.interval;
        feedback.failures.clear();
        EXPECT_FALSE(brackwell::runWrongStd(p, feedback));
        EXPECT_EQ(feedback.failures, std::vector<std::string>{brackwell::kWindowRefusedText});
        EXPECT_FALSE(fs::exists(dir.path() + "/s_WrongStd.dat"));
    }
}

TEST_F(Outliers, ThePageAsksTheRelatedColumnsAndThePreviewQuestion) {
    StandinCharts charts;
    const std::string path = dir.write("p.dat", "% t v w\r\n1 50 x\r\n2 5 y\r\n");
    auto page = [&](int preview, int mode) {
        ui.OnDialog([=](plat::testing::DialogDriver& d) {
            d.Type(kFileEdit, path);
            d.Choose(kCombo[1], preview - 1);
            d.Choose(kCombo[2], mode - 1);
            d.Type(kCombo[4], "2");
            d.Type(kCombo[7], "0.0");
            d.Type(kCombo[8], "10.0");
            d.Ok();
        });
    };
    // Related columns 1 and 3 ticked; the preview answered Yes.
    page(1, 4);
    ui.OnDialog([](plat::testing::DialogDriver& d) {
        for (int row : {0, 2}) quesmer_test::treeOf(d, kSelectList)->topLevelItem(row)->setCheckState(0, Qt::Checked);
        d.Ok();
    });
    ui.AnswerMessage(plat::IDYES);
    Fun_WrongSize();
    ASSERT_EQ(ui.Messages().size(), 2u);
    EXPECT_EQ(ui.Messages()[0].text, "区间[0.000000  10.000000],是否继续?");
    EXPECT_EQ(ui.Messages()[0].caption, "");
    EXPECT_EQ(ui.Messages()[0].type, plat::MB_YESNO);
    EXPECT_EQ(ui.Messages()[1].text, "数值异常处理完成!");
    EXPECT_EQ(output("p"), "% t v w\r\n2 50 y\r\n2 5 y\r\n");
    EXPECT_EQ(charts.made.size(), 1u);
    EXPECT_EQ(ProgramFolder::setting("WrongSize", "Com3"), "4:相关列前值替换");

    // No to the question ends everything: no output, no completion text.
    fs::remove(dir.path() + "/p_WrongSize.dat");
    ui.ClearMessages();
    page(1, 1);
    ui.AnswerMessage(plat::IDNO);
    Fun_WrongSize();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"区间[0.000000  10.000000],是否继续?"});
    EXPECT_FALSE(fs::exists(dir.path() + "/p_WrongSize.dat"));
    EXPECT_EQ(charts.made.size(), 2u);
}

}  // namespace
