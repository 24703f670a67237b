// The callers' substitution: every value one operand, whole references only,
// and the compiled form giving exactly the value of the substituted text.
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "libs/expr/row_eval.h"
#include "morvath_fixture.h"

namespace {

using tess::expr::FieldExpression;
using tess::expr::RowEvaluator;
using tess::expr::RowFields;

bool sameValue(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

TEST_F(MorvathTest, ValuesReadAsNumbersAreOneOperandEach) {
    struct Case {
        const char* text;
        double x1, x2;
        double expected;
    };
    const Case cases[] = {
        {"X1^2", -3, 0, 9},            // not -3^2
        {"-X1^2", -3, 0, -9},          // the minus typed before it still binds looser
        {"2*X1", -3, 0, -6},
        {"X1-X2", 1.5, -2, 3.5},
        {"2^X1", -1, 0, 0.5},
        {"X2^X1", -2, -2, 0.25},
        {"sqrt(X1)*X2", 16, -1, -4},
        {"X1!", 3, 0, 6},
        {"2X1", 3, 0, 0},              // a value next to a number is no product
        {"X1.5", 3, 0, 0},             // nor the front of a fraction
        {"X12+X1", 1, 0, 21},          // X12 is its own reference (slot 12 below)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        tess::expr::ColumnList columns;
        ASSERT_TRUE(tess::expr::listReferences(bind<ExprtoIFn>("Fun_ExprtoI"), c.text, 'X', columns));
        std::vector<double> values(13, 0.0);
        values[1] = c.x1;
        values[2] = c.x2;
        values[12] = 20;
        tess::expr::SlotList slots;
        slots.addReferences(columns, 'X');
        const RowEvaluator fastest(library->handle(), c.text, slots);
        const RowEvaluator text(library->handle(), c.text, slots, RowEvaluator::Path::Text);
        EXPECT_TRUE(fastest.compiled());
        EXPECT_DOUBLE_EQ(fastest(values), c.expected);
        EXPECT_DOUBLE_EQ(text(values), c.expected);
        const std::string substituted = tess::expr::substituteReferences(
            c.text, columns, 'X', [&](std::int64_t k) { return values[static_cast<std::size_t>(k)]; });
        EXPECT_DOUBLE_EQ(bind<ExprtoVFn>("Fun_ExprtoV")(substituted.c_str()), c.expected) << substituted;
    }
}

// Random texts of grammar pieces, most of them malformed, around references.
std::vector<std::string> randomTexts(const std::vector<const char*>& pieces, int count) {
    std::mt19937 random(20261217);
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
        std::string text;
        const std::size_t length = 1 + random() % 12;
        for (std::size_t k = 0; k < length; ++k) text += pieces[random() % pieces.size()];
        texts.push_back(text);
    }
    return texts;
}

TEST_F(MorvathTest, CompiledOperandsGiveTheValuesOfTheText) {
    const std::vector<const char*> pieces = {"X1", "X2", "X0", "Y", "2", "1.5", "1e2", "(", ")", "+", "-", "*",
                                             "/", "%", "^", "!", "sqrt(", "atan2(", ",", "pi", " ", "e"};
    const std::vector<std::vector<double>> rows = {
        {1, 2.5, -3, 0.5}, {2, -0.0, 1e-18, -7}, {3, INFINITY, NAN, 4}, {4, -1e300, 12, -2}};
    int compiled = 0;
    for (const std::string& t : randomTexts(pieces, 2000)) {
        SCOPED_TRACE(t);
        tess::expr::SlotList slots;
        slots.addReferences({0, 1, 2}, 'X');
        slots.add("Y", 3);
        const RowEvaluator fastest(library->handle(), t, slots);
        const RowEvaluator text(library->handle(), t, slots, RowEvaluator::Path::Text);
        if (fastest.compiled()) ++compiled;
        for (const std::vector<double>& r : rows) ASSERT_TRUE(sameValue(fastest(r), text(r))) << r[0];
    }
    EXPECT_EQ(compiled, 2000);  // with each value in parentheses every text reads as a tree
}

TEST_F(MorvathTest, FieldTextsGoInAsTheyStand) {
    struct Case {
        const char* expr;
        const char* x;         // the row of X (number 7); null: X stays as written
        const char* p;         // the row of P (number 6)
        const char* r;         // the text of the bare letter R
        const char* expected;  // the substituted text
        double value;
    };
    const Case cases[] = {
        // Fields split at blanks and TABs only: a comma stays inside.
        {"X1", "1.5,2.5 7", nullptr, "", "(1.5,2.5)", 0},
        {"X2*2", "1.5,2.5\t7", nullptr, "", "(+7.0000000000000000)*2", 14},
        {"X1^2", "-3", nullptr, "", "(-3.0000000000000000)^2", 9},
        {"X0+X1", "1e2", nullptr, "", "(+7.0000000000000000)+(+100.0000000000000000)", 107},
        // A reference past the row's fields stays whole, never X1 then "2".
        {"X12", "1 2 3 4 5 6 7 8 9 10", nullptr, "", "X12", 0},
        {"X05+X1", "a", nullptr, "", "X05+(a)", 0},
        // P and X each read their own row; a text put in is not read again.
        {"X1-P1", "10 2", "4 5", "", "(+10.0000000000000000)-(+4.0000000000000000)", 6},
        {"X1+X2", "X2 5", nullptr, "", "(X2)+(+5.0000000000000000)", 5},
        {"X1-P1", "b", nullptr, "", "(b)-P1", 0},
        // The bare letter wherever it stands.
        {"X1+R*2", "3", nullptr, "0.2500000000000000", "(+3.0000000000000000)+(+0.2500000000000000)*2", 3.5},
        {"2R", "3", nullptr, "1", "2(+1.0000000000000000)", 0},
        {"sqrt(X1)", "16", nullptr, "", "sqrt((+16.0000000000000000))", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expr);
        const FieldExpression e(library->handle(), c.expr, "PX", 'R');
        RowFields x, p;
        if (c.x) x.assign(c.x, 7);
        if (c.p) p.assign(c.p, 6);
        const RowFields* rows[] = {c.p ? &p : nullptr, c.x ? &x : nullptr};
        EXPECT_EQ(e.text(rows, c.r), c.expected);
        EXPECT_DOUBLE_EQ(e(rows, c.r), c.value);
    }
    const FieldExpression e(library->handle(), "M0+G2-F1", "FMG");
    EXPECT_TRUE(e.refersTo('M') && e.refersTo('G') && e.refersTo('F'));
    EXPECT_FALSE(FieldExpression(library->handle(), "X1*2", "FMGPX").refersTo('F'));
}

TEST_F(MorvathTest, FieldTextsOnTheCompiledFormGiveTheValuesOfTheText) {
    const std::vector<const char*> pieces = {"X1", "X2", "X3", "X0", "P1", "R", "2", "1.5", "(", ")", "+", "-",
                                             "*", "/", "^", "!", "sqrt(", ",", " ", "e", "X", "atan2("};
    // Plain numbers, texts that are none, a missing field (X3 in the first);
    // texts that are expressions of their own, whose parentheses do not
    // balance, that hold a comma.
    const char* rows[][2] = {{"1.5 -2", "3"},         {"-0 1e-3 4", "-1"},     {"1d2 x 5", "2,5"},
                             {"inf 1e999 7", "nan"},  {"(1+2) 2*3 -", "pi"},  {"1)+(2 (( 3!", "sqrt(4)"},
                             {"-(2)^2 a,b atan2(1,0)", "1e-3"}};
    const FieldExpression probe(library->handle(), "X1", "PX", 'R');
    ASSERT_TRUE(probe.compiled());
    for (const std::string& t : randomTexts(pieces, 1500)) {
        SCOPED_TRACE(t);
        const FieldExpression e(library->handle(), t, "PX", 'R');
        for (const auto& r : rows) {
            const RowFields x(r[0], 9), p(r[1], 8);
            const RowFields* both[] = {&p, &x};
            const std::string text = e.text(both, "-0.5000000000000000");
            ASSERT_TRUE(sameValue(e(both, "-0.5000000000000000"), bind<ExprtoVFn>("Fun_ExprtoV")(text.c_str())))
                << text;
        }
    }
}

}  // namespace
