#pragma once
// Two interval-set files combined into a third of the same form: a
// column-name line "<mark> Set X1 X2", then "Set<k> <lower> <upper>" per
// interval, the bounds written as the texts they were read as.
//   处理 > 区间交集: every non-empty intersection of an interval of set 1
//     with one of set 2, pairs in the order (row of set 1, row of set 2)
//     ("_InterSet");
//   处理 > 区间并集: both sets merged into disjoint ascending intervals,
//     closed or open, real or integer ("_UnionSet").
#include <cstdint>
#include <string>

#include "libs/common/command.h"

namespace brackwell {

inline constexpr char kInterSetDoneText[] = "区间相交集处理完成!";
inline constexpr char kUnionSetDoneText[] = "区间并集处理完成!";

// How a row's two bound columns are ordered.
enum class BoundOrder {
    Increasing = 1,  // the first column holds the lower bound
    Decreasing = 2,  // the second one does
    Adaptive = 3,    // whichever is smaller as a real number
};

struct IntervalFile {
    std::string path;
    int lowColumn = 1;   // X1 / Y1
    int highColumn = 2;  // X2 / Y2
    BoundOrder order = BoundOrder::Increasing;
};

struct InterSetParams {
    IntervalFile first, second;
};

struct UnionSetParams {
    IntervalFile first, second;
    bool open = false;     // open intervals never join at a shared end point
    bool integer = true;   // atoi values; closed sets also join adjacent integers
};

// The cores: false when a failure was reported.
bool runInterSet(const InterSetParams& params, tess::Feedback& feedback);
bool runUnionSet(const UnionSetParams& params, tess::Feedback& feedback);

}  // namespace brackwell
