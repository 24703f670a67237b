// 区间交集 and 区间并集: the pairs and merges written with their input texts,
// the bound orders, and random sets against a plain transcription of the
// pairwise walk and of the slot-by-slot insertion merge.
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "libs/common/number.h"
#include "spatial_fixture.h"
#include "toolbox/operations.h"
#include "toolbox/spatial/interval_sets.h"

namespace {

using brackwell::BoundOrder;
using spatial_test::PageAnswer;
namespace fs = std::filesystem;

// Runs the interval intersection and union on small text files and compares the whole output, so
// set numbers, the spelling of bounds and line ends all count. The helpers write an input, run one
// operation, expect it to succeed and read back the result. Fixed tables cover the rules, two
// plain reference functions recompute the results for random sets, and the last test goes through
// the exported functions with queued page answers. The output is named after the first input, so
// runs on the same name share one output file, and a result has to be read before the next run.
class IntervalSets : public spatial_test::SpatialTest {
protected:
    brackwell::IntervalFile file(const std::string& name, const std::string& body,
                                 BoundOrder order = BoundOrder::Increasing) {
        // The bounds are read from columns 1 and 2, and the order says which of them is the lower
        // one.
        return {write(name, "% A B\r\n" + body), 1, 2, order};
    }
    std::string inter(const brackwell::IntervalFile& a, const brackwell::IntervalFile& b) {
        tess::RecordingFeedback fb;
        EXPECT_TRUE(brackwell::runInterSet({a, b}, fb));
        return read(fs::path(a.path).stem().string() + "_InterSet.dat");
    }
    std::string unite(const brackwell::IntervalFile& a, const brackwell::IntervalFile& b, bool open, bool integer) {
        tess::RecordingFeedback fb;
        EXPECT_TRUE(brackwell::runUnionSet({a, b, open, integer}, fb));
        return read(fs::path(a.path).stem().string() + "_UnionSet.dat");
    }
};

// This heading is expected even when no interval follows it.
const std::string kHead = "% Set X1 X2\r\n";

TEST_F(IntervalSets, IntersectionsInPairOrderWithTheirInputTexts) {
    struct Case {
        const char* a;
        BoundOrder orderA;
        const char* b;
        const char* expected;
    };
    // An intersection runs from the larger lower bound to the smaller upper one: 0 10 with 5 20
    // gives 5 10, while 30 40 gives 30 > 10 and is dropped without using up a set number. On equal
    // bounds the text of the first file stays, hence 1.0 and not 1.00. The row 10 0 is an empty
    // interval when read as increasing, but 0 to 10 when read as decreasing or adaptive.
    const Case cases[] = {
        {"0 10\r\n", BoundOrder::Increasing, "5 20\r\n30 40\r\n", "Set1 5 10\r\n"},
        {"1.0 2\r\n", BoundOrder::Increasing, "1.00 2\r\n1.00 2.0\r\n", "Set1 1.0 2\r\nSet2 1.0 2\r\n"},
        {"10 0\r\n", BoundOrder::Decreasing, "2 3\r\n", "Set1 2 3\r\n"},
        {"10 0\r\n", BoundOrder::Increasing, "2 3\r\n", ""},
        {"10 0\r\n", BoundOrder::Adaptive, "-5 1\r\n", "Set1 0 1\r\n"},
        {"1 2\r\n", BoundOrder::Increasing, "2 3\r\n", "Set1 2 2\r\n"},
        // set-2 rows in file order for each set-1 row, nested ones included
        {"0 10\r\n20 30\r\n", BoundOrder::Increasing, "25 40\r\n2 3\r\n-1 100\r\n",
         "Set1 2 3\r\nSet2 0 10\r\nSet3 25 30\r\nSet4 20 30\r\n"},
        {"0 10\r\n", BoundOrder::Increasing, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " x " + c.b);
        EXPECT_EQ(inter(file("a.dat", c.a, c.orderA), file("b.dat", c.b)), kHead + c.expected);
    }
}

TEST_F(IntervalSets, UnionsByBoundKindAndValueKind) {
    struct Case {
        const char* a;
        const char* b;
        bool open, integer;
        const char* expected;
    };
    // Closed intervals join when they share an end, open ones do not. Closed integer intervals
    // also join when they are neighbours: 1 2 and 3 4 leave no integer between them and become 1
    // 4. The open integer intervals 1 3 and 3 5 hold just 2 and 4, and stay apart because 3
    // belongs to neither.
    const Case cases[] = {
        {"1 2\r\n2 3\r\n", "5 6\r\n", false, false, "Set1 1 3\r\nSet2 5 6\r\n"},
        {"1 2\r\n2 3\r\n", "5 6\r\n", true, false, "Set1 1 2\r\nSet2 2 3\r\nSet3 5 6\r\n"},
        {"1 2\r\n", "3 4\r\n", false, true, "Set1 1 4\r\n"},
        {"1 3\r\n", "3 5\r\n", true, true, "Set1 1 3\r\nSet2 3 5\r\n"},
        {"5 6\r\n", "1 2\r\n", false, false, "Set1 1 2\r\nSet2 5 6\r\n"},
        {"3 1\r\n1 1.5\r\n", "", false, false, "Set1 1 1.5\r\n"},  // an empty row dropped
        {"", "2 4\r\n0 1\r\n", false, false, "Set1 0 1\r\nSet2 2 4\r\n"},
        // of equal bounds the later row's text stays; only a wider one replaces it
        {"1.0 2\r\n", "1.00 2.50\r\n0 2.5\r\n", false, false, "Set1 0 2.5\r\n"},
        {"0 2.50\r\n", "1 2.5\r\n", false, false, "Set1 0 2.5\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " + " + c.b);
        EXPECT_EQ(unite(file("a.dat", c.a), file("b.dat", c.b), c.open, c.integer), kHead + c.expected);
    }
}

TEST_F(IntervalSets, ASetMergedWithItselfCountsOnce) {
    const auto a = file("a.dat", "1 2\r\n1 2\r\n4 5\r\n");
    // The same file serves as both inputs, so six rows have to shrink to two sets.
    EXPECT_EQ(unite(a, a, true, false), kHead + "Set1 1 2\r\nSet2 4 5\r\n");
}

// The pairwise walk and the insertion merge, written plainly from their rules.
struct Iv {
    // Bounds stay texts and are converted for comparing, because the output must repeat the
    // spelling of the input.
    std::string lo, hi;
};

std::string referenceInter(const std::vector<Iv>& a, const std::vector<Iv>& b) {
    std::string out = kHead;
    int64_t k = 0;
    for (const Iv& x : a)
        for (const Iv& y : b) {
            const double lo1 = tess::toDouble(x.lo), hi1 = tess::toDouble(x.hi);
            const double lo2 = tess::toDouble(y.lo), hi2 = tess::toDouble(y.hi);
            // Both comparisons are strict, so on a tie the text of the first set is kept.
            const std::string& lo = lo2 > lo1 ? y.lo : x.lo;
            const std::string& hi = hi2 < hi1 ? y.hi : x.hi;
            if (tess::toDouble(lo) <= tess::toDouble(hi)) out += "Set" + std::to_string(++k) + " " + lo + " " + hi + "\r\n";
        }
    return out;
}

std::string referenceUnion(std::vector<Iv> slots, bool open, bool integer) {
    auto v = [&](const std::string& t) { return integer ? double(tess::toInteger(t)) : tess::toDouble(t); };
    std::vector<bool> alive(slots.size(), true);
    for (size_t i = 0; i < slots.size(); ++i) {
        Iv c = slots[i];
        // The negated test also drops a row with a NaN bound, since any comparison with NaN is
        // false. A row with equal bounds survives as closed but is empty as open.
        if (open ? !(v(c.hi) > v(c.lo)) : !(v(c.hi) >= v(c.lo))) {
            alive[i] = false;
            continue;
        }
        // The live slots before i are disjoint and ascending, and this pass keeps them so while c
        // moves through them. The values are read again for each j because c may have changed.
        for (size_t j = 0; j < i; ++j) {
            if (!alive[j]) continue;
            const double alo = v(slots[j].lo), ahi = v(slots[j].hi), cl = v(c.lo), ch = v(c.hi);
            const bool above = integer ? (open ? alo > ch - 1 : alo > ch + 1) : (open ? alo >= ch : alo > ch);
            const bool joins = integer ? (open ? ahi - 1 >= cl : ahi + 1 >= cl) : (open ? cl < ahi : cl <= ahi);
            if (above) {
                // The carried interval belongs before this slot, so it takes the place and the old
                // one is carried on. With 5 6 stored and 1 2 arriving, slot 0 becomes 1 2 and 5 6
                // ends in slot 1.
                std::swap(slots[j], c);
            } else if (joins) {
                // The joined slot dies and c goes on with the wider bounds, so one row can swallow
                // several slots. An equal bound keeps the text of c.
                alive[j] = false;
                if (alo < cl) c.lo = slots[j].lo;
                if (ahi > ch) c.hi = slots[j].hi;
            }
        }
        slots[i] = c;
    }
    std::string out = kHead;
    int64_t k = 0;
    for (size_t i = 0; i < slots.size(); ++i)
        if (alive[i]) out += "Set" + std::to_string(++k) + " " + slots[i].lo + " " + slots[i].hi + "\r\n";
    return out;
}

TEST_F(IntervalSets, RandomSetsMatchThePlainWalks) {
    std::mt19937 gen(49);
    // Integers on a small range, so many intervals touch, nest and repeat;
    // some real ones written with different texts for equal values.
    auto randomSet = [&](int n, bool reals) {
        std::vector<Iv> set;
        std::string body;
        // A negative length gives a row whose upper bound lies below its lower one, so empty rows
        // are covered too.
        std::uniform_int_distribution<int> start(0, 3000), len(-2, 12), form(0, 3);
        for (int i = 0; i < n; ++i) {
            const int lo = start(gen), hi = lo + len(gen);
            Iv iv{std::to_string(lo), std::to_string(hi)};
            // The suffix .0 changes the spelling but not the value, while .50 on the next line
            // also changes the value. The form is drawn anew there, so one row can get both.
            if (reals && form(gen) == 0) iv.lo += ".0";
            if (reals && form(gen) == 1) iv.hi += ".50";
            body += iv.lo + " " + iv.hi + "\r\n";
            set.push_back(iv);
        }
        return std::make_pair(set, body);
    };
    const auto [a, bodyA] = randomSet(1500, true);
    const auto [b, bodyB] = randomSet(1500, true);
    const auto fa = file("a.dat", bodyA), fb = file("b.dat", bodyB);
    EXPECT_EQ(inter(fa, fb), referenceInter(a, b));
    std::vector<Iv> both = a;
    // The rows of the first file must come first, because the order of arrival decides whose text
    // survives among equal bounds.
    both.insert(both.end(), b.begin(), b.end());
    for (bool open : {false, true})
        for (bool integer : {false, true}) {
            SCOPED_TRACE(std::to_string(open) + std::to_string(integer));
            EXPECT_EQ(unite(fa, fb, open, integer), referenceUnion(both, open, integer));
        }
}

TEST_F(IntervalSets, TheExportsAskTheirPagesAndSayEachFailure) {
    const std::string a = write("a.dat", "% A B\r\n0 10\r\n"), b = write("b.dat", "% A B\r\n5 20\r\n");
    // Answers are queued before the call: the intersection uses one here, the union below two.
    answer(PageAnswer{a, {{1, "1"}, {2, "2"}, {4, "1"}, {5, "2"}}, {}, b});
    Fun_InterSet();
    EXPECT_EQ(read("a_InterSet.dat"), kHead + "Set1 5 10\r\n");

    answer(PageAnswer{a, {{1, "1"}, {2, "2"}, {4, "1"}, {5, "2"}}, {}, b});
    answer(PageAnswer{"", {}, {{2, 0}, {5, 1}}});
    Fun_UnionSet();
    EXPECT_EQ(read("a_UnionSet.dat"), kHead + "Set1 0 20\r\n");

    answer(PageAnswer{a, {{1, "1"}, {2, "2"}}, {}, path("missing.dat")});
    answer(PageAnswer{});
    Fun_UnionSet();
    answer(PageAnswer{path("missing.dat"), {{1, "1"}, {2, "2"}}, {}, b});
    Fun_InterSet();
    // Messages pile up over the four runs in call order, so the failure of the second file, met in
    // the union, stands before that of the first.
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"区间相交集处理完成!", "区间并集处理完成!",
                                                           "Open File2 Failed!", "Open File1 Failed!"}));
}

}  // namespace
