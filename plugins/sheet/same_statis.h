#pragma once
// 相同分组统计: the data rows of a sheet gathered into groups of equal group
// text wherever they stand, one result row per group. The sheet walk is
// CWorkbookSession::SameStatis; this is one column's statistic over one
// group.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ledrow {

// The statistics as the page numbers them.
enum SameStatistic : int64_t { kNum = 1, kMin, kMax, kMid, kMaxMinusMin, kSum, kMean, kStd, kRms };
// The conditions: which values leave a group before its statistic.
enum SameCondition : int64_t {
    kKeepAll = 1,
    kDropMin,
    kDropMax,
    kDropMinMax,
    kDropSameAsGroup,         // rows whose compare column shows the group text count for nothing
    kDropSameAsGroupMinMax,   // those rows, then the minimum and the maximum
};

// Said before any sheet is touched when the statistic is not one of the
// page's nine: there is nothing to write for it.
inline constexpr char kStatisticText[] = "统计量必须是1到9!";

// The text as the groups compare it: every blank removed, so "A 1" and
// "A1" are one group.
std::string withoutBlanks(std::string_view text);

// One column's values over one group: count, the two smallest and two
// largest values, plain sums for Sum, Mean and Rms, and sums of the values
// less the first one for Std, whose spread would otherwise cancel away for
// values far from zero (time stamps of 1.7e9 a second apart). The median
// keeps the values, only when asked for.
class GroupColumnStats {
public:
    explicit GroupColumnStats(bool keepValues) : m_keepValues(keepValues) {}

    void add(double v);
    // The condition's removals: the minimum (2, 4, 6), then the maximum (3,
    // 4, 6), each taking its value out of every sum; the second smallest or
    // largest takes its place, equal values counted apart.
    void applyCondition(int64_t condition);
    int64_t count() const { return m_count; }
    // The statistic (1-9) of what is left; 0 when nothing is left or for
    // any other number. Std and Rms divide by n.
    double value(int64_t statistic);

private:
    void removeMinimum();
    void removeMaximum();

    bool m_keepValues;
    int64_t m_count = 0;
    double m_min = 1e100, m_secondMin = 1e100;
    double m_max = -1e100, m_secondMax = -1e100;
    double m_sum = 0, m_sumSquares = 0;
    double m_shift = 0, m_shiftedSum = 0, m_shiftedSquares = 0;
    std::vector<double> m_values;
    int64_t m_droppedLow = 0, m_droppedHigh = 0;
};

}  // namespace ledrow
