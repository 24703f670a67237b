#include <string>
#include <vector>

#include "libs/expr/row_eval.h"
#include "morvath_fixture.h"

namespace {

using tess::expr::ColumnList;

TEST_F(MorvathTest, ListsReferencedColumns) {
    auto exprtoI = bind<ExprtoIFn>("Fun_ExprtoI");
    const ColumnList untouched(100, -7);
    struct Case {
        const char* text;
        char mark;
        bool result;
        ColumnList columns;  // empty: the caller's list is left as it was
    };
    const Case cases[] = {
        {"X3*X1+X3", 'X', true, {1, 3}},
        {"X12+X1", 'X', true, {1, 12}},
        {"X0+X1", 'X', true, {0, 1}},
        {"2*pi", 'X', true, {}},
        {"exp(X1)", 'X', true, {1}},
        {"Xa+X1", 'X', false, {1}},
        {"X01", 'X', false, {}},
        {"X+1", 'X', false, {}},
        {"X-1", 'X', false, {}},
        {"X 1", 'X', false, {}},
        {"2*X", 'X', false, {}},
        {"Y2*X1", 'Y', true, {2}},
        {"P1-X1+P12", 'P', true, {1, 12}},
        {"X150+X101+X2", 'X', true, {2, 101, 150}},
        {"X99999999999999999999", 'X', false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ColumnList list = untouched;
        EXPECT_EQ(exprtoI(c.text, &list, c.mark), c.result);
        EXPECT_EQ(list, c.columns.empty() ? untouched : c.columns);
    }
    EXPECT_TRUE(exprtoI(nullptr, nullptr, 'X'));
}

TEST_F(MorvathTest, PutsRawRowsIntoTheText) {
    auto exprtoS = bind<ExprtoSFn>("Fun_ExprtoS");
    std::string wide;  // 300 fields: 1 2 ... 300
    for (int i = 1; i <= 300; ++i) wide += std::to_string(i) + " ";
    struct Case {
        const char* text;
        std::string row;
        std::int64_t rowNumber;
        char mark;
        const char* expected;
    };
    const Case cases[] = {
        {"X1+X0", "2.5 4", 7, 'X', "2.5+7"},
        {"X1*X2", "a,b 3", 1, 'X', "a,b*3"},
        {"X1%X2", "5 3", 1, 'X', "5%3"},
        {"X1+X3", "  1\t 2  3 ", 1, 'X', "1+3"},
        // X12 in a row of ten fields: its front X1 is replaced.
        {"X12", "1 2 3 4 5 6 7 8 9 10", 1, 'X', "12"},
        {"X05", "1", 9, 'X', "95"},
        // Token text is not protected from the smaller references after it.
        {"X1+X2", "X3 5", 1, 'X', "X3+5"},
        {"X0", "", -3, 'X', "-3"},
        {"Y1-X1", "4", 1, 'Y', "4-X1"},
        {"X300-X299", wide, 1, 'X', "300-299"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char out[4096];
        EXPECT_EQ(exprtoS(c.text, c.row.c_str(), c.rowNumber, c.mark, out, sizeof out), out);
        EXPECT_STREQ(out, c.expected);
    }
}

TEST_F(MorvathTest, RowTextTooLongForTheBufferFailsClearly) {
    auto exprtoS = bind<ExprtoSFn>("Fun_ExprtoS");
    auto exprtoV = bind<ExprtoVFn>("Fun_ExprtoV");
    std::string field(5000, '1');
    std::vector<char> out(4096, 'z');
    char* result = exprtoS("X1+1", field.c_str(), 1, 'X', out.data(), static_cast<std::int64_t>(out.size()));
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(out[0], '\0');
    EXPECT_EQ(out[1], 'z');  // nothing written past what was needed
    EXPECT_EQ(exprtoV(result), 0.0);
    // Exactly filling the buffer, terminator included, still works.
    char exact[4];
    EXPECT_EQ(exprtoS("X1", "123", 1, 'X', exact, 4), exact);
    EXPECT_STREQ(exact, "123");
    EXPECT_EQ(exprtoS("X1", "1234", 1, 'X', exact, 4), nullptr);
}

TEST_F(MorvathTest, SubstitutedValuesKeepEveryDigit) {
    // "%+.16lf" wrote 1e-18 as +0.0000000000000000; the written value must
    // read back as the same double.
    auto exprtoV = bind<ExprtoVFn>("Fun_ExprtoV");
    struct Case {
        const char* text;
        std::vector<double> values;  // X0, X1, ...
        double expected;
    };
    const Case cases[] = {
        {"X1*1e20", {0, 1e-18}, 100},
        {"X1/1e300", {0, 1e300}, 1},
        {"X1-X2", {0, 1.5, 2}, -0.5},
        {"2*X1", {0, -3}, -6},
        {"X1-9007199254740993", {0, 9007199254740993.0}, 0},
        {"X1/X0", {4, 0.1}, 0.025},
        {"X12+X1", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20}, 21},
        // Each value is one operand: a reference run into a fraction stays
        // unreadable (0) instead of becoming 3.5, and a negative value is
        // squared whole.
        {"X1.5", {0, 3}, 0},
        {"X1^2", {0, -3}, 9},
        {"-X1^2", {0, -3}, -9},
        {"2^X1", {0, -1}, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ColumnList columns(100);
        ASSERT_TRUE(bind<ExprtoIFn>("Fun_ExprtoI")(c.text, &columns, 'X'));
        std::string text = tess::expr::substituteReferences(
            c.text, columns, 'X', [&](std::int64_t k) { return c.values[static_cast<std::size_t>(k)]; });
        EXPECT_DOUBLE_EQ(exprtoV(text.c_str()), c.expected) << text;
    }
}

}  // namespace
