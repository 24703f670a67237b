// 滤波处理: the pick list, the filters of each item, the values centred on
// their rows by the feed K rows ahead, the decimals of the first row, and
// the filters refused before any output.
#include "toolbox/compute/fir_columns.h"

#include "filters_fixture.h"
#include "toolbox/operations.h"

namespace compute_test {
namespace {

using brackwell::FirEntry;
using brackwell::FirParams;

// Runs the filter command on short columns whose answers can be worked out by hand, then reads the
// added columns back from the _FIR.dat output. A filter of 2K + 1 taps is centred on its row, with
// the first and last rows repeated beyond the ends, and the delayed form is the same value K rows
// later. Added columns follow the source columns, so a one-column input has its first entry in
// field 2. Results are mostly compared as text because the decimals are part of the result, which
// is why this helper writes every number from one bound to the other, both included, with a chosen
// ending.
std::vector<std::string> texts(int from, int to, const char* decimals = ".0") {
    std::vector<std::string> v;
    for (int i = from; i <= to; ++i) v.push_back(std::to_string(i) + decimals);
    return v;
}

// Item 2 is the mean over count rows. Tests of other filters start from the same parameters and
// change the item, since the entries do not depend on it; an entry is an output name, a source
// column counted from 1 and the delayed flag.
class Fir : public FilterTest {
protected:
    // Column 1 filtered and delayed with the mean of count rows.
    FirParams mean(const std::string& path, int64_t count) {
        FirParams p;
        p.path = path;
        p.filterItem = 2;
        p.count = count;
        p.entries = {{"x_Fil", 1, false}, {"x_FilD", 1, true}};
        return p;
    }
};

TEST_F(Fir, AFiveRowMeanIsCentredOnEachRowAndTheDelayedValueTwoRowsLater) {
    // K is 2. Row 1 is (1+1+1+2+3)/5 = 1.6 and row 10 is (8+9+10+10+10)/5 = 9.4.
    const std::string path = dir.write("m.dat", columnFile(texts(1, 10)));
    // numpy: convolve(pad(x, 2, 'edge'), ones(5) / 5, 'valid') for x = 1..10.
    const std::vector<std::string> filtered = {"1.6", "2.2", "3.0", "4.0", "5.0", "6.0", "7.0", "8.0", "8.8", "9.4"};
    // The first filtered value, 1.6, appears on row 3. Before it the window still holds mostly
    // repeats of row 1: (1+1+1+1+2)/5 = 1.2 on row 2. The last two filtered values, 8.8 and 9.4,
    // have no later row to land on.
    const std::vector<std::string> delayed = {"1.0", "1.2", "1.6", "2.2", "3.0", "4.0", "5.0", "6.0", "7.0", "8.0"};
    // The sign of the count is ignored, so -5 must give the same columns as 5.
    for (int64_t count : {5, -5}) {
        SCOPED_TRACE(count);
        ASSERT_TRUE(brackwell::runFirProcess(mean(path, count), feedback));
        const std::string out = output("m_FIR.dat");
        EXPECT_EQ(out.substr(0, out.find("\r\n")), "% x x_Fil x_FilD");
        EXPECT_EQ(fieldsOf(out, 2), filtered);
        EXPECT_EQ(fieldsOf(out, 3), delayed);
    }
}

TEST_F(Fir, AStepThroughTheThreeMinuteTableCrossesHalfOnItsRowAndTheDelayedValueKRowsLater) {
    std::vector<std::string> step(800, "0.000000");
    // Offset 399 is row 400. There the window covers rows 220 to 580, so the centre tap and the
    // 180 ahead of it see ones. The delayed column reaches the same value at 400 + 180 = 580.
    std::fill(step.begin() + 399, step.end(), "1.000000");  // rows 400 on
    FirParams p;
    p.path = dir.write("s.dat", columnFile(step));
    p.filterItem = 3;  // 361 taps, delay 180
    p.entries = {{"x_Fil", 1, false}, {"x_FilD", 1, true}};
    ASSERT_TRUE(brackwell::runFirProcess(p, feedback));
    const std::string out = output("s_FIR.dat");
    // Gives a row number counted from 1; a column that stays below one half gives one more than
    // its row count.
    auto firstAtHalf = [](const std::vector<double>& v) {
        return std::find_if(v.begin(), v.end(), [](double x) { return x >= 0.5; }) - v.begin() + 1;
    };
    EXPECT_EQ(firstAtHalf(valuesOf(out, 2)), 400);
    EXPECT_EQ(firstAtHalf(valuesOf(out, 3)), 580);
    // Row 1 sees no further than row 181 and row 800 no further back than row 620, so neither
    // window meets the step. Reading exactly 1.000000 at the end also requires the taps to sum to
    // 1.
    EXPECT_EQ(fieldsOf(out, 2).front(), "0.000000");
    EXPECT_EQ(fieldsOf(out, 2).back(), "1.000000");
}

// K is 4, more than the 3 rows. Row 1 sees six zeros and three nines, 27/9 = 3.0; each later row
// swaps one more zero for a nine, giving 36/9 and 45/9.
TEST_F(Fir, AFileShorterThanTheDelayRepeatsItsLastRow) {
    // numpy: convolve(pad([0, 0, 9], 4, 'edge'), ones(9) / 9, 'valid').
    ASSERT_TRUE(brackwell::runFirProcess(mean(dir.write("short.dat", columnFile({"0.0", "0.0", "9.0"})), 9), feedback));
    EXPECT_EQ(fieldsOf(output("short_FIR.dat"), 2), (std::vector<std::string>{"3.0", "4.0", "5.0"}));
}

TEST_F(Fir, DecimalsComeFromTheFirstRowsField) {
    FirParams p;
    // The second row has other decimals on purpose: 12.34 must still come out with four and 7.25
    // with none, as the first row has them.
    p.path = dir.write("d.dat", "% a b\r\n12.3400 7 2.5\r\n12.34 7.25 2.5\r\n");
    p.filterItem = 6;  // 721 taps
    // Column 2^32 + 1 would become 1 if cut to 32 bits, and w_Fil would then show 12.3400 instead
    // of 0.
    p.entries = {{"a_Fil", 1, false}, {"b_Fil", 2, false}, {"c_Fil", 3, false}, {"z_Fil", 9, false},
                 {"w_Fil", (int64_t{1} << 32) + 1, false}};
    ASSERT_TRUE(brackwell::runFirProcess(p, feedback));
    const std::string out = output("d_FIR.dat");
    EXPECT_EQ(fieldsOf(out, 4), (std::vector<std::string>{"12.3400", "12.3400"}));
    EXPECT_EQ(fieldsOf(out, 5), (std::vector<std::string>{"7", "7"}));
    EXPECT_EQ(fieldsOf(out, 6), (std::vector<std::string>{"2.5", "2.5"}));
    EXPECT_EQ(fieldsOf(out, 7), (std::vector<std::string>{"0", "0"})) << "a column past the row reads 0, no decimals";
    EXPECT_EQ(fieldsOf(out, 8), (std::vector<std::string>{"0", "0"})) << "a column number never wraps onto column 1";
}

// Fewer than 3 coefficients (a mean of 0, 1 or 2 rows, a coefficient file of
// 1 or 2 rows) or an item no table stands for: one message, no output.
TEST_F(Fir, FiltersTheObjectsRefuseEndTheRunBeforeAnyOutput) {
    const std::string input = dir.write("r.dat", columnFile(texts(1, 4)));
    const std::string one = dir.write("one.dat", "% c\r\n1\r\n");
    const std::string two = dir.write("two.dat", "% c\r\n0.5\r\n0.5\r\n");
    struct Case {
        int64_t item;
        int64_t count;
        std::string coefficients;
    };
    const Case cases[] = {{2, 0, ""}, {2, 1, ""}, {2, 2, ""}, {2, -2, ""}, {1, 0, one}, {1, 0, two}, {7, 0, ""}, {0, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item << ", N " << c.count << ", " << c.coefficients);
        // A fresh recorder for each case lets the check demand exactly one message.
        tess::RecordingFeedback fb;
        FirParams p = mean(input, c.count);
        p.filterItem = c.item;
        p.coefficientPath = c.coefficients;
        EXPECT_FALSE(brackwell::runFirProcess(p, fb));
        EXPECT_EQ(fb.failures, std::vector<std::string>{"滤波参数错误!"});
        EXPECT_FALSE(exists("r_FIR.dat"));
    }
    // A coefficient file that cannot be opened is reported as such, not as a wrong filter.
    FirParams p = mean(input, 5);
    p.filterItem = 1;
    p.coefficientPath = dir.path() + "/none.dat";
    EXPECT_FALSE(brackwell::runFirProcess(p, feedback));
    EXPECT_EQ(feedback.failures, std::vector<std::string>{"Open File Failed!"});
}

// A coefficient file's column is used as it stands: these three sum to 2.
TEST_F(Fir, ACoefficientFileIsTakenFromItsColumnWithoutNormalising) {
    // The count of 0 does no harm here, because item 1 takes its length from the coefficient file;
    // with item 2 it would be refused.
    FirParams p = mean(dir.write("c.dat", columnFile({"1.0", "2.0", "3.0", "4.0"})), 0);
    p.filterItem = 1;
    // The header line is not a coefficient. Row 1 of the result is 0.5 x 1 + 1 + 0.5 x 2 = 2.5;
    // normalised taps would give 1.25.
    p.coefficientPath = dir.write("coef.dat", "% n c\r\n1 0.5\r\n2 1.0\r\n3 0.5\r\n");
    p.coefficientColumn = 2;
    ASSERT_TRUE(brackwell::runFirProcess(p, feedback));
    // 0.5 x[r-1] + x[r] + 0.5 x[r+1], the ends repeated.
    EXPECT_EQ(fieldsOf(output("c_FIR.dat"), 2), (std::vector<std::string>{"2.5", "4.0", "6.0", "7.5"}));
}

TEST_F(Fir, ThePickListAndTheEntriesItGives) {
    brackwell::SourceColumns source;
    source.count = 2;
    source.names = {"t", "g"};
    source.row = "1 9.5";
    const brackwell::ColumnPick pick = brackwell::firPickList(source);
    EXPECT_EQ(pick.count, 4);
    EXPECT_EQ(pick.nameLine, "t_Fil g_Fil t_FilD g_FilD ");
    EXPECT_EQ(pick.row, "1 9.5 1 9.5");

    brackwell::ColumnPicks picks;
    picks.names = {"a", "b", "c", "d"};
    // With two source columns, picks 1 and 2 are filtered and 3 and 4 are delayed, so 3 becomes
    // column 3 - 2 = 1, delayed. The -1 is outside the list and becomes column 0, not delayed.
    picks.sources = {"2", "3", "-1", "4"};
    const std::vector<FirEntry> entries = brackwell::firEntries(picks, 2);
    const std::tuple<int64_t, bool> expected[] = {{2, false}, {1, true}, {0, false}, {2, true}};
    ASSERT_EQ(entries.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(entries[i].name, picks.names[i]);
        EXPECT_EQ(std::tie(entries[i].column, entries[i].delayed), expected[i]) << i;
    }
}

TEST_F(Fir, TheWholeCommandThroughItsDialogs) {
    const std::string path = dir.write("w.dat", "% t x\r\n" + [] {
        std::string rows;
        for (int t = 1; t <= 6; ++t) rows += std::to_string(t) + " " + std::to_string(t * 10) + ".0\r\n";
        return rows;
    }());
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(kFile1Edit, path);
        d.Choose(kCombo[0], 1);  // 2:单文件
        d.Choose(kCombo[1], 1);  // 2:平均滤波(1/N)
        d.Type(kCombo[2], "3");
        d.Ok();
    });
    // The second dialog is queued before the command starts, as both open within the one call
    // below.
    ui.OnDialog([](DialogDriver& d) {
        const auto rows = quesmer_test::cells(d, kPickSources);
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[1], (std::vector<std::string>{"2", "x_Fil", "10.0"}));
        EXPECT_EQ(rows[3], (std::vector<std::string>{"4", "x_FilD", "10.0"}));
        // Rows count from 0 here, so 1 and 3 are the items numbered 2 and 4.
        pickRows(d, {1, 3});
    });
    Fun_FIRProcess();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"滤波处理完成!"});
    const std::string out = output("w_FIR.dat");
    EXPECT_EQ(out.substr(0, out.find("\r\n")), "% t x x_Fil x_FilD");
    // The mean of 3: (x[r-1] + x[r] + x[r+1]) / 3, and one row later.
    EXPECT_EQ(fieldsOf(out, 3), (std::vector<std::string>{"13.3", "20.0", "30.0", "40.0", "50.0", "56.7"}));
    // The ends repeat: 13.3 is (10+10+20)/3 and 56.7 is (50+60+60)/3. The latter would fall on a
    // seventh row, so it is absent from this column.
    EXPECT_EQ(fieldsOf(out, 4), (std::vector<std::string>{"10.0", "13.3", "20.0", "30.0", "40.0", "50.0"}));
    EXPECT_EQ(ProgramFolder::setting("FIRProcess", "Com3"), "3");
}

}  // namespace
}  // namespace compute_test
