// 添加集合标志列 and 添加分组排序标志: the tag and rank each row gets, the
// pairing of data files with interval files, and both through their pages.
#include "toolbox/rowcol/tag_columns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rowcol_fixture.h"
#include "toolbox/operations.h"

namespace {

using rowcol_test::pick;
using toolbox_test::ProgramFolder;

// Runs the two column-adding operations on small files and compares each whole output with the
// expected text, since a wrong line ending, header or blank is as much an error as a wrong tag.
// Most tests fill a parameter struct and call the operation directly; the last one queues page
// answers first and then calls the menu functions, which consume them. The fixture's feedback
// gathers failures over all runs of a test, so a single check at the end covers the runs before
// it, and a run expected to fail must come after that check or use its own recorder.
class TagColumns : public rowcol_test::RowColTest {
protected:
    // Values are read from column 2 and the interval bounds from columns 1 and 2, which is why the
    // one-value inputs below carry a filler 0 in front. Failures go to the fixture's feedback.
    bool tag(const std::string& data, brackwell::Inputs dataInputs, const std::string& sets,
             brackwell::Inputs setInputs) {
        brackwell::SetTagParams p;
        p.dataPath = data;
        p.dataInputs = dataInputs;
        p.valueColumn = 2;
        p.setPath = sets;
        p.setInputs = setInputs;
        p.startColumn = 1;
        p.endColumn = 2;
        return brackwell::runSetTagAdd(p, feedback);
    }
};

const char kIntervals[] = "% a b\n5 3\n1 1.5\n";
// Values against [3, 5] and [1, 1.5]: both bounds of the reversed interval
// belong to it, and a value that is no number is 0.
const char kValues[] = "% id v\n% n v\na 3\nb 5\nc 2.9\nd 1.25\ne x\n";
// Of two header lines only the last gets the new name, and LF input comes out with CRLF. 2.9 lies
// just under the interval from 3 to 5 and gets 0; x counts as 0, which neither interval holds.
const char kTagged[] = "% id v\r\n% n v SetTag\r\na 3 1\r\nb 5 1\r\nc 2.9 0\r\nd 1.25 1\r\ne x 0\r\n";

TEST_F(TagColumns, SetTagMarksTheValuesInAnyIntervalBoundsIncluded) {
    struct Case {
        const char* what;
        const char* intervals;
        const char* values;
        const char* expected;
    };
    // In the overlap case 3.5 lies in both 1..4 and 3..6 and still gets 1, not a count of 2. The
    // last input has no header line, so none is written and no column name appears.
    const Case cases[] = {
        {"bounds in either order", kIntervals, kValues, kTagged},
        {"overlapping intervals tag once", "% a b\n1 4\n6 3\n", "% v\n0 3.5\n0 7\n",
         "% v SetTag\r\n0 3.5 1\r\n0 7 0\r\n"},
        {"no interval at all", "% a b\n", "% v\n0 0\n", "% v SetTag\r\n0 0 0\r\n"},
        {"0 in an interval tags what is no number", "% a b\n-1 1\n", "0 x\n", "0 x 1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(tag(write("d.dat", c.values), brackwell::Inputs::OneFile, write("i.dat", c.intervals),
                        brackwell::Inputs::OneFile));
        EXPECT_EQ(read("d_SetTagAdd.dat"), c.expected);
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(TagColumns, SetTagPairsDataFilesWithTheIntervalListItsLastEntryReused) {
    // The values 2 and 4 tell the interval files apart: 0..3 holds only the 2 and 3..9 only the 4,
    // so each output shows which interval file was applied to it.
    for (const char* name : {"d1.dat", "d2.dat", "d3.dat"}) write(name, "% v\n0 2\n0 4\n");
    write("low.dat", "% a b\n0 3\n");
    write("high.dat", "% a b\n3 9\n");
    const std::string data = write("data.lst", "% data\nd1.dat\nd2.dat\nd3.dat\n");
    const char low[] = "% v SetTag\r\n0 2 1\r\n0 4 0\r\n";
    const char high[] = "% v SetTag\r\n0 2 0\r\n0 4 1\r\n";

    // One entry serves all three, as a single interval file would.
    EXPECT_TRUE(tag(data, brackwell::Inputs::List, write("one.lst", "% sets\nlow.dat\n"), brackwell::Inputs::List));
    for (const char* out : {"d1_SetTagAdd.dat", "d2_SetTagAdd.dat", "d3_SetTagAdd.dat"}) EXPECT_EQ(read(out), low);
    // Two entries: the second goes on for the third file.
    EXPECT_TRUE(tag(data, brackwell::Inputs::List, write("two.lst", "% sets\nhigh.dat\nlow.dat\n"),
                    brackwell::Inputs::List));
    EXPECT_EQ(read("d1_SetTagAdd.dat"), high);
    EXPECT_EQ(read("d2_SetTagAdd.dat"), low);
    EXPECT_EQ(read("d3_SetTagAdd.dat"), low);
    // An entry beyond the data list's is never read.
    EXPECT_TRUE(tag(data, brackwell::Inputs::List, write("four.lst", "% sets\nlow.dat\nhigh.dat\nhigh.dat\ngone.dat\n"),
                    brackwell::Inputs::List));
    // The previous run left d1 tagged by high and d3 by low. Both are now the other way round, so
    // these checks cannot pass on leftover outputs.
    EXPECT_EQ(read("d1_SetTagAdd.dat"), low);
    EXPECT_EQ(read("d3_SetTagAdd.dat"), high);
    // A data list without entries: nothing to do, no failure.
    EXPECT_TRUE(tag(write("none.lst", "% data\n"), brackwell::Inputs::List, path("high.dat"), brackwell::Inputs::OneFile));
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(TagColumns, SetTagSaysWhichFileCouldNotBeOpened) {
    const std::string d = write("d.dat", "% v\n0 2\n");
    const std::string i = write("i.dat", "% a b\n0 3\n");
    struct Case {
        const char* what;
        std::string data, sets;
        brackwell::Inputs setInputs;
        const char* text;
    };
    // Only a path given directly is reported with its number, File1 for the data and File2 for the
    // intervals. Trouble inside an interval list, whether it is empty or names a file that is not
    // there, gives the text without a number.
    const Case cases[] = {
        {"the data file", path("gone.dat"), i, brackwell::Inputs::OneFile, "Open File1 Failed!"},
        {"the interval file", d, path("gone.dat"), brackwell::Inputs::OneFile, "Open File2 Failed!"},
        {"an interval list without entries", d, write("empty.lst", "% sets\n"), brackwell::Inputs::List,
         "Open File Failed!"},
        {"an entry of the interval list", d, write("gone.lst", "% sets\ngone.dat\n"), brackwell::Inputs::List,
         "Open File Failed!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new recorder for each case, because the comparison below expects exactly one failure
        // and the fixture's recorder would still hold those of earlier cases.
        tess::RecordingFeedback fb;
        brackwell::SetTagParams p{c.data, brackwell::Inputs::OneFile, 2, c.sets, c.setInputs, 1, 2};
        EXPECT_FALSE(brackwell::runSetTagAdd(p, fb));
        EXPECT_EQ(fb.failures, std::vector<std::string>{c.text});
        // The data file does exist in the last three cases, so a failure on the interval side must
        // leave no output for it either.
        EXPECT_FALSE(exists("d_SetTagAdd.dat"));
    }
}

TEST_F(TagColumns, GroupSortAddRanksEachRowWithinItsGroup) {
    struct Case {
        const char* what;
        const char* input;
        brackwell::GroupingChoice grouping;
        tess::GroupSortMode mode;
        const char* expected;
    };
    using M = tess::GroupSortMode;
    // Rows keep their input order and only gain a rank. Gathering gives equal texts neighbouring
    // ranks in order of first appearance: x, y, x become 1, 3, 2. A group is a run of adjacent
    // equal names, so the A after B starts again at 1. Counted in twos from the tail, rows 2 and 3
    // form one group and row 1 is left as a group of its own, hence 1, 1, 2.
    const Case cases[] = {
        {"increasing", "% g k\nA 3\nA 1\nA 2\n", {1, 1}, M::Increasing, "% g k Rank\r\nA 3 3\r\nA 1 1\r\nA 2 2\r\n"},
        {"decreasing", "% g k\nA 3\nA 1\nA 2\n", {1, 1}, M::Decreasing, "% g k Rank\r\nA 3 1\r\nA 1 3\r\nA 2 2\r\n"},
        {"decreasing, equal keys: the later row ranks first", "% g k\nA 5\nA 5\n", {1, 1}, M::Decreasing,
         "% g k Rank\r\nA 5 2\r\nA 5 1\r\n"},
        {"gathered texts", "% g k\nA x\nA y\nA x\n", {1, 1}, M::Gathered, "% g k Rank\r\nA x 1\r\nA y 3\r\nA x 2\r\n"},
        {"each group ranked on its own", "% g k\nA 2\nA 1\nB 9\nA 0\n", {1, 1}, M::Increasing,
         "% g k Rank\r\nA 2 2\r\nA 1 1\r\nB 9 1\r\nA 0 1\r\n"},
        {"groups of two from the tail, no header", "1 c\n2 b\n3 a\n", {1, 4, 0, 2}, M::Gathered,
         "1 c 1\r\n2 b 1\r\n3 a 2\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        brackwell::GroupSortAddParams p{write("r.dat", c.input), c.grouping, 2, c.mode};
        EXPECT_TRUE(brackwell::runGroupSortAdd(p, feedback));
        EXPECT_EQ(read("r_GroupSortAdd.dat"), c.expected);
    }
    EXPECT_TRUE(feedback.failures.empty());

    // The refusal adds a message to the shared feedback, so it has to follow the check for no
    // failures above.
    brackwell::GroupSortAddParams refused{write("z.dat", "% g k\nA 1\n"), {1, 5, 0.1, 0}, 2, M::Increasing};
    EXPECT_FALSE(brackwell::runGroupSortAdd(refused, feedback));
    EXPECT_EQ(feedback.failures, std::vector<std::string>{brackwell::kGroupCountText});
    EXPECT_FALSE(exists("z_GroupSortAdd.dat"));
}

TEST_F(TagColumns, ThroughTheirPages) {
    const std::string values = write("v.dat", kValues);
    const std::string intervals = write("i.dat", kIntervals);
    // Single files; value column 2; interval columns 1 and 2.
    answerTwoFiles(values, intervals, {pick(1, 1), {2, "2"}, pick(4, 1), {5, "1"}, {6, "2"}});
    Fun_SetTagAdd();
    EXPECT_EQ(read("v_SetTagAdd.dat"), kTagged);
    // The page stores the interval path under its own key once it has run.
    EXPECT_EQ(ProgramFolder::setting("SetTagAdd", "Path2"), intervals);

    const std::string ranks = write("r.dat", "% g k\nA 3\nA 1\nA 2\n");
    // Item 1 of row 5 is the second choice, decreasing, as the ranks 1, 3, 2 for 3, 1, 2 show.
    answer(ranks, {{1, "1"}, pick(2, 0), {4, "2"}, pick(5, 1)});
    Fun_GroupSortAdd();
    EXPECT_EQ(read("r_GroupSortAdd.dat"), "% g k Rank\r\nA 3 1\r\nA 1 3\r\nA 2 2\r\n");
    // Messages are not cleared between the two runs, so the list holds both in the order of the
    // calls.
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"添加区间标志列完成!", "分组排序标记添加完成!"}));

    answer(path("gone.dat"), {pick(2, 0)});
    Fun_GroupSortAdd();
    // Only the last message is compared because the two completion texts are still in the list.
    EXPECT_EQ(ui.MessageTexts().back(), "打开文件失败!");
}

}  // namespace
