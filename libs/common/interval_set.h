#pragma once
// A set of closed intervals [lower, upper], one per data row of an interval
// file, asked whether any of them holds a value. Intervals may overlap, be
// empty (lower > upper) or come in any order; the answer is the same as a
// scan of every interval, but found by binary search: the intervals are kept
// sorted by lower bound together with the running maximum of the upper
// bounds, so the value lies in some interval exactly when the largest upper
// bound among the intervals starting at or below it reaches it.
#include <cstddef>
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

// The same closed intervals asked which of them hold a value, for work that
// feeds each value to every interval holding it (statistics per interval).
// The intervals are kept sorted by lower bound with a tree of the largest
// upper bound of each run of them, so a value costs a binary search plus
// the branches that reach it, however many intervals there are and however
// they overlap. A caller wanting open intervals takes these hits and drops
// the ones whose bound equals the value.
class TESS_EXPORT IntervalIndex {
public:
    IntervalIndex() = default;
    // Bounds in file order; a pair with a NaN bound, or lower > upper, holds
    // no value.
    explicit IntervalIndex(const std::vector<std::pair<double, double>>& bounds);

    // Appends to hits the positions (from 0, in the order the bounds were
    // given) of the intervals that hold value, in no particular order.
    void holding(double value, std::vector<int64_t>& hits) const;

private:
    void visit(size_t node, size_t first, size_t width, size_t below, double value,
               std::vector<int64_t>& hits) const;

    std::vector<double> lower_;      // ascending
    std::vector<double> upper_;      // in the same order
    std::vector<int64_t> position_;  // in the same order: the interval's place among the bounds given
    std::vector<double> maxUpper_;   // the tree: node k covers its leaves, leaves from `leaves_` on
    size_t leaves_ = 0;
};

}  // namespace tess
