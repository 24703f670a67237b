#pragma once
// A set of closed intervals [lower, upper], one per data row of an interval
// file, asked whether any of them holds a value. Intervals may overlap, be
// empty (lower > upper) or come in any order; the answer is the same as a
// scan of every interval, but found by binary search: the intervals are kept
// sorted by lower bound together with the running maximum of the upper
// bounds, so the value lies in some interval exactly when the largest upper
// bound among the intervals starting at or below it reaches it.
#include <cstdint>
#include <utility>
#include <vector>

#include "libs/common/tess_export.h"

namespace tess {

class TESS_EXPORT IntervalSet {
public:
    IntervalSet() = default;
    // Bounds in file order; a pair with a NaN bound holds no value.
    explicit IntervalSet(std::vector<std::pair<double, double>> bounds);

    bool contains(double value) const;  // false for NaN and for an empty set
    int64_t size() const { return count_; }  // intervals read, NaN pairs included
    bool empty() const { return count_ == 0; }

private:
    std::vector<double> lower_;     // ascending
    std::vector<double> maxUpper_;  // maxUpper_[i] = max upper of intervals 0..i
    int64_t count_ = 0;
};

}  // namespace tess
