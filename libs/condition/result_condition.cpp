/*
 * Tests one computed number against the value condition; the kind chooses the comparison and the
 * fields it reads.
 */
#include "libs/condition/result_condition.h"

#include "libs/condition/need_condition.h"

namespace cond {

bool isNeedResult(const ResultCondition& c, double x) {
    switch (c.kind) {
    case kResultLess: return x < c.d1;
    case kResultBetween: return c.d1 < x && x < c.d2;
    // Bounds are strict here and in kResultBetween: with 2 and 5, x = 2 passes neither test.
    case kResultOutside: return x < c.d1 || x > c.d2;
    case kResultGreater: return x > c.d1;
    case kResultEqual: {
        auto w = roundHalfUpTowardZero(x);
        return w && *w == c.wholeNumber;
    }
    case kResultStep: {
        auto w = roundHalfUpTowardZero(x);
        return w && isStepMatch(*w, c.wholeNumber, c.offset);
    }
    case kResultInIntervals: return c.intervals.contains(x);
    case kResultNotInIntervals: return !c.intervals.contains(x);
    default: return false;
    }
}

}  // namespace cond
