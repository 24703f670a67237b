#pragma once
// Whether a count the user typed can be given memory. Most commands size
// their memory from what the file holds; a few must hold as many things as a
// typed number says (the groups of a histogram, the points of a grid), and
// check that number here before anything is allocated, so that one no
// machine could hold is refused at once with the field's message instead of
// running out halfway, or being taken for an endless run.
//
//   if (!tess::memoryHolds(groups, kBytesPerGroup)) { feedback.reportFailure(kTooManyGroupsText); return; }
#include <cstdint>

#include "libs/common/tess_export.h"

namespace tess {

// The bytes this process may still take: the machine's memory, and no more
// than its address-space and data-size limits (ulimit -v, ulimit -d) leave
// beside what it already uses.
TESS_EXPORT uint64_t memoryRoom();

// count things of bytesEach bytes fit into memoryRoom(). Counts are doubles,
// so that one computed from typed values (a range over a step) cannot
// overflow on the way; a count that is not a number never fits.
TESS_EXPORT bool memoryHolds(double count, double bytesEach);

// 数据分布图 (in the column view and in the toolbox) with a group count whose
// groups memory cannot hold (a count and a point each, and the point in the
// chart): refused before the chart or the file is opened. A count below 1
// holds nothing and is the dialog's to judge.
inline constexpr char kTooManyGroupsText[] = "分组数过大,内存不足!";
TESS_EXPORT bool distributionGroupsFit(int64_t groups);

}  // namespace tess
