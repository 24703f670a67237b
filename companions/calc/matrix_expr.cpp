/*
 * Evaluates a matrix expression by recursive splitting. Evaluator::eval first tries the whole text
 * as pi, a variable or a number, then cuts it at the rightmost operator of the weakest kind
 * outside brackets and evaluates both sides the same way; text without such an operator goes to
 * unary for brackets, literals, postfix marks and functions. Failure travels in the shared
 * EvalState, not in the returned matrix, so results count only while it is Ok. The first failure
 * sticks and makes the remaining eval calls return at once.
 */
#include "companions/calc/matrix_expr.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "libs/common/number.h"

namespace pindrake {
namespace {

constexpr double kPi = 3.141592653589793;

bool isOneOf(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

bool isScalar(const CMatrix& m) { return m.GetRow() == 1 && m.GetCol() == 1; }
bool isSquare(const CMatrix& m) { return m.GetRow() == m.GetCol(); }
bool sameSize(const CMatrix& a, const CMatrix& b) { return a.GetRow() == b.GetRow() && a.GetCol() == b.GetCol(); }
// GetData()'s slot 0 holds no element; element (1, 1) is slot 1.
double scalarOf(const CMatrix& m) { return m.GetData()[1]; }

CMatrix scalar(double v) {
    // operator= keeps the target's size, so the number goes into the one cell of a default matrix.
    CMatrix m;
    m = v;
    return m;
}

// The nearest whole number when v lies within 1e-16 of it.
bool integralValue(double v, double& n) {
    // From 1 upwards, and just below 1, neighbouring doubles lie more than 1e-16 apart, so the
    // allowance matters only around zero: 5e-17 counts as 0. Infinity and NaN fail both tests, so
    // they are refused.
    if (std::ceil(v) - v < 1e-16) {
        n = std::ceil(v);
        return true;
    }
    if (v - std::floor(v) < 1e-16) {
        n = std::floor(v);
        return true;
    }
    return false;
}

double factorial(double n) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // 171! is beyond the largest double: answer at once instead of counting
    // up to a huge n only to reach infinity.
    if (n >= 171) return inf;
    // The product has -n negative factors, so an even count ends at +infinity and an odd one at
    // -infinity.
    if (n <= -171) return std::fmod(-n, 2.0) == 0.0 ? inf : -inf;
    double r = 1.0;
    if (n >= 1) {
        for (double k = 1; k <= n; ++k) r *= k;
    } else {
        // (-3)! is -3 * -2 * -1.
        for (double k = n; k <= -1; ++k) r *= k;
    }
    // For 0 neither loop multiplies, which leaves 0! = 1.
    return r;
}

// Depths are counted from the right end, as the splits scan.
void trackDepth(char c, int& paren, int& bracket) {
    if (c == ')') ++paren;
    else if (c == '(') --paren;
    else if (c == ']') ++bracket;
    else if (c == '[') --bracket;
}

// Blanks outside brackets go; those inside separate the cells of a literal
// and stay. Tabs go everywhere.
std::string dropBlanks(std::string_view text) {
    // Depth is known only when scanning from the right, while the output is built from the left,
    // so the first pass just marks what to drop.
    std::vector<bool> keep(text.size(), true);
    int bracket = 0;
    for (size_t i = text.size(); i-- > 0;) {
        char c = text[i];
        if (c == ']') ++bracket;
        else if (c == '[') --bracket;
        // Round brackets do not count: ( 1 + 2 ) loses its blanks, but [1 -2] keeps the one that
        // makes it two cells.
        if (c == ' ' && bracket == 0) keep[i] = false;
    }
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (keep[i] && text[i] != '\t') out += text[i];
    return out;
}

// Whether the '+' or '-' at i is the binary operator rather than a sign, in
// particular the sign of an exponent as in 3*2e-5 (but not in x*e-3 or
// a1e-3, which subtract 3).
bool isAdditiveOperator(std::string_view text, size_t i) {
    if (i == 0) return true;
    char prev = text[i - 1];
    if (!isOneOf(prev, "+-*/%^DEde")) return true;
    // After another operator this is the sign of the right operand: in 2--3 the second '-' is
    // passed over and the first one splits, giving 2 - (-3) = 5.
    if (isOneOf(prev, "+-*/%^")) return false;
    // Walks back over the digits before the letter to see what they belong to. In 3*2e-5 they
    // start after '*', so 2e-5 is one number; in a1e-3 they start after 'a', so a1e is a name and
    // '-' subtracts.
    size_t letter = i - 1;
    if (letter == 0) return true;
    size_t j = letter;
    while (j > 0 && isDigit(text[j - 1])) --j;
    if (j == letter) return true;  // no digit before the letter
    if (j == 0) return false;
    return !isOneOf(text[j - 1], ".+-*/%^");
}

// Splits a text of ';'-separated rows into cells separated by blanks or
// commas, skipping empty pieces (and rows without a cell).
std::vector<std::vector<std::string_view>> splitLiteral(std::string_view inside) {
    // The cells are views into inside, which must outlive them. Separators cut even within round
    // brackets, so a cell (1, 2) falls into two pieces.
    std::vector<std::vector<std::string_view>> rows;
    size_t start = 0;
    // The last row has no ';', so end becomes the text's size and start then passes it, which ends
    // the loop; an empty text takes one pass and gives no rows.
    while (start <= inside.size()) {
        size_t end = std::min(inside.find(';', start), inside.size());
        std::string_view row = inside.substr(start, end - start);
        std::vector<std::string_view> cells;
        size_t c = 0;
        while (c < row.size()) {
            while (c < row.size() && isOneOf(row[c], " ,")) ++c;
            size_t e = c;
            while (e < row.size() && !isOneOf(row[e], " ,")) ++e;
            if (e > c) cells.push_back(row.substr(c, e - c));
            c = e;
        }
        if (!cells.empty()) rows.push_back(std::move(cells));
        start = end + 1;
    }
    return rows;
}

using ElementFunction = CMatrix (*)(const CMatrix&);

struct NamedFunction {
    std::string_view prefix;
    ElementFunction fn;
};

// The order is free although some names contain others: unary compares the start of the text, and
// asin(x) does not start with "sin(".
const NamedFunction kFunctions[] = {
    {"sin(", [](const CMatrix& m) { return sin(m); }},
    {"cos(", [](const CMatrix& m) { return cos(m); }},
    {"abs(", [](const CMatrix& m) { return abs(m); }},
    {"log(", [](const CMatrix& m) { return log(m); }},
    {"exp(", [](const CMatrix& m) { return exp(m); }},
    {"asin(", [](const CMatrix& m) { return asin(m); }},
    {"acos(", [](const CMatrix& m) { return acos(m); }},
    {"sqrt(", [](const CMatrix& m) { return sqrt(m); }},
};

class Evaluator {
public:
    Evaluator(EvalState& state, std::span<const std::string> names, std::span<const CMatrix> values)
        : m_state(state), m_names(names), m_values(values) {}

    CMatrix eval(std::string_view text, int depth);

private:
    // Keeps the first reason, so a CalculateFailed from deep inside is not overwritten by NotLegal
    // on the way out.
    CMatrix fail(EvalState why = EvalState::NotLegal) {
        if (m_state == EvalState::Ok) m_state = why;
        return CMatrix();
    }
    bool failed() const { return m_state != EvalState::Ok; }

    CMatrix additive(std::string_view text, size_t at, int depth);
    CMatrix multiplicative(std::string_view text, size_t at, int depth);
    CMatrix power(std::string_view text, size_t at, int depth);
    CMatrix unary(std::string_view text, int depth);
    CMatrix literal(std::string_view inside, int depth);
    CMatrix inverse(const CMatrix& m);

    EvalState& m_state;
    std::span<const std::string> m_names;
    std::span<const CMatrix> m_values;
};

// Depth limits long chains as well as nesting: splitting at the rightmost operator puts the first
// term of a sum of n terms n - 1 levels down.
CMatrix Evaluator::eval(std::string_view text, int depth) {
    if (failed()) return CMatrix();
    if (depth > kMaxEvalDepth) return fail();
    // Declared outside the if because text becomes a view into it, and the calls below read that
    // view until eval returns.
    std::string stripped;
    if (text.find_first_of(" \t") != std::string_view::npos) {
        stripped = dropBlanks(text);
        text = stripped;
    }
    if (text.empty()) return fail();
    if (text == "pi") return scalar(kPi);
    // Only a match of the whole text counts, and pi was answered above, so no variable can replace
    // it.
    const size_t count = std::min(m_names.size(), m_values.size());
    for (size_t k = 0; k < count; ++k)
        if (m_names[k] == text) return m_values[k];
    if (!isSpace(text.front())) {
        tess::ParsedNumber n = tess::parseNumber(text, tess::NumberSyntax::Decimal);
        // The number must cover the whole text; 2+3 starts with one too, but goes on to the
        // splits.
        if (n.length == text.size()) return scalar(n.value);
    }
    if (text.front() == '+' || text.front() == '-') {
        // -2^2 is 0 - 4.
        std::string zero = "0";
        zero += text;
        // The new text starts with a digit, so this step cannot repeat on it.
        return eval(zero, depth + 1);
    }
    if (isOneOf(text.front(), "*/%^") || isOneOf(text.back(), "+-*/%^")) return fail();

    int paren = 0, bracket = 0;
    // The weakest operators split first, so they are applied last. Taking the rightmost one groups
    // from the left: 8-3-2 is (8-3)-2 = 3, and in the third scan 2^3^2 is (2^3)^2 = 64.
    for (size_t i = text.size(); i-- > 0;) {
        char c = text[i];
        trackDepth(c, paren, bracket);
        if ((c == '+' || c == '-') && paren == 0 && bracket == 0 && isAdditiveOperator(text, i))
            return additive(text, i, depth);
    }
    paren = bracket = 0;
    for (size_t i = text.size(); i-- > 0;) {
        char c = text[i];
        trackDepth(c, paren, bracket);
        if (isOneOf(c, "*/%") && paren == 0 && bracket == 0) return multiplicative(text, i, depth);
    }
    paren = bracket = 0;
    for (size_t i = text.size(); i-- > 0;) {
        char c = text[i];
        trackDepth(c, paren, bracket);
        if (c == '^' && paren == 0 && bracket == 0) return power(text, i, depth);
    }
    return unary(text, depth);
}

// A scalar on either side combines with a matrix of whatever size; two matrices must match, so [1
// 2]+[1;2] fails.
CMatrix Evaluator::additive(std::string_view text, size_t at, int depth) {
    CMatrix l = eval(text.substr(0, at), depth + 1);
    CMatrix r = eval(text.substr(at + 1), depth + 1);
    if (failed()) return CMatrix();
    if (text[at] == '+') {
        if (isScalar(l)) return scalarOf(l) + r;
        if (isScalar(r)) return l + scalarOf(r);
        if (sameSize(l, r)) return l + r;
    } else {
        if (isScalar(l)) return scalarOf(l) - r;
        if (isScalar(r)) return l - scalarOf(r);
        if (sameSize(l, r)) return l - r;
    }
    return fail();
}

// CMatrix's compound-looking operators (*=, /=, ^=) leave their operands
// alone and return the element-wise result.
CMatrix Evaluator::multiplicative(std::string_view text, size_t at, int depth) {
    // Keeps text[at - 1] below inside the text.
    if (at == 0) return fail();
    const char op = text[at];
    // A point before the operator is taken as part of it, even after a digit: 1./m divides element
    // by element. '%' has no dotted form, so there the point stays with the left operand.
    const bool elementWise = op != '%' && text[at - 1] == '.';
    CMatrix l = eval(text.substr(0, elementWise ? at - 1 : at), depth + 1);
    CMatrix r = eval(text.substr(at + 1), depth + 1);
    if (failed()) return CMatrix();
    if (op == '*' && !elementWise) {
        if (isScalar(l)) return scalarOf(l) * r;
        if (isScalar(r)) return l * scalarOf(r);
        if (r.GetRow() == l.GetCol()) return l * r;
    } else if (op == '*') {
        if (isScalar(l)) return scalarOf(l) * r;
        if (isScalar(r)) return l * scalarOf(r);
        if (sameSize(l, r)) return l *= r;
    } else if (op == '/' && !elementWise) {
        // A 1 x 1 divisor is square too, so 1/0 goes through inverse and ends as CalculateFailed.
        if (isScalar(l) && isSquare(r)) {
            CMatrix inv = inverse(r);
            return failed() ? CMatrix() : scalarOf(l) * inv;
        }
        if (isScalar(r)) return l / scalarOf(r);
        // l / r is l times the inverse of r, so the columns of l must match the size of r.
        if (isSquare(r) && r.GetRow() == l.GetCol()) {
            CMatrix inv = inverse(r);
            return failed() ? CMatrix() : l * inv;
        }
    } else if (op == '/') {
        if (isScalar(l)) return operator/=(scalarOf(l), r);
        if (isScalar(r)) return l / scalarOf(r);
        if (sameSize(l, r)) return l /= r;
    } else {
        if (isScalar(l)) return ::fmod(scalarOf(l), r);
        if (isScalar(r)) return ::fmod(l, scalarOf(r));
        if (sameSize(l, r)) return ::fmod(l, r);
    }
    return fail();
}

CMatrix Evaluator::power(std::string_view text, size_t at, int depth) {
    if (at == 0) return fail();
    const bool elementWise = text[at - 1] == '.';
    CMatrix l = eval(text.substr(0, elementWise ? at - 1 : at), depth + 1);
    CMatrix r = eval(text.substr(at + 1), depth + 1);
    if (failed()) return CMatrix();
    if (elementWise) {
        if (isScalar(l)) return operator^=(scalarOf(l), r);
        if (isScalar(r)) return l ^= scalarOf(r);
        if (sameSize(l, r)) return l ^= r;
        return fail();
    }
    // Two scalars go through std::pow and may have a fractional exponent, as in 2^0.5; a matrix
    // needs a whole one.
    if (isScalar(l) && isScalar(r)) return scalar(std::pow(scalarOf(l), scalarOf(r)));
    double n = 0;
    if (!isSquare(l) || !isScalar(r) || !integralValue(scalarOf(r), n)) return fail();
    // CMatrix takes an int exponent.
    if (std::fabs(n) > INT_MAX) return fail();
    if (n >= 0) return l ^ static_cast<int>(n);
    // A negative power raises the inverse instead: m^-2 is the inverse of m, squared. A singular m
    // fails here.
    CMatrix inv = inverse(l);
    return failed() ? CMatrix() : inv ^ static_cast<int>(-n);
}

// The text has no operator left outside its brackets. Postfix marks are read after all splits and
// so bind tightest: 2^3! is 2^6 = 64.
CMatrix Evaluator::unary(std::string_view text, int depth) {
    const char first = text.front(), last = text.back();
    const std::string_view head = text.substr(0, text.size() - 1);
    // The two brackets need not belong together: (1)(2) goes on as 1)(2, which then fails to
    // parse.
    if (first == '(' && last == ')') return eval(text.substr(1, text.size() - 2), depth + 1);
    if (first == '[' && last == ']') return literal(text.substr(1, text.size() - 2), depth + 1);
    if (last == '!') {
        CMatrix v = eval(head, depth + 1);
        if (failed()) return CMatrix();
        double n = 0;
        if (!isScalar(v) || !integralValue(scalarOf(v), n)) return fail();
        return scalar(factorial(n));
    }
    if (last == '\'') {
        CMatrix v = eval(head, depth + 1);
        return failed() ? CMatrix() : !v;
    }
    if (last == '"') {
        CMatrix v = eval(head, depth + 1);
        return failed() ? CMatrix() : v(":", ":");
    }
    if (last == ')') {
        for (const NamedFunction& f : kFunctions) {
            if (!text.starts_with(f.prefix)) continue;
            // head has already lost the closing bracket, so cutting the prefix leaves just the
            // argument.
            CMatrix v = eval(head.substr(f.prefix.size()), depth + 1);
            return failed() ? CMatrix() : f.fn(v);
        }
        constexpr std::string_view kAtan2 = "atan2(";
        if (text.starts_with(kAtan2)) {
            // Cut at the first comma, whatever its depth: atan2([1,2],[3,4])
            // does not parse.
            std::string_view inside = head.substr(kAtan2.size());
            size_t comma = inside.find(',');
            if (comma == std::string_view::npos) return fail();
            CMatrix y = eval(inside.substr(0, comma), depth + 1);
            CMatrix x = eval(inside.substr(comma + 1), depth + 1);
            if (failed()) return CMatrix();
            // Unlike + and *, a scalar is not combined with a larger matrix here: both arguments
            // need the same size.
            if (!sameSize(y, x)) return fail();
            return atan2(y, x);
        }
    }
    return fail();
}

CMatrix Evaluator::literal(std::string_view inside, int depth) {
    // Refuses nested literals, and also [1 2][3 4], which arrives as 1 2][3 4.
    if (inside.find_first_of("[]") != std::string_view::npos) return fail();
    const std::vector<std::vector<std::string_view>> rows = splitLiteral(inside);
    size_t cols = 0;
    for (const auto& row : rows) cols = std::max(cols, row.size());
    CMatrix m(static_cast<unsigned>(rows.size()), static_cast<unsigned>(cols));
    // Catches a matrix that did not get the size asked for, before cells are written into it.
    if (m.GetRow() != rows.size() || m.GetCol() != cols) return fail();
    for (size_t i = 0; i < rows.size(); ++i) {
        // Runs over the cells the row has, so in [1 2;3] the last cell is not written and keeps
        // what the constructor gave it.
        for (size_t j = 0; j < rows[i].size(); ++j) {
            CMatrix v = eval(rows[i][j], depth + 1);
            if (failed()) return CMatrix();
            // A variable may stand in a cell, but a matrix is not joined into the literal.
            if (!isScalar(v)) return fail();
            m(static_cast<unsigned>(i + 1), static_cast<unsigned>(j + 1)) = scalarOf(v);
        }
    }
    return m;
}

// CMatrix answers a singular matrix (a pivot below 1e-30) with a zero
// matrix, which no regular matrix has as its inverse. Shown as the answer
// it would read as a result, so it fails the evaluation instead.
CMatrix Evaluator::inverse(const CMatrix& m) {
    CMatrix inv = ~m;
    const std::uint64_t count = std::uint64_t(m.GetRow()) * m.GetCol();
    // all_of is true over no elements, so without this return an empty matrix would count as
    // singular.
    if (count == 0) return inv;
    if (!sameSize(inv, m)) return fail(EvalState::CalculateFailed);
    // Skips slot 0, which holds no element.
    const double* a = inv.GetData() + 1;
    if (std::all_of(a, a + count, [](double x) { return x == 0.0; })) return fail(EvalState::CalculateFailed);
    return inv;
}

}  // namespace

// state must be Ok on entry: it is written only on failure, and with anything else in it the text
// is not evaluated. After a failure result holds a default matrix, so callers check state before
// using it.
CMatrix& EvalMatrixExpr(CMatrix& result, std::string_view text, EvalState& state,
                        std::span<const std::string> names, std::span<const CMatrix> values) {
    Evaluator evaluator(state, names, values);
    // CMatrix's operator= keeps the target's size; == is the reshaping copy.
    result == evaluator.eval(text, 1);
    return result;
}

}  // namespace pindrake
