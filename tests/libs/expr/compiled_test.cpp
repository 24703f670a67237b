#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "libs/expr/compiled.h"
#include "libs/expr/references.h"
#include "morvath_fixture.h"

namespace {

using tess::expr::ColumnList;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool sameValue(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

// Values that stress the written form: signs, zeros of both signs, values
// that "%+.16lf" lost, the extremes, and the non-numbers.
const std::vector<double> kSampleValues = {
    0.0, -0.0, 1.5, -3.0, 2.0, 0.1, -0.1, 1e-18, -1e-18, 1e300, -1e300, 4.0, 170.0, -2.0,
    5e-324, 1e20, 0.5, 3.0, kInf, -kInf, kNaN, -kNaN, 2.5, -7.0, 12.0,
};

std::vector<std::vector<double>> sampleRows(std::size_t width) {
    std::vector<std::vector<double>> rows;
    const std::size_t n = kSampleValues.size();
    for (std::size_t r = 0; r < 3 * n; ++r) {
        std::vector<double> row(width);
        for (std::size_t k = 0; k < width; ++k) row[k] = kSampleValues[(r * (k + 1) + k * 7 + r / n) % n];
        rows.push_back(row);
    }
    return rows;
}

// The text path of Morvath's own form: each value written as valueText
// writes it, sign and all, highest column first.
double viaText(const std::string& expr, const ColumnList& columns, const std::vector<double>& row, char* ok) {
    std::string text = expr;
    for (auto it = columns.rbegin(); it != columns.rend(); ++it)
        text = tess::expr::replaceAll(text, tess::expr::referenceText('X', *it),
                                      tess::expr::valueText(row[static_cast<std::size_t>(*it)]));
    return tess::expr::evaluateText(text, ok);
}

std::vector<tess::expr::Replacement> referenceReplacements(const ColumnList& columns, char mark) {
    std::vector<tess::expr::Replacement> out;
    for (auto it = columns.rbegin(); it != columns.rend(); ++it)
        out.push_back({tess::expr::referenceText(mark, *it), *it});
    return out;
}

// Compares the compiled form with the text path on every sample row, with and
// without a flag; returns whether the compiled form is a tree.
bool expectSameAsText(const std::string& expr, const ColumnList& columns) {
    SCOPED_TRACE(expr);
    tess::expr::CompiledProgram program(expr, referenceReplacements(columns, 'X'));
    for (const std::vector<double>& row : sampleRows(13)) {
        char okText = 1, okTree = 1;
        double text = viaText(expr, columns, row, &okText);
        double tree = program.evaluate(row.data(), static_cast<std::int64_t>(row.size()), &okTree);
        EXPECT_TRUE(sameValue(text, tree)) << text << " vs " << tree << " at X1=" << row[1];
        EXPECT_EQ(okText, okTree);
        text = viaText(expr, columns, row, nullptr);
        tree = program.evaluate(row.data(), static_cast<std::int64_t>(row.size()), nullptr);
        EXPECT_TRUE(sameValue(text, tree)) << text << " vs " << tree << " at X1=" << row[1];
    }
    return program.isTree();
}

TEST(CompiledTest, GivesTheValuesOfTheSubstitutedText) {
    struct Case {
        const char* text;
        bool tree;  // read once; otherwise substituted per row
    };
    const Case cases[] = {
        {"X1*2+sqrt(X2)-X3/4", true},
        {"X1^2", true},          // -3 written in bare gives -3^2 = -9 (row_eval.h makes it one operand)
        {"-X1^2", true},
        {"X2-X1^2", true},
        {"2*X1!", true},
        {"X1!", true},
        {"(X1)!", true},
        {"X1!!", true},
        {"atan2(X1,X2)", true},
        {"atan2(X1,atan2(X2,1))", true},
        {"X1%X2", true},
        {"X1-+X2", true},
        {"X1--X2", true},
        {"X2*-X1", true},
        {"2^-X1", true},
        {"X1^X2^2", true},
        {"X1^-X2", true},
        {"((X1))", true},
        {"(X1", true},
        {"X1)", true},
        {"+X1", true},
        {"1e-X1", true},
        {"X1 + X2 * X3", true},
        {"sin(X1)/cos(X1)", true},
        {"abs(X1)-X1", true},
        {"exp(X1)*log(X2)", true},
        {"X12+X1", true},
        {"X0+X1*1e20", true},
        {"X1/0", true},
        {"X1,X2", true},
        {"pi*X1", true},
        {"asin(X1)+acos(X2)", true},
        {"x1", true},
        {"", true},
        {"X1X2", false},
        {"2X1", false},
        {"X1e2", false},
        {"X1 2", false},
        {"X1.5", false},
        {"X1(2)", false},
        {"sX1", false},
    };
    for (const Case& c : cases) {
        ColumnList columns(100);
        tess::expr::ReferenceScan scan = tess::expr::scanReferences(c.text, 'X');
        if (!scan.columns.empty()) columns = scan.columns;
        else columns.clear();
        EXPECT_EQ(expectSameAsText(c.text, columns), c.tree) << c.text;
    }
}

TEST(CompiledTest, RandomTextsGiveTheValuesOfTheSubstitutedText) {
    // Texts made of random grammar pieces, most of them malformed.
    const char* pieces[] = {"X1", "X2", "X3", "X0", "2", "1.5", "1e2", "(", ")", "+", "-", "*",
                            "/", "%", "^", "!", "sqrt(", "atan2(", ",", "pi", " ", "e", "d"};
    const std::size_t pieceCount = sizeof pieces / sizeof pieces[0];
    std::mt19937 random(20261217);
    const ColumnList columns = {0, 1, 2, 3};
    int trees = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        std::size_t length = 1 + random() % 14;
        for (std::size_t k = 0; k < length; ++k) text += pieces[random() % pieceCount];
        if (expectSameAsText(text, columns)) ++trees;
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_GT(trees, 1000);  // the comparison must mostly exercise the tree
}

TEST(CompiledTest, FollowsCallerReplacementsInOrder) {
    // The recursion commands replace X references, then P references, then
    // the bare letter Y; P values sit after the X values.
    const ColumnList x = {1, 2}, p = {1};
    std::vector<tess::expr::Replacement> replacements = referenceReplacements(x, 'X');
    replacements.push_back({"P1", 3 + 1});
    replacements.push_back({"Y", 3});
    const std::string expr = "Y+X2*(X1-P1)";
    tess::expr::CompiledProgram program(expr, replacements);
    EXPECT_TRUE(program.isTree());
    const double values[] = {0, 5, 2, 10, 4};  // X0 X1 X2 Y P1
    EXPECT_EQ(program.evaluate(values, 5, nullptr), 12.0);
    char ok = 1;
    EXPECT_EQ(program.evaluate(values, 4, &ok), 0.0);  // P1 missing
    EXPECT_EQ(ok, 0);
    // A pattern that could match inside a written value forces the text path.
    tess::expr::CompiledProgram digits("X1+1", {{"X1", 1}, {"1", 0}});
    EXPECT_FALSE(digits.isTree());
    const double v[] = {7, 10};
    std::string text = tess::expr::replaceAll("X1+1", "X1", tess::expr::valueText(10));
    text = tess::expr::replaceAll(text, "1", tess::expr::valueText(7));
    EXPECT_EQ(text, "++7.00000000000000000.0000000000000000++7.0000000000000000");
    EXPECT_EQ(digits.evaluate(v, 2, nullptr), tess::expr::evaluateText(text, nullptr));
}

TEST_F(MorvathTest, CompiledFormThroughTheExports) {
    auto exprtoI = bind<ExprtoIFn>("Fun_ExprtoI");
    const char* expr = "X1*X3 - X2";
    ColumnList columns(100);
    ASSERT_TRUE(exprtoI(expr, &columns, 'X'));
    tess::expr::SlotList slots;
    slots.addReferences(columns, 'X');
    tess::expr::CompiledExpression compiled(library->handle(), expr, slots);
    ASSERT_TRUE(compiled.valid());
    const double row[] = {1, 2, 3, 4};
    EXPECT_EQ(compiled(row, 4), 5.0);
    char ok = 1;
    EXPECT_EQ(compiled(row, 2, &ok), 0.0);
    EXPECT_EQ(ok, 0);
    // A text in a slot's place goes in as written: 2*4 - 2*3.
    ASSERT_TRUE(compiled.takesTexts());
    const char* texts[] = {nullptr, nullptr, "2*3", nullptr};
    EXPECT_EQ(compiled(row, texts, 4), 2.0);

    auto compile = bind<ExprCompileFn>("Fun_ExprCompile");
    ExprSlot bad{nullptr, 0};
    EXPECT_EQ(compile("X1", &bad, 1), nullptr);
    auto eval = bind<ExprEvalCompiledFn>("Fun_ExprEvalCompiled");
    ok = 1;
    EXPECT_EQ(eval(nullptr, row, 4, &ok), 0.0);
    EXPECT_EQ(ok, 0);
}

}  // namespace

// Texts in place of values, each written between parentheses of its own as
// the column expressions write a field: read on the tree where the places
// allow it, and always the value (and flag) of the written text.
namespace texts {

struct Written {
    std::string text;
    char ok = 1;
    double value = 0;
};

Written viaText(const std::string& expr, const std::vector<const char*>& texts, const std::vector<double>& values,
                bool flag) {
    Written w;
    w.text = expr;
    for (std::size_t k = texts.size(); k-- > 0;)
        w.text = tess::expr::replaceAll(w.text, tess::expr::referenceText('X', static_cast<std::int64_t>(k)),
                                        texts[k] ? std::string(texts[k]) : tess::expr::valueText(values[k]));
    w.value = tess::expr::evaluateText(w.text, flag ? &w.ok : nullptr);
    return w;
}

}  // namespace texts

TEST(CompiledTest, TextsStandInTheTreeWhereTheirPlacesAllowIt) {
    struct Case {
        std::string text;
        bool takesText;  // slot 1
    };
    const std::string deep = std::string(5000, '(') + "(X1)" + std::string(5000, ')');
    const Case cases[] = {
        {"(X1)*2", true},
        {"-(X1)^2+sqrt((X1))", true},
        {"(X1)!", true},
        {"2(X1)", true},          // unrecognised whatever stands inside
        {"*(X1)", true},
        {deep, true},             // past the nesting the grammar takes, whatever it holds
        {"(X1)(1/0)", false},     // the outer parentheses are taken off across it
        {"(X1)*((2", false},      // its inside sits at depth 0 of the piece
        {"atan2((X1),1)", false}, // the first comma splits, whatever the parentheses
        {"(X1)+atan2(1,2)", false},
        {"X1*2", false},          // no parentheses of its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        const tess::expr::CompiledProgram program(c.text, {{"X1", 1}});
        ASSERT_TRUE(program.isTree());
        EXPECT_EQ(program.takesText(1), c.takesText);
        for (const char* field : {"abc", "(1+2)*3", "2,5", "1)+(2", "sqrt(16)", "", "inf", "1e999", "-"}) {
            SCOPED_TRACE(field);
            const std::vector<const char*> inText = {nullptr, field};
            const std::vector<double> values = {0, 0};
            for (bool flag : {false, true}) {
                const texts::Written w = texts::viaText(c.text, inText, values, flag);
                char ok = 1;
                const double v = program.evaluate(values.data(), inText.data(), 2, flag ? &ok : nullptr);
                EXPECT_TRUE(sameValue(v, w.value)) << v << " vs " << w.value;
                EXPECT_EQ(ok, w.ok);
            }
        }
    }
}

TEST(CompiledTest, RandomTextsInPlaceOfValuesGiveTheValuesOfTheSubstitutedText) {
    const char* pieces[] = {"(X1)", "(X2)", "(X0)", "2", "1.5", "(", ")", "+", "-", "*", "/",
                            "%", "^", "!", "sqrt(", "sin(", ",", "pi", " ", "e"};
    // Fields that are no number: letters, expressions of their own, commas,
    // parentheses that do and do not balance, numbers the grammar reads
    // otherwise than a plain number.
    const char* fields[] = {"abc", "2*3", "(1+2)", "1,2", "1)+(2", "((", "-", "pi", "3!", "1d2",
                            "sqrt(4)", "atan2(1,0)", "1e999", "nan", "-(2)^2", "x"};
    const std::size_t pieceCount = sizeof pieces / sizeof pieces[0];
    const std::size_t fieldCount = sizeof fields / sizeof fields[0];
    std::mt19937 random(20260313);
    int onTree = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        const std::size_t length = 1 + random() % 14;
        for (std::size_t k = 0; k < length; ++k) text += pieces[random() % pieceCount];
        SCOPED_TRACE(text);
        const tess::expr::CompiledProgram program(text, {{"X2", 2}, {"X1", 1}, {"X0", 0}});
        std::vector<const char*> inText = {nullptr, fields[random() % fieldCount], fields[random() % fieldCount]};
        const std::vector<double> values = {7, 0, 0};
        if (random() % 3 == 0) inText[2] = nullptr;  // a number beside a text
        if (program.takesText(1) && (!inText[2] || program.takesText(2)) &&
            tess::expr::parenthesesBalance(inText[1]) && (!inText[2] || tess::expr::parenthesesBalance(inText[2])))
            ++onTree;
        for (bool flag : {false, true}) {
            const texts::Written w = texts::viaText(text, inText, values, flag);
            char ok = 1;
            const double v = program.evaluate(values.data(), inText.data(), 3, flag ? &ok : nullptr);
            ASSERT_TRUE(sameValue(v, w.value)) << w.text << ": " << v << " vs " << w.value;
            ASSERT_EQ(ok, w.ok) << w.text;
        }
    }
    EXPECT_GT(onTree, 1000) << onTree;  // the comparison must mostly exercise the tree
}
