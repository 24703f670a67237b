// The statistics of a value set: each closing form on small sets, the
// median, the stable deviation, and the columns the statistics are
// written as.
#include "toolbox/compute/value_set_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using brackwell::ClosingForm;
using brackwell::StatKind;
using brackwell::ValueSetStats;

struct Expected {
    int64_t num;
    double min, max, sum, mean, std, rms, mid;
};

void expectStats(const ValueSetStats& s, const Expected& e) {
    EXPECT_EQ(s.Num(), e.num);
    EXPECT_DOUBLE_EQ(s.Min(), e.min);
    EXPECT_DOUBLE_EQ(s.Max(), e.max);
    EXPECT_DOUBLE_EQ(s.MaxMinusMin(), e.max - e.min);
    EXPECT_DOUBLE_EQ(s.Sum(), e.sum);
    EXPECT_DOUBLE_EQ(s.Mean(), e.mean);
    EXPECT_DOUBLE_EQ(s.Std(), e.std);
    EXPECT_DOUBLE_EQ(s.Rms(), e.rms);
    EXPECT_DOUBLE_EQ(s.Mid(), e.mid);
}

// References: Python's statistics.stdev, statistics.median and fmean, and
// the root of the exact mean of squares (fractions.Fraction).
TEST(ValueSetStats, FormAOnSmallSets) {
    struct Case {
        const char* what;
        std::vector<double> values;
        Expected expected;
    };
    const Case cases[] = {
        // Nothing: the extremes keep where they start, everything else 0.
        {"empty", {}, {0, 1e100, -1e100, 0, 0, 0, 0, 0}},
        {"one value", {-2.5}, {1, -2.5, -2.5, -2.5, -2.5, 0, 2.5, -2.5}},
        {"1 2 3 4", {1, 2, 3, 4}, {4, 1, 4, 10, 2.5, 1.2909944487358056, 2.7386127875258306, 2.5}},
        {"3 1 2 2", {3, 1, 2, 2}, {4, 1, 3, 8, 2, 0.816496580927726, 2.1213203435596424, 2}},
        {"odd count",
         {2.5, -1.25, 1e-3, 7.75, 0.5},
         {5, -1.25, 7.75, 9.501, 1.9002, 3.5380503388165634, 3.6912057921497685, 0.5}},
        // Time stamps: the one-pass sum of squares leaves nothing of this
        // spread.
        {"1.7e9 + 1 2 3 4",
         {1.7e9 + 1, 1.7e9 + 2, 1.7e9 + 3, 1.7e9 + 4},
         {4, 1.7e9 + 1, 1.7e9 + 4, 6800000010.0, 1700000002.5, 1.2909944487358056, 1700000002.5, 1700000002.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ValueSetStats s(ClosingForm::A, true);
        for (double v : c.values) s.Add(v);
        s.Close();
        expectStats(s, c.expected);
    }
}

TEST(ValueSetStats, ResetStartsASetAfresh) {
    ValueSetStats s(ClosingForm::A, true);
    for (double v : {5.0, 6.0, 9.0}) s.Add(v);
    s.Close();
    EXPECT_DOUBLE_EQ(s.Mid(), 6.0);
    s.Reset();
    for (double v : {1.0, 2.0}) s.Add(v);
    s.Close();
    expectStats(s, {2, 1, 2, 3, 1.5, 0.7071067811865476, 1.5811388300841898, 1.5});
    // Without the values kept there is no median.
    ValueSetStats plain;
    plain.Add(4.0);
    plain.Close();
    EXPECT_EQ(plain.Mid(), 0.0);
}

TEST(ValueSetStats, FormsBAndCStartTheirExtremesAtTheFirstValue) {
    // Beyond 1e100, where form A's starting extremes would stay.
    for (ClosingForm form : {ClosingForm::B, ClosingForm::C}) {
        ValueSetStats s(form);
        for (double v : {3e100, 2e100, 4e100}) s.Add(v);
        s.Close();
        EXPECT_EQ(s.Min(), 2e100);
        EXPECT_EQ(s.Max(), 4e100);
    }
    // The same deviation as form A, stable far from zero.
    for (ClosingForm form : {ClosingForm::B, ClosingForm::C}) {
        ValueSetStats s(form);
        for (double v : {1.7e9 + 1, 1.7e9 + 2, 1.7e9 + 3, 1.7e9 + 4}) s.Add(v);
        s.Close();
        EXPECT_DOUBLE_EQ(s.Std(), 1.2909944487358056);
    }
}

TEST(ValueSetStats, MeanAndSumFarFromZero) {
    // 1e9 + U(0, 1e-3), 10,000 values: the exact mean of these very doubles
    // (Python fractions) is 1e9 + 0.0004999267816543579; a plain sum over n
    // is 5.5e-5 off, a fifth of the deviation (0.000288703576779761).
    std::vector<double> values;
    for (int i = 0; i < 10000; ++i) values.push_back(1e9 + 1e-3 * std::fmod(i * 0.6180339887498949, 1.0));
    for (ClosingForm form : {ClosingForm::A, ClosingForm::B, ClosingForm::C}) {
        ValueSetStats s(form);
        for (double v : values) s.Add(v);
        s.Close();
        EXPECT_NEAR(s.Mean() - 1e9, 0.0004999267816543579, 1e-7);
        EXPECT_NEAR(s.Sum() - 1e13, 4.999267816543579, 2e-3);  // the spacing of doubles near 1e13
        EXPECT_NEAR(s.Std(), 0.000288703576779761, 1e-9);
    }
    // An infinity leaves no differences to the first value: the plain sum.
    ValueSetStats inf;
    for (double v : {1.0, HUGE_VAL, 2.0}) inf.Add(v);
    inf.Close();
    EXPECT_EQ(inf.Mean(), HUGE_VAL);
}

TEST(ValueSetStats, ExtremesOverTheValuesThatCompare) {
    // By hand: a NaN is no extreme, even when it comes first.
    const double nan = std::nan("");
    struct Case {
        ClosingForm form;
        std::vector<double> values;
        double min, max;
    };
    const Case cases[] = {
        {ClosingForm::A, {1, 2, nan, 4}, 1, 4},
        {ClosingForm::B, {1, 2, nan, 4}, 1, 4},
        {ClosingForm::C, {1, 2, nan, 4}, 1, 4},
        {ClosingForm::B, {nan, 3, -1}, -1, 3},
        {ClosingForm::C, {nan, 3, -1}, -1, 3},
    };
    for (const Case& c : cases) {
        ValueSetStats s(c.form);
        for (double v : c.values) s.Add(v, std::to_string(v));
        s.Close();
        EXPECT_EQ(s.Min(), c.min);
        EXPECT_EQ(s.Max(), c.max);
        EXPECT_EQ(s.MinText(), std::to_string(c.min));
        EXPECT_EQ(s.MaxText(), std::to_string(c.max));
    }
}

TEST(ValueSetStats, FormBHoldsTheEarliestTextOfEachExtreme) {
    ValueSetStats s(ClosingForm::B);
    for (const char* text : {"5.10", "5.1", "3", "3.0"}) s.Add(std::stod(text), text);
    s.Close();
    EXPECT_EQ(s.MinText(), "3");
    EXPECT_EQ(s.MaxText(), "5.10");
    EXPECT_EQ(s.Num(), 4);
}

TEST(ValueSetStats, EachStatisticAsItsColumn) {
    ValueSetStats empty;
    empty.Close();
    ValueSetStats four(ClosingForm::A, true);
    for (double v : {1.0, 2.0, 3.0, 4.0}) four.Add(v);
    four.Close();
    // 1e100 and 2e100 as "%.3lf" writes them (Python's "%.3f"): the nearest
    // doubles, all 101 digits.
    const std::string big =
        "10000000000000000159028911097599180468360808563945281389781327557747838772170381060813469985856815104";
    const std::string twice =
        "20000000000000000318057822195198360936721617127890562779562655115495677544340762121626939971713630208";
    struct Case {
        StatKind kind;
        const char* name;
        std::string empty, four;
    };
    const Case cases[] = {
        {StatKind::Num, "Num", " 0", " 4"},
        {StatKind::Min, "Min", " " + big + ".000", " 1.000"},
        {StatKind::Max, "Max", " -" + big + ".000", " 4.000"},
        {StatKind::MaxMinusMin, "Max-Min", " -" + twice + ".000", " 3.000"},
        {StatKind::Sum, "Sum", " 0.000", " 10.000"},
        {StatKind::Mean, "Mean", " 0.000", " 2.500"},
        {StatKind::Std, "Std", " 0.000", " 1.291"},
        {StatKind::Rms, "Rms", " 0.000", " 2.739"},
        {StatKind::Mid, "Mid", " 0.000", " 2.500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(brackwell::statKindName(c.kind), c.name);
        EXPECT_EQ(brackwell::statKindOf(static_cast<int>(c.kind)), c.kind);
        std::string line;
        brackwell::appendStatistic(line, empty, c.kind, 3);
        EXPECT_EQ(line, c.empty);
        line.clear();
        brackwell::appendStatistic(line, four, c.kind, 3);
        EXPECT_EQ(line, c.four);
    }
    // All is item 9; an item the row does not offer is the preselected Std.
    EXPECT_STREQ(brackwell::statKindName(brackwell::statKindOf(9)), "All");
    for (int item : {0, 11, -1}) EXPECT_EQ(brackwell::statKindOf(item), StatKind::Std) << item;
}

}  // namespace
