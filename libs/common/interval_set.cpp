/*
 * Finds whether a value lies in some closed interval, or which ones hold it. Both classes drop NaN
 * pairs, sort by lower bound and use a binary search to rule out the intervals that start above
 * the value. IntervalSet then checks one running maximum, while IntervalIndex walks a tree of
 * maxima from holding through visit and reports original positions.
 */
#include "libs/common/interval_set.h"

#include <algorithm>
#include <cmath>

namespace tess {

IntervalSet::IntervalSet(std::vector<std::pair<double, double>> bounds)
    : count_(static_cast<int64_t>(bounds.size())) {
    // A NaN bound fails both comparisons of the scan, so such an interval
    // never holds anything; leaving it out keeps the ordering well defined.
    std::erase_if(bounds, [](const auto& b) { return std::isnan(b.first) || std::isnan(b.second); });
    std::sort(bounds.begin(), bounds.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    lower_.reserve(bounds.size());
    maxUpper_.reserve(bounds.size());
    for (const auto& [lo, hi] : bounds) {
        lower_.push_back(lo);
        maxUpper_.push_back(maxUpper_.empty() ? hi : std::max(maxUpper_.back(), hi));
    }
}

bool IntervalSet::contains(double value) const {
    if (std::isnan(value)) return false;
    auto it = std::upper_bound(lower_.begin(), lower_.end(), value);
    if (it == lower_.begin()) return false;
    size_t last = static_cast<size_t>(it - lower_.begin()) - 1;
    // With [1, 9] and [2, 3], value 5 gives last = 1 and a maximum of 9, so the earlier interval
    // still counts.
    return maxUpper_[last] >= value;
}

IntervalIndex::IntervalIndex(const std::vector<std::pair<double, double>>& bounds) {
    std::vector<int64_t> order;
    for (size_t i = 0; i < bounds.size(); ++i)
        if (!std::isnan(bounds[i].first) && !std::isnan(bounds[i].second)) order.push_back(static_cast<int64_t>(i));
    std::stable_sort(order.begin(), order.end(), [&](int64_t a, int64_t b) {
        return bounds[static_cast<size_t>(a)].first < bounds[static_cast<size_t>(b)].first;
    });
    for (int64_t i : order) {
        lower_.push_back(bounds[static_cast<size_t>(i)].first);
        upper_.push_back(bounds[static_cast<size_t>(i)].second);
        position_.push_back(i);
    }
    // A power of two lets visit halve the width down to exactly 1; three intervals take four
    // leaves, the spare one staying at -INFINITY.
    leaves_ = 1;
    while (leaves_ < upper_.size()) leaves_ *= 2;
    maxUpper_.assign(2 * leaves_, -INFINITY);
    std::copy(upper_.begin(), upper_.end(), maxUpper_.begin() + static_cast<std::ptrdiff_t>(leaves_));
    // Runs downwards so both children are final before their parent; the root is node 1.
    for (size_t k = leaves_; k-- > 1;) maxUpper_[k] = std::max(maxUpper_[2 * k], maxUpper_[2 * k + 1]);
}

void IntervalIndex::holding(double value, std::vector<int64_t>& hits) const {
    if (std::isnan(value) || lower_.empty()) return;
    // Only the intervals starting at or below the value can hold it; of
    // those, the ones whose upper bound reaches it do.
    const auto below = static_cast<size_t>(std::upper_bound(lower_.begin(), lower_.end(), value) - lower_.begin());
    if (below > 0) visit(1, 0, leaves_, below, value, hits);
}

void IntervalIndex::visit(size_t node, size_t first, size_t width, size_t below, double value,
                          std::vector<int64_t>& hits) const {
    // The first test also keeps padding leaves from indexing past position_, since below never
    // exceeds the number of intervals; the second skips a whole run whose largest upper bound
    // falls short.
    if (first >= below || maxUpper_[node] < value) return;
    if (width == 1) {
        hits.push_back(position_[first]);
        return;
    }
    visit(2 * node, first, width / 2, below, value, hits);
    visit(2 * node + 1, first + width / 2, width / 2, below, value, hits);
}

}  // namespace tess
