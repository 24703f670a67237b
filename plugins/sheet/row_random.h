#pragma once
// 随机排序 and 分解合并格: two rewrites of a sheet's rows without a page of
// their own. The sheet walks are CWorkbookSession::RowRandom and
// BreakMerge.
#include <cstdint>
#include <random>
#include <vector>

namespace ledrow {

// A uniformly drawn order of 0 .. n - 1 (Fisher-Yates): every order equally
// likely, for any n.
std::vector<int64_t> shuffledOrder(int64_t n, std::mt19937_64& random);

// The generator of one command: seeded once, from the system's entropy, so
// that sheets shuffled within the same second still get orders of their own.
std::mt19937_64 commandRandom();

}  // namespace ledrow
