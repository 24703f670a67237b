// 排列组合: the three tables in lexicographic order, their row counts in 64
// bits, and the inputs refused before the file is made.
#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "rowcol_fixture.h"
#include "toolbox/operations.h"
#include "toolbox/rowcol/pandc.h"

namespace {

using brackwell::PandCKind;
using rowcol_test::pick;
using rowcol_test::Texts;

// Runs the operation on its own and through its dialog; the table cases share one name, t.dat, in
// the test's folder.
class PandC : public rowcol_test::RowColTest {
protected:
    // The expectation doesn't end the test, so a refused run is recorded as a failure and the read
    // still follows.
    std::string table(PandCKind kind, int64_t m, int64_t n) {
        tess::RecordingFeedback fb;
        EXPECT_TRUE(brackwell::runPandC({path("t.dat"), kind, m, n}, fb));
        return read("t.dat");
    }
};

TEST_F(PandC, SmallTables) {
    struct Case {
        PandCKind kind;
        int64_t m, n;
        const char* expected;
    };
    // With n = 0 there is exactly one tuple, the empty one, so a bare "%" header is followed by
    // one blank row. Where no tuple exists, as with 3 different numbers out of 2, the header
    // stands alone.
    const Case cases[] = {
        {PandCKind::Permutations, 3, 2, "% n1 n2\r\n1 2 \r\n1 3 \r\n2 1 \r\n2 3 \r\n3 1 \r\n3 2 \r\n"},
        {PandCKind::Combinations, 4, 2, "% n1 n2\r\n1 2 \r\n1 3 \r\n1 4 \r\n2 3 \r\n2 4 \r\n3 4 \r\n"},
        {PandCKind::RepeatTuples, 2, 2, "% n1 n2\r\n1 1 \r\n1 2 \r\n2 1 \r\n2 2 \r\n"},
        {PandCKind::Permutations, 3, 0, "%\r\n\r\n"},
        {PandCKind::Combinations, 0, 0, "%\r\n\r\n"},
        {PandCKind::Permutations, 2, 3, "% n1 n2 n3\r\n"},
        {PandCKind::RepeatTuples, 0, 2, "% n1 n2\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.kind)) + " " + std::to_string(c.m) + " " + std::to_string(c.n));
        EXPECT_EQ(table(c.kind, c.m, c.n), c.expected);
    }
}

// Every table of m = 6 (n 0..6) and P(10, 3) against the tuples listed in
// order by the standard library.
TEST_F(PandC, TablesMatchTheTuplesListedInOrder) {
    // Counts through all m^n tuples like an odometer and keeps those that fit the kind, so the
    // order is lexicographic without any sorting of rows.
    auto listed = [](PandCKind kind, int m, int n) {
        std::string out = "%";
        for (int i = 1; i <= n; ++i) out += " n" + std::to_string(i);
        out += "\r\n";
        std::vector<int> v(n, 1);
        for (;;) {
            bool keep = true;
            if (kind != PandCKind::RepeatTuples) {
                std::vector<int> s = v;
                std::sort(s.begin(), s.end());
                // Equal numbers are neighbours in the sorted copy, so finding no adjacent pair
                // means all are different.
                keep = std::adjacent_find(s.begin(), s.end()) == s.end();
                // Of the orderings of one set only the ascending one is kept: 1 3 stays, 3 1 goes.
                if (kind == PandCKind::Combinations) keep = keep && std::is_sorted(v.begin(), v.end());
            }
            if (keep) {
                for (int x : v) out += std::to_string(x) + " ";
                out += "\r\n";
            }
            // Trailing digits at m go back to 1 and the next one to the left rises: with m = 6, 1
            // 6 6 becomes 2 1 1. When every digit was m, i falls to -1 and the listing ends.
            int i = n - 1;
            while (i >= 0 && v[i] == m) v[i--] = 1;
            if (i < 0) break;
            ++v[i];
        }
        return out;
    };
    for (PandCKind kind : {PandCKind::RepeatTuples, PandCKind::Permutations, PandCKind::Combinations})
        for (int n = 1; n <= 6; ++n) EXPECT_EQ(table(kind, 6, n), listed(kind, 6, n)) << int(kind) << " " << n;
    const std::string p103 = table(PandCKind::Permutations, 10, 3);
    // 10 x 9 x 8 = 720 rows and the header line.
    EXPECT_EQ(std::count(p103.begin(), p103.end(), '\n'), 721);
    EXPECT_EQ(p103, listed(PandCKind::Permutations, 10, 3));
}

TEST_F(PandC, CountsInSixtyFourBitsWithTheirFirstAndLastRows) {
    // C(30, 15): the 32-bit product (m - i) x count passes 2^31 at i = 14.
    EXPECT_EQ(brackwell::pandCRowCount(PandCKind::Combinations, 30, 15), 155117520);
    // Equal to C(100, 1), though binomials nearer the middle of that row of Pascal's triangle
    // exceed 64 bits.
    EXPECT_EQ(brackwell::pandCRowCount(PandCKind::Combinations, 100, 99), 100);
    EXPECT_EQ(brackwell::pandCRowCount(PandCKind::RepeatTuples, 10, 9), 1000000000);
    // 10^10 rows give -1 where 10^9 are still counted; likewise 13! = 6227020800 against 12!
    // below.
    EXPECT_EQ(brackwell::pandCRowCount(PandCKind::RepeatTuples, 10, 10), -1);
    EXPECT_EQ(brackwell::pandCRowCount(PandCKind::Permutations, 13, 13), -1);
    EXPECT_EQ(brackwell::pandCRowCount(PandCKind::Permutations, 12, 12), 479001600);
    std::vector<int64_t> v(15), first(15), last(15);
    std::iota(first.begin(), first.end(), 1);
    std::iota(last.begin(), last.end(), 16);
    // Ranks count from 1, so the row count itself is the rank of the last row, 16 to 30.
    brackwell::DecodeCombination(v.data(), 30, 15, 1);
    EXPECT_EQ(v, first);
    brackwell::DecodeCombination(v.data(), 30, 15, 155117520);
    EXPECT_EQ(v, last);
    std::vector<int64_t> p(3);
    EXPECT_EQ(brackwell::DecodePermutation(p.data(), 3, 3, 6), 3);  // 3 2 1
    EXPECT_EQ(p, (std::vector<int64_t>{3, 2, 1}));
}

TEST_F(PandC, RefusedInputsLeaveNoFileAndTheExportAsksItsPage) {
    // Item 0 is the kind with repeats: 10^10 rows are too many, while 10! would be within the
    // limit.
    answer(path("t.dat"), {pick(2, 0), {5, "10"}, {8, "10"}});
    Fun_PandC();
    // Row 5 holds m and row 8 holds n; 3 out of 2 is refused here.
    answer(path("t.dat"), {pick(2, 2), {5, "2"}, {8, "3"}});
    Fun_PandC();
    answer(path("t.dat"), {pick(2, 1), {5, "-1"}, {8, "1"}});
    Fun_PandC();
    // Must come before the accepted run below, which creates the file.
    EXPECT_FALSE(exists("t.dat"));
    answer(path("t.dat"), {pick(2, 2), {5, "3"}, {8, "3"}});
    Fun_PandC();
    EXPECT_EQ(read("t.dat"), "% n1 n2 n3\r\n1 2 3 \r\n");
    EXPECT_EQ(ui.MessageTexts(), (Texts{brackwell::kPandCTooManyText, brackwell::kPandCInvalidText,
                                        brackwell::kPandCInvalidText, "排列组合完成!"}));
}

}  // namespace
