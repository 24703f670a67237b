/*
 * Decides whether one data row meets a NeedCondition. isNeed sorts the kind into one of four
 * ranges and hands the row to the matching test: row number, value, text, or comparison of two
 * columns. RowCells hides from the last three whether the caller gave raw text or split cells.
 * Nothing is kept between calls; an expression is evaluated by the caller's ExpressionEvaluator,
 * and a test that cannot be carried out fails the row.
 */
#include "libs/condition/need_condition.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "libs/condition/cell_text.h"
#include "libs/common/number.h"

namespace cond {
namespace {

// A split cell counts up to its first NUL, as a C string would.
std::string_view upToNul(std::string_view cell) {
    size_t nul = cell.find('\0');
    return nul == std::string_view::npos ? cell : cell.substr(0, nul);
}

// Cells of one row; column 0 is the row number written out, kept in a small
// buffer per cell so that two cells can be looked at side by side.
class RowCells {
public:
    RowCells(const NeedRow& row, std::string_view seps) : row_(row), seps_(seps) {}

    // For column 0 the view points into the caller's buffer, so the buffer must outlive it, and
    // two cells held together need two buffers. 24 characters hold the longest 64-bit number, 20
    // with its sign, and the NUL.
    std::string_view cell(int64_t k, char (&buffer)[24]) const {
        if (k == 0) {
            int n = std::snprintf(buffer, sizeof buffer, "%" PRId64, row_.number);
            return std::string_view(buffer, static_cast<size_t>(n));
        }
        if (row_.cells) {
            // A column outside the split cells reads as empty text, not as an error.
            if (k < 1 || k > static_cast<int64_t>(row_.cells->size())) return {};
            return upToNul((*row_.cells)[static_cast<size_t>(k - 1)]);
        }
        return cellOf(row_.text, k, seps_);
    }

private:
    const NeedRow& row_;
    std::string_view seps_;
};

// The settings are widened to signed 64 bits, so n - i1 may go below zero without wrapping: with n
// = 5 and i1 = 8 it is -3, kLastRows keeps all five rows and kSkipLast none.
bool rowNumberPasses(const NeedCondition& c, int64_t r, int64_t n) {
    const int64_t i1 = c.i1, i2 = c.i2;
    switch (c.kind) {
    case kFirstRows: return r <= i1;
    case kLastRows: return r > n - i1;
    case kSkipFirst: return r > i1;
    case kSkipLast: return r <= n - i1;
    case kSkipBothEnds: return i1 < r && r <= n - i2;
    // Here i2 counts rows from the end, while in kBothEndsInclusive it is a row number: of 10
    // rows, i2 = 3 keeps 8 to 10 here but 3 to 10 there.
    case kBothEnds: return r <= i1 || r > n - i2;
    // i2 is a count that includes row i1: i1 = 3 and i2 = 4 keep rows 3 to 6. kUpTo counts
    // backwards, so i1 = 10 and i2 = 4 keep 7 to 10.
    case kFromOn: return i1 <= r && r < i1 + i2;
    case kUpTo: return i1 - i2 < r && r <= i1;
    case kBothEndsInclusive: return r <= i1 || r >= i2;
    case kFromTo: return i1 <= r && r <= i2;
    case kRowStep: return isStepMatch(r, i1, i2);
    case kSmartThinning: return smartThinningKeeps(r, n, i1);
    default: return false;
    }
}

// The row text an expression sees when the caller handed over split cells:
// the first field of every cell followed by a blank, "0 " for an empty one.
std::string rowTextFromCells(const std::vector<std::string_view>& cells, std::string_view seps) {
    std::string text;
    for (std::string_view cell : cells) {
        std::string_view field = firstCell(upToNul(cell), seps);
        text.append(field.empty() ? std::string_view("0") : field);
        text.push_back(' ');
    }
    return text;
}

// Gets the value from the expression or the column, then compares it. kEqual and kValueStep work
// on whole, the other kinds on real, and just the one needed is filled in. When useExpression is
// set, the column and byLength are ignored.
bool valuePasses(const NeedCondition& c, const NeedRow& row, const RowCells& cells,
                 std::string_view seps, ExpressionEvaluator* evaluator) {
    double real = 0;
    std::optional<int64_t> whole;
    const bool wantsWhole = c.kind == kEqual || c.kind == kValueStep;
    if (c.useExpression) {
        if (!evaluator) return false;
        std::optional<double> v;
        if (row.cells) v = evaluator->evaluate(c.expression, rowTextFromCells(*row.cells, seps), row.number);
        else v = evaluator->evaluate(c.expression, row.text, row.number);
        if (!v) return false;
        real = *v;
        if (wantsWhole) whole = roundHalfUpTowardZero(real);
    } else {
        char buffer[24], lengthText[24];
        std::string_view text = cells.cell(c.column, buffer);
        // The length is written out as digits and takes the cell's place, so it goes through the
        // same conversion as an ordinary cell. It counts chars, not letters of a multi-byte text.
        if (c.byLength) {
            int n = std::snprintf(lengthText, sizeof lengthText, "%zu", text.size());
            text = std::string_view(lengthText, static_cast<size_t>(n));
        }
        if (wantsWhole) whole = tess::toInteger(text);
        else real = tess::parseNumber(text, tess::NumberSyntax::Decimal).value;
    }
    switch (c.kind) {
    case kLess: return real < c.d1;
    case kBetween: return c.d1 < real && real < c.d2;
    // Both this test and kBetween are strict: with d1 = 1 and d2 = 5, the values 1 and 5 pass
    // neither.
    case kOutside: return real < c.d1 || real > c.d2;
    case kGreater: return real > c.d1;
    // An empty whole, as a NaN result gives, fails here and in kValueStep.
    case kEqual: return whole && *whole == c.wholeNumber;
    case kValueStep: return whole && isStepMatch(*whole, c.wholeNumber, c.i2);
    case kInIntervals: return c.intervals.contains(real);
    default: return false;
    }
}

bool textPasses(int kind, std::string_view t, std::string_view s) {
    switch (kind) {
    case kBeginsLetter: return beginsWithLetter(t);
    case kBeginsDigit: return beginsWithDigit(t);
    case kNumeric: return isNumericText(t);
    case kNotBeginsLetter: return !beginsWithLetter(t);
    case kNotBeginsDigit: return !beginsWithDigit(t);
    case kNotNumeric: return !isNumericText(t);
    case kHasAnyChar: return containsAnyChar(t, s);
    case kHasText: return containsText(t, s);
    // The arguments change places: the cell is looked for inside the setting.
    case kInText: return containsText(s, t);
    case kSameText: return t == s;
    case kHasNoChar: return !containsAnyChar(t, s);
    case kHasNotText: return !containsText(t, s);
    case kNotInText: return !containsText(s, t);
    case kDifferentText: return t != s;
    default: return false;
    }
}

bool rowTextPasses(const NeedCondition& c, const NeedRow& row, const RowCells& cells) {
    // Split rows have no whole text: the switch is ignored for them.
    if (c.wholeRow && !row.cells) return textPasses(c.kind, row.text, c.text);
    char a[24], b[24];
    // Both cells face the same test and the same text; combine decides whether both or one must
    // pass, and a value other than 0 or 1 fails the row.
    if (c.secondary) {
        std::string_view first = cells.cell(c.column, a), second = cells.cell(c.secondColumn, b);
        if (c.combine == 0) return textPasses(c.kind, first, c.text) && textPasses(c.kind, second, c.text);
        if (c.combine == 1) return textPasses(c.kind, first, c.text) || textPasses(c.kind, second, c.text);
        return false;
    }
    std::string_view cell = cells.cell(c.column, a);
    // An empty split cell fails even the two negated tests, which would otherwise pass it for not
    // beginning with a letter or digit. Raw rows and the two-column branch above do not get this
    // exception.
    if (row.cells && cell.empty() &&
        (c.kind == kBeginsLetter || c.kind == kBeginsDigit || c.kind == kNotBeginsLetter ||
         c.kind == kNotBeginsDigit))
        return false;
    return textPasses(c.kind, cell, c.text);
}

bool columnsCompare(const NeedCondition& c, const RowCells& cells) {
    char a[24], b[24];
    std::string_view x = cells.cell(c.column, a), y = cells.cell(c.secondColumn, b);
    switch (c.kind) {
    case kColHasSameChar: return containsAnyChar(x, y);
    case kColHasText: return containsText(x, y);
    case kColInText: return containsText(y, x);
    case kColEqual: return x == y;
    case kColHasNoSameChar: return !containsAnyChar(x, y);
    case kColHasNotText: return !containsText(x, y);
    case kColNotInText: return !containsText(y, x);
    case kColNotEqual: return x != y;
    default: return false;
    }
}

}  // namespace

// Compares remainders instead of computing w - b, which could overflow. The outer % is needed for
// mixed signs: w = -1, a = 4, b = 3 gives -1 - 3 = -4, and -4 % 4 is 0, a match.
bool isStepMatch(int64_t w, int64_t a, int64_t b) {
    if (a == 0) return false;
    // Also keeps INT64_MIN % -1 from trapping.
    if (a == 1 || a == -1) return true;
    // Both remainders lie within (-|a|, |a|), so the difference cannot overflow.
    return (w % a - b % a) % a == 0;
}

std::optional<int64_t> roundHalfUpTowardZero(double x) {
    if (std::isnan(x)) return std::nullopt;
    // Halves go up and the rest is cut toward zero: 2.5 gives 3, -2.5 gives -2, and -2.7 also
    // gives -2.
    double t = std::trunc(x + 0.5);
    // As a double this literal is 2^63, the first value an int64_t cannot hold; casting it would
    // be undefined, hence the limits before the cast.
    if (t >= 9223372036854775807.0) return INT64_MAX;
    if (t <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<int64_t>(t);
}

// Takes rows a stride apart as candidates, then drops the surplus from the front part. With 7 rows
// and target 3, the stride is 2, the candidates are rows 1, 3, 5 and 7, one is too many, and rows
// 1, 5 and 7 are kept.
bool smartThinningKeeps(int64_t row, int64_t rowCount, int64_t target) {
    if (target < 1) return false;
    if (rowCount < target) return true;
    // Stride s: the smallest power of two with s * (2T - 1) >= N, found in
    // integers; the logarithm form can land one step too high when N / (2T - 1)
    // is an exact power of two, and then fewer than T rows would be kept.
    const int64_t spread = 2 * target - 1;
    // Division rounded up, the least stride before it is raised to a power of two: 7 rows and a
    // spread of 5 give 11 / 5 = 2.
    const int64_t needed = (rowCount + spread - 1) / spread;
    int64_t s = 1;
    while (s < needed) s <<= 1;
    // The surplus: candidates number (rowCount - 1) / s + 1, less the target. For 7 rows, s = 2
    // and target 3 this is 3 - 2 = 1.
    const int64_t e = (rowCount - 1) / s - (target - 1);
    const int64_t r1 = row - 1;
    if (r1 < 0 || r1 % s != 0) return false;
    // Candidates at even multiples of s stay. Those at odd multiples stay only beyond the first e
    // of them: with s = 2 and e = 1 the limit is row 5, so row 3 goes and row 7 stays.
    return r1 % (2 * s) == 0 || row > 2 * e * s + 1;
}

bool isNeed(const NeedCondition& c, const NeedRow& row, std::string_view seps,
            ExpressionEvaluator* evaluator) {
    RowCells cells(row, seps);
    if (c.kind == kAll) return true;
    // These range checks rest on the order of NeedKind: a new kind must be added inside its own
    // group, or it reaches the wrong test.
    if (c.kind >= kFirstRows && c.kind <= kSmartThinning) return rowNumberPasses(c, row.number, row.rowCount);
    if (c.kind >= kLess && c.kind <= kInIntervals) return valuePasses(c, row, cells, seps, evaluator);
    if (c.kind >= kBeginsLetter && c.kind <= kDifferentText) return rowTextPasses(c, row, cells);
    if (c.kind >= kColHasSameChar && c.kind <= kColNotEqual) return columnsCompare(c, cells);
    return false;
}

}  // namespace cond
