// The expression condition's evaluator: the fields of a row go in as the
// column expressions put them, and the expression is read once for all rows.
#include "libs/condition/morvath_binding.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>

#include "libs/common/library.h"

namespace {

struct MorvathBindingTest : ::testing::Test {
    void SetUp() override { tess::setLibraryFolder(TESS_BIN_DIR); }
};

TEST_F(MorvathBindingTest, EveryFieldIsOneOperandAsInTheColumnExpressions) {
    // Values by hand: each field goes in between parentheses of its own,
    // and a piece the grammar does not read counts 0.
    struct Case {
        const char* expression;
        const char* row;
        double expected;
    };
    const Case cases[] = {
        {"X1^2", "-3", 9},             // (-3)^2, never -3^2 = -9
        {"-X1^2", "3", -9},            // a minus typed before it binds looser
        {"2*X1", "-3", -6},
        {"X1*2+X2", "1.5 -3", 0},
        {"2^X1-X2", "3 +4", 4},
        {"-X1!", "4", -24},
        {"X2/X1", "2d3 1e+2", 0.05},
        {"X0*10+X1", "0.1", 70.1},     // X0 is the row number, 7
        {"X1+X12", "1 2 3 4 5 6 7 8 9 10 11 12.5", 13.5},
        // Fields that are no number go in as they stand.
        {"X1+1", "abc", 1},
        {"X1*2", "0x10", 0},
        {"X1+1", "nan", 1},
        {"X1*X2", "2*3 4", 24},
        {"X1^2", "(-3)", 9},
        {"X1+X12", "1 2 3 4 5 6 7 8 9 10 11 X1", 1},  // the X1 put in is not read again
        // A field the row lacks leaves its reference as written.
        {"X150*2", "7 2", 0},
        {"X1+X", "2", 2},
    };
    cond::MorvathBinding binding;
    ASSERT_TRUE(binding.complete());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.expression) + " on " + c.row);
        std::optional<double> value = binding.evaluate(c.expression, c.row, 7);
        ASSERT_TRUE(value.has_value());
        EXPECT_DOUBLE_EQ(*value, c.expected);
    }
}

TEST_F(MorvathBindingTest, AnExpressionIsReadOnceWhateverItsRowsHold) {
    cond::MorvathBinding binding;
    // Rows of numbers, of texts, of expressions, with and without the field.
    const char* rows[] = {"5", "abc", "-3", "NA", "2*3", "", "12:30:00", "7"};
    const double expected[] = {25, 0, 9, 0, 36, 0, 0, 49};
    for (int round = 0; round < 3; ++round)
        for (size_t k = 0; k < std::size(rows); ++k) {
            SCOPED_TRACE(rows[k]);
            std::optional<double> value = binding.evaluate("X1^2", rows[k], int64_t(k) + 1);
            ASSERT_TRUE(value.has_value());
            EXPECT_DOUBLE_EQ(*value, expected[k]);
        }
    EXPECT_EQ(binding.readings(), 1);
    // Another expression is read once more.
    EXPECT_EQ(binding.evaluate("X1+1", "abc", 1), 1.0);
    EXPECT_EQ(binding.evaluate("X1+1", "2", 2), 3.0);
    EXPECT_EQ(binding.readings(), 2);
}

TEST_F(MorvathBindingTest, DeepExpressionIsReadOnceForAllRows) {
    // 10,000 levels: past the nesting the grammar takes, so it is
    // unrecognised and reads 0 on every row. Reading it costs a tenth of a
    // second; once per row, that was half a minute for these rows, and
    // rows of text were read again each.
    const std::string deep = std::string(10000, '(') + "X1" + std::string(10000, ')');
    cond::MorvathBinding binding;
    for (int row = 1; row <= 200; ++row) {
        const std::string text = row % 2 ? std::to_string(row) : "text" + std::to_string(row);
        std::optional<double> value = binding.evaluate(deep, text, row);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, 0.0);
    }
    EXPECT_EQ(binding.readings(), 1);
}

}  // namespace
