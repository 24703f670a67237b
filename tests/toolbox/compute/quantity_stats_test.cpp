// 多配置统计量 and 时序区间统计: the cores on small files, and each export
// through its pages, conditions and the page of its quantity kind.
#include "toolbox/compute/quantity_stats.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "operation_fixture.h"
#include "toolbox/operations.h"

namespace {

namespace fs = std::filesystem;
using brackwell::QuantityKind;
using brackwell::StatKind;
using plat::testing::DialogDriver;
using quesmer_test::kCombo;
using quesmer_test::kFile1Edit;
using quesmer_test::kFile2Edit;
using quesmer_test::kFileEdit;
using toolbox_test::ProgramFolder;
using Texts = std::vector<std::string>;

const auto* const g_folder = ::testing::AddGlobalTestEnvironment(new ProgramFolder({"Morvath.so", "Sieveron.so"}));

// "%.3lf" of 1e100 and of -2e100 (Python's "%.0f"): all their digits.
const std::string kBig =
    "10000000000000000159028911097599180468360808563945281389781327557747838772170381060813469985856815104";
const std::string kTwiceBig =
    "20000000000000000318057822195198360936721617127890562779562655115495677544340762121626939971713630208";

class QuantityStats : public compute_test::OperationTest {
protected:
    std::string path(const std::string& name) const { return dir.path() + "/" + name; }
    std::string read(const std::string& name) const { return tess_test::readAll(path(name)); }

    // A run over one file (or a list) with a column as its quantities.
    brackwell::MutiDpositionParams columnsOf(const std::string& input, const std::string& config, StatKind stat,
                                             int64_t decimals, double gain = 1.0) {
        brackwell::MutiDpositionParams p;
        p.path = path(input);
        p.inputs = brackwell::Inputs::OneFile;
        p.quantities.kind = QuantityKind::Column;
        p.quantities.configPath = dir.write("config.txt", config);
        p.choice.stat = stat;
        p.choice.decimals = decimals;
        p.choice.gain = gain;
        return p;
    }

    // Page rows answered by typing, or by choosing an item (from 0).
    struct Entry {
        int row;
        std::string text;
        int item = -1;
    };
    static void fill(DialogDriver& d, const std::vector<Entry>& entries) {
        for (const Entry& e : entries) {
            if (e.item >= 0)
                d.Choose(kCombo[e.row - 1], e.item);
            else
                d.Type(kCombo[e.row - 1], e.text);
        }
        d.Ok();
    }
    void answer(const std::string& file, const std::vector<Entry>& entries) {
        ui.OnDialog([=](DialogDriver& d) {
            if (!file.empty()) d.Type(kFileEdit, file);
            fill(d, entries);
        });
    }
    void answerTwoFiles(const std::string& file1, const std::string& file2, const std::vector<Entry>& entries) {
        ui.OnDialog([=](DialogDriver& d) {
            if (!file1.empty()) d.Type(kFile1Edit, file1);
            d.Type(kFile2Edit, file2);
            fill(d, entries);
        });
    }
};

// ------------------------------------------------------------ 多配置统计量

TEST_F(QuantityStats, ConfiguredColumnsThroughThePages) {
    // Two configurations of one file, the standard deviation of each.
    const std::string a = dir.write("a.txt", "% t x y\r\n0 1 10\r\n1 2 20\r\n2 3 30\r\n");
    const std::string config = dir.write("columns.cfg", "grav 2\r\ngps 3\r\n");
    answer(a, {{1, "", 1}, {2, "", 1}, {4, "", 6}, {7, "1.0"}, {9, "3"}});
    answer(config, {{2, "1"}, {5, "2"}});
    Fun_MutiDposition();
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kMutiDpositionDoneText});
    EXPECT_EQ(read("a_CharStatis.txt"), "% t x y\r\n% Std\r\n% File grav_1 gps_2\r\na 1.000 10.000\r\n");
    // The second page of the column kind keeps its own section.
    EXPECT_EQ(ProgramFolder::setting("MutiDposition3", "Path"), config);
}

TEST_F(QuantityStats, ConfiguredPositionErrorsThroughThePages) {
    const std::string a = dir.write("a.txt", "% x1 y1 x2 y2\r\n0 0 3 4\r\n1 1 1 2\r\n");
    const std::string config = dir.write("errors.cfg", "% name x1 y1 x2 y2\r\ninserr 1 2 3 4\r\n");
    answer(a, {{1, "", 1}, {2, "", 0}, {4, "", 5}, {7, "1.0"}, {9, "1"}});
    // Plane coordinates, each row's own P1; the columns that hold the data
    // columns of X1, Y1, X2 and Y2.
    answer(config, {{1, "1"}, {2, "", 2}, {4, "", 0}, {5, "2"}, {6, "3"}, {8, "4"}, {9, "5"}});
    Fun_MutiDposition();
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kMutiDpositionDoneText});
    EXPECT_EQ(read("a_CharStatis.txt"), "% x1 y1 x2 y2\r\n% Mean\r\n% File inserr\r\na 3.0\r\n");
    EXPECT_EQ(ProgramFolder::setting("MutiDposition2", "Path"), config);
}

TEST_F(QuantityStats, SummaryLinesOfEachKindOfConfiguration) {
    struct Case {
        const char* what;
        QuantityKind kind;
        std::string input, config;
        StatKind stat;
        double gain;
        std::string summary;
    };
    const Case cases[] = {
        // One configuration: its bare name; the gain also scales a plain column.
        {"gain", QuantityKind::Column, "% t v\r\n0 1\r\n1 2\r\n", "grav 2\r\n", StatKind::Sum, 60.0,
         "% t v\r\n% Sum\r\n% File grav\r\nrun 180.000\r\n"},
        // The reader's fields, commas included; X0 is the row's number.
        {"expressions", QuantityKind::Expression, "1,2,3,4\r\n5 6 7 8\r\n", "e X1+2*X4\r\nn X0*10\r\n", StatKind::Max,
         1.0, "% Max\r\n% File e_1 n_2\r\nrun 21.000 20.000\r\n"},
        // No configuration line: the title and a label per file, nothing else.
        {"no configuration", QuantityKind::Column, "% v\r\n1\r\n", "% name column\r\n\r\n", StatKind::Mean, 1.0,
         "% v\r\n% Mean\r\n% File\r\nrun\r\n"},
        // A configuration of the two positions' columns.
        {"position errors", QuantityKind::PositionError, "% x1 y1 x2 y2\r\n0 0 3 4\r\n1 1 1 2\r\n",
         "inserr 1 2 3 4\r\n", StatKind::Mid, 1.0, "% x1 y1 x2 y2\r\n% Mid\r\n% File inserr\r\nrun 3.000\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("run.dat", c.input);
        brackwell::MutiDpositionParams p = columnsOf("run.dat", c.config, c.stat, 3, c.gain);
        p.quantities.kind = c.kind;
        p.quantities.mode = brackwell::CoordinateMode::PlaneDegrees;
        p.quantities.x1Column = 2;
        p.quantities.y1Column = 3;
        p.quantities.x2Column = 4;
        p.quantities.y2Column = 5;
        EXPECT_TRUE(brackwell::runMutiDposition(p, feedback));
        EXPECT_EQ(read("run_CharStatis.dat"), c.summary);
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(QuantityStats, DetailFilesKeepEveryRowAndOnlyTheCountedOnesCount) {
    dir.write("my track.txt", "% survey\r\n% k v\r\n1 1\r\n2 50\r\n3 200\r\n4 3\r\n");
    brackwell::MutiDpositionParams p = columnsOf("my track.txt", "v 2\r\n", StatKind::All, 1);
    p.detail = true;
    std::vector<int64_t> asked;
    p.choice.meets = [&](int64_t row, const char* line, int64_t rowCount) {
        asked.push_back(row);
        EXPECT_EQ(rowCount, 4) << line;
        return row != 2;
    };
    p.choice.accepts = [](double v) { return v < 100; };
    EXPECT_TRUE(brackwell::runMutiDposition(p, feedback));
    EXPECT_EQ(asked, (std::vector<int64_t>{1, 2, 3, 4}));
    // The detail names are numbered even for one configuration.
    EXPECT_EQ(read("my track_CharList.txt"),
              "% survey\r\n% k v v_1\r\n1 1 1.0\r\n2 50 50.0\r\n3 200 200.0\r\n4 3 3.0\r\n");
    // 1 and 3 count: row 2 fails the row condition, 200 the value condition.
    // The label's blank becomes '_'; the eight blocks of All, one empty line between two.
    EXPECT_EQ(read("my track_CharStatis.txt"),
              "% survey\r\n% k v\r\n"
              "% Num\r\n% File v\r\nmy_track 2\r\n\r\n"
              "% Min\r\n% File v\r\nmy_track 1.0\r\n\r\n"
              "% Max\r\n% File v\r\nmy_track 3.0\r\n\r\n"
              "% Max-Min\r\n% File v\r\nmy_track 2.0\r\n\r\n"
              "% Sum\r\n% File v\r\nmy_track 4.0\r\n\r\n"
              "% Mean\r\n% File v\r\nmy_track 2.0\r\n\r\n"
              "% Std\r\n% File v\r\nmy_track 1.4\r\n\r\n"
              "% Rms\r\n% File v\r\nmy_track 2.2\r\n");
}

TEST_F(QuantityStats, AFileWithoutValuesInAList) {
    dir.write("full.dat", "% t v\r\n0 1\r\n0 2\r\n0 3\r\n0 4\r\n");
    dir.write("empty.dat", "% t v\r\n");
    dir.write("runs.lst", "% t v\r\nfull.dat\r\nempty.dat\r\n");
    brackwell::MutiDpositionParams p;
    p.path = path("runs.lst");
    p.quantities.kind = QuantityKind::SingleColumn;
    p.quantities.single.valueColumn = 2;  // named after the list's own column-name line
    p.choice.gain = 1.0;
    struct Case {
        StatKind stat;
        std::string lines;
    };
    const Case cases[] = {
        {StatKind::Num, "full 4\r\nempty 0\r\n"},
        {StatKind::Min, "full 1.000\r\nempty " + kBig + ".000\r\n"},
        {StatKind::Max, "full 4.000\r\nempty -" + kBig + ".000\r\n"},
        {StatKind::MaxMinusMin, "full 3.000\r\nempty -" + kTwiceBig + ".000\r\n"},
        {StatKind::Std, "full 1.291\r\nempty 0.000\r\n"},
        {StatKind::Mid, "full 2.500\r\nempty 0.000\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(brackwell::statKindName(c.stat));
        p.choice.stat = c.stat;
        EXPECT_TRUE(brackwell::runMutiDposition(p, feedback));
        EXPECT_EQ(read("runs_CharStatis.lst"),
                  std::string("% t v\r\n% ") + brackwell::statKindName(c.stat) + "\r\n% File v\r\n" + c.lines);
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(QuantityStats, ErrorFromTheStartOfEachFile) {
    dir.write("one.dat", "% t x y\r\n0 0 0\r\n1 3 4\r\n");
    dir.write("two.dat", "% t x y\r\n0 10 10\r\n1 10 11\r\n");
    dir.write("runs.lst", "% files\r\none.dat\r\ntwo.dat\r\n");
    brackwell::MutiDpositionParams p;
    p.path = path("runs.lst");
    p.quantities.kind = QuantityKind::SinglePositionError;
    p.quantities.mode = brackwell::CoordinateMode::PlaneDegrees;
    p.quantities.errorMode = brackwell::ErrorMode::FromStart;
    p.quantities.single = {"InsErr", 0, "", 0, 0, 2, 3};
    p.choice.stat = StatKind::Max;
    p.choice.gain = 1.0;
    p.detail = true;
    EXPECT_TRUE(brackwell::runMutiDposition(p, feedback));
    EXPECT_EQ(read("one_CharList.dat"), "% t x y InsErr_1\r\n0 0 0 0.000\r\n1 3 4 5.000\r\n");
    EXPECT_EQ(read("two_CharList.dat"), "% t x y InsErr_1\r\n0 10 10 0.000\r\n1 10 11 1.000\r\n");
    EXPECT_EQ(read("runs_CharStatis.lst"), "% files\r\n% Max\r\n% File InsErr\r\none 5.000\r\ntwo 1.000\r\n");
}

TEST_F(QuantityStats, AFileThatCannotBeReadEndsTheRun) {
    dir.write("good.dat", "% v\r\n7\r\n");
    dir.write("runs.lst", "% files\r\ngood.dat\r\nmissing.dat\r\n");
    struct Case {
        const char* what;
        std::string input;
        std::string config;  // "": none
        std::string failure;
        std::string summary;  // "": none written
    };
    const Case cases[] = {
        {"the chosen list", "nothing.lst", "v 1\r\n", "打开文件失败!", ""},
        {"the configuration", "runs.lst", "", "Open Config File Failed!", ""},
        // The lines written before stay.
        {"a listed file", "runs.lst", "v 1\r\n", "Open File Failed!", "% files\r\n% Sum\r\n% File v\r\ngood 7.000\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        feedback.failures.clear();
        brackwell::MutiDpositionParams p = columnsOf(c.input, c.config, StatKind::Sum, 3);
        p.inputs = brackwell::Inputs::List;
        if (c.config.empty()) fs::remove(p.quantities.configPath);
        EXPECT_FALSE(brackwell::runMutiDposition(p, feedback));
        EXPECT_EQ(feedback.failures, Texts{c.failure});
        const std::string summary = tess::outputPathFor(p.path, "_CharStatis");
        if (c.summary.empty())
            EXPECT_FALSE(fs::exists(summary));
        else
            EXPECT_EQ(tess_test::readAll(summary), c.summary);
        fs::remove(summary);
    }
}

TEST_F(QuantityStats, SingleExpressionWithBothConditionsThroughThePages) {
    const std::string in = dir.write("in.dat", "% k v\r\n1 1\r\n2 3\r\n2 2\r\n2 4\r\n");
    // Single expression, both conditions on, gain 1, the detail file.
    answer(in, {{1, "", 1}, {2, "", 5}, {4, "", 4}, {5, "", 0}, {6, "", 0}, {7, "1.0"}, {8, "", 0}, {9, "1"}});
    ui.OnDialog([](DialogDriver& d) {  // the row condition: column 1 equals 2
        d.Check(5004, true);
        d.Type(5000, "1");
        d.Type(5009, "2");
        d.Ok();
    });
    ui.OnDialog([](DialogDriver& d) {  // the value condition: greater than 5
        d.Check(5003, true);
        d.Type(5008, "5");
        d.Ok();
    });
    answerTwoFiles("", "X2*2", {{1, "dbl"}});
    Fun_MutiDposition();
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kMutiDpositionDoneText});
    // Rows 2 to 4 meet the row condition; of their values 6, 4 and 8, two pass.
    EXPECT_EQ(read("in_CharStatis.dat"), "% k v\r\n% Sum\r\n% File dbl\r\nin 14.0\r\n");
    EXPECT_EQ(read("in_CharList.dat"), "% k v dbl_1\r\n1 1 2.0\r\n2 3 6.0\r\n2 2 4.0\r\n2 4 8.0\r\n");
    EXPECT_EQ(ProgramFolder::setting("MutiDposition6", "Path2"), "X2*2");
}

// ------------------------------------------------------------ 时序区间统计

TEST_F(QuantityStats, IntervalsOfAParentThroughThePages) {
    const std::string parent = dir.write("p.dat", "% t v\r\n0 1\r\n5 2\r\n10 4\r\n15 8\r\n20 16\r\n");
    const std::string sequence = dir.write("s.dat", "% name start end\r\nA 0 10\r\nB 10 20\r\n");
    answerTwoFiles(parent, sequence, {{2, "1"}, {4, "1"}, {5, "2"}, {6, "3"}});
    // The single column 2, Sum, gain 1, one decimal; no third page.
    answer("", {{2, "", 3}, {3, "2"}, {4, "", 4}, {7, "1.0"}, {8, "1"}});
    Fun_TimePartStatic();
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kTimePartStaticDoneText});
    // Both ends belong to an interval (pandas: v[(t >= a) & (t <= b)].sum());
    // the parent's header is not copied.
    EXPECT_EQ(read("p_CharStatis.dat"), "% Sum\r\n% Name v\r\nA 7.0\r\nB 28.0\r\n");
}

class TimeParts : public QuantityStats {
protected:
    brackwell::TimePartStaticParams params(const std::string& parent, const std::string& sequence) {
        brackwell::TimePartStaticParams p;
        p.parentPath = path(parent);
        p.sequencePath = dir.write("seq.dat", sequence);
        p.quantities.kind = QuantityKind::SingleColumn;
        p.quantities.single.valueColumn = 2;
        p.choice.gain = 1.0;
        p.choice.decimals = 0;
        return p;
    }
};

TEST_F(TimeParts, OverlappingEmptyAndReversedIntervals) {
    dir.write("p.dat", "% t v\r\n0 0\r\n5 5\r\n10 10\r\n15 15\r\n20 20\r\n");
    brackwell::TimePartStaticParams p = params("p.dat", "% n a b\r\nA 0 10\r\nC 5 15\r\nR 20 0\r\nE 5 5\r\n");
    struct Case {
        StatKind stat;
        std::string lines;
    };
    const Case cases[] = {
        {StatKind::Num, "A 3\r\nC 3\r\nR 0\r\nE 1\r\n"},
        {StatKind::Min, "A 0\r\nC 5\r\nR " + kBig + "\r\nE 5\r\n"},
        {StatKind::Max, "A 10\r\nC 15\r\nR -" + kBig + "\r\nE 5\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(brackwell::statKindName(c.stat));
        p.choice.stat = c.stat;
        EXPECT_TRUE(brackwell::runTimePartStatic(p, feedback));
        EXPECT_EQ(read("p_CharStatis.dat"),
                  std::string("% ") + brackwell::statKindName(c.stat) + "\r\n% Name v\r\n" + c.lines);
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(TimeParts, AnEndColumnOfRowNumbersOrOfNoField) {
    // End column 0 is the time-sequence file's row number; a column the
    // picker cannot take ("1e12" and the like give -1) names no field, which
    // reads as 0. Both on 2000 intervals over 2000 rows once took minutes.
    std::string parent = "% t v\r\n", sequence = "% n a b\r\n";
    for (int i = 0; i < 2000; ++i) {
        parent += std::to_string(i) + " 1\r\n";
        sequence += "I" + std::to_string(i) + " " + std::to_string(i / 2) + " 0\r\n";
    }
    dir.write("p.dat", parent);
    struct Case {
        int end;
        std::vector<std::string> lines;  // the first three and the last
    };
    // Interval k (from row k + 1) starts at k / 2 (whole division): to row
    // number k + 1 it holds the times k / 2 .. k + 1; to 0 it holds time 0
    // while it starts there.
    const Case cases[] = {
        {0, {"I0 2", "I1 3", "I2 3", "I1999 1001"}},
        {-1, {"I0 1", "I1 1", "I2 0", "I1999 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        brackwell::TimePartStaticParams p = params("p.dat", sequence);
        p.endColumn = c.end;
        p.choice.stat = StatKind::Num;
        EXPECT_TRUE(brackwell::runTimePartStatic(p, feedback));
        const std::string out = read("p_CharStatis.dat");
        std::vector<std::string> lines;
        for (size_t at = 0; at < out.size();) {
            const size_t end = out.find("\r\n", at);
            lines.push_back(out.substr(at, end - at));
            at = end + 2;
        }
        ASSERT_EQ(lines.size(), 2002u);
        EXPECT_EQ((std::vector<std::string>{lines[2], lines[3], lines[4], lines.back()}), c.lines);
    }
}

TEST_F(TimeParts, AParentListGivesOneLinePerIntervalFromAllItsFiles) {
    // The reference of the error from the start is each file's first row,
    // which lies outside the interval.
    dir.write("one.dat", "% t x y\r\n0 0 0\r\n1 3 4\r\n");
    dir.write("two.dat", "% t x y\r\n0 10 10\r\n1 10 11\r\n");
    dir.write("runs.lst", "% files\r\none.dat\r\ntwo.dat\r\n");
    brackwell::TimePartStaticParams p = params("runs.lst", "I 1 1\r\n");
    p.quantities.kind = QuantityKind::SinglePositionError;
    p.quantities.mode = brackwell::CoordinateMode::PlaneDegrees;
    p.quantities.errorMode = brackwell::ErrorMode::FromStart;
    p.quantities.single = {"InsErr", 0, "", 0, 0, 2, 3};
    p.choice.stat = StatKind::Sum;
    p.choice.decimals = 1;
    EXPECT_TRUE(brackwell::runTimePartStatic(p, feedback));
    EXPECT_EQ(read("runs_CharStatis.lst"), "% Sum\r\n% Name InsErr\r\nI 6.0\r\n");
}

TEST_F(TimeParts, RowNumbersCountEveryRowOfTheParent) {
    dir.write("p.dat", "% t\r\n0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n");
    brackwell::TimePartStaticParams p = params("p.dat", "A 3 4\r\nB 4 5\r\n");
    p.quantities.kind = QuantityKind::Expression;
    p.quantities.configPath = dir.write("config.txt", "n X0\r\n");
    p.choice.stat = StatKind::Sum;
    std::vector<int64_t> asked;
    p.choice.meets = [&](int64_t row, const char*, int64_t rowCount) {
        asked.push_back(row);
        EXPECT_EQ(rowCount, 6);
        return true;
    };
    EXPECT_TRUE(brackwell::runTimePartStatic(p, feedback));
    // A holds rows 4 and 5, B rows 5 and 6; row 5 is asked about once.
    EXPECT_EQ(read("p_CharStatis.dat"), "% Sum\r\n% Name n\r\nA 9\r\nB 11\r\n");
    EXPECT_EQ(asked, (std::vector<int64_t>{4, 5, 6}));
}

TEST_F(TimeParts, AMissingTimeSequenceFileEndsAfterTheHead) {
    dir.write("p.dat", "% t v\r\n0 1\r\n");
    brackwell::TimePartStaticParams p = params("p.dat", "");
    p.sequencePath = path("none.dat");
    EXPECT_FALSE(brackwell::runTimePartStatic(p, feedback));
    EXPECT_EQ(feedback.failures, Texts{"Open File Failed!"});
    EXPECT_EQ(read("p_CharStatis.dat"), "% Std\r\n% Name v\r\n");
}

}  // namespace
