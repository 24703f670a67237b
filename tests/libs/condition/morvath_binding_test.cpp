// The expression condition's evaluator: rows of plain numbers go through the
// expression compiled once, and must give what the substituted text gives.
#include "libs/condition/morvath_binding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "libs/common/library.h"

namespace {

struct MorvathBindingTest : ::testing::Test {
    void SetUp() override { tess::setLibraryFolder(TESS_BIN_DIR); }

    // What the row condition has always computed: the row put into the text,
    // the text evaluated.
    static double substituted(const std::string& expression, const std::string& row, int64_t rowNumber) {
        LibHolder morvath("Morvath.dll");
        auto toS = morvath.find<ExprtoSFn>("Fun_ExprtoS");
        auto toV = morvath.find<ExprtoVFn>("Fun_ExprtoV");
        std::string out(1 << 20, '\0');
        return toV(toS(expression.c_str(), row.c_str(), rowNumber, 'X', out.data(), int64_t(out.size())));
    }
};

TEST_F(MorvathBindingTest, EveryRowGivesTheValueOfItsSubstitutedText) {
    struct Case {
        const char* expression;
        const char* row;
    };
    const Case cases[] = {
        {"X1*2+X2", "1.5 -3"},
        {"2^X1-X2", "3 +4"},
        {"X1^2", "-3"},
        {"-X1!", "4"},
        {"X2/X1", "2d3 1e+2"},
        {"X0*10+X1", "0.1"},
        {"X1+X12", "1 2 3 4 5 6 7 8 9 10 11 12.5"},
        // Rows the compiled form does not take: what the text makes of them.
        {"X1+1", "abc"},
        {"X1*2", "0x10"},
        {"X1+1", "nan"},
        {"X150*2", "7 2"},
        {"X1+X12", "1 2 3 4 5 6 7 8 9 10 11 X1"},
        {"X1+X", "2"},
    };
    cond::MorvathBinding binding;
    ASSERT_TRUE(binding.complete());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.expression) + " on " + c.row);
        const double expected = substituted(c.expression, c.row, 7);
        std::optional<double> value = binding.evaluate(c.expression, c.row, 7);
        ASSERT_TRUE(value.has_value());
        if (std::isnan(expected)) EXPECT_TRUE(std::isnan(*value));
        else EXPECT_EQ(*value, expected);
    }
}

TEST_F(MorvathBindingTest, DeepExpressionIsReadOnceForAllRows) {
    // 10,000 levels: past the nesting the grammar takes, so it is
    // unrecognised and reads 0 on every row. Reading it costs a tenth of a
    // second; once per row, that was half a minute for these rows.
    const std::string deep = std::string(10000, '(') + "X1" + std::string(10000, ')');
    cond::MorvathBinding binding;
    for (int row = 1; row <= 200; ++row) {
        std::optional<double> value = binding.evaluate(deep, std::to_string(row), row);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, 0.0);
    }
}

}  // namespace
