/*
 * Drives the library's expression evaluator through its exported functions, fetched by name with
 * bind, and checks both the number returned and the success flag. The flag goes in as 1 because
 * the evaluator reads it as well as clears it. A failure does not by itself mean a result of 0:
 * what was evaluated before it still counts, so calls with and without a flag can differ. The
 * grammar comes first, then the order of failure, the flag on entry, the nesting bound and the
 * variants that look up names and numbered references.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "morvath_fixture.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// NaN equals NaN here: the tables expect it by value.
bool sameValue(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// Powers group from the left, so 2^3^2 is (2^3)^2 = 64, and they bind tighter than a leading
// minus, so -2^2 is -4. A factorial of a negative whole number multiplies up towards zero: (-3)!
// is -3*-2*-1 = -6 and (-2)! is -2*-1 = 2. Infinity and NaN are results that leave the flag set,
// as in 171! and sqrt(-1), while unreadable text clears it.
TEST_F(MorvathTest, EvaluatesTheGrammar) {
    auto exprtoV = bind<ExprtoVFn>("Fun_ExprtoV");
    auto exprtoVPro = bind<ExprtoVProFn>("Fun_ExprtoVPro");
    struct Case {
        const char* text;
        // Expected from both calls in the loop, so a text whose value depends on passing a flag
        // belongs in the next test's table.
        double value;
        // Checked apart from the value, since a failed text need not give 0: "(1+2" gives 2.
        bool ok;
    };
    // pi/4 and pi/2 as the doubles nearest to them (C's M_PI_4, M_PI_2).
    const Case cases[] = {
        {"1 + 2\t* 3", 7, true},
        {"sin (0)", 0, true},
        {"2 3", 23, true},
        {"", 0, false},
        {"2*", 0, false},
        {"*2", 0, false},
        {"2^3^2", 64, true},
        {"-2^2", -4, true},
        {"(-2)^2", 4, true},
        {"-3^2", -9, true},
        {"2*-3^2", -18, true},
        {"2*-3", -6, true},
        {"2--3", 5, true},
        {"2-+3", -1, true},
        {"2^-1", 0.5, true},
        {"1e-3+1", 1.001, true},
        {"1d2", 100, true},
        {"2.5D-1*4", 1, true},
        {"+5", 5, true},
        {"(1+2)*(3+4)", 21, true},
        {"((1+2))", 3, true},
        {"7%3", 1, true},
        {"-7%3", -1, true},
        {"7/2*2", 7, true},
        {"5!", 120, true},
        {"0!", 1, true},
        {"3!!", 720, true},
        {"(2+3)!", 120, true},
        {"2.5!", 0, false},
        {"(-3)!", -6, true},
        {"(-2)!", 2, true},
        {"171!", kInf, true},
        {"(-171)!", -kInf, true},
        {"1e10!", kInf, true},
        {"atan2(1,1)", 0.78539816339744830962, true},
        {"atan2(1,0)", 1.57079632679489661923, true},
        {"atan2(1)", 0, false},
        {"atan2(0,atan2(1,1))", 0, true},
        {"log(exp(1))", 1, true},
        {"sqrt(16)", 4, true},
        {"abs(-2.5)", 2.5, true},
        {"cos(0)", 1, true},
        {"asin(1)", 1.57079632679489661923, true},
        {"acos(1)", 0, true},
        {"sqrt()", 0, false},
        {"SIN(0)", 0, false},
        {"foo(1)", 0, false},
        {"pi", 3.141592653589793, true},
        {"2*pi", 6.283185307179586, true},
        {"PI", 0, false},
        {"sqrt(-1)", kNaN, true},
        {"1/0", kInf, true},
        {"log(0)", -kInf, true},
        {"1e400", kInf, true},
        {"(1+2", 2, false},
        {"0x10", 0, false},
        {"inf", 0, false},
        {"nan", 0, false},
        {"1\r", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char ok = 1;
        EXPECT_TRUE(sameValue(exprtoVPro(c.text, &ok), c.value));
        EXPECT_EQ(ok != 0, c.ok);
        EXPECT_TRUE(sameValue(exprtoV(c.text), c.value));
    }
    EXPECT_EQ(exprtoV(nullptr), 0.0);
}

TEST_F(MorvathTest, PiecesAfterAFailureAreZero) {
    // "+" evaluates its right operand first, "-" its left: once a piece has
    // failed, everything evaluated after it is 0.
    auto exprtoV = bind<ExprtoVFn>("Fun_ExprtoV");
    auto exprtoVPro = bind<ExprtoVProFn>("Fun_ExprtoVPro");
    struct Case {
        const char* text;
        double withFlag;
        double withoutFlag;
    };
    // In "x-3" the unknown x fails and reads as 0; with a flag the 3 after it is 0 too, giving 0,
    // without one it is still read, giving -3. "3+x" meets x first, so the flag turns 3 into 0.
    const Case cases[] = {
        {"x-3", 0, -3},
        {"3-x", 3, 3},
        {"x+3", 3, 3},
        {"3+x", 0, 3},
        {"2*x+5", 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char ok = 1;
        EXPECT_EQ(exprtoVPro(c.text, &ok), c.withFlag);
        EXPECT_EQ(ok, 0);
        EXPECT_EQ(exprtoV(c.text), c.withoutFlag);
    }
}

// The flag carries an earlier failure into the call: even a readable text gives 0 and the flag
// stays cleared. A null flag carries nothing, so the same text gives 3.
TEST_F(MorvathTest, AClearedFlagOnEntryGivesZero) {
    auto exprtoVPro = bind<ExprtoVProFn>("Fun_ExprtoVPro");
    char ok = 0;
    EXPECT_EQ(exprtoVPro("1+2", &ok), 0.0);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(exprtoVPro("1+2", nullptr), 3.0);
}

TEST_F(MorvathTest, OnlyNestingDeeperThanTheBoundFails) {
    auto exprtoVPro = bind<ExprtoVProFn>("Fun_ExprtoVPro");
    // Appends the link to the first piece the given number of times, so 10000 links of "+1" after
    // "1" make 10001 terms.
    auto chain = [](const char* first, const char* link, int links) {
        std::string text = first;
        for (int i = 0; i < links; ++i) text += link;
        return text;
    };
    struct Case {
        const char* what;
        std::string text;
        double value;
        char ok;
    };
    const Case cases[] = {
        // Long chains of one level are no nesting, however long.
        {"sum of 10001 terms", chain("1", "+1", 10000), 10001.0, 1},
        {"differences", chain("0", "-1", 10000), -10000.0, 1},
        {"product", chain("1", "*1", 10000), 1.0, 1},
        {"powers", chain("2", "^1", 10000), 2.0, 1},
        {"mixed levels", chain("1", "+2*3", 5000), 30001.0, 1},
        // Past the bound, true nesting fails instead of overflowing the stack.
        {"parentheses", std::string(5000, '(') + "1" + std::string(5000, ')'), 0.0, 0},
        // Each level is a right operand in parentheses, two levels deep; the
        // "1-" in front keeps its 1, as pieces after a failure read 0.
        {"right operands", chain("1", "-(1", 1100) + std::string(1100, ')'), 1.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        char ok = 1;
        EXPECT_EQ(exprtoVPro(c.text.c_str(), &ok), c.value);
        EXPECT_EQ(ok, c.ok);
    }
}

TEST_F(MorvathTest, VariantsResolveNamesAndReferences) {
    auto qovA = bind<ExprtoVQovAFn>("Fun_ExprtoVQovA");
    auto qovB = bind<ExprtoVQovBFn>("Fun_ExprtoVQovB");
    auto qovC = bind<ExprtoVQovCFn>("Fun_ExprtoVQovC");
    auto qovD = bind<ExprtoVQovDFn>("Fun_ExprtoVQovD");
    auto row = bind<ExprtoVRowFn>("Fun_ExprtoVRow");

    // Paired with the values below by index. "pi" and "2" are there to clash with what the grammar
    // reads itself: pi keeps its own value, not 100, while 2 becomes 7.
    const char* names[] = {"rate", "t", "pi", "2"};
    const double named[] = {2.0, 3.0, 100.0, 7.0};
    // Counted from X0, so X1 is 2.0 and X2 is already past the end.
    const double marked[] = {1.5, 2.0};
    struct Case {
        const char* label;
        double value;
        bool ok;
        // Gives variants with different parameter lists one shape, leaving only the flag open so
        // the loop can repeat a call with another flag.
        std::function<double(char*)> call;
    };
    // In the delimited rows an empty field takes no number: "3;;4" holds X0 = 3 and X1 = 4, so
    // X1*2 is 8.
    const Case cases[] = {
        {"A rate*t", 6, true, [&](char* ok) { return qovA("rate*t", ok, names, named, 4); }},
        // The sign after a name ending in "e" belongs to an exponent.
        {"A rate-1", 0, false, [&](char* ok) { return qovA("rate-1", ok, names, named, 4); }},
        {"A pi is never a name", 3.141592653589793, true,
         [&](char* ok) { return qovA("pi", ok, names, named, 4); }},
        {"A a name hides a number", 7, true, [&](char* ok) { return qovA("2", ok, names, named, 4); }},
        {"B X0+X1", 3.5, true, [&](char* ok) { return qovB("X0+X1", ok, 'X', marked, 2); }},
        {"B X2 out of range", 0, false, [&](char* ok) { return qovB("X2", ok, 'X', marked, 2); }},
        {"B X01", 2, true, [&](char* ok) { return qovB("X01", ok, 'X', marked, 2); }},
        {"B X+1 read whole", 2, true, [&](char* ok) { return qovB("X+1", ok, 'X', marked, 2); }},
        {"C X1*2", 8, true, [&](char* ok) { return qovC("X1*2", ok, 'X', "3;;4", ";"); }},
        {"C X5 beyond the row", 0, false, [&](char* ok) { return qovC("X5", ok, 'X', "3;4", ";"); }},
        {"D rate*t", 6, true, [&](char* ok) { return qovD("rate*t", ok, "rate t", "2 3", " "); }},
        {"D unpaired name", 0, false, [&](char* ok) { return qovD("c", ok, "a b c", "1 2", " "); }},
        // Values converted from text take Windows' spellings of the special values.
        {"C X1 written as -1.#INF", -HUGE_VAL, true, [&](char* ok) { return qovC("X1", ok, 'X', "3 -1.#INF", " "); }},
        {"D t written as 1.#INF00", HUGE_VAL, true, [&](char* ok) { return qovD("rate*t", ok, "rate t", "2 1.#INF00", " "); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        char ok = 1;
        // Plain equality is enough for the infinities here, but a row expecting NaN would need
        // sameValue.
        EXPECT_EQ(k.call(&ok), k.value);
        EXPECT_EQ(ok != 0, k.ok);
        // Every variant must also honour a flag cleared on entry, whatever its text would
        // otherwise give.
        ok = 0;
        EXPECT_EQ(k.call(&ok), 0.0);
    }
    // Here X0 is the row number passed in and the fields count from X1, giving 1+2*3 = 7.
    EXPECT_EQ(row("X1+X2*X0", "1 2", 3, " "), 7.0);
    // Each character of the separator text splits on its own, so the comma alone parts 1 from 5.
    EXPECT_EQ(row("X1+X2", "1,5", 3, ", "), 6.0);
}

}  // namespace
