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
    return maxUpper_[last] >= value;
}

}  // namespace tess
