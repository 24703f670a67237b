/*
 * Checks the row filter isNeed and the thinning rule smartThinningKeeps against tables of
 * conditions, rows and expected answers. Most tests copy a table entry into a NeedCondition and go
 * through a helper: passingRows sweeps row numbers over a fixed text, passes judges one unsplit
 * line, and passesSplit judges one row handed over as separate cells. The helpers build a new
 * NeedRow for each call and share only the separator set, so the cases do not depend on their
 * order. Tests with an expression hand in a FixedEvaluator and can then check both the verdict and
 * the text the evaluator was given.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libs/condition/need_condition.h"

namespace {

using namespace cond;

// Blank, comma, carriage return and tab each end a field, so "0,1.25" has 1.25 in column 2 just as
// "0 1.25" would.
constexpr const char* kSeps = " ,\r\t";

// Rows are numbered from 1, and the total goes along with each row because the kinds that count
// from the end need it. The text is the same for each row, so only number and total can change the
// answer.
std::vector<int64_t> passingRows(const NeedCondition& c, int64_t rowCount) {
    std::vector<int64_t> rows;
    for (int64_t r = 1; r <= rowCount; ++r) {
        NeedRow row;
        row.number = r;
        row.rowCount = rowCount;
        row.text = "1 2 3";
        if (isNeed(c, row, kSeps, nullptr)) rows.push_back(r);
    }
    return rows;
}

// Judges one line as row number of a 100-row file. No cells are set, so the columns have to be
// found in the text itself.
bool passes(const NeedCondition& c, std::string_view text, int64_t number = 1,
            ExpressionEvaluator* evaluator = nullptr) {
    NeedRow row;
    row.number = number;
    row.rowCount = 100;
    row.text = text;
    return isNeed(c, row, kSeps, evaluator);
}

// The row keeps only the address of the vector, and the cells are views themselves, so both must
// outlive the call. A braced list at the call site does, since its temporary lasts to the end of
// the full expression.
bool passesSplit(const NeedCondition& c, const std::vector<std::string_view>& cells,
                 ExpressionEvaluator* evaluator = nullptr) {
    NeedRow row;
    row.number = 1;
    row.rowCount = 100;
    row.cells = &cells;
    return isNeed(c, row, kSeps, evaluator);
}

TEST(NeedCondition, FreshConditionPassesEveryRow) {
    EXPECT_EQ(passingRows(NeedCondition{}, 4), (std::vector<int64_t>{1, 2, 3, 4}));
}

TEST(NeedCondition, RowNumberKinds) {
    // i1 and i2 change their role with the kind. For kFromOn, 10 and 3 are a first row and a count
    // (10, 11, 12); for kUpTo a last row and a count (8, 9, 10); for kFromTo, 3 and 5 are both row
    // numbers. For kRowStep, 3 and 5 are a step and one row on the grid, which also runs below
    // that row: 2, 5, 8, 11.
    struct Case {
        int kind;
        uint32_t i1;
        int64_t i2;
        int64_t rowCount;
        std::vector<int64_t> rows;
    };
    // Thinning 100 rows to 10 gives the seven rows of stride 16 (1, 17, 33, 49, 65, 81, 97) plus
    // 57, 73 and 89, the last three midpoints between them. A target above the row count keeps all
    // rows, and a target of 0 none. The kinds -1 and kNeedKindCount must pass nothing.
    const Case cases[] = {
        {kFirstRows, 3, 0, 10, {1, 2, 3}},
        {kLastRows, 3, 0, 10, {8, 9, 10}},
        // Asking for more rows than the file has keeps them all, not none.
        {kLastRows, 10, 0, 5, {1, 2, 3, 4, 5}},
        {kSkipFirst, 3, 0, 6, {4, 5, 6}},
        {kSkipLast, 3, 0, 6, {1, 2, 3}},
        {kSkipLast, 10, 0, 5, {}},
        {kSkipBothEnds, 2, 2, 7, {3, 4, 5}},
        {kBothEnds, 2, 2, 7, {1, 2, 6, 7}},
        {kFromOn, 10, 3, 15, {10, 11, 12}},
        {kUpTo, 10, 3, 15, {8, 9, 10}},
        {kBothEndsInclusive, 2, 6, 7, {1, 2, 6, 7}},
        {kFromTo, 3, 5, 7, {3, 4, 5}},
        {kRowStep, 3, 5, 12, {2, 5, 8, 11}},
        {kRowStep, 1, 0, 3, {1, 2, 3}},
        // A step of 0 selects nothing instead of dividing by zero.
        {kRowStep, 0, 5, 12, {}},
        {kSmartThinning, 10, 0, 100, {1, 17, 33, 49, 57, 65, 73, 81, 89, 97}},
        {kSmartThinning, 2, 0, 1000, {1, 513}},
        {kSmartThinning, 20, 0, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {kSmartThinning, 1, 0, 50, {1}},
        {kSmartThinning, 0, 0, 50, {}},
        {-1, 0, 0, 3, {}},
        {kNeedKindCount, 0, 0, 3, {}},
    };
    for (const Case& tc : cases) {
        NeedCondition c;
        c.kind = tc.kind;
        c.i1 = tc.i1;
        c.i2 = tc.i2;
        EXPECT_EQ(passingRows(c, tc.rowCount), tc.rows) << "kind " << tc.kind << " i1 " << tc.i1;
    }
}

// Tries each target from 1 to n for each file size up to 300, because an error of one row could
// show at a few sizes only. The kept rows must add up to the target, and row 1 must be among them.
TEST(NeedCondition, SmartThinningKeepsExactlyTheTargetSpreadOverTheFile) {
    for (int64_t n = 1; n <= 300; ++n) {
        for (int64_t t = 1; t <= n; ++t) {
            int64_t kept = 0;
            for (int64_t r = 1; r <= n; ++r) kept += smartThinningKeeps(r, n, t);
            // ASSERT stops at the first bad pair; with EXPECT a broken rule could report up to
            // 45150 of them.
            ASSERT_EQ(kept, t) << "N " << n << " T " << t;
            ASSERT_TRUE(smartThinningKeeps(1, n, t));
        }
    }
}

TEST(NeedCondition, ColumnValueKinds) {
    struct Case {
        int kind;
        int64_t column;
        // The bounds themselves do not pass: 2 is not between 1 and 2, and 10 is not outside 0 to
        // 10.
        double d1, d2;
        // For kValueStep a value passes when it is offset plus a multiple of whole. With 2 and 1,
        // 5 and -3 pass (5 - 1 = 4, -3 - 1 = -4) but 4 does not, and a step of 0 passes nothing.
        // The lowest 64-bit integer is paired with step -1 because that remainder overflows in
        // C++.
        int32_t whole, offset;
        // Compares the length of the field in place of its value. For column 0 that is the number
        // of digits in the row number, so row 123 has length 3.
        bool byLength;
        const char* row;
        int64_t number;
        bool expected;
    };
    // Text that is no number counts as 0, so "abc" is not greater than 0. A d works as an exponent
    // mark, which makes 2d3 2000. kEqual drops the fraction of a column value: 3.9 equals 3.
    const Case cases[] = {
        {kLess, 1, 2, 0, 0, 0, false, "1.5 x", 1, true},
        {kLess, 1, 2, 0, 0, 0, false, "2 x", 1, false},
        {kBetween, 2, 1, 2, 0, 0, false, "0 2", 1, false},
        {kBetween, 2, 1, 2, 0, 0, false, "0,1.25", 1, true},
        {kOutside, 1, 0, 10, 0, 0, false, "-1", 1, true},
        {kOutside, 1, 0, 10, 0, 0, false, "10", 1, false},
        {kOutside, 1, 0, 10, 0, 0, false, "11", 1, true},
        {kGreater, 3, 1000, 0, 0, 0, false, "1\t2\t2d3", 1, true},
        {kGreater, 1, 0, 0, 0, 0, false, "abc", 1, false},
        // A column past the end of the row reads as the empty text, value 0.
        {kLess, 9, 1, 0, 0, 0, false, "5 5", 1, true},
        {kEqual, 1, 0, 0, 3, 0, false, "3.9", 1, true},
        {kEqual, 0, 0, 0, 7, 0, false, "1", 7, true},
        {kValueStep, 1, 0, 0, 2, 1, false, "5", 1, true},
        {kValueStep, 1, 0, 0, 2, 1, false, "4", 1, false},
        {kValueStep, 1, 0, 0, 2, 1, false, "-3", 1, true},
        {kValueStep, 1, 0, 0, 0, 1, false, "1", 1, false},
        {kValueStep, 1, 0, 0, -1, 0, false, "-9223372036854775808", 1, true},
        // Lengths are in bytes: two two-byte characters, then two three-byte ones.
        {kEqual, 1, 0, 0, 4, 0, true, "\xC3\xA9\xC3\xA9 x", 1, true},
        {kEqual, 1, 0, 0, 6, 0, true, "\xE4\xB8\xAD\xE6\x96\x87", 1, true},
        {kEqual, 0, 0, 0, 3, 0, true, "x", 123, true},
    };
    for (const Case& tc : cases) {
        NeedCondition c;
        c.kind = tc.kind;
        c.column = tc.column;
        c.d1 = tc.d1;
        c.d2 = tc.d2;
        c.wholeNumber = tc.whole;
        // kValueStep takes its offset from i2, the same field that holds a count or row number for
        // the row-number kinds.
        c.i2 = tc.offset;
        c.byLength = tc.byLength;
        EXPECT_EQ(passes(c, tc.row, tc.number), tc.expected) << "kind " << tc.kind << " row " << tc.row;
    }
}

TEST(NeedCondition, ColumnsBeyondAHundredAreRead) {
    std::string row;
    // Field k holds the number k, so the expected value is the column number itself and a shift by
    // one column shows at once. Column 250 is the last field, and only the trailing blank follows
    // it.
    for (int k = 1; k <= 250; ++k) row += std::to_string(k) + " ";
    NeedCondition c;
    c.kind = kEqual;
    c.column = 180;
    c.wholeNumber = 180;
    EXPECT_TRUE(passes(c, row));
    c.kind = kSameText;
    c.column = 250;
    c.text = "250";
    EXPECT_TRUE(passes(c, row));
}

// Stands in for the expression library: returns a fixed value and records
// the row text it was handed.
class FixedEvaluator : public ExpressionEvaluator {
public:
    explicit FixedEvaluator(double value) : value_(value) {}
    // The expression is ignored, so these tests cover what isNeed does around an evaluation and
    // not the arithmetic. The row text is copied because the view may point into a buffer that is
    // gone when the test looks at it.
    std::optional<double> evaluate(const std::string&, std::string_view rowText, int64_t rowNumber) override {
        lastRow = std::string(rowText);
        lastNumber = rowNumber;
        return value_;
    }
    std::string lastRow;
    // The tests number their rows from 1, so a 0 left here means evaluate was not called.
    int64_t lastNumber = 0;

private:
    double value_;
};

// The expected numbers follow from adding 0.5 and cutting toward zero: 2.49 becomes 2.99 and then
// 2, -2.7 becomes -2.2 and then -2. NaN must not match 0, and 1e300 must not be clamped to the
// largest 32-bit integer.
TEST(NeedCondition, ExpressionResultIsRoundedHalfUpTowardZero) {
    struct Case {
        double value;
        int32_t whole;
        bool expected;
    };
    const Case cases[] = {
        {2.5, 3, true}, {2.49, 2, true}, {-2.7, -2, true}, {-2.7, -3, false}, {0.0 / 0.0, 0, false},
        {1e300, 2147483647, false},
    };
    for (const Case& tc : cases) {
        FixedEvaluator evaluator(tc.value);
        NeedCondition c;
        c.kind = kEqual;
        c.useExpression = true;
        c.column = 5;  // ignored with an expression
        c.expression = "X1";
        c.wholeNumber = tc.whole;
        EXPECT_EQ(passes(c, "1 2", 4, &evaluator), tc.expected) << tc.value;
        EXPECT_EQ(evaluator.lastRow, "1 2");
        EXPECT_EQ(evaluator.lastNumber, 4);
    }
}

TEST(NeedCondition, ExpressionWithoutEvaluatorPassesNothing) {
    NeedCondition c;
    c.kind = kLess;
    c.useExpression = true;
    c.expression = "X1";
    // With the bound at 100, both a result of 0 and the column value 1 would pass. The refusal
    // therefore shows that neither replaces the missing result.
    c.d1 = 100;
    EXPECT_FALSE(passes(c, "1"));
}

TEST(NeedCondition, SplitRowGivesExpressionTheFirstFieldOfEachCell) {
    FixedEvaluator evaluator(1);
    NeedCondition c;
    c.kind = kGreater;
    c.useExpression = true;
    c.expression = "X1+X3";
    // The empty cell is handed on as 0 so that X3 still means the third cell. "a b" is cut at the
    // blank and the last cell at its NUL, which is why that view needs an explicit length.
    EXPECT_TRUE(passesSplit(c, {"1.5", "", "a b", std::string_view("7\0 8", 4)}, &evaluator));
    EXPECT_EQ(evaluator.lastRow, "1.5 0 a 7 ");
}

TEST(NeedCondition, TextKindsOnOneColumn) {
    // s is a set of characters for kHasAnyChar and kHasNoChar but one connected text for kHasText
    // and its relatives. With an empty s no cell has a character from the set, yet each cell
    // contains the text. An empty cell counts as numeric, and only ASCII letters count as letters
    // here, so a leading e with an accent does not.
    struct Case {
        int kind;
        const char* cell;
        const char* s;
        bool expected;
    };
    const Case cases[] = {
        {kBeginsLetter, "abc", "", true},   {kBeginsLetter, "1bc", "", false},
        {kBeginsLetter, "", "", false},      {kBeginsLetter, "\xC3\xA9t\xC3\xA9", "", false},
        {kBeginsDigit, "9x", "", true},      {kBeginsDigit, "-9", "", false},
        {kNumeric, "-3.14e-7", "", true},    {kNumeric, "1.5d3", "", true},
        {kNumeric, ".5", "", true},          {kNumeric, "1e", "", false},
        {kNumeric, "0x10", "", false},       {kNumeric, "inf", "", false},
        {kNumeric, "", "", true},            {kNumeric, "12a", "", false},
        {kNotBeginsLetter, "", "", true},    {kNotBeginsLetter, "a", "", false},
        {kNotBeginsDigit, "", "", true},     {kNotBeginsDigit, "x1", "", true},
        {kNotNumeric, "12a", "", true},      {kNotNumeric, "", "", false},
        {kHasAnyChar, "abc", "xc", true},    {kHasAnyChar, "abc", "", false},
        {kHasAnyChar, "\xE4\xB8\xAD", "\xE6\x96\x87\xE4\xB8\xAD", true},
        // 0xAD alone is a stray byte: it does not match the tail of a character.
        {kHasAnyChar, "\xE4\xB8\xAD", "\xAD", false},
        {kHasText, "abcdef", "cde", true},   {kHasText, "abc", "", true},
        {kHasText, "abc", "abcd", false},
        {kInText, "bc", "abcd", true},       {kInText, "", "abcd", true},
        {kSameText, "abc", "abc", true},     {kSameText, "abc", "ABC", false},
        {kHasNoChar, "abc", "xyz", true},    {kHasNoChar, "abc", "", true},
        {kHasNoChar, "abc", "zc", false},
        {kHasNotText, "abc", "bd", true},    {kHasNotText, "abc", "", false},
        {kNotInText, "ab", "xaby", false},   {kNotInText, "ab", "xy", true},
        {kDifferentText, "a", "b", true},    {kDifferentText, "a", "a", false},
    };
    for (const Case& tc : cases) {
        NeedCondition c;
        c.kind = tc.kind;
        c.column = 2;
        c.text = tc.s;
        // The first word moves the cell to column 2. An empty cell leaves "first ", where column 2
        // lies past the end and reads as empty.
        std::string row = std::string("first ") + tc.cell;
        EXPECT_EQ(passes(c, row), tc.expected) << "kind " << tc.kind << " cell '" << tc.cell << "'";
    }
}

TEST(NeedCondition, TextKindsOnTwoColumnsAndTheWholeRow) {
    struct Case {
        int kind;
        bool wholeRow, secondary;
        // 0 wants a match in both columns, 1 in at least one, and 2 refuses a row in which both
        // match. With wholeRow on, the second column is not asked: "a b" is found in the row
        // although column 2 holds just "b".
        int combine;
        const char* s;
        const char* row;
        bool expected;
    };
    const Case cases[] = {
        {kHasText, false, true, 0, "x", "ax bx", true},
        {kHasText, false, true, 0, "x", "ax b", false},
        {kHasText, false, true, 1, "x", "ax b", true},
        {kHasText, false, true, 1, "x", "a b", false},
        {kHasText, false, true, 2, "x", "ax bx", false},
        {kHasNotText, false, true, 0, "x", "a b", true},
        // The whole row is the text as passed, separators and all.
        {kHasText, true, true, 0, "a b", "a b", true},
        {kSameText, true, false, 0, "a, b", "a, b", true},
        {kBeginsLetter, true, false, 0, "", " a", false},
    };
    for (const Case& tc : cases) {
        NeedCondition c;
        c.kind = tc.kind;
        c.column = 1;
        c.secondColumn = 2;
        c.wholeRow = tc.wholeRow;
        c.secondary = tc.secondary;
        c.combine = tc.combine;
        c.text = tc.s;
        EXPECT_EQ(passes(c, tc.row), tc.expected) << "kind " << tc.kind << " row '" << tc.row << "'";
    }
}

TEST(NeedCondition, SplitRowsIgnoreTheWholeRowAndFailEmptyCellsOnFirstCharacterTests) {
    struct Case {
        int kind;
        // The two forms differ only for the negative first-character kinds: the empty text of an
        // unsplit row passes them, an empty cell of a split row does not.
        bool expectedWithText, expectedSplit;
    };
    // Column 5 of a two-column row: the empty text.
    const Case cases[] = {
        {kBeginsLetter, false, false},   {kBeginsDigit, false, false},
        {kNotBeginsLetter, true, false}, {kNotBeginsDigit, true, false},
        {kNumeric, true, true},          {kHasText, true, true},
    };
    for (const Case& tc : cases) {
        NeedCondition c;
        c.kind = tc.kind;
        c.column = 5;
        EXPECT_EQ(passes(c, "a b"), tc.expectedWithText) << tc.kind;
        EXPECT_EQ(passesSplit(c, {"a", "b"}), tc.expectedSplit) << tc.kind;
    }
    NeedCondition whole;
    whole.kind = kSameText;
    whole.wholeRow = true;
    whole.column = 2;
    whole.text = "b";
    // The unsplit row is compared as "a b" and fails. A split row has no whole text, so column 2
    // decides, and its cell ends at the NUL, leaving "b".
    EXPECT_FALSE(passes(whole, "a b"));
    EXPECT_TRUE(passesSplit(whole, {"a", std::string_view("b\0junk", 6)}));
}

TEST(NeedCondition, ColumnComparisonKinds) {
    struct Case {
        int kind;
        const char* x;
        const char* y;
        bool expected;
    };
    const Case cases[] = {
        {kColHasSameChar, "abc", "xb", true},     {kColHasSameChar, "abc", "xy", false},
        {kColHasText, "abcd", "bc", true},        {kColHasText, "abcd", "bd", false},
        {kColInText, "bc", "abcd", true},         {kColInText, "abcd", "bc", false},
        {kColEqual, "1.0", "1.0", true},          {kColEqual, "1.0", "1", false},
        {kColHasNoSameChar, "abc", "xy", true},   {kColHasNoSameChar, "abc", "xa", false},
        {kColHasNotText, "abcd", "bd", true},     {kColHasNotText, "abcd", "bc", false},
        {kColNotInText, "abcd", "bc", true},      {kColNotInText, "bc", "abcd", false},
        {kColNotEqual, "1.0", "1", true},         {kColNotEqual, "x", "x", false},
    };
    for (const Case& tc : cases) {
        NeedCondition c;
        c.kind = tc.kind;
        // x goes in the later column and y in the first, so a comparison that took its operands in
        // row order would fail the one-sided kinds, such as "abcd" containing "bc".
        c.column = 3;
        c.secondColumn = 1;
        std::string row = std::string(tc.y) + " middle " + tc.x;
        EXPECT_EQ(passes(c, row), tc.expected) << "kind " << tc.kind << " x " << tc.x << " y " << tc.y;
    }
    // Column 0 is the row number written out.
    NeedCondition c;
    c.kind = kColEqual;
    c.column = 0;
    c.secondColumn = 1;
    EXPECT_TRUE(passes(c, "42 a", 42));
    EXPECT_FALSE(passes(c, "42 a", 41));
}

}  // namespace
