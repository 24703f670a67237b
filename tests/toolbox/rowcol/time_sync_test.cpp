// 文件同步 run whole through the dialog seam: the nearest row in each mode
// and its tie, the forward pass on a source whose times fall, the column
// lists, the base time kept or not, base lists, the configuration's paths,
// an empty configuration and an empty source; and modes 2 and 3 against the
// scan of every row that defines them, on unordered times with ties.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "libs/common/number.h"
#include "rowcol_fixture.h"
#include "toolbox/operations.h"
#include "toolbox/rowcol/time_sync.h"

namespace {

using rowcol_test::Entry;
namespace fs = std::filesystem;

class FileSynch : public rowcol_test::RowColTest {
protected:
    // Both pages: base and configuration with their columns (base time 1,
    // configuration columns 1 2 3), then mode item (0..2), keep item (0
    // keeps, 1 not) and decimals item (0..2: 2, 6, 8).
    void run(const std::string& base, const std::string& config, int modeItem, int keepItem = 0,
             int decimalsItem = 0) {
        answerTwoFiles(base, config, {{1, "1"}, {4, "1"}, {5, "2"}, {6, "3"}});
        ui.OnDialog([=](plat::testing::DialogDriver& d) {
            d.Choose(quesmer_test::kCombo[1], modeItem);
            d.Choose(quesmer_test::kCombo[4], keepItem);
            d.Choose(quesmer_test::kCombo[7], decimalsItem);
            d.Ok();
        });
        Fun_FileSynch();
    }
};

TEST_F(FileSynch, EveryModeTakesTheNearestRowAndTheEarlierOfTwoEquallyNear) {
    write("a.dat", "% t v w\n1 10 100\n3 30 300\n4.5 45 450\n");
    const std::string base = write("base.dat", "% survey\n% t x\n2 7\n4 8\n9 9\n");
    const std::string config = write("conf.txt", "% name time cols\na.dat 1 2:3\n");
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode + 1);
        run(base, config, mode);
        // 2 lies between 1 and 3; 4 is nearer 4.5; 9 beyond the last row.
        EXPECT_EQ(read("base_Synch.dat"), "% t v w\r\n2 10 100\r\n4 45 450\r\n9 45 450\r\n");
        EXPECT_EQ(read("base_SynchSheet.dat"), "% Max Synch Error\r\n% File a\r\nbase 4.50\r\n");
        EXPECT_EQ(ui.MessageTexts().back(), "文件同步完成!");
    }
}

TEST_F(FileSynch, TheForwardPassNeverGoesBackWhereTheOtherModesFindTheNearestRow) {
    write("fall.dat", "% t v\n5 50\n1 10\n2 20\n");
    const std::string base = write("base.dat", "% t\n1.9\n6\n");
    const std::string config = write("conf.txt", "% name time cols\nfall.dat 1 2\n");
    struct Case {
        int modeItem;
        const char* synch;
        const char* error;
    };
    const Case cases[] = {
        {0, "% t v\r\n1.9 50\r\n6 50\r\n", "3.10"},
        {1, "% t v\r\n1.9 20\r\n6 50\r\n", "1.00"},
        {2, "% t v\r\n1.9 20\r\n6 50\r\n", "1.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modeItem + 1);
        run(base, config, c.modeItem);
        EXPECT_EQ(read("base_Synch.dat"), c.synch);
        EXPECT_EQ(read("base_SynchSheet.dat"), std::string("% Max Synch Error\r\n% File fall\r\nbase ") + c.error + "\r\n");
    }
}

TEST_F(FileSynch, ModesOneAndThreeStartFromTheFirstRowAndModeTwoFromNoMatch) {
    struct Case {
        const char* what;
        const char* source;
        const char* base;
        const char* synch[3];  // per mode
    };
    const Case cases[] = {
        // A first time that is no number is never bettered: row 1 stays the
        // match (its error, NaN, is not counted).
        {"nan first", "% t v\nnan 1\n1 10\n2 20\n", "% t\n1\n2\n",
         {"% t v\r\n1 1\r\n2 1\r\n", "% t v\r\n1 10\r\n2 20\r\n", "% t v\r\n1 1\r\n2 1\r\n"}},
        // A first time farther than 1e20: mode 3 still takes the nearer row
        // 2; mode 1 stops at row 1, past the base time; mode 2 finds no row
        // nearer than 1e20 and writes row 1.
        {"far first", "% t v\n1e300 5\n7e20 7\n", "% t\n0\n",
         {"% t v\r\n0 5\r\n", "% t v\r\n0 5\r\n", "% t v\r\n0 7\r\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("src.dat", c.source);
        const std::string base = write("base.dat", c.base);
        const std::string config = write("conf.txt", "% name time cols\nsrc.dat 1 2\n");
        for (int mode : {0, 1, 2}) {
            SCOPED_TRACE(mode + 1);
            run(base, config, mode);
            EXPECT_EQ(read("base_Synch.dat"), c.synch[mode]);
            if (std::string(c.what) == "nan first")
                EXPECT_EQ(read("base_SynchSheet.dat"), "% Max Synch Error\r\n% File src\r\nbase 0.00\r\n");
        }
    }
}

TEST_F(FileSynch, ColumnListsTheBaseTimeLeftOutAndTheDecimalsOfTheSheet) {
    write("a.dat", "% t v w\n1 10 100\n2 20 200\n");
    write("b.dat", "% s g\n2 0.5\n");
    const std::string base = write("base.dat", "% t x\n1.25 7\n");
    // '*' takes every column, the time column too; "2::3" skips the empty
    // piece; column 0 is the row number.
    const std::string config = write("conf.txt", "% name time cols\na.dat 1 *\nb.dat 1 2::2\nb.dat 1 0\n");
    run(base, config, 1, 1, 1);
    EXPECT_EQ(read("base_Synch.dat"), "% t v w g g %\r\n 1 10 100 0.5 0.5 1\r\n");
    EXPECT_EQ(read("base_SynchSheet.dat"),
              "% Max Synch Error\r\n% File a b b\r\nbase 0.250000 0.750000 0.750000\r\n");
}

TEST_F(FileSynch, ABaseListGivesEachFileItsSynchAndOneSheetLine) {
    write("a.dat", "% t v\n0 1\n10 2\n");
    write("runs/one.dat", "% t\n1\n");
    write("runs/two.dat", "% t\n8\n9\n");
    const std::string list = write("runs/days.lst", "% files\none.dat\ntwo.dat\n");
    const std::string config = write("conf.txt", "% name time cols\na.dat 1 2\n");
    run(list, config, 0, 0, 2);
    EXPECT_EQ(read("runs/one_Synch.dat"), "% t v\r\n1 1\r\n");
    EXPECT_EQ(read("runs/two_Synch.dat"), "% t v\r\n8 2\r\n9 2\r\n");
    EXPECT_EQ(read("runs/days_SynchSheet.lst"),
              "% Max Synch Error\r\n% File a\r\none 1.00000000\r\ntwo 2.00000000\r\n");
    EXPECT_EQ(ui.MessageTexts().back(), "文件同步完成!");
}

TEST_F(FileSynch, SourcesAreNamedFromTheConfigurationsFolderOrAsWrittenWhenAbsolute) {
    tess_test::TempDir elsewhere("tess_synch_other");
    const std::string absolute = elsewhere.write("far.dat", "% t q\n5 55\n");
    write("conf/near.dat", "% t p\n5 7\n");
    const std::string config = write("conf/sources.txt", "% name time cols\nnear.dat 1 2\n" + absolute + " 1 2\n");
    const std::string base = write("base.dat", "% t\n5\n");
    run(base, config, 2);
    EXPECT_EQ(read("base_Synch.dat"), "% t p q\r\n5 7 55\r\n");
    EXPECT_EQ(read("base_SynchSheet.dat"), "% Max Synch Error\r\n% File near far\r\nbase 0.00 0.00\r\n");
}

TEST_F(FileSynch, AnEmptyConfigurationKeepsTheBaseTimeAloneAndAnEmptySourceIsRefused) {
    const std::string base = write("base.dat", "% t x\n2 7\n3 8\n");
    run(base, write("conf.txt", "% name time cols\n"), 0);
    EXPECT_EQ(read("base_Synch.dat"), "% t\r\n2\r\n3\r\n");
    EXPECT_EQ(read("base_SynchSheet.dat"), "% Max Synch Error\r\n% File\r\nbase\r\n");

    fs::remove(path("base_Synch.dat"));
    fs::remove(path("base_SynchSheet.dat"));
    write("a.dat", "% t v\n1 1\n");
    write("none.dat", "% t v\n");
    for (int mode : {0, 1, 2}) {
        run(base, write("conf.txt", "% name time cols\na.dat 1 2\nnone.dat 1 2\n"), mode);
        EXPECT_EQ(ui.MessageTexts().back(), "同步文件无数据行!");
    }
    run(base, write("conf.txt", "% name time cols\nmissing.dat 1 2\n"), 0);
    EXPECT_EQ(ui.MessageTexts().back(), "Open File Failed!");
    run(base, path("no_conf.txt"), 0);
    EXPECT_EQ(ui.MessageTexts().back(), "打开文件失败!");
    EXPECT_FALSE(exists("base_Synch.dat"));
    EXPECT_FALSE(exists("base_SynchSheet.dat"));
}

// Modes 2 and 3 on times in no order, with many equal ones, against the scan
// of every row that takes a row only when it is strictly nearer; the base
// is longer than a block of rows matched at once.
TEST_F(FileSynch, NearestModesAgreeWithAScanOfEveryRow) {
    std::mt19937 gen(121);
    std::uniform_int_distribution<int> time(0, 400);
    std::vector<double> times;
    std::string source = "% t v\n";
    for (int j = 0; j < 1500; ++j) {
        times.push_back(time(gen) * 2);
        source += tess::formatC("%g r%d\n", times.back(), j);
    }
    std::string base = "% t\n", expected = "% t v\r\n";
    for (int i = 0; i < 9000; ++i) {
        const double t0 = time(gen) * 2 + (i % 3) * 0.5 - 0.5;  // on a row's time, or between two
        double best = 1e20;
        int match = 0;
        for (int j = 0; j < 1500; ++j)
            if (std::fabs(best - t0) > std::fabs(times[j] - t0)) {
                best = times[j];
                match = j;
            }
        base += tess::formatC("%g\n", t0);
        expected += tess::formatC("%g r%d\r\n", t0, match);
    }
    write("src.dat", source);
    const std::string basePath = write("base.dat", base);
    const std::string config = write("conf.txt", "% name time cols\nsrc.dat 1 2\n");
    for (auto mode : {brackwell::TimeSyncMode::InMemory, brackwell::TimeSyncMode::FromFile}) {
        brackwell::FileSynchParams p;
        p.basePath = basePath;
        p.configPath = config;
        p.mode = mode;
        EXPECT_TRUE(brackwell::runFileSynch(p, feedback));
        EXPECT_EQ(read("base_Synch.dat"), expected);
    }
    EXPECT_TRUE(feedback.failures.empty());
}

}  // namespace
