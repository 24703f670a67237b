// 近直线段提取 and 近常值段提取 run whole: pages answered through the dialog
// seam, the outputs compared byte for byte. Figures from
// tests/data/toolbox/stretch_references.py (numpy's SVD for the lines).
#include <cstdio>
#include <string>
#include <vector>

#include "libs/common/number.h"
#include "rowcol_fixture.h"
#include "toolbox/operations.h"
#include "toolbox/rowcol/stretches.h"

namespace rowcol_test {
namespace {

constexpr int kListFile = 0, kSingleFile = 1;  // items of the file-type row
constexpr int kPlane = 0, kDegrees = 1;        // items of 距离模式

const std::string kLineHead = "% Part Tstart Tend Nstart Nend Aref Bref Cref Miles Project\r\n";
const std::string kConstHead = "% Part Tstart Tend Nstart Nend Xref\r\n";

// "t x y" rows labelled t01, t02 ...
std::string track(const std::vector<std::pair<std::string, std::string>>& points) {
    std::string text = "% t x y\r\n";
    for (size_t i = 0; i < points.size(); ++i)
        text += tess::formatC("t%02d ", static_cast<int>(i + 1)) + points[i].first + " " + points[i].second + "\r\n";
    return text;
}

// y = 2x + 1 over x = 0..9.
std::string straightTrack() {
    std::vector<std::pair<std::string, std::string>> p;
    for (int i = 0; i < 10; ++i) p.emplace_back(std::to_string(i), std::to_string(2 * i + 1));
    return track(p);
}

// The step signal: six rows near 1, seven near 5, in column v of "t a b v"
// (a - b = v).
const std::string kStep =
    "% t a b v\r\n"
    "t01 11.0 10 1.0\r\nt02 11.2 10 1.2\r\nt03 10.9 10 0.9\r\nt04 11.1 10 1.1\r\nt05 11.0 10 1.0\r\nt06 11.3 10 1.3\r\n"
    "t07 15.0 10 5.0\r\nt08 15.2 10 5.2\r\nt09 14.9 10 4.9\r\nt10 15.1 10 5.1\r\nt11 15.0 10 5.0\r\nt12 15.3 10 5.3\r\n"
    "t13 15.1 10 5.1\r\n";

class Stretches : public RowColTest {
protected:
    void page(std::vector<Entry> entries) {
        ui.OnDialog([entries](DialogDriver& d) {
            for (const Entry& e : entries) {
                if (e.item >= 0)
                    d.Choose(quesmer_test::kCombo[e.row - 1], e.item);
                else
                    d.Type(quesmer_test::kCombo[e.row - 1], e.text);
            }
            d.Ok();
        });
    }
    void askLineLike(const std::string& file, int fileType, const std::string& minimum, const std::string& threshold,
                     const std::string& factor, int mode) {
        answer(file, {pick(1, fileType), Entry{2, minimum}, Entry{4, "2"}, Entry{5, "3"}, Entry{6, "1"},
                      Entry{7, threshold}, Entry{8, factor}, pick(9, mode)});
    }
    // Page 1: the label column 1, a value column or an expression; page 2.
    void askConstLike(const std::string& file, const std::string& expression, const std::string& valueColumn,
                      int centreMode, const std::string& fixed, const std::string& range, const std::string& minimum) {
        // The value mode first: it shows the expression row.
        ui.OnDialog([=](DialogDriver& d) {
            d.Type(quesmer_test::kFile1Edit, file);
            d.Choose(quesmer_test::kCombo[1], expression.empty() ? 0 : 1);
            d.Type(quesmer_test::kFile2Edit, expression);
            d.Type(quesmer_test::kCombo[0], "1");
            d.Type(quesmer_test::kCombo[2], valueColumn);
            d.Choose(quesmer_test::kCombo[4], kSingleFile);
            d.Ok();
        });
        page({Entry{1, std::to_string(centreMode)}, Entry{2, fixed}, Entry{4, range}, Entry{7, minimum}});
    }
};

TEST_F(Stretches, LineLikeWritesOneLinePerStretch) {
    struct Case {
        const char* what;
        std::string input;
        std::string minimum, threshold;
        std::string factor;
        int mode;
        std::string output;
    };
    const Case cases[] = {
        // (A, B) the unit normal of y = 2x + 1, C = -(A x̄ + B ȳ); both
        // lengths 9 √5.
        {"a straight track", straightTrack(), "5", "0.000001", "1.0", kPlane,
         kLineHead + "Part1 t01 t10 1 10 0.89442719 -0.44721360 0.44721360 20.12461180 20.12461180\r\n"},
        {"fewer rows than the minimum", straightTrack(), "11", "0.000001", "1.0", kPlane, kLineHead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.ClearMessages();
        const std::string in = write("in.dat", c.input);
        askLineLike(in, kSingleFile, c.minimum, c.threshold, c.factor, c.mode);
        Fun_LineLike();
        EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kLineLikeDoneText});
        EXPECT_EQ(read("in_LineLike.dat"), c.output);
    }
}

// 0.06 arc-minutes on a lon/lat track; east differences scaled by the
// cosine of the earlier row's latitude along the track, of the southernmost
// foot on the line. The line's figures come from uncentred sums of values
// near 120, which keep about seven of C's digits: near numpy's, not equal.
TEST_F(Stretches, LineLikeInDegrees) {
    const std::string in = write("in.dat", track({{"120.00", "30.000"}, {"120.01", "30.005"}, {"120.02", "30.010"},
                                                  {"120.03", "30.015"}, {"120.04", "30.020"}, {"120.05", "30.025"}}));
    askLineLike(in, kSingleFile, "3", "0.06", "0.01666667=1/60", kDegrees);
    Fun_LineLike();
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kLineLikeDoneText});
    const std::string out = read("in_LineLike.dat");
    ASSERT_EQ(out.rfind(kLineHead + "Part1 t01 t06 1 6 ", 0), 0u) << out;
    double a = 0, b = 0, c = 0;
    char lengths[64] = {};
    ASSERT_EQ(std::sscanf(out.c_str() + kLineHead.size(), "Part1 t01 t06 1 6 %lf %lf %lf %63[^\r]", &a, &b, &c, lengths), 4);
    // numpy: the normal (-0.4472135954999507, 0.8944271909999195), C 26.83281572999649, up to sign.
    EXPECT_NEAR(a, 0.4472135954999507, 2e-8);
    EXPECT_NEAR(b, -0.8944271909999195, 2e-8);
    EXPECT_NEAR(c, -26.83281572999649, 2e-6);
    EXPECT_STREQ(lengths, "0.04999622 0.05000000");
}

TEST_F(Stretches, EachFileOfAListGetsItsOwnOutput) {
    write("a.dat", straightTrack());
    write("b.dat", track({{"0", "0"}, {"1", "0"}}));
    const std::string list = write("runs.lst", "% path\r\na.dat\r\nb.dat\r\n");
    askLineLike(list, kListFile, "5", "0.000001", "1.0", kPlane);
    Fun_LineLike();
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kLineLikeDoneText});
    EXPECT_NE(read("a_LineLike.dat").find("Part1 t01 t10 1 10 "), std::string::npos);
    EXPECT_EQ(read("b_LineLike.dat"), kLineHead);
}

TEST_F(Stretches, ConstLikeOnAColumnOrAnExpression) {
    struct Case {
        const char* what;
        std::string expression, column;
        int centreMode;
        std::string fixed, range, minimum;
        std::string output;
    };
    const std::string both = kConstHead + "Part1 t01 t06 1 6 1.08333333\r\nPart2 t07 t13 7 13 5.08571429\r\n";
    const Case cases[] = {
        {"the mean of a column", "", "4", 1, "", "0.5", "3", both},
        {"the minimum", "", "4", 2, "", "0.5", "3",
         kConstHead + "Part1 t01 t06 1 6 0.90000000\r\nPart2 t07 t13 7 13 4.90000000\r\n"},
        {"the maximum", "", "4", 3, "", "0.5", "3",
         kConstHead + "Part1 t01 t06 1 6 1.30000000\r\nPart2 t07 t13 7 13 5.30000000\r\n"},
        {"a fixed centre", "", "4", 4, "5", "0.5", "3", kConstHead + "Part1 t07 t13 7 13 5.00000000\r\n"},
        {"an expression of the row", "X2-X3", "", 1, "", "0.5", "3", both},
        // Every row's value is 0.
        {"an expression Morvath cannot read", "X2-*", "", 1, "", "0.5", "3",
         kConstHead + "Part1 t01 t13 1 13 0.00000000\r\n"},
        {"a fixed centre, range 0, a constant column", "", "3", 4, "10", "", "3",
         kConstHead + "Part1 t01 t13 1 13 10.00000000\r\n"},
        {"fewer rows than the minimum", "", "4", 1, "", "0.5", "14", kConstHead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.ClearMessages();
        const std::string in = write("in.dat", kStep);
        askConstLike(in, c.expression, c.column, c.centreMode, c.fixed, c.range, c.minimum);
        Fun_ConstLike();
        EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kConstLikeDoneText});
        EXPECT_EQ(read("in_ConstLike.dat"), c.output);
    }
}

// Rows far longer than a kilobyte go into the expression whole.
TEST_F(Stretches, ConstLikeEvaluatesLongRowsWhole) {
    std::string text = "% t\r\n";
    for (int row = 1; row <= 4; ++row) {
        text += "t" + std::to_string(row);
        for (int k = 2; k < 400; ++k) text += " 7.25";
        text += " 1.5\r\n";
    }
    const std::string in = write("in.dat", text);
    askConstLike(in, "X400*2", "", 1, "", "", "2");
    Fun_ConstLike();
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kConstLikeDoneText});
    EXPECT_EQ(read("in_ConstLike.dat"), kConstHead + "Part1 t1 t4 1 4 3.00000000\r\n");
}

TEST_F(Stretches, AMinimumBelowOneIsRefusedBeforeAnyOutput) {
    const std::string in = write("in.dat", straightTrack());
    askLineLike(in, kSingleFile, "0", "1", "1.0", kPlane);
    Fun_LineLike();
    askConstLike(in, "", "2", 1, "", "1", "-3");
    Fun_ConstLike();
    EXPECT_EQ(ui.MessageTexts(), (Texts{brackwell::kMinimumCountText, brackwell::kMinimumCountText}));
    EXPECT_EQ(files(), Texts{"in.dat"});
}

}  // namespace
}  // namespace rowcol_test
