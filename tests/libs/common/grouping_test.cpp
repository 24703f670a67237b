// The sequential grouping rule and the orders of one group: the group sizes
// each criterion cuts, and the orders and ranks a group sort gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libs/common/grouping.h"
#include "libs/common/row_order.h"

namespace {

// The sizes of the groups the rule cuts the texts into, in file order.
std::vector<int64_t> groupSizes(int64_t criterion, double threshold, int64_t count,
                                const std::vector<std::string>& texts) {
    // The total row count is passed in beforehand because the tail-first criteria put the short
    // group at the front: 10 rows in blocks of 3 give 1, 3, 3, 3, which can only be known from the
    // total.
    tess::SequentialGrouping grouping(criterion, threshold, count, static_cast<int64_t>(texts.size()));
    std::vector<int64_t> sizes;
    for (size_t i = 0; i < texts.size(); ++i) {
        // Row 0 has to open a group, since sizes is still empty and back() on an empty vector is
        // undefined. For A A B B A the sizes grow as {1}, {2}, {2,1}, {2,2}, {2,2,1}.
        if (grouping.opensGroup(static_cast<int64_t>(i), texts[i])) sizes.push_back(0);
        ++sizes.back();
    }
    return sizes;
}

// Identical texts, so that a cut in the counting cases can only come from the position of a row.
std::vector<std::string> rows(int n) { return std::vector<std::string>(static_cast<size_t>(n), "x"); }

TEST(SequentialGrouping, EachCriterionCutsItsGroups) {
    struct Case {
        const char* what;
        int64_t criterion;
        double threshold;
        int64_t count;
        std::vector<std::string> texts;
        std::vector<int64_t> sizes;
    };
    // Value change compares neighbouring rows, not the first row of the group: 1.00 to 1.15
    // exceeds 0.1 in total, but each step is 0.05. A number of groups is turned into a group size
    // by rounding up: 10 rows in 4 groups give size 3, hence 3, 3, 3, 1, while 10 rows in 6 groups
    // give size 2, which fills only five groups.
    const Case cases[] = {
        {"text change, a run that comes back is a new group", 1, 0, 0, {"A", "A", "B", "B", "A"}, {2, 2, 1}},
        {"text change is byte-wise", 1, 0, 0, {"1", "1.0", "1.0"}, {1, 2}},
        {"value change: a slow drift stays one group", 2, 0.1, 0, {"1.00", "1.05", "1.10", "1.15"}, {4}},
        {"value change: a difference equal to the threshold stays", 2, 0.5, 0, {"5.0", "5.5"}, {2}},
        {"value change above the threshold opens", 2, 0.5, 0, {"1.0", "1.4", "1.9", "3.0"}, {3, 1}},
        {"count, head first", 3, 0.1, 3, rows(10), {3, 3, 3, 1}},
        {"count, tail first", 4, 0.1, 3, rows(10), {1, 3, 3, 3}},
        {"count, tail first, rows a multiple of it", 4, 0.1, 5, rows(10), {5, 5}},
        {"number of groups, head first", 5, 0.1, 4, rows(10), {3, 3, 3, 1}},
        {"number of groups, tail first", 6, 0.1, 4, rows(10), {1, 3, 3, 3}},
        {"number of groups: fewer when they cannot be filled", 5, 0.1, 6, rows(10), {2, 2, 2, 2, 2}},
        {"number of groups beyond the rows", 6, 0.1, 20, rows(3), {1, 1, 1}},
        {"an unknown criterion never opens a second group", 7, 0.1, 2, {"a", "b", "c"}, {3}},
    };
    for (const Case& c : cases) EXPECT_EQ(groupSizes(c.criterion, c.threshold, c.count, c.texts), c.sizes) << c.what;
}

TEST(SequentialGrouping, CountsBelowOneAndEmptyInputsAreCaughtBeforeTheRuleDivides) {
    for (int64_t criterion = 1; criterion <= 6; ++criterion) {
        // Criteria 1 and 2 cut on the text of the column and ignore the count, so 0 and -3 pass
        // for them; from 3 on a count below 1 is refused.
        const bool counts = criterion >= 3;
        EXPECT_EQ(tess::groupCountValid(criterion, 0), !counts) << criterion;
        EXPECT_EQ(tess::groupCountValid(criterion, -3), !counts) << criterion;
        EXPECT_TRUE(tess::groupCountValid(criterion, 1)) << criterion;
        // Zero rows are refused for 5 and 6 alone, which work out their group size from the number
        // of rows. Criterion 4 needs that number too, but takes its size from the count and
        // accepts 0.
        EXPECT_EQ(tess::groupRowsValid(criterion, 0), criterion < 5) << criterion;
        EXPECT_TRUE(tess::groupRowsValid(criterion, 1)) << criterion;
        EXPECT_EQ(tess::groupingNeedsRowCount(criterion), criterion >= 4) << criterion;
        EXPECT_EQ(tess::groupingReadsColumn(criterion), criterion <= 2) << criterion;
    }
    // A caller that skipped the checks still gets groups, not a division by zero.
    EXPECT_EQ(groupSizes(3, 0, 0, rows(3)), (std::vector<int64_t>{1, 1, 1}));
    // No rows shared out to one group would make a size of 0; the size stays at 1 at the least, so
    // it can still be divided by.
    tess::SequentialGrouping emptyTail(6, 0, 1, 0);
    EXPECT_EQ(emptyTail.groupSize(), 1);
}

// The rows of one group written by a group sort, and their ranks.
struct Sorted {
    // order holds zero-based input rows in their output sequence, ranks holds for each input row
    // its place counted from 1. They are inverse to each other: ranks[order[i]] is i + 1, so order
    // {1, 3, 0, 2} gives ranks {3, 1, 4, 2}.
    std::vector<int64_t> order, ranks;
};
Sorted sortGroup(int64_t mode, const std::vector<std::string>& keys) {
    tess::GroupOrder group(tess::groupSortModeOf(mode));
    for (const std::string& k : keys) group.add(k);
    return {group.order(), group.ranks()};
}

TEST(GroupOrder, OrdersAndRanksOfEachMode) {
    // Orders from GNU sort -s -g on the keys (increasing), the same through
    // tac (decreasing), and awk gathering by first appearance (texts).
    struct Case {
        int64_t mode;
        std::vector<std::string> keys;
        std::vector<int64_t> order, ranks;
    };
    // Equal keys keep their input order when increasing and come out last first when decreasing,
    // as that order is the increasing one reversed: for 2, 1, 2, 1 it is 1, 3, 0, 2 against 2, 0,
    // 3, 1. Mode 3 compares texts, so "1" and "1.0" stay apart there.
    const Case cases[] = {
        {1, {"2", "1", "2", "1"}, {1, 3, 0, 2}, {3, 1, 4, 2}},
        {2, {"2", "1", "2", "1"}, {2, 0, 3, 1}, {2, 4, 1, 3}},
        {3, {"x", "y", "x", "z", "y"}, {0, 2, 1, 4, 3}, {1, 3, 2, 5, 4}},
        {1, {"3", "1", "2"}, {1, 2, 0}, {3, 1, 2}},
        {2, {"3", "1", "2"}, {0, 2, 1}, {1, 3, 2}},
        {2, {"5", "5"}, {1, 0}, {2, 1}},
        {3, {"x", "y", "x"}, {0, 2, 1}, {1, 3, 2}},
        {3, {"1", "1.0", "1"}, {0, 2, 1}, {1, 3, 2}},
        // Text that is no number counts as 0; "0x10" is a C number, 16.
        {1, {"abc", "-1", "0x10", "0"}, {1, 0, 3, 2}, {2, 1, 4, 3}},
        {2, {"5", "9", "9", "1"}, {2, 1, 0, 3}, {3, 2, 1, 4}},
        // Anything but 2 and 3 sorts increasing.
        {0, {"2", "1"}, {1, 0}, {2, 1}},
    };
    for (const Case& c : cases) {
        const Sorted got = sortGroup(c.mode, c.keys);
        EXPECT_EQ(got.order, c.order) << "mode " << c.mode << " keys " << testing::PrintToString(c.keys);
        EXPECT_EQ(got.ranks, c.ranks) << "mode " << c.mode << " keys " << testing::PrintToString(c.keys);
    }
}

TEST(GroupOrder, ClearedGroupsStartAfresh) {
    tess::GroupOrder group(tess::GroupSortMode::Gathered);
    for (const char* k : {"b", "a", "b"}) group.add(k);
    EXPECT_EQ(group.order(), (std::vector<int64_t>{0, 2, 1}));
    group.clear();
    // This batch meets "a" before "b", the other way round from the first. Had clear() kept the
    // earlier order of appearance, "b" would still lead and the result would be 1, 0, 2.
    for (const char* k : {"a", "b", "a"}) group.add(k);
    EXPECT_EQ(group.order(), (std::vector<int64_t>{0, 2, 1}));
    EXPECT_EQ(group.size(), 3);
}

TEST(ReversedBlocks, BlocksFromTheHeadOrTheTailComeLastBlockFirst) {
    // Expected from awk numbering the blocks and sort -s -k1,1nr.
    struct Case {
        int64_t n, h;
        bool alignFirst;
        std::vector<int64_t> rows;
    };
    // Only the blocks are reversed; rows inside a block stay ascending. With 10 rows in blocks of
    // 4, counting from the head leaves the short block 8-9 at the end, so it comes first; counting
    // from the tail leaves 0-1 short, and it comes last. A block larger than the input is one
    // block, and without rows the callback is not called.
    const Case cases[] = {
        {10, 4, true, {8, 9, 4, 5, 6, 7, 0, 1, 2, 3}},
        {10, 4, false, {6, 7, 8, 9, 2, 3, 4, 5, 0, 1}},
        {3, 1, true, {2, 1, 0}},
        {3, 5, false, {0, 1, 2}},
        {0, 2, true, {}},
    };
    for (const Case& c : cases) {
        std::vector<int64_t> got;
        tess::forEachReversedBlock(c.n, c.h, c.alignFirst, [&](int64_t r) { got.push_back(r); });
        EXPECT_EQ(got, c.rows) << c.n << " rows, blocks of " << c.h;
    }
}

TEST(FirstSeenIndex, NumbersTextsInTheOrderTheyFirstCome) {
    tess::FirstSeenIndex index;
    const std::vector<std::string> texts = {"b", "a", "b", "", "a", "c"};
    std::vector<int64_t> numbers;
    for (const std::string& t : texts) numbers.push_back(index.indexOf(t));
    EXPECT_EQ(numbers, (std::vector<int64_t>{0, 1, 0, 2, 1, 3}));
    // An assertion that stops the test, because text(3) below needs four entries. The empty string
    // counts as a text of its own, with number 2.
    ASSERT_EQ(index.size(), 4);
    EXPECT_EQ(index.text(0), "b");
    EXPECT_EQ(index.text(2), "");
    EXPECT_EQ(index.text(3), "c");
}

}  // namespace
