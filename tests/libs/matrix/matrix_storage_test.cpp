// Storage, construction, slicing and text conversion of CMatrix.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>
#include <vector>

#include "matrix_test_util.h"

using mtest::M;

namespace {

// The data block has an extra slot at index 0, and the elements follow row by row from index 1.
// The cast widens the count before the multiplication. A matrix without elements gives an empty
// vector.
std::vector<double> elements(CMatrix const& m) {
    double const* d = m.GetData();
    return std::vector<double>(d + 1, d + 1 + std::size_t(m.GetRow()) * m.GetCol());
}

struct ParseCase {
    char const* text;
    // Each character of the string is a separator by itself, not the string as a whole; the same
    // holds for rowSeps.
    char const* colSeps;
    char const* rowSeps;
    unsigned rows, cols;
    std::vector<double> values;
};

TEST(MatrixStorage, ParsesText) {
    // The widest row sets the column count, and shorter rows are filled with zeros: "1 2;3"
    // becomes 1 2 / 3 0. Empty rows are dropped, but a row holding only column separators, as in
    // "1 2; ,;3", stays as a row of zeros. A cell gives its longest numeric start, so "7kg" is 7,
    // "1e" is 1 and "x" is 0. The letter d works as an exponent mark, and 1e999 becomes infinity.
    ParseCase const cases[] = {
        {"1 2 3;4 5 6", " ,", ";\r\n", 2, 3, {1, 2, 3, 4, 5, 6}},
        {"1,2\n3", " ,", ";\r\n", 2, 2, {1, 2, 3, 0}},
        {"1 2; ,;3", " ,", ";\r\n", 3, 2, {1, 2, 0, 0, 3, 0}},
        {"1 2;3", " ,", ";\r\n", 2, 2, {1, 2, 3, 0}},
        {"", " ,", ";\r\n", 0, 0, {}},
        {";;\r\n;", " ,", ";\r\n", 0, 0, {}},
        {";1  2;;3,,4;", " ,", ";\r\n", 2, 2, {1, 2, 3, 4}},
        {"2.5e1 2.5d1 2.5D1 -2.5E-1", " ", ";", 1, 4, {25, 25, 25, -0.25}},
        {"x 7kg +3 .5 -", " ", ";", 1, 5, {0, 7, 3, 0.5, 0}},
        {"1e 2e+ 3d- 4e2x", " ", ";", 1, 4, {1, 2, 3, 400}},
        {"1|2#3|4", "|", "#", 2, 2, {1, 2, 3, 4}},
        {"1e999 -1e999", " ", ";", 1, 2, {INFINITY, -INFINITY}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        CMatrix m(c.text, c.colSeps, c.rowSeps);
        EXPECT_EQ(m.GetRow(), c.rows);
        EXPECT_EQ(m.GetCol(), c.cols);
        EXPECT_EQ(elements(m), c.values);
        // The extra slot in front of the elements has to stay 0 after parsing.
        EXPECT_EQ(m.GetData()[0], 0.0);
    }
}

TEST(MatrixStorage, TextAskingForMoreValuesThanItHoldsGivesTheEmptyMatrix) {
    // 1000 one-cell rows and one row of 1000 cells: 4 KB of text that would
    // fill a 1001 x 1000 matrix with zeros.
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "1;";
    for (int i = 0; i < 1000; ++i) text += "1 ";
    // The last row sets the width for all 1001 rows, so 2000 values would need about a million
    // elements, or 8 MB.
    CMatrix m(text.c_str(), " ", ";");
    EXPECT_EQ(m.GetRow(), 0u);
    EXPECT_EQ(m.GetCol(), 0u);
}

TEST(MatrixStorage, ParsingIgnoresTheProcessLocale) {
    // This locale writes a decimal comma. If it is not installed, setlocale returns null, changes
    // nothing, and the checks run under the current locale.
    char const* set = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // Read with a decimal comma, "2,5" would be one number; here the comma must separate columns
    // and the point must mark decimals.
    CMatrix m = M("1.5 2,5");
    std::string text = m.ToString(2, " ", ";", false);
    // The locale belongs to the whole process, so it is reset before the checks and before other
    // tests run.
    if (set != nullptr) std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(elements(m), (std::vector<double>{1.5, 2, 5}));
    EXPECT_EQ(text, "1.50 2.00 5.00");
}

struct PrintCase {
    char const* matrix;
    // Digits after the decimal point. A negative number selects exponent notation with that many
    // digits: -3 prints 1500 as 1.500e+03.
    int precision;
    char const* colSep;
    char const* rowSep;
    // Adds a line break after the row separator. Separators stand between rows only, so none
    // follows the last row.
    bool crlf;
    char const* expected;
};

TEST(MatrixStorage, PrintsText) {
    PrintCase const cases[] = {
        {"1 2;3 4", 2, " ", ";", false, "1.00 2.00;3.00 4.00"},
        {"1 2;3 4", 0, ",", ";", true, "1,2;\r\n3,4"},
        {"1500", -3, " ", ";", false, "1.500e+03"},
        {"-0.125 2", 3, "\t", "", false, "-0.125\t2.000"},
        {"1;2;3", 1, "", "|", false, "1.0|2.0|3.0"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.matrix);
        EXPECT_STREQ(M(c.matrix).ToString(c.precision, c.colSep, c.rowSep, c.crlf), c.expected);
    }
    EXPECT_STREQ(CMatrix(0, 3).ToString(2, " ", ";", true), "");
}

TEST(MatrixStorage, PrintsLongTextWithoutLimit) {
    CMatrix big(1, 300, nullptr);
    big = 1e300;  // each cell is over 300 characters in fixed notation
    std::string text = big.ToString(20, " ", ";", false);
    // In fixed notation 1e300 has 301 digits before the point and 20 after it, so each cell takes
    // 322 characters and the whole text nearly 97,000.
    EXPECT_GT(text.size(), 300u * 300u);
    CMatrix back(text.c_str(), " ", ";");
    EXPECT_EQ(back.GetCol(), 300u);
    EXPECT_DOUBLE_EQ(back(1, 300), 1e300);
}

TEST(MatrixStorage, ConstructorsAndFactories) {
    // A default matrix is 1x1 and holds 0; it is not empty.
    CMatrix def;
    EXPECT_EQ(def.GetRow(), 1u);
    EXPECT_EQ(def.GetCol(), 1u);
    EXPECT_EQ(def(1, 1), 0.0);

    double v[] = {1, 2, 3, 4, 5, 6};
    CMatrix a(2, 3, v);
    EXPECT_EQ(a(2, 1), 4.0);
    EXPECT_EQ(a.GetData()[0], 0.0);
    EXPECT_EQ(a.GetData()[1], 1.0);

    // Takes only the size from a, not its elements.
    CMatrix fives(a, 5.0);
    EXPECT_EQ(elements(fives), std::vector<double>(6, 5.0));

    EXPECT_EQ(elements(Eyes(2, 3)), (std::vector<double>{1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(elements(Eyes(3, 2)), (std::vector<double>{1, 0, 0, 1, 0, 0}));
    EXPECT_EQ(elements(Ones(2, 2)), std::vector<double>(4, 1.0));
    double d[] = {7, 8};
    EXPECT_EQ(elements(Diag(2, d)), (std::vector<double>{7, 0, 0, 8}));
    EXPECT_EQ(a.GetMax(), 3u);
    EXPECT_EQ(a.GetMin(), 2u);
    // For a 2x3 matrix the trace covers the elements (1,1) and (2,2): 1 + 5 = 6. Without rows the
    // sum is 0.
    EXPECT_EQ(a.GetTrack(), 6.0);
    EXPECT_EQ(CMatrix(0, 4).GetTrack(), 0.0);
}

TEST(MatrixStorage, AssignmentKeepsOrTakesTheSize) {
    CMatrix threeByTwo = M("1 2;3 4;5 6");
    CMatrix a(2, 3);
    // The operator = keeps the size of the target and copies the elements in row order, so the 3x2
    // source refills a 2x3 matrix.
    a = threeByTwo;
    EXPECT_EQ(a.GetRow(), 2u);
    EXPECT_EQ(elements(a), (std::vector<double>{1, 2, 3, 4, 5, 6}));

    CMatrix b(2, 3);
    // Two values for six places: the rest is set to zero.
    b = M("8 9");
    EXPECT_EQ(elements(b), (std::vector<double>{8, 9, 0, 0, 0, 0}));

    // Not a comparison: == assigns and takes over the size of the source too. Using = here would
    // leave b as 2x3.
    b == threeByTwo;
    EXPECT_EQ(b.GetRow(), 3u);
    EXPECT_EQ(b.GetCol(), 2u);
    b == b;
    b = b;
    EXPECT_EQ(elements(b), elements(threeByTwo));

    double out[6] = {};
    EXPECT_EQ(b >> out, out);
    EXPECT_EQ(out[5], 6.0);

    CMatrix s;
    // Assigning text takes the size from the text, unlike = between matrices. The short second row
    // is filled up.
    s = "1 2,3;4";
    EXPECT_EQ(s.GetRow(), 2u);
    EXPECT_EQ(s.GetCol(), 3u);
}

TEST(MatrixStorage, Slices) {
    // Each value spells its own position: 23 stands in row 2, column 3.
    CMatrix a = M("11 12 13;21 22 23;31 32 33");
    struct Case {
        CMatrix got;
        unsigned rows, cols;
        std::vector<double> values;
    };
    // The place of ":" selects the kind of slice. After a row or column number it takes a range,
    // with the end cut at the border: a(2, ":", 9, 1) is column 1 from row 2 to row 3. As the last
    // of five arguments it runs along the rows from (2,3) to (3,1), giving 23, 31; as the first it
    // runs down the columns from (2,1) to (1,3), giving 21, 31, 12, 22, 32, 13. A start behind the
    // end gives the 0x0 matrix.
    Case const cases[] = {
        {a(":", 2), 3, 1, {12, 22, 32}},
        {a(2, ":"), 1, 3, {21, 22, 23}},
        {a(":", ":"), 9, 1, {11, 12, 13, 21, 22, 23, 31, 32, 33}},
        {a(2, ":", 9, 1), 2, 1, {21, 31}},
        {a(3, ":", 2, 1), 0, 0, {}},
        {a(1, 2, ":", 7), 1, 2, {12, 13}},
        {a(1, 3, ":", 2), 0, 0, {}},
        {a(2, 3, 1, 1), 2, 3, {11, 12, 13, 21, 22, 23}},
        {a(2, 3, 3, 1, ":"), 1, 2, {23, 31}},
        {a(1, 2, 1, 3, ":"), 1, 2, {12, 13}},
        {a(3, 1, 2, 1, ":"), 0, 0, {}},
        {a(":", 2, 1, 1, 3), 6, 1, {21, 31, 12, 22, 32, 13}},
        {a(":", 1, 2, 3, 2), 3, 1, {12, 22, 32}},
        {a(":", 1, 3, 3, 2), 0, 0, {}},
    };
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(cases[k].got.GetRow(), cases[k].rows);
        EXPECT_EQ(cases[k].got.GetCol(), cases[k].cols);
        EXPECT_EQ(elements(cases[k].got), cases[k].values);
    }
    a(2, 2) = -1;
    // Element (2,2) of a three-column matrix is at (2 - 1) * 3 + 2 = 5, counting the slot at index
    // 0.
    EXPECT_EQ(a.GetData()[5], -1.0);
}

TEST(MatrixStorage, SizesBeyondMemoryGiveTheEmptyMatrix) {
    // 2^32-1 squared doubles cannot exist; the count must not wrap to a
    // small allocation that later writes would overrun.
    CMatrix huge(0xFFFFFFFFu, 0xFFFFFFFFu);
    // In 32-bit arithmetic this element count would wrap to exactly 1.
    EXPECT_EQ(huge.GetRow(), 0u);
    EXPECT_EQ(huge.GetCol(), 0u);
    // Even the empty matrix keeps slot 0 readable.
    EXPECT_EQ(huge.GetData()[0], 0.0);
}

}  // namespace
