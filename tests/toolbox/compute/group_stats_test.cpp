// The group, interval and row statistics: the cores on small files, their
// refusals, and each export through its page.
#include "toolbox/compute/group_stats.h"

#include <gtest/gtest.h>

#include <QTreeWidget>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "libs/dialogs/list_fixture.h"
#include "operation_fixture.h"
#include "toolbox/operations.h"

namespace {

using brackwell::GroupingChoice;
using plat::testing::DialogDriver;
using toolbox_test::ProgramFolder;
using Texts = std::vector<std::string>;

const auto* const g_folder = ::testing::AddGlobalTestEnvironment(new ProgramFolder);

// Inputs and outputs share the test's temporary folder: a test writes a file, runs a core or a
// command on it, and reads the result back under the input's name plus a suffix.
class GroupStats : public compute_test::OperationTest {
protected:
    std::string path(const std::string& name) const { return dir.path() + "/" + name; }
    // Line ends are kept, so the expected texts have to spell out "\r\n".
    std::string read(const std::string& name) const { return tess_test::readAll(path(name)); }

    // A page answered: the file typed, then each row typed, or an item
    // chosen (from 0) when item >= 0.
    struct Entry {
        // Counts from 1, while kCombo counts from 0; answer() subtracts the 1.
        int row;
        std::string text;
        // An item of 0 or more wins over the text, so {9, "", 0} picks the first entry of row 9
        // and ignores the empty string.
        int item = -1;
    };
    void answer(const std::string& file, const std::vector<Entry>& entries, const std::string& file2 = {}) {
        // Nothing is answered yet; the handler is stored until a command opens its page, so
        // answer() has to come before that command. By then the arguments, often temporaries, are
        // gone, which is why the lambda captures copies.
        ui.OnDialog([=](DialogDriver& d) {
            // Pages with a single file and pages with two files use different edit fields, and an
            // empty file2 selects the first kind.
            if (file2.empty()) {
                d.Type(quesmer_test::kFileEdit, file);
            } else {
                d.Type(quesmer_test::kFile1Edit, file);
                d.Type(quesmer_test::kFile2Edit, file2);
            }
            // Entries are applied in the order given, and Ok comes after the last one.
            for (const Entry& e : entries) {
                if (e.item >= 0)
                    d.Choose(quesmer_test::kCombo[e.row - 1], e.item);
                else
                    d.Type(quesmer_test::kCombo[e.row - 1], e.text);
            }
            d.Ok();
        });
    }
};

// Field k (from 0) of every line after the first `skip`.
std::vector<std::string> column(const std::string& text, size_t k, size_t skip = 0) {
    std::vector<std::string> out;
    std::istringstream lines(text);
    std::string line;
    for (size_t i = 0; std::getline(lines, line); ++i) {
        // The counter advances for skipped lines too, so skip = 1 drops exactly the title line.
        if (i < skip) continue;
        std::istringstream fields(line);
        std::string f;
        // Reads k + 1 fields and keeps the last one read. A line with fewer fields yields its last
        // field, and a blank line an empty string. The "\r" at the line's end counts as white
        // space and does not stick to a field.
        for (size_t j = 0; j <= k && fields >> f; ++j) {}
        out.push_back(f);
    }
    return out;
}

std::string numbered(int n) {
    // Stays empty for n = 0; otherwise the rows hold 1 to n, so a row's value is also its number.
    std::string rows;
    for (int i = 1; i <= n; ++i) rows += std::to_string(i) + "\r\n";
    return rows;
}

// ------------------------------------------------------------ same-value groups

TEST_F(GroupStats, SameStatisCountsEachTextInFirstAppearanceOrder) {
    struct Case {
        const char* what;
        std::string input;
        int column;
        std::string output;
    };
    // The title of the group column comes from the last header line: column 2 of "% id g" is "g".
    // A file without data rows still gets its title line.
    const Case cases[] = {
        // The counts of pandas' value_counts(sort=False).
        {"texts", "% id g\r\n1 a\r\n2 b\r\n3 a\r\n4 c\r\n", 2, "% Cnt g Num\r\n1 a 2\r\n2 b 1\r\n3 c 1\r\n"},
        // Byte-wise: "5" and "5.0" are two groups; no header: the title "Value".
        {"no header", "5\r\n5.0\r\n5\r\n", 1, "% Cnt Value Num\r\n1 5 2\r\n2 5.0 1\r\n"},
        // Column 0 is the row number: every row a group of its own.
        {"row numbers", "a\r\na\r\n", 0, "% Cnt Value Num\r\n1 1 1\r\n2 2 1\r\n"},
        {"no rows", "% g\r\n", 1, "% Cnt g Num\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases reuse in.dat, so a run has to replace the previous output rather than add to it
        // for the comparison below to hold.
        brackwell::SameStatisParams p{dir.write("in.dat", c.input), brackwell::Inputs::OneFile, c.column};
        EXPECT_TRUE(brackwell::runSameStatis(p, feedback));
        EXPECT_EQ(read("in_SameStatis.dat"), c.output);
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(GroupStats, SameDataStatisWritesEachGroupUnderItsFirstRow) {
    // Sum, mean, std (ddof 1) and rms from pandas' groupby(sort=False).agg.
    dir.write("in.dat",
              "% survey\r\n% g v\r\nb 1.50\r\na 2\r\nb 1.5\r\na 4\r\na -1\r\nc 7\r\n");
    // Group column 1, value column 2, three decimals. Groups gather rows from the whole file, so
    // b's two rows join although an a stands between them. For a, the values 2, 4 and -1 give the
    // sum 5, the mean 5 / 3 = 1.667 and the rms sqrt(21 / 3) = 2.646. The decimals apply to the
    // computed values; the extremes keep their input text.
    brackwell::SameDataStatisParams p{path("in.dat"), brackwell::Inputs::OneFile, 1, 2, 3};
    EXPECT_TRUE(brackwell::runSameDataStatis(p, feedback));
    // Equal extremes keep the first text: b's are both "1.50". A one-row group has Std 0.
    EXPECT_EQ(read("in_SameDataStatis.dat"),
              "% survey\r\n% g v Cnt Num Min Max Sum Mean Std Rms\r\n"
              "b 1.50 1 2 1.50 1.50 3.000 1.500 0.000 1.500\r\n"
              "a 2 2 3 -1 4 5.000 1.667 2.517 2.646\r\n"
              "c 7 3 1 7 7 7.000 7.000 0.000 7.000\r\n");
}

// ------------------------------------------------------------ sequential groups

TEST_F(GroupStats, GroupStatisCutsRunsByEachCriterion) {
    struct Case {
        const char* what;
        std::string rows;
        GroupingChoice grouping;
        std::vector<std::string> sizes;
    };
    // The grouping holds the column, the criterion, the value threshold and the count. Counting
    // from the tail puts the remainder first: 250 rows by 100 give 50, 100, 100. A number of
    // groups becomes a size by rounding up: 10 rows in 4 groups give ceil(2.5) = 3, so 3, 3, 3, 1,
    // and 10 in 6 give size 2 and just five groups. A text that returns after a change opens a new
    // group, unlike in the same-value statistics.
    const Case cases[] = {
        {"count head first", numbered(250), {1, 3, 100, 100}, {"100", "100", "50"}},
        {"count tail first", numbered(250), {1, 4, 100, 100}, {"50", "100", "100"}},
        {"four groups head first", numbered(10), {1, 5, 4, 4}, {"3", "3", "3", "1"}},
        {"six groups: five of two", numbered(10), {1, 5, 6, 6}, {"2", "2", "2", "2", "2"}},
        {"six groups tail first", numbered(10), {1, 6, 6, 6}, {"2", "2", "2", "2", "2"}},
        // Each row against the one before: 1.0, 1.05, 1.1 stay together.
        {"value change", "1.0\r\n1.05\r\n1.1\r\n1.3\r\n", {1, 2, 0.1, 0}, {"3", "1"}},
        {"text change", "a\r\na\r\nb\r\na\r\n", {1, 1, 0.1, 0}, {"2", "1", "1"}},
        // No rows: no group line, whatever the criterion.
        {"no rows, number of groups", "", {1, 5, 4, 4}, {}},
        {"no rows, text change", "", {1, 1, 0.1, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        brackwell::GroupStatisParams p{dir.write("in.dat", "% v\r\n" + c.rows), brackwell::Inputs::OneFile,
                                       c.grouping, 1, 3};
        EXPECT_TRUE(brackwell::runGroupStatis(p, feedback));
        // An output line is the group's first row followed by Cnt and Num, so with one input
        // column the size is field 2. Skipping one line drops the titles, which leaves an empty
        // list when there are no groups.
        EXPECT_EQ(column(read("in_GroupStatis.dat"), 2, 1), c.sizes);
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(GroupStats, GroupStatisLinesAndItsRefusal) {
    // Median, std (ddof 1) and rms of 1, 2, 4 from numpy.
    const std::string input = dir.write("in.dat", "% g v\r\na 1\r\na 4\r\na 2\r\nb 5\r\n");
    // Grouped by text change in column 1, with values from column 2. The values come as 1, 4, 2,
    // so the median 2 needs them sorted; the middle row in file order would give 4.
    brackwell::GroupStatisParams p{input, brackwell::Inputs::OneFile, {1, 1, 0.1, 0}, 2, 3};
    EXPECT_TRUE(brackwell::runGroupStatis(p, feedback));
    EXPECT_EQ(read("in_GroupStatis.dat"),
              "% g v Cnt Num Min Max Mid Sum Mean Std Rms\r\n"
              "a 1 1 3 1 4 2.000 7.000 2.333 1.528 2.646\r\n"
              "b 5 2 1 5 5 5.000 5.000 5.000 0.000 5.000\r\n");

    // A count under 1 (the preset "0.1" reads 0) is refused before any output.
    std::filesystem::remove(path("in_GroupStatis.dat"));
    // Criterion 3 reads the count from the last field, which is 0 here; the 0.1 is the threshold
    // used for value changes.
    p.grouping = {1, 3, 0.1, 0};
    EXPECT_FALSE(brackwell::runGroupStatis(p, feedback));
    EXPECT_EQ(feedback.failures, Texts{brackwell::kGroupCountText});
    // The output of the first run was removed above, so its absence now shows that the refused run
    // created nothing.
    EXPECT_FALSE(std::filesystem::exists(path("in_GroupStatis.dat")));
}

// ------------------------------------------------------------ intervals and rows

TEST_F(GroupStats, IntervalStatisTakesValuesStrictlyInside) {
    dir.write("values.dat", "% v\r\n1\r\n2\r\n3\r\n2.5\r\n");
    struct Case {
        const char* what;
        std::string intervals;
        std::string output;
    };
    // Bounds are exclusive: 1 to 3 takes 2 and 2.5, giving the mean 4.5 / 2 = 2.250, while 2 to
    // 2.5 takes neither of its own bounds and stays empty. Without a header in the interval file
    // no title line is written at all.
    const Case cases[] = {
        // Std (ddof 1) and rms of 2, 2.5 from numpy; the bounds count in
        // neither; overlapping intervals each take the value; an empty one
        // writes "0" texts and zeros.
        {"with header", "% lo hi\r\n1 3\r\n2 2.5\r\n2.4 9\r\n",
         "% lo hi Cnt Num Min Max Sum Mean Std Rms\r\n"
         "1 3 1 2 2 2.5 4.500 2.250 0.354 2.264\r\n"
         "2 2.5 2 0 0 0 0.000 0.000 0.000 0.000\r\n"
         "2.4 9 3 2 2.5 3 5.500 2.750 0.354 2.761\r\n"},
        {"no header", "0 10\r\n", "0 10 1 4 1 3 8.500 2.125 0.854 2.250\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The values come from column 1 of the data file; the last two numbers are the columns of
        // the lower and upper bound in the interval file. The output rows follow the intervals,
        // but the output is named after the data file.
        brackwell::IntervalStatisParams p{path("values.dat"), brackwell::Inputs::OneFile, 1, 3,
                                          dir.write("bounds.txt", c.intervals), 1, 2};
        EXPECT_TRUE(brackwell::runIntervalStatis(p, feedback));
        EXPECT_EQ(read("values_IntervalStatis.dat"), c.output);
    }
    EXPECT_TRUE(feedback.failures.empty());

    // Only the interval file is missing; the data file is there. The list of failures was still
    // empty before this run, so the comparison below also proves that there is a single message.
    brackwell::IntervalStatisParams missing{path("values.dat"), brackwell::Inputs::OneFile, 1, 3, path("none.txt"), 1, 2};
    EXPECT_FALSE(brackwell::runIntervalStatis(missing, feedback));
    EXPECT_EQ(feedback.failures, Texts{"Open File Failed!"});
}

TEST_F(GroupStats, RowStatisOfTheChosenFields) {
    struct Case {
        const char* what;
        std::vector<int> columns;
        std::string output;
    };
    // Std (ddof 1) and rms of 3, 1, 1 from numpy.
    const Case cases[] = {
        {"equal minima keep the first text", {1, 2, 3},
         "% a b c Min Max Sum Mean Std Rms\r\n3 1.0 1 1.0 3 5.000 1.667 1.155 1.915\r\n"},
        // Past a row's end a field counts as 0 and is written as the
        // reader's placeholder for a missing field.
        {"a short row", {1, 4},
         "% a b c Min Max Sum Mean Std Rms\r\n3 1.0 1 0_4 3 3.000 1.500 2.121 2.121\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With columns 1, 2 and 3 the texts "1.0" and "1" tie for the minimum and the earlier one
        // is written. With columns 1 and 4 the values are 3 and 0, so the mean is 1.5 and the
        // minimum's text is "0_4".
        brackwell::RowStatisParams p{dir.write("in.dat", "% a b c\r\n3 1.0 1\r\n"), brackwell::Inputs::OneFile,
                                     c.columns, 3};
        EXPECT_TRUE(brackwell::runRowStatis(p, feedback));
        EXPECT_EQ(read("in_RowStatis.dat"), c.output);
    }
    // A single column is refused, since the statistic needs at least two. The in.dat left by the
    // last case serves as input.
    brackwell::RowStatisParams one{path("in.dat"), brackwell::Inputs::OneFile, {2}, 3};
    EXPECT_FALSE(brackwell::runRowStatis(one, feedback));
    EXPECT_EQ(feedback.failures, Texts{brackwell::kRowStatisTwoColumnsText});
}

TEST_F(GroupStats, AMissingValueIsWrittenAsTheReadersPlaceholder) {
    // Rows without the value column: the value counts as 0, and where it is
    // an extreme its text is "0_" and the column number, never a "0" that
    // reads like a measured value.
    dir.write("short.dat", "% g v\r\na 2\r\na\r\nb\r\n");
    // The open interval -1 to 1 contains 0, so the two rows without a value fall inside while the
    // measured 2 stays out.
    const std::string intervals = dir.write("bounds.txt", "% lo hi\r\n-1 1\r\n");
    struct Case {
        const char* what;
        // The three cores take different parameter types; wrapping the calls lets one loop check
        // them all. The lambdas capture by reference, which holds because they run inside this
        // test while its locals are alive.
        std::function<bool()> run;
        const char* output;
        std::string written;
    };
    const Case cases[] = {
        {"same-value groups",
         [&] {
             // Group a has the values 2 and 0: mean 1.0, std and rms both sqrt(2), written as 1.4.
             // The copied first row is not padded, so in "b 2 1" the 2 is Cnt and not a value.
             return brackwell::runSameDataStatis({path("short.dat"), brackwell::Inputs::OneFile, 1, 2, 1}, feedback);
         },
         "short_SameDataStatis.dat",
         "% g v Cnt Num Min Max Sum Mean Std Rms\r\na 2 1 2 0_2 2 2.0 1.0 1.4 1.4\r\n"
         "b 2 1 0_2 0_2 0.0 0.0 0.0 0.0\r\n"},
        {"sequential groups",
         [&] {
             // The rows are already grouped in file order, so the groups match those of the case
             // above; the extra column is the median, (0 + 2) / 2 = 1.0 for a.
             return brackwell::runGroupStatis(
                 {path("short.dat"), brackwell::Inputs::OneFile, {1, 1, 0.1, 0}, 2, 1}, feedback);
         },
         "short_GroupStatis.dat",
         "% g v Cnt Num Min Max Mid Sum Mean Std Rms\r\na 2 1 2 0_2 2 1.0 2.0 1.0 1.4 1.4\r\n"
         "b 2 1 0_2 0_2 0.0 0.0 0.0 0.0 0.0\r\n"},
        {"open intervals",
         [&] {
             return brackwell::runIntervalStatis(
                 {path("short.dat"), brackwell::Inputs::OneFile, 2, 1, intervals, 1, 2}, feedback);
         },
         "short_IntervalStatis.dat",
         "% lo hi Cnt Num Min Max Sum Mean Std Rms\r\n-1 1 1 2 0_2 0_2 0.0 0.0 0.0 0.0\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.run());
        // The three outputs have different suffixes, so they lie side by side in the folder
        // without replacing one another.
        EXPECT_EQ(read(c.output), c.written);
    }
    EXPECT_TRUE(feedback.failures.empty());
}

// ------------------------------------------------------------ the exports

TEST_F(GroupStats, ExportsThroughTheirPages) {
    const std::string input = dir.write("in.dat", "% g v\r\na 1\r\na 3\r\nb 2\r\n");
    const std::string bounds = dir.write("bounds.txt", "0 2.5\r\n");
    // Each command gets its answers right before it is called. Row 5 holds the group column here.
    answer(input, {{5, "1"}});
    Fun_SameStatis();
    answer(input, {{5, "1"}, {8, "2"}, {9, "", 0}});
    Fun_SameDataStatis();
    // Rows counted two by two.
    answer(input, {{5, "", 2}, {6, "2"}, {8, "2"}, {9, "", 0}});
    Fun_GroupStatis();
    // This page has two files, the data first and the intervals second. Rows 4 and 5 name the
    // bound columns; the value column is 2, so 1 and 2 fall inside 0 to 2.5 and 3 does not.
    answer(input, {{2, "2"}, {3, "", 0}, {4, "1"}, {5, "2"}}, bounds);
    Fun_IntervalStatis();
    answer(input, {{5, "", 0}});
    // The row statistics open a second dialog for the columns, so a second handler is queued
    // before the call; handlers are used up in the order they were registered.
    ui.OnDialog([](DialogDriver& d) {
        // Checks the first two entries of the tree, which stand for columns 1 and 2.
        for (int row : {0, 1}) quesmer_test::treeOf(d, 18038)->topLevelItem(row)->setCheckState(0, Qt::Checked);
        d.Ok();
    });
    Fun_RowStatis();
    // The messages pile up over the five commands, so this one comparison proves that each command
    // finished, said so once, and did so in order.
    EXPECT_EQ(ui.MessageTexts(), (Texts{brackwell::kSameStatisDoneText, brackwell::kSameDataStatisDoneText,
                                        brackwell::kGroupStatisDoneText, brackwell::kIntervalStatisDoneText,
                                        brackwell::kRowStatisDoneText}));
    EXPECT_EQ(read("in_SameStatis.dat"), "% Cnt g Num\r\n1 a 2\r\n2 b 1\r\n");
    EXPECT_EQ(read("in_SameDataStatis.dat"),
              "% g v Cnt Num Min Max Sum Mean Std Rms\r\n"
              "a 1 1 2 1 3 4.000000 2.000000 1.414214 2.236068\r\n"
              "b 2 2 1 2 2 2.000000 2.000000 0.000000 2.000000\r\n");
    // Three rows counted by two from the head: the first two form a group and the third is left as
    // a group of one, with Std 0.
    EXPECT_EQ(read("in_GroupStatis.dat"),
              "% g v Cnt Num Min Max Mid Sum Mean Std Rms\r\n"
              "a 1 1 2 1 3 2.000 4.000 2.000 1.414 2.236\r\n"
              "b 2 2 1 2 2 2.000 2.000 2.000 0.000 2.000\r\n");
    // The interval file has no header, hence no title line. Two values, 1 and 2, give the rms
    // sqrt(5 / 2) = 1.581.
    EXPECT_EQ(read("in_IntervalStatis.dat"), "0 2.5 1 2 1 2 3.000 1.500 0.707 1.581\r\n");
    // Columns g and v: the text "a" reads 0.
    EXPECT_EQ(read("in_RowStatis.dat"),
              "% g v Min Max Sum Mean Std Rms\r\n"
              "a 1 a 1 1.00 0.50 0.71 0.71\r\na 3 a 3 3.00 1.50 2.12 2.12\r\nb 2 b 2 2.00 1.00 1.41 1.41\r\n");
}

}  // namespace
