// The calculator's expression evaluator, without a window.
#include "companions/calc/matrix_expr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using pindrake::EvalMatrixExpr;
using pindrake::EvalState;

using Rows = std::vector<std::vector<double>>;

// CMatrix counts rows and columns from 1, hence the + 1. The width comes from the first row, so no
// later row may be longer; no rows give a 0 by 0 matrix.
CMatrix matrixOf(const Rows& rows) {
    CMatrix m(static_cast<unsigned>(rows.size()), rows.empty() ? 0u : static_cast<unsigned>(rows[0].size()));
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = 0; j < rows[i].size(); ++j) m(i + 1, j + 1) = rows[i][j];
    return m;
}

// The variables the cases may use; "pi" among them never wins over the constant.
struct Variables {
    // names[i] belongs to values[i]. e and a1e are there to be mistaken for exponents.
    std::vector<std::string> names = {"ans", "e", "x", "a1e", "pi", "A"};
    std::vector<CMatrix> values = {matrixOf({{7}}), matrixOf({{10}}), matrixOf({{2}}), matrixOf({{5}}),
                                   matrixOf({{3}}), matrixOf({{1, 2}, {3, 4}})};
};

struct Outcome {
    EvalState state;
    CMatrix value;
};

// The state has to start as Ok, because a failed one is kept and stops the evaluation. The
// variables are built once and are const, so no case can change what a later one sees.
Outcome evaluate(const std::string& text) {
    static const Variables vars;
    Outcome out{EvalState::Ok, CMatrix()};
    EvalMatrixExpr(out.value, text, out.state, vars.names, vars.values);
    return out;
}

void expectMatrix(const CMatrix& actual, const Rows& expected) {
    CMatrix m = actual;
    ASSERT_EQ(m.GetRow(), expected.size());
    ASSERT_EQ(m.GetCol(), expected.empty() ? 0u : expected[0].size());
    for (size_t i = 0; i < expected.size(); ++i) {
        for (size_t j = 0; j < expected[i].size(); ++j) {
            const double want = expected[i][j], got = m(i + 1, j + 1);
            // The difference of two infinities is NaN, which EXPECT_NEAR would reject, so
            // infinities are compared exactly.
            if (std::isinf(want)) {
                EXPECT_EQ(got, want) << "element " << i + 1 << "," << j + 1;
            } else {
                // The tolerance is 1e-12 up to magnitude 1 and relative above it; for 170! it is
                // about 7e294.
                EXPECT_NEAR(got, want, 1e-12 * std::max(1.0, std::fabs(want))) << "element " << i + 1 << "," << j + 1;
            }
        }
    }
}

struct ValueCase {
    const char* text;
    Rows expected;
};

// Powers group from the left, so 2^3^2 is 8^2 = 64, and bind tighter than a leading minus, so -2^2
// is -4. An e after a number makes an exponent, but not as a name or inside one: 2*e-3 is 2*10-3 =
// 17 and a1e-3 is 5-3 = 2. Spaces are dropped outside brackets, as in p i, but separate elements
// inside them.
TEST(MatrixExpr, ValuesOfWellFormedLines) {
    const double pi = 3.141592653589793;
    // 171! is past the largest double, about 1.8e308, and still counts as Ok. The factorial of -n
    // multiplies -1 to -n, so its sign follows the parity: -6 for -3, -inf for -171, inf for -172.
    const double inf = std::numeric_limits<double>::infinity();
    // Matrix results checked with numpy (matmul, matrix_power, inv); 170! is
    // float(math.factorial(170)).
    const std::vector<ValueCase> cases = {
        {"2^3^2", {{64}}},
        {"-2^2", {{-4}}},
        {"2^-2", {{0.25}}},
        {"2*-3", {{-6}}},
        {"1e-3+1", {{1.001}}},
        {"3*2e-5", {{3 * 2e-5}}},
        {"1.5e+3-1", {{1499}}},
        {"6.17d-2", {{0.0617}}},
        {"2*e-3", {{17}}},    // e is a variable here
        {"x*e-3", {{17}}},
        {"a1e-3", {{2}}},     // a letter after a name is no exponent
        {"1+2*3", {{7}}},
        {"2-3-4", {{-5}}},
        {"8/2/2", {{2}}},
        {"2*3^2", {{18}}},
        {"-x", {{-2}}},
        {"7%3", {{1}}},
        {"-7%3", {{-1}}},
        {"3!", {{6}}},
        {"0!", {{1}}},
        {"(-3)!", {{-6}}},
        {"170!", {{7.257415615307994e306}}},
        {"171!", {{inf}}},
        {"1e300!", {{inf}}},
        {"(-171)!", {{-inf}}},
        {"(-172)!", {{inf}}},
        {"1/4", {{0.25}}},
        {"[1 2;3,4]", {{1, 2}, {3, 4}}},
        {"[1 2;3]", {{1, 2}, {3, 0}}},
        {"[1,,2;;3]", {{1, 2}, {3, 0}}},
        {"[1+1 sin(pi/2);2^3,x]", {{2, 1}, {8, 2}}},
        {"[1 -2]", {{1, -2}}},
        {"[]", {}},
        {"[1 2]*[3;4]", {{11}}},
        {"[1 2].*[3 4]", {{3, 8}}},
        {"[2 4]./[1 8]", {{2, 0.5}}},
        {"1./[2 4]", {{0.5, 0.25}}},
        {"[7 8]%3", {{1, 2}}},
        {"2.^[1 2]", {{2, 4}}},
        {"[2 3].^[2 2]", {{4, 9}}},
        {"[1 2;3 4]^2", {{7, 10}, {15, 22}}},
        {"A^0", {{1, 0}, {0, 1}}},
        {"A^-1", {{-2, 1}, {1.5, -0.5}}},
        {"1/A", {{-2, 1}, {1.5, -0.5}}},
        {"[1 1]/A", {{-0.5, 0.5}}},
        {"A+1", {{2, 3}, {4, 5}}},
        {"10-A", {{9, 8}, {7, 6}}},
        {"A-A", {{0, 0}, {0, 0}}},
        {"A'", {{1, 3}, {2, 4}}},
        {"[1 2;3 4]\"", {{1}, {2}, {3}, {4}}},
        {"(1+2)", {{3}}},
        {"atan2(1,1)", {{pi / 4}}},
        {"atan2([1 2],[3 4])", {{std::atan2(1.0, 3.0), std::atan2(2.0, 4.0)}}},
        {"sqrt([4 9])", {{2, 3}}},
        {"abs(-2)+exp(0)+log(1)+cos(0)+sin(0)", {{4}}},
        {"asin(1)+acos(1)", {{pi / 2}}},
        {"p i", {{pi}}},
        {"pi", {{pi}}},
        {"ans*2", {{14}}},
    };
    // Among the matrix cases, short rows are filled up with zeros, and dividing by a matrix
    // multiplies by its inverse from the right: [1 1]/A is [1 1]*[-2 1;1.5 -0.5] = [-0.5 0.5].
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.text);
        Outcome out = evaluate(c.text);
        EXPECT_EQ(out.state, EvalState::Ok);
        expectMatrix(out.value, c.expected);
    }
}

// NotLegal covers bad syntax, unknown names and shapes or arguments an operator does not take;
// CalculateFailed is for lines that read well but have no result, through a zero divisor or a
// singular matrix.
TEST(MatrixExpr, RefusedLines) {
    struct Case {
        std::string text;
        EvalState state;
    };
    const std::vector<Case> cases = {
        {"", EvalState::NotLegal},
        {"   ", EvalState::NotLegal},
        {"*2", EvalState::NotLegal},
        {"2*", EvalState::NotLegal},
        {"2+", EvalState::NotLegal},
        {"foo", EvalState::NotLegal},
        {"2.5!", EvalState::NotLegal},
        {"[1 2]!", EvalState::NotLegal},
        {"[[1]]", EvalState::NotLegal},
        {"[1 [2]]", EvalState::NotLegal},
        {"[1 2]*[3 4]", EvalState::NotLegal},
        {"[1 2]+[1 2 3]", EvalState::NotLegal},
        {"2^[1 2]", EvalState::NotLegal},
        {"[1 2;3 4]^0.5", EvalState::NotLegal},
        {"[1 2]^2", EvalState::NotLegal},
        {"A^1e10", EvalState::NotLegal},
        {"atan2([1 2],1)", EvalState::NotLegal},
        {"atan2([1,2],[3,4])", EvalState::NotLegal},
        {"atan2(1)", EvalState::NotLegal},
        {"sin(1", EvalState::NotLegal},
        {"[1 sin(pi / 2)]", EvalState::NotLegal},
        {"()", EvalState::NotLegal},
        // Inverses of singular matrices would read as a zero matrix.
        {"[1 2;2 4]^-1", EvalState::CalculateFailed},
        {"1/[1 2;2 4]", EvalState::CalculateFailed},
        {"[1 1]/[1 2;2 4]", EvalState::CalculateFailed},
        {"1/0", EvalState::CalculateFailed},
        {"1+(2/0)", EvalState::CalculateFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Outcome out = evaluate(c.text);
        EXPECT_EQ(out.state, c.state);
        // A refused line gives a 1 by 1 zero, unlike [], which is a valid 0 by 0 matrix.
        expectMatrix(out.value, {{0}});
    }
}

// The line itself takes one level, so kMaxEvalDepth - 1 pairs of brackets pass and one more pair
// is refused. The inputs of 5000 check that long nesting ends in a state and not in an exhausted
// stack.
TEST(MatrixExpr, DeepNestingIsRefusedNotOverflowed) {
    auto nested = [](int depth) { return std::string(depth, '(') + "1" + std::string(depth, ')'); };
    Outcome deepest = evaluate(nested(pindrake::kMaxEvalDepth - 1));
    EXPECT_EQ(deepest.state, EvalState::Ok);
    expectMatrix(deepest.value, {{1}});
    EXPECT_EQ(evaluate(nested(pindrake::kMaxEvalDepth)).state, EvalState::NotLegal);
    EXPECT_EQ(evaluate(nested(5000)).state, EvalState::NotLegal);
    // Signs nest too: each one is evaluated as 0 minus the rest.
    EXPECT_EQ(evaluate(std::string(5000, '-') + "1").state, EvalState::NotLegal);
}

// A caller that reuses one state must set it back to Ok before the next line: here 1+1 gives no 2,
// and the old 1 by 2 result becomes a 1 by 1 zero.
TEST(MatrixExpr, AFailedStateStaysFailed) {
    const std::vector<std::string> names;
    const std::vector<CMatrix> values;
    CMatrix result = matrixOf({{5, 5}});
    EvalState state = EvalState::CalculateFailed;
    EvalMatrixExpr(result, "1+1", state, names, values);
    EXPECT_EQ(state, EvalState::CalculateFailed);
    expectMatrix(result, {{0}});
}

}  // namespace
