#pragma once
// The statistics of one set of values, as every statistics operation of the
// toolbox writes them: the vocabulary ("Num" ... "Mid"), the statistic
// choice row, and ValueSetStats, which takes the values one at a time and is
// closed once before it is read.
//
//   brackwell::ValueSetStats s(brackwell::ClosingForm::A, keepValues);
//   for (...) s.Add(v);                    // form B: s.Add(v, fieldText)
//   s.Close();
//   s.value(StatKind::Std), s.Mid(), s.MinText() ...
//
// The three closing forms differ only in how the extremes are held:
//   A  numeric, started at 1e100 and -1e100, replaced on strictly smaller /
//      larger values: a set without values reads Min 1e100, Max -1e100,
//      Max-Min -2e100 (the multi-configuration, time-interval and cross-file
//      statistics);
//   B  the field texts themselves, started by the first value and replaced
//      on strictly smaller / larger values, so among equal extremes the
//      earliest text stays and the output repeats the file's own digits
//      (the group, interval and row statistics);
//   C  numeric, started by the first value and replaced on smaller-or-equal
//      / greater-or-equal values (plan linearity).
// Everything else reads alike in all three: Mean and Std from the
// differences to the first value, Sum as n times Mean, Rms from the sum of
// squares, Std the sample deviation (divisor n - 1).
// A set without values reads 0 for every statistic but the extremes, and a
// set of one value has Std 0.
//
// Std is not taken from the sum of squares: the sum of squares less the
// squared sum cancels every digit of the spread once the values lie far from
// zero (time stamps near 1.7e9 a few seconds apart give 0). The shared
// running statistics keep the deviations stably, and the mean from the same
// differences: a plain sum of values near 1e9 rounds by more than a spread
// of 1e-3.
//
// The median keeps every value (only when asked for, as the dialogs warn)
// and selects the middle ones when the set is closed, instead of keeping
// the values sorted as they arrive.
//
// Plain C++; no files, no Qt.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "libs/common/running_stats.h"

namespace brackwell {

// The items of the statistic choice row, by number.
enum class StatKind { Num = 1, Min, Max, MaxMinusMin, Sum, Mean, Std, Rms, All, Mid };

// The choice row (Std preselected; a fixed list).
inline constexpr char kStatKindRow[] =
    "7 统计量 1:Num 2:Min 3:Max 4:Max-Min 5:Sum 6:Mean 7:Std 8:Rms 9:All(1->8) 10:Mid\n";

// The names written into outputs, entry k - 1 for item k.
inline constexpr const char* kStatKindNames[10] = {"Num",  "Min", "Max", "Max-Min", "Sum",
                                                   "Mean", "Std", "Rms", "All",     "Mid"};

// What All stands for, in the order its blocks are written.
inline constexpr StatKind kAllStatKinds[8] = {StatKind::Num, StatKind::Min,  StatKind::Max, StatKind::MaxMinusMin,
                                              StatKind::Sum, StatKind::Mean, StatKind::Std, StatKind::Rms};

// The statistic an item of the choice row names; an item the row does not
// offer (a value edited in the settings file) counts as Std, the one a fresh
// page preselects.
StatKind statKindOf(int64_t item);
const char* statKindName(StatKind kind);

enum class ClosingForm { A, B, C };

class ValueSetStats {
public:
    // keepValues: the median is wanted, so every value is kept until Close.
    explicit ValueSetStats(ClosingForm form = ClosingForm::A, bool keepValues = false);

    // Empties the set; the form and keepValues stay.
    void Reset();
    void Add(double v);
    // v as read from text (form B holds its extremes as these texts).
    void Add(double v, std::string_view text);
    // Ends the set: the median is found. Read the statistics after it.
    void Close();

    int64_t Num() const { return m_count; }
    double Min() const { return m_min; }
    double Max() const { return m_max; }
    double MaxMinusMin() const { return m_max - m_min; }
    double Sum() const;
    double Mean() const;
    double Std() const;
    double Rms() const;
    // 0 for a set without values, and when the values were not kept.
    double Mid() const { return m_mid; }
    // Form B: the texts the extremes came with ("" before the first value).
    const std::string& MinText() const { return m_minText; }
    const std::string& MaxText() const { return m_maxText; }

    // The statistic of kind (Num as a double); 0 for All.
    double value(StatKind kind) const;

private:
    void addValue(double v, std::string_view text, bool hasText);

    ClosingForm m_form;
    bool m_keepValues;
    int64_t m_count = 0;
    double m_sum = 0.0;
    double m_sumSquares = 0.0;
    double m_min = 0.0;
    double m_max = 0.0;
    std::string m_minText, m_maxText;
    tess::RunningStats m_spread;  // the deviation only
    std::vector<double> m_values;
    double m_mid = 0.0;
};

// One statistic of a closed set as a column of the statistics outputs: Num
// as " %ld", any other as a d-decimal column (a blank, then the value with
// d decimals).
void appendStatistic(std::string& line, const ValueSetStats& stats, StatKind kind, int64_t decimals);

}  // namespace brackwell
