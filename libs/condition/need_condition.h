#pragma once
// The row condition: which data rows of a file a command works on, chosen by
// row number, by the value of a column or an expression, by the text of one
// or two columns or of the whole row, or by comparing two columns. Plain C++;
// the library keeps one of these per process and its dialog fills it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "libs/common/interval_set.h"

namespace cond {

// The order of the radio buttons of the condition dialog.
enum NeedKind : int {
    kAll = 0,
    kFirstRows, kLastRows, kSkipFirst, kSkipLast, kSkipBothEnds, kBothEnds,
    kFromOn, kUpTo, kBothEndsInclusive, kFromTo, kRowStep, kSmartThinning,
    kLess = 13, kBetween, kOutside, kGreater, kEqual, kValueStep, kInIntervals,
    kBeginsLetter = 20, kBeginsDigit, kNumeric, kNotBeginsLetter, kNotBeginsDigit,
    kNotNumeric, kHasAnyChar, kHasText, kInText, kSameText, kHasNoChar,
    kHasNotText, kNotInText, kDifferentText,
    kColHasSameChar = 34, kColHasText, kColInText, kColEqual, kColHasNoSameChar,
    kColHasNotText, kColNotInText, kColNotEqual,
    kNeedKindCount = 42
};

struct NeedCondition {
    int kind = kAll;
    int64_t column = 0;        // 0 = the row number
    int64_t secondColumn = 0;
    int combine = 0;           // 0 = both cells, 1 = either cell
    bool byLength = false;
    bool useExpression = false;
    bool wholeRow = false;
    bool secondary = false;
    uint32_t i1 = 0;
    int64_t i2 = 0;            // second number or count; offset b (wider than its edits, so
                               // an unsigned count above 2^31 keeps its value)
    int32_t wholeNumber = 0;
    double d1 = 0, d2 = 0;
    std::string text;
    std::string expression;
    tess::IntervalSet intervals;
};

// Puts a row into an expression and evaluates it. Empty when no evaluator
// can be reached (the expression library was released).
class ExpressionEvaluator {
public:
    virtual ~ExpressionEvaluator() = default;
    virtual std::optional<double> evaluate(const std::string& expression, std::string_view rowText,
                                           int64_t rowNumber) = 0;
};

// One data row as a caller hands it over: either its raw text, or its cells
// already split (cells[k-1] is column k, counted up to its first NUL).
struct NeedRow {
    int64_t number = 0;    // 1-based among the data rows
    int64_t rowCount = 0;  // data rows of the file
    std::string_view text;
    const std::vector<std::string_view>* cells = nullptr;
};

// The module's separator characters, used to split a row text into cells.
bool isNeed(const NeedCondition& c, const NeedRow& row, std::string_view seps,
            ExpressionEvaluator* evaluator);

// Rows kept by smart thinning: exactly min(target, rowCount) rows spread
// over the file, row 1 always among them; none for a target of 0.
bool smartThinningKeeps(int64_t row, int64_t rowCount, int64_t target);

// w - b is a whole multiple of a; a step of 0 matches nothing.
bool isStepMatch(int64_t w, int64_t a, int64_t b);

// x + 0.5 truncated toward zero; empty for NaN. Values beyond the 64-bit
// range saturate, so they never equal a 32-bit setting.
std::optional<int64_t> roundHalfUpTowardZero(double x);

}  // namespace cond
