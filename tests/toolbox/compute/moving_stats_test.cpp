// 滑动方差, 滑动增量 and 多配置滑动误差统计 on small files: per-row values,
// the summaries, the refused windows, and the exports through their pages.
// Reference values: pandas Series.rolling(n).std() / max() - min().
#include "toolbox/compute/moving_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "libs/common/export_guard.h"
#include "libs/common/number.h"
#include "failing_writes.h"
#include "operation_fixture.h"
#include "read_failure.h"
#include "toolbox/operations.h"

namespace {

using brackwell::Inputs;
using plat::testing::DialogDriver;
using toolbox_test::ProgramFolder;

const auto* const g_folder = ::testing::AddGlobalTestEnvironment(new ProgramFolder);

// Differences 1..5 (X - Y with Y = 10).
constexpr char kFive[] = "% x y\r\n11 10\r\n12 10\r\n13 10\r\n14 10\r\n15 10\r\n";

TEST(MovingResults, NonFiniteValuesPrintAsTheParserReadsThem) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case {
        double v;
        const char* text;
    } cases[] = {{nan, " nan"}, {-nan, " nan"}, {inf, " inf"}, {-inf, " -inf"}, {-0.5, " -0.50"}};
    for (const Case& c : cases) {
        std::string line;
        brackwell::appendResult(line, c.v, 2);
        EXPECT_EQ(line, c.text);
        const double back = tess::toDouble(line);
        if (std::isnan(c.v)) EXPECT_TRUE(std::isnan(back));
        else EXPECT_EQ(back, c.v);
    }
    EXPECT_TRUE(std::isnan(brackwell::meanOver(3, 0)));
    EXPECT_TRUE(std::isnan(brackwell::meanOver(3, -2)));
}

class MovingStats : public compute_test::OperationTest {
protected:
    std::string read(const std::string& name) const { return tess_test::readAll(dir.path() + "/" + name); }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir.path() + "/" + name); }

    brackwell::MoveDiffParams diffParams(const std::string& path, Inputs inputs) const {
        brackwell::MoveDiffParams p;
        p.path = path;
        p.inputs = inputs;
        p.num = 3;
        p.perRow = true;
        p.decimals = 2;
        return p;
    }

    // set.lst naming a.dat (five rows) and b.dat (200 rows), as one list.
    brackwell::MoveDiffParams listOfTwo() {
        dir.write("a.dat", kFive);
        std::string rows = "% x y\r\n";
        for (int r = 1; r <= 200; ++r) rows += std::to_string(r) + " 0\r\n";
        dir.write("b.dat", rows);
        return diffParams(dir.write("set.lst", "a.dat\r\nb.dat\r\n"), Inputs::List);
    }
};

// The page of 滑动方差 or 滑动增量 for one file: Num, X延时性, the per-row
// file and the decimals typed as the user types them.
void answerMoveDiffPage(plat::testing::ScriptedUi& ui, const std::string& path, const std::string& num,
                        const std::string& delay, bool perRow, const std::string& decimals) {
    ui.OnDialog([=](DialogDriver& d) {
        d.Type(quesmer_test::kFileEdit, path);
        d.Choose(quesmer_test::kCombo[0], 1);  // one file
        d.Type(quesmer_test::kCombo[1], "1");
        d.Type(quesmer_test::kCombo[2], num);
        d.Type(quesmer_test::kCombo[3], "1");
        d.Type(quesmer_test::kCombo[4], "2");
        d.Type(quesmer_test::kCombo[5], delay);
        d.Type(quesmer_test::kCombo[6], "1.0");
        d.Choose(quesmer_test::kCombo[7], perRow ? 0 : 1);
        d.Type(quesmer_test::kCombo[8], decimals);
        d.Ok();
    });
}

TEST_F(MovingStats, DeviationAndRangeOverAList) {
    dir.write("a b.dat", kFive);
    dir.write("short.dat", "% x y\r\n1 0\r\n2 0\r\n");  // no full window: its mean is nan
    const std::string list = dir.write("set.lst", "a b.dat\r\nshort.dat\r\n");
    brackwell::MoveDiffParams p = diffParams(list, Inputs::List);
    ASSERT_TRUE(brackwell::runMoveStd(p, feedback));
    EXPECT_EQ(read("set_MoveStd.lst"), "% File MoveStd\r\na_b 1.00\r\nshort nan\r\n");
    EXPECT_EQ(read("a b_MoveStd.dat"),
              "% x y MoveStd\r\n11 10 0.00\r\n12 10 0.00\r\n13 10 1.00\r\n14 10 1.00\r\n15 10 1.00\r\n");
    p.gain = 60;
    ASSERT_TRUE(brackwell::runMoveGap(p, feedback));
    EXPECT_EQ(read("set_MoveGap.lst"), "% File MoveGap\r\na_b 120.00\r\nshort nan\r\n");
    EXPECT_EQ(read("a b_MoveGap_List.dat"),
              "% x y MoveGap\r\n11 10 0.00\r\n12 10 0.00\r\n13 10 120.00\r\n14 10 120.00\r\n15 10 120.00\r\n");
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(MovingStats, DelayAndStartMoveTheFirstFullWindow) {
    // X = r^2, Y = r: delay 1 pairs X(r) with Y(r - 1); differences from row 2
    // on are r^2 - r + 1 = 3, 7, 13, 21 (pandas: (x - y.shift(1)).rolling(2)).
    const std::string path = dir.write("sq.dat", "% x y\r\n1 1\r\n4 2\r\n9 3\r\n16 4\r\n25 5\r\n");
    struct Case {
        int64_t delay, start;
        const char* ranges;
    } cases[] = {
        {1, 1, "0.00 0.00 4.00 6.00 8.00"},
        {0, 1, "0.00 2.00 4.00 6.00 8.00"},
        {0, 3, "0.00 0.00 0.00 6.00 8.00"},
        {-1, 1, "0.00 0.00 2.00 4.00 6.00"},  // X(r - 1) - Y(r): -1, 1, 5, 11
    };
    for (const auto& c : cases) {
        brackwell::MoveDiffParams p = diffParams(path, Inputs::OneFile);
        p.num = 2;
        p.delay = c.delay;
        p.start = c.start;
        ASSERT_TRUE(brackwell::runMoveGap(p, feedback));
        // The last field of every row after the header.
        std::string got;
        const std::string text = read("sq_MoveGap_List.dat");
        for (size_t end = text.find("\r\n"), begin = text.find('\n') + 1; end != std::string::npos;
             begin = end + 2, end = text.find("\r\n", begin)) {
            if (begin > end) continue;
            const std::string row = text.substr(begin, end - begin);
            got += (got.empty() ? "" : " ") + row.substr(row.rfind(' ') + 1);
        }
        EXPECT_EQ(got, c.ranges) << c.delay << " " << c.start;
    }
}

TEST_F(MovingStats, OneFileSaysItsMeanAndWritesNothingElse) {
    const std::string path = dir.write("five.dat", kFive);
    brackwell::MoveDiffParams p = diffParams(path, Inputs::OneFile);
    p.perRow = false;
    double mean = 0;
    ASSERT_TRUE(brackwell::runMoveStd(p, feedback, &mean));
    EXPECT_DOUBLE_EQ(mean, 1.0);
    EXPECT_FALSE(exists("five_MoveStd.dat"));
    // The export says it instead of the completion text.
    answerMoveDiffPage(ui, path, "3", "0", false, "3");
    Fun_MoveStd();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{std::string(brackwell::kMoveStdMeanText) + " 1.000"});
    EXPECT_FALSE(exists("five_MoveStd.dat"));
}

// A file of the list that runs out of memory in the middle (Penwold's seam):
// its per-row output goes and so does the summary beside the list, which
// holds a line of every file; the file before keeps its own. Read whole, the
// next run writes them all.
TEST_F(MovingStats, AFileReadInPartTakesTheSummaryOfTheListWithIt) {
    const brackwell::MoveDiffParams p = listOfTwo();
    {
        // The chosen list, a.dat and the opening of b.dat read under 30
        // lines: the 60th is a row of b.dat.
        tess_test::FailingLineRead seam(60);
        ASSERT_TRUE(seam.armed());
        EXPECT_FALSE(brackwell::runMoveStd(p, feedback));
    }
    EXPECT_EQ(feedback.failures, std::vector<std::string>{"Open File Failed!"});
    EXPECT_FALSE(exists("set_MoveStd.lst"));
    EXPECT_FALSE(exists("b_MoveStd.dat"));
    EXPECT_TRUE(exists("a_MoveStd.dat"));

    ASSERT_TRUE(brackwell::runMoveStd(p, feedback));
    EXPECT_EQ(feedback.failures.size(), 1u);
    // b's differences rise by 1 a row: every full window of 3 has deviation 1.
    EXPECT_EQ(read("set_MoveStd.lst"), "% File MoveStd\r\na 1.00\r\nb 1.00\r\n");
    EXPECT_TRUE(exists("b_MoveStd.dat"));
}

// Memory that runs out while b.dat's output is written ends the walk the same
// way: b's output and the summary beside the list go, a's stays, and what ran
// out is said once.
TEST_F(MovingStats, MemoryRunningOutTakesTheSummaryOfTheListWithIt) {
    const brackwell::MoveDiffParams p = listOfTwo();
    {
        // a's output and the summary's first lines take far fewer writes.
        tess_test::FailingWrites failing(100);
        EXPECT_FALSE(brackwell::runMoveStd(p, feedback));
        EXPECT_TRUE(failing.thrown());
    }
    EXPECT_EQ(feedback.failures, std::vector<std::string>{tess::kOutOfMemoryText});
    EXPECT_FALSE(exists("set_MoveStd.lst"));
    EXPECT_FALSE(exists("b_MoveStd.dat"));
    EXPECT_TRUE(exists("a_MoveStd.dat"));
}

// A typed count of decimals beyond what a double can show writes each value
// with every digit it has and no more: kMostDecimals of them, however large
// the number typed, instead of a text that grows with it.
TEST_F(MovingStats, TypedDecimalsBeyondADoublesDigitsWriteEveryDigitItHas) {
    const std::string path = dir.write("five.dat", kFive);
    for (const char* typed : {"1000000000000", "2147483647", "1074"}) {
        SCOPED_TRACE(typed);
        ui.ClearMessages();
        answerMoveDiffPage(ui, path, "3", "0", true, typed);
        Fun_MoveStd();
        // Deviations 0, 0, 1, 1, 1 (pandas rolling(3).std()); the mean of the full windows is 1.
        const std::string zeros(tess::kMostDecimals, '0');
        EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{std::string(brackwell::kMoveStdMeanText) + " 1." + zeros});
        EXPECT_EQ(read("five_MoveStd.dat"), "% x y MoveStd\r\n11 10 0." + zeros + "\r\n12 10 0." + zeros +
                                                "\r\n13 10 1." + zeros + "\r\n14 10 1." + zeros + "\r\n15 10 1." +
                                                zeros + "\r\n");
    }
}

TEST_F(MovingStats, WindowsWithoutAValueAreRefusedBeforeAnyOutput) {
    const std::string path = dir.write("five.dat", kFive);
    struct Case {
        bool deviation;
        int64_t num;
    } cases[] = {{true, 1}, {true, 0}, {true, -3}, {false, 0}, {false, -1}};
    for (const Case& c : cases) {
        brackwell::MoveDiffParams p = diffParams(path, Inputs::OneFile);
        p.num = c.num;
        tess::RecordingFeedback said;
        EXPECT_FALSE(c.deviation ? brackwell::runMoveStd(p, said) : brackwell::runMoveGap(p, said));
        EXPECT_EQ(said.failures, std::vector<std::string>{brackwell::kNumRefusedText}) << c.num;
    }
    EXPECT_FALSE(exists("five_MoveStd.dat"));
    EXPECT_FALSE(exists("five_MoveGap.dat"));
    EXPECT_FALSE(exists("five_MoveGap_List.dat"));
}


TEST_F(MovingStats, AFarOffDelaySlotLeavesTheWindowsAfterItExact) {
    // 3000 rows near 1.7e9, X - Y alternating by 0.01, X delayed by one row:
    // row 1 pairs the empty delay slot (0) with Y, -1.7e9, and every full
    // window (rows 2 .. 601 on) leaves it behind. Every window's deviation
    // and their mean: 0.0100083342 (python3 fractions, the windows summed
    // exactly over the values as parsed).
    std::string text = "% X Y\r\n";
    for (int r = 1; r <= 3000; ++r)
        text += tess::formatC("%.2f %.2f\r\n", 1700000000.0 + r, 1700000000.0 + r + 0.01 * (r % 2 ? -1 : 1));
    const std::string path = dir.write("jump.dat", text);
    answerMoveDiffPage(ui, path, "600", "-1", true, "10");
    Fun_MoveStd();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{std::string(brackwell::kMoveStdMeanText) + " 0.0100083342"});
    const std::vector<std::string> values = compute_test::fieldsOf(read("jump_MoveStd.dat"), 3);
    ASSERT_EQ(values.size(), 3000u);
    for (size_t r = 1; r <= values.size(); ++r)
        ASSERT_EQ(values[r - 1], r < 601 ? "0.0000000000" : "0.0100083342") << "row " << r;
}

TEST_F(MovingStats, TypedWindowsBeyondTheFileHaveNoFullWindow) {
    // Num or X延时性 of 10^12 rows as typed: nothing is sized by them, the
    // file of five rows has no full window and says so with nan, and the
    // next command runs as ever.
    const std::string path = dir.write("five.dat", kFive);
    struct Case {
        const char* num;
        const char* delay;
    } cases[] = {{"1000000000000", "0"}, {"3", "1000000000000"}, {"3", "-1000000000000"},
                 {"9223372036854775807", "-9223372036854775808"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.num) + " " + c.delay);
        answerMoveDiffPage(ui, path, c.num, c.delay, true, "2");
        Fun_MoveStd();
        EXPECT_EQ(ui.MessageTexts().back(), std::string(brackwell::kMoveStdMeanText) + " nan");
        EXPECT_EQ(read("five_MoveStd.dat"),
                  "% x y MoveStd\r\n11 10 0.00\r\n12 10 0.00\r\n13 10 0.00\r\n14 10 0.00\r\n15 10 0.00\r\n");
        answerMoveDiffPage(ui, path, c.num, c.delay, false, "2");
        Fun_MoveGap();
        EXPECT_EQ(ui.MessageTexts().back(), brackwell::kMoveGapDoneText);
        EXPECT_EQ(read("five_MoveGap.dat"), "% File MoveGap\r\nfive nan\r\n");
        // The next run with a window the file holds.
        answerMoveDiffPage(ui, path, "3", "0", false, "2");
        Fun_MoveStd();
        EXPECT_EQ(ui.MessageTexts().back(), std::string(brackwell::kMoveStdMeanText) + " 1.00");
    }
}

class MoveStdBatch : public MovingStats {
protected:
    brackwell::MoveBatchParams batchParams(const std::string& config, const std::string& list) const {
        brackwell::MoveBatchParams p;
        p.configPath = config;
        p.listPath = list;
        p.num = -1;
        p.detail = true;
        p.decimals = 4;
        return p;
    }
};

TEST_F(MoveStdBatch, EachStatisticOverOneWholeFileWindow) {
    // Pair A: differences 1, 2, 4, 8 (numpy: mean 3.75, std ddof=1 3.0957,
    // ddof=0 2.6810, rms 4.6098); pair B: all 0.
    dir.write("a.dat", "% x z\r\n1 0\r\n2 0\r\n4 0\r\n8 0\r\n");
    const std::string config = dir.write("pairs.cfg", "% name x y\r\nA 1 2\r\nB 1 1\r\n");
    const std::string list = dir.write("set.lst", "a.dat\r\n");
    struct Case {
        int64_t statistic;
        bool centred;
        const char* a;
    } cases[] = {
        {1, false, "1.0000"},  {2, false, "8.0000"},  {3, false, "7.0000"}, {4, false, "15.0000"},
        {5, false, "3.7500"},  {6, false, "3.0957"},  {7, false, "4.6098"}, {1, true, "-2.7500"},
        {2, true, "4.2500"},   {3, true, "7.0000"},   {4, true, "0.0000"},  {5, true, "0.0000"},
        {6, true, "3.0957"},   {7, true, "2.6810"},
    };
    for (const Case& c : cases) {
        brackwell::MoveBatchParams p = batchParams(config, list);
        p.statistic = c.statistic;
        p.centred = c.centred;
        ASSERT_TRUE(brackwell::runMoveStdBatch(p, feedback));
        const std::string a = c.a;
        const std::string b = "0.0000";  // pair B: no difference at all
        EXPECT_EQ(read("set_MoveStatis.lst"), "% File A B\r\na.dat " + a + " " + b + "\r\n")
            << c.statistic << " " << c.centred;
        // One window, at the last row; the rows before it carry 0.
        EXPECT_EQ(read("a_MoveStatis_List.dat"), "% x z A B\r\n1 0 0.0000 0.0000\r\n2 0 0.0000 0.0000\r\n"
                                                 "4 0 0.0000 0.0000\r\n8 0 " + a + " " + b + "\r\n");
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(MoveStdBatch, ConfigurationsListAndRefusals) {
    dir.write("a.dat", kFive);
    dir.write("empty.dat", "% x y\r\n");
    const std::string none = dir.write("none.cfg", "% name x y\r\n");
    const std::string two = dir.write("two.cfg", "% name x y\r\nd 1 2\r\n");
    const std::string list = dir.write("set.lst", "a.dat\r\n");
    // No configuration: the list entries alone.
    brackwell::MoveBatchParams p = batchParams(none, list);
    ASSERT_TRUE(brackwell::runMoveStdBatch(p, feedback));
    EXPECT_EQ(read("set_MoveStatis.lst"), "% File\r\na.dat\r\n");
    // A window of 3 rows and gain 2: the mean deviation 1 over 3 windows.
    p = batchParams(two, list);
    p.num = 3;
    p.gain = 2;
    ASSERT_TRUE(brackwell::runMoveStdBatch(p, feedback));
    EXPECT_EQ(read("set_MoveStatis.lst"), "% File d\r\na.dat 2.0000\r\n");
    EXPECT_TRUE(feedback.failures.empty());

    struct Case {
        const char* list;
        int64_t num, statistic;
        bool summaryWritten;
    } cases[] = {
        {"set.lst", 1, 6, false},    // a deviation of one row
        {"set.lst", 0, 5, false},    // no rows
        {"empty.lst", -1, 5, true},  // a whole-file window of no rows
    };
    dir.write("empty.lst", "empty.dat\r\n");
    for (const Case& c : cases) {
        std::filesystem::remove(dir.path() + "/set_MoveStatis.lst");
        std::filesystem::remove(dir.path() + "/empty_MoveStatis.lst");
        brackwell::MoveBatchParams q = batchParams(two, dir.path() + "/" + c.list);
        q.num = c.num;
        q.statistic = c.statistic;
        tess::RecordingFeedback said;
        EXPECT_FALSE(brackwell::runMoveStdBatch(q, said));
        EXPECT_EQ(said.failures, std::vector<std::string>{brackwell::kNumRefusedText}) << c.num;
        EXPECT_EQ(exists("set_MoveStatis.lst") || exists("empty_MoveStatis.lst"), c.summaryWritten) << c.num;
    }
}

TEST_F(MoveStdBatch, ThroughBothPages) {
    dir.write("a.dat", kFive);
    const std::string config = dir.write("two.cfg", "% name x y\r\nd 1 2\r\n");
    const std::string list = dir.write("set.lst", "a.dat\r\n");
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(quesmer_test::kFileEdit, config);
        d.Type(quesmer_test::kCombo[1], "1");
        d.Type(quesmer_test::kCombo[4], "2");
        d.Type(quesmer_test::kCombo[7], "3");
        d.Ok();
    });
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(quesmer_test::kFileEdit, list);
        d.Choose(quesmer_test::kCombo[1], 2);  // Max-Min
        d.Type(quesmer_test::kCombo[5], "3");
        d.Type(quesmer_test::kCombo[8], "1");
        d.Ok();
    });
    Fun_MoveStdBatch();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{brackwell::kMoveStdBatchDoneText});
    EXPECT_EQ(read("set_MoveStatis.lst"), "% File d\r\na.dat 2.0\r\n");
    EXPECT_FALSE(exists("a_MoveStatis_List.dat"));
}

}  // namespace
