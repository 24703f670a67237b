#pragma once
// The value condition: tests a number a command has computed (a statistic,
// a derived value) instead of a data row. Separate from the row condition,
// interval set included.
#include <cstdint>

#include "libs/common/interval_set.h"

namespace cond {

// The order of the radio buttons of the result-condition dialog.
enum ResultKind : int {
    kResultLess = 0, kResultBetween, kResultOutside, kResultGreater,
    kResultEqual, kResultStep, kResultInIntervals, kResultNotInIntervals,
    kResultKindCount = 8
};

struct ResultCondition {
    int kind = kResultLess;
    double d1 = 0, d2 = 0;
    int32_t wholeNumber = 0;  // the value of "equal"; the step a
    int32_t offset = 0;       // the offset b
    tess::IntervalSet intervals;
};

bool isNeedResult(const ResultCondition& c, double x);

}  // namespace cond
