#pragma once
// 处理 > 排列组合: every tuple with repetition, n-permutation or
// n-combination of 1..m, one per row in lexicographic order, written into
// the file chosen in the dialog under "<mark> n1 n2 ...". Each row is made
// from its rank alone, so rows are streamed however many there are.
#include <cstdint>
#include <string>

#include "libs/common/command.h"

namespace brackwell {

inline constexpr char kPandCDoneText[] = "排列组合完成!";
// Said before the file is created: m or n negative, or a combination with
// n > m; and a table of more rows than a 32-bit count holds.
inline constexpr char kPandCInvalidText[] = "总个数和取样本数不能为负,组合的取样本数不能大于总个数!";
inline constexpr char kPandCTooManyText[] = "行数超过2147483647,请减小总个数或取样本数!";

enum class PandCKind {
    RepeatTuples = 1,  // m^n
    Permutations = 2,  // m (m-1) ... (m-n+1)
    Combinations = 3,  // C(m, n)
};

struct PandCParams {
    std::string path;  // the output itself
    PandCKind kind = PandCKind::Permutations;
    int64_t m = 10, n = 3;
};

// The rows of the table, or -1 when m or n is negative or a combination has
// n > m, or when the count exceeds cap.
int64_t pandCRowCount(PandCKind kind, int64_t m, int64_t n, int64_t cap = INT32_MAX);

// The rank-th (from 1) tuple of each kind into values[0..n).
void DecodeRepeatTuple(int64_t* values, int64_t m, int64_t n, int64_t rank);
// Returns the number of inversions (p < q with values[p] > values[q]).
int64_t DecodePermutation(int64_t* values, int64_t m, int64_t n, int64_t rank);
void DecodeCombination(int64_t* values, int64_t m, int64_t n, int64_t rank);

// The core: false when a failure was reported.
bool runPandC(const PandCParams& params, tess::Feedback& feedback);

}  // namespace brackwell
