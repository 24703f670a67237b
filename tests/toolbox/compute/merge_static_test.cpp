// 跨文件统计: blocks and sections of the configured files, the F, M, G and X
// references, the row condition moved per line, and the export through its
// pages with its own keys.
#include "toolbox/compute/merge_static.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "operation_fixture.h"
#include "toolbox/operations.h"

namespace {

using brackwell::MergeQuantity;
using plat::testing::DialogDriver;
using toolbox_test::ProgramFolder;
using Texts = std::vector<std::string>;

// Runs statistics from a configuration file whose lines name a data file, a label and what to
// evaluate, then compares the complete text of the table file written beside it. Blocks of lines
// become separate tables, and a list or a file with sections yields several lines in one table.
// The core tests set parameters and callbacks directly and read errors from the shared feedback
// object; the last test reaches the same result through the dialog page and checks the saved
// settings.
const auto* const g_folder = ::testing::AddGlobalTestEnvironment(new ProgramFolder({"Morvath.so", "Sieveron.so"}));

// "%.3lf" of 1e100 and of -2e100 (Python's "%.0f"): all their digits.
const std::string kBig =
    "10000000000000000159028911097599180468360808563945281389781327557747838772170381060813469985856815104";
// Without rows the starting extremes are printed as they are: Min 1e100, Max -1e100, and Gap as
// Max - Min = -2e100. The expected text adds the minus signs and the decimals.
const std::string kTwiceBig =
    "20000000000000000318057822195198360936721617127890562779562655115495677544340762121626939971713630208";
// Follows the label line of each table. For 3 and 5 the columns are Gap 5 - 3 = 2, Sum 8, Mean 4,
// Std sqrt(2) = 1.414 and Rms sqrt(34 / 2) = 4.123.
const std::string kTitles = "% File Num Min Max Gap Sum Mean Std Rms\r\n";

class MergeStatic : public compute_test::OperationTest {
protected:
    std::string read(const std::string& name) const { return tess_test::readAll(dir.path() + "/" + name); }
    // Writes the configuration under one fixed name, so each call replaces the last one and the
    // result is read from cfg_Static.txt each time.
    brackwell::MergeStaticParams params(const std::string& config, MergeQuantity kind) {
        brackwell::MergeStaticParams p;
        p.configPath = dir.write("cfg.txt", config);
        p.kind = kind;
        return p;
    }
};

// The data files are written once and shared by the cases; only the configuration changes. Because
// the whole output is compared, blank lines and line ends count too.
TEST_F(MergeStatic, BlocksSectionsAndQuantities) {
    dir.write("a.txt", "% t x y\r\n1 2 3\r\n1 2 5\r\n");
    dir.write("b.txt", "1 2 3 4\r\n");
    // Split-format: the first line names the first section; a mark row at
    // the end closes the last one.
    dir.write("c.txt", "%1 A\r\n% x v\r\n1 10\r\n2 20\r\n%2 B\r\n3 30\r\n%3\r\n");
    // For X3/G3-M3+F2 the first row gives 1 / 2 - 2 + 10 = 8.5. For the references numbered 0 it
    // gives 2 * 100 + 2 * 10 + 1 + 0.1 = 221.1.
    dir.write("d.txt", "0 10 1\r\n0 11 2\r\n0 12 3\r\n");
    dir.write("h.txt", "% t v\r\n");
    dir.write("e.txt", "% x1 y1 x2 y2\r\n0 0 1 1\r\n9 9 4 4\r\n");
    // Both files of the list are read at column 3, where b.txt holds 3. The separate line for
    // b.txt reads column 1, so b appears twice with different values.
    dir.write("set.lst", "a.txt\r\nb.txt\r\n");
    struct Case {
        const char* what;
        std::string config;
        MergeQuantity kind;
        std::string tables;
    };
    const Case cases[] = {
        // Std (ddof 1) and rms of 3, 5 from numpy.
        {"a table per block, two empty lines before each", "% file name col\r\na.txt grav 3\r\n  \r\nb.txt gps 4\r\n",
         MergeQuantity::Column,
         "% file name col\r\n\r\n\r\n% grav\r\n" + kTitles + "a 2 3.000 5.000 2.000 8.000 4.000 1.414 4.123\r\n" +
             "\r\n\r\n% gps\r\n" + kTitles + "b 1 4.000 4.000 0.000 4.000 4.000 0.000 4.000\r\n"},
        {"a list: a line per file; only the block's first name counts", "set.lst v 3\r\nb.txt w 1\r\n",
         MergeQuantity::Column,
         "\r\n\r\n% v\r\n" + kTitles + "a 2 3.000 5.000 2.000 8.000 4.000 1.414 4.123\r\n" +
             "b 1 3.000 3.000 0.000 3.000 3.000 0.000 3.000\r\nb 1 1.000 1.000 0.000 1.000 1.000 0.000 1.000\r\n"},
        {"sections labelled by their mark rows", "c.txt v 2\r\n", MergeQuantity::Column,
         "\r\n\r\n% v\r\n" + kTitles + "A 2 10.000 20.000 10.000 30.000 15.000 7.071 15.811\r\n" +
             "B 1 30.000 30.000 0.000 30.000 30.000 0.000 30.000\r\n"},
        // G3 = 2, M3 = 2, F2 = 10: 8.5, 9, 9.5 (numpy std ddof 1: 0.5, rms 9.009).
        {"F, M, G and X", "d.txt e X3/G3-M3+F2\r\n", MergeQuantity::Expression,
         "\r\n\r\n% e\r\n" + kTitles + "d 3 8.500 9.500 1.000 27.000 9.000 0.500 9.009\r\n"},
        // M0 = (3 + 1) / 2, G0 = 3 - 1, F0 = 1, X0 the row's number.
        {"the references numbered 0", "d.txt e M0*100+G0*10+F0+X0/10\r\n", MergeQuantity::Expression,
         "\r\n\r\n% e\r\n" + kTitles + "d 3 221.100 221.300 0.200 663.600 221.200 0.100 221.200\r\n"},
        {"a file without rows", "h.txt v 2\r\n", MergeQuantity::Column,
         "\r\n\r\n% v\r\n" + kTitles + "h 0 " + kBig + ".000 -" + kBig + ".000 -" + kTwiceBig +
             ".000 0.000 0.000 0.000 0.000\r\n"},
        // P1 (columns 1, 2) to P2 (3, 4) in the plane: sqrt(2) and 5*sqrt(2).
        {"position errors", "e.txt p 0 1 2 3 4\r\n", MergeQuantity::PositionError,
         "\r\n\r\n% p\r\n" + kTitles + "e 2 1.414 7.071 5.657 8.485 4.243 4.000 5.099\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        brackwell::MergeStaticParams p = params(c.config, c.kind);
        p.mode = brackwell::CoordinateMode::PlaneDegrees;
        // These are field positions in the configuration line, not data columns. In "e.txt p 0 1 2
        // 3 4" fields 4 to 7 hold 1 2 3 4, and those name the data columns. The other cases have
        // no such fields and must still succeed.
        p.x1Column = 4;
        p.y1Column = 5;
        p.x2Column = 6;
        p.y2Column = 7;
        EXPECT_TRUE(brackwell::runMergeStatic(p, feedback));
        EXPECT_EQ(read("cfg_Static.txt"), c.tables);
    }
    // Failures collect over all the cases, so one check after the loop is enough.
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(MergeStatic, ConditionsMovedPerLineAndTheGain) {
    dir.write("a.txt", "1\r\n2\r\n3\r\n4\r\n");
    // Fields 4 and 5 name the columns, field 6 the expression of each line.
    brackwell::MergeStaticParams p =
        params("a.txt v 1 1 7 X1>2\r\na.txt v 1 3 8 X1<9\r\n", MergeQuantity::Column);
    p.conditionColumns = {4, 5, "6"};
    std::vector<std::string> moves;
    brackwell::ConditionTarget current;
    // Called once for each configuration line, before its rows are tested, so that meets below
    // sees the right target. Both lambdas hold current by reference, and it has to outlive the
    // run.
    p.retarget = [&](const brackwell::ConditionTarget& t) {
        current = t;
        moves.push_back(std::to_string(t.column) + " " + std::to_string(t.secondColumn) + " " + t.expression);
    };
    // Rows pass when their number differs from the moved condition's column.
    p.meets = [&](int64_t row, const char*, int64_t count) {
        EXPECT_EQ(count, 4);
        return row != current.column;
    };
    p.gain = 10;
    // The limit applies after the gain. The first line skips row 1 and has 20, 30 and 40, of which
    // 40 is refused; the second skips row 3 and has 10, 20 and 40, again without the 40. Tested
    // before the gain, the 4 would pass.
    p.accepts = [](double v) { return v < 40; };
    EXPECT_TRUE(brackwell::runMergeStatic(p, feedback));
    EXPECT_EQ(moves, (Texts{"1 7 X1>2", "3 8 X1<9"}));
    EXPECT_EQ(read("cfg_Static.txt"), "\r\n\r\n% v\r\n" + kTitles +
                                          "a 2 20.000 30.000 10.000 50.000 25.000 7.071 25.495\r\n"
                                          "a 2 10.000 20.000 10.000 30.000 15.000 7.071 15.811\r\n");
}

// The run stops at the second line, so the third never adds its row. What the first line produced
// stays in the output file.
TEST_F(MergeStatic, AFileThatCannotBeOpenedEndsTheRun) {
    dir.write("a.txt", "1\r\n");
    brackwell::MergeStaticParams p = params("a.txt v 1\r\nnone.txt v 1\r\na.txt v 1\r\n", MergeQuantity::Column);
    EXPECT_FALSE(brackwell::runMergeStatic(p, feedback));
    EXPECT_EQ(feedback.failures, Texts{"Open File Failed!"});
    EXPECT_EQ(read("cfg_Static.txt"), "\r\n\r\n% v\r\n" + kTitles + "a 1 1.000 1.000 0.000 1.000 1.000 0.000 1.000\r\n");
}

TEST_F(MergeStatic, ThroughThePagesWithItsOwnKeys) {
    dir.write("a.txt", "% t x y\r\n1 2 3\r\n1 2 5\r\n");
    const std::string config = dir.write("cfg.txt", "% file name col\r\na.txt grav 3\r\n");
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(quesmer_test::kFileEdit, config);
        d.Type(quesmer_test::kCombo[0], "1");
        d.Type(quesmer_test::kCombo[3], "2");
        d.Choose(quesmer_test::kCombo[4], 1);  // a column
        d.Type(quesmer_test::kCombo[5], "3");
        // The gain: 3 and 5 become 180 and 300, and Std and Rms grow by the same factor of 60.
        d.Type(quesmer_test::kCombo[6], "60.0");
        d.Ok();
    });
    Fun_MergeStatic();
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kMergeStaticDoneText});
    EXPECT_EQ(read("cfg_Static.txt"), "% file name col\r\n\r\n\r\n% grav\r\n" + kTitles +
                                          "a 2 180.000 300.000 120.000 480.000 240.000 84.853 247.386\r\n");
    EXPECT_EQ(ProgramFolder::setting("MergeStatic", "Path"), config);
    EXPECT_EQ(ProgramFolder::setting("MergeStatic", "Com5"), "2");
    EXPECT_EQ(ProgramFolder::setting("MergeStatic", "Com7"), "60.0");
    // The 3 typed into kCombo[5] is kept as Com8, while the 60.0 from kCombo[6] is kept as Com7,
    // so a key cannot be worked out from the index of its box.
    EXPECT_EQ(ProgramFolder::setting("MergeStatic", "Com8"), "3");
}

}  // namespace
