// 重力处理: the configuration template and sheet, the quantities picked, the
// objects fed K rows ahead of the row written, and the filters refused
// before any output.
#include "toolbox/compute/gravity.h"

#include "filters_fixture.h"
#include "toolbox/operations.h"

namespace compute_test {
namespace {

using brackwell::GravityConfig;
using brackwell::GravityParams;
using brackwell::GravityPick;

// One meter: reading in column 2, latitude 3, velocities 4 and 5, height 6;
// scale 1, zero 0, base correction 0, period 1 s, nothing else switched on.
GravityConfig meter(const std::string& name) {
    GravityConfig c;
    c.name = name;
    c.gravityColumn = 2;
    c.latitudeColumn = 3;
    c.eastColumn = 4;
    c.northColumn = 5;
    c.heightColumn = 6;
    c.scale = 1;
    c.period = 1;
    return c;
}

class Gravity : public FilterTest {
protected:
    // Rows "t g lat ve vn h" with the readings given, the rest 0.
    std::string readings(const std::string& name, const std::vector<std::string>& g) {
        std::string text = "% survey\r\n% t g lat ve vn h\r\n";
        for (size_t r = 0; r < g.size(); ++r) text += std::to_string(r + 1) + " " + g[r] + " 0.0 0.0 0.0 0.0\r\n";
        return dir.write(name, text);
    }
};

TEST_F(Gravity, TheTemplateIsWrittenByteForByteAndReadsBackAsTwoConfigurations) {
    const std::string golden = tess_test::readAll(std::string(TESS_TEST_DATA) + "/toolbox/gravity_config_template.dat");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(brackwell::gravityTemplate('%'), golden);

    brackwell::Operation op("Fun_Heftmoor", feedback);
    ASSERT_TRUE(op.bindPenwold());
    std::vector<GravityConfig> sheet;
    ASSERT_TRUE(brackwell::readGravitySheet(op, dir.write("g.dat", golden), sheet));
    ASSERT_EQ(sheet.size(), 2u);
    const GravityConfig& g1 = sheet[0];
    const GravityConfig& g2 = sheet[1];
    EXPECT_EQ(g1.name, "G1");
    EXPECT_EQ(g1.gravityColumn, 3);
    EXPECT_TRUE(g1.filtered);
    EXPECT_FALSE(g1.negateHeight);
    EXPECT_EQ(g2.name, "G2");
    EXPECT_EQ((std::vector<int>{g2.gravityColumn, g2.latitudeColumn, g2.eastColumn, g2.northColumn, g2.heightColumn}),
              (std::vector<int>{4, 5, 6, 7, 9}));
    EXPECT_EQ((std::vector<double>{g2.scale, g2.zero, g2.baseValue, g2.measuredValue, g2.heightOffset, g2.period}),
              (std::vector<double>{0.988812135, 0.0, 978000.0, 10147.0, -15.0, 1.0}));
    EXPECT_FALSE(g2.filtered);
    EXPECT_TRUE(g2.negateHeight);
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(Gravity, AFlagIsSetOnlyByOneAndAMissingFieldReadsAsZero) {
    brackwell::Operation op("Fun_Heftmoor", feedback);
    ASSERT_TRUE(op.bindPenwold());
    std::vector<GravityConfig> sheet;
    const std::string path = dir.write("s.dat",
                                       "% sheet\r\n"
                                       "A 1 2 3 4 5 1 0 0 0 0 1 1 2 -1 x 0 0 0 1 1 1\r\n"
                                       "B 1 2 3\r\n");
    ASSERT_TRUE(brackwell::readGravitySheet(op, path, sheet));
    ASSERT_EQ(sheet.size(), 2u);
    EXPECT_EQ((std::vector<bool>{sheet[0].filtered, sheet[0].negateHeight, sheet[0].heightCorrection,
                                 sheet[0].verticalCorrection, sheet[0].gravityCheck, sheet[0].heightCheck}),
              (std::vector<bool>{true, false, false, false, true, true}));
    EXPECT_EQ(sheet[1].northColumn, 0);
    EXPECT_EQ(sheet[1].scale, 0.0);
    EXPECT_FALSE(sheet[1].heightCheck);
}

TEST_F(Gravity, PicksTakeTheirIndexAndDecimalsNegativeAndEmptyAsZero) {
    brackwell::ColumnPicks picks;
    picks.names = {"Gorg", "GFil", "mine"};
    picks.sources = {"1", "3", "-2"};
    picks.extra = {"3", "", "-1"};
    const std::vector<GravityPick> got = brackwell::gravityPicks(picks);
    ASSERT_EQ(got.size(), 3u);
    const std::pair<int, int64_t> expected[] = {{1, 3}, {3, 0}, {0, 0}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(got[i].name, picks.names[i]);
        EXPECT_EQ(got[i].index, expected[i].first) << i;
        EXPECT_EQ(got[i].decimals, expected[i].second) << i;
    }
}

// The whole command: the template generated beside a.dat on page 1, picked
// on page 2 with the 3-minute table, Gorg and GFil taken from the list.
TEST_F(Gravity, GenerateTheTemplateThenRunWithItThroughTheDialogs) {
    std::string data = "% survey a\r\n% t a g1 g2 lat ve vn b h\r\n";
    for (int t = 1; t <= 4; ++t) data += std::to_string(t) + " 0 1000.5 2000.25 0.0 0.0 0.0 0 0.0\r\n";
    const std::string a = dir.write("a.dat", data);
    const std::string config = dir.path() + "/a_Gconfig.dat";
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(kFileEdit, a);
        d.Choose(kCombo[1], 1);  // 2:单文件
        d.Choose(kCombo[4], 0);  // 生成配置 1:是
        d.Ok();
    });
    ui.OnDialog([&](DialogDriver& d) {
        EXPECT_TRUE(fs::exists(config)) << "the template is there before page 2";
        d.Type(kFile1Edit, config);
        d.Choose(kCombo[0], 1);  // 2:3min=361阶
        d.Ok();
    });
    ui.OnDialog([](DialogDriver& d) {
        const auto rows = quesmer_test::cells(d, kPickSources);
        ASSERT_EQ(rows.size(), 28u);
        EXPECT_EQ(rows[0], (std::vector<std::string>{"1", "Gorg", "原始重力(仅标度零位)"}));
        EXPECT_EQ(rows[27], (std::vector<std::string>{"28", "GabnD", "重力异常-延时"}));
        pickRows(d, {0, 2});
    });
    Fun_Heftmoor();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"重力处理完成!"});
    EXPECT_EQ(tess_test::readAll(config), brackwell::gravityTemplate('%'));
    // G1 reads column 3 as it is; G2 column 4 with scale 0.988812135
    // (2000.25 * 0.988812135 = 1977.87147303375, Python). Constant readings
    // filter to themselves.
    std::string expected = "% survey a\r\n% t a g1 g2 lat ve vn b h G1_Gorg G1_GFil G2_Gorg G2_GFil\r\n";
    for (int t = 1; t <= 4; ++t)
        expected += std::to_string(t) + " 0 1000.5 2000.25 0.0 0.0 0.0 0 0.0 1000.500 1000.500 1977.871 1977.871\r\n";
    EXPECT_EQ(output("a_Grav.dat"), expected);
    EXPECT_EQ(ProgramFolder::setting("Heftmoor", "Com5"), "1:是");
    EXPECT_EQ(ProgramFolder::setting("Heftmoor2", "Path"), config);
}

TEST_F(Gravity, ConstantInputGivesConstantQuantitiesAndNormalGravityAtTheEquator) {
    GravityParams p;
    p.path = readings("c.dat", std::vector<std::string>(400, "981000.0"));
    p.sheet = {meter("M")};
    p.filter.type = 2;  // 361 taps: more rows than the delay
    // Gorg, GFil, Getvos, Gacc, Gnorm, GFilD, GnormD, Gabs, Gabn
    for (int k : {1, 3, 8, 9, 10, 16, 23, 14, 15}) p.picks.push_back({"q" + std::to_string(k), k, 5});
    ASSERT_TRUE(brackwell::runHeftmoor(p, feedback));
    const std::string out = output("c_Grav.dat");
    // Normal gravity at latitude 0 is the equatorial value itself; the
    // anomaly is the reading less it.
    const char* expected[] = {"981000.00000", "981000.00000", "0.00000", "0.00000", "978032.53359",
                              "981000.00000", "978032.53359", "981000.00000", "2967.46641"};
    for (int i = 0; i < 9; ++i) {
        const std::vector<std::string> column = fieldsOf(out, 7 + i);
        ASSERT_EQ(column.size(), 400u);
        for (const std::string& v : column) ASSERT_EQ(v, expected[i]) << "quantity " << p.picks[i].index;
    }
}

TEST_F(Gravity, AnEmptySheetGivesTheInputRowsOnly) {
    const std::string input = "% survey\r\n% t g lat ve vn h\r\n1 5.0 0 0 0 0\r\n2 6.0 0 0 0 0\r\n";
    GravityParams p;
    p.path = dir.write("e.dat", input);
    p.picks = {{"Gorg", 1, 2}};
    ASSERT_TRUE(brackwell::runHeftmoor(p, feedback));
    EXPECT_EQ(output("e_Grav.dat"), input);
}

// The reading delayed by the filter's delay (Gorg) is, under the feed K rows
// ahead, each row's own reading, also in a file shorter than K; the
// filtered reading is centred on its row.
TEST_F(Gravity, TheObjectsAreFedAheadSoThatEachRowGetsItsOwnValues) {
    struct Case {
        std::vector<std::string> g;
        std::vector<double> filtered;  // numpy: convolve(pad(g, 3, 'edge'), ones(7) / 7, 'valid')
    };
    const Case cases[] = {
        {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
         {1.857142857, 2.428571429, 3.142857143, 4, 5, 6, 7, 7.857142857, 8.571428571, 9.142857143}},
        {{"1", "5"}, {2.714285714, 3.285714286}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.g.size());
        GravityParams p;
        const std::string name = "f" + std::to_string(n++);
        p.path = readings(name + ".dat", c.g);
        p.sheet = {meter("M")};
        p.filter.type = 1;
        p.filter.coefficients.assign(7, 1.0 / 7);  // delay 3
        p.picks = {{"Gorg", 1, 9}, {"GFil", 3, 9}};
        ASSERT_TRUE(brackwell::runHeftmoor(p, feedback));
        const std::string out = output(name + "_Grav.dat");
        const std::vector<double> own = valuesOf(out, 7), filtered = valuesOf(out, 8);
        ASSERT_EQ(own.size(), c.g.size());
        for (size_t r = 0; r < c.g.size(); ++r) {
            EXPECT_EQ(own[r], tess::toDouble(c.g[r])) << "row " << r + 1;
            EXPECT_NEAR(filtered[r], c.filtered[r], 1e-9) << "row " << r + 1;
        }
    }
}

// A filter of fewer than 3 coefficients, or one no table stands for, ends
// the run with one message before any output, an empty sheet included.
TEST_F(Gravity, FiltersTheObjectsRefuseEndTheRunBeforeAnyOutput) {
    struct Case {
        int type;
        std::vector<double> coefficients;
        size_t configurations;
    };
    const Case cases[] = {{1, {1.0}, 1}, {1, {0.5, 0.5}, 1}, {1, {}, 0}, {6, {}, 1}, {0, {}, 1}};
    const std::string input = readings("r.dat", {"1", "2", "3"});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << c.coefficients.size() << " coefficients");
        tess::RecordingFeedback fb;
        GravityParams p;
        p.path = input;
        p.sheet.assign(c.configurations, meter("M"));
        p.filter.type = c.type;
        p.filter.coefficients = c.coefficients;
        p.picks = {{"Gorg", 1, 3}};
        EXPECT_FALSE(brackwell::runHeftmoor(p, fb));
        EXPECT_EQ(fb.failures, std::vector<std::string>{"滤波参数错误!"});
        EXPECT_FALSE(exists("r_Grav.dat"));
    }
    // Three coefficients are a filter: delay 1.
    GravityParams p;
    p.path = input;
    p.sheet = {meter("M")};
    p.filter.type = 1;
    p.filter.coefficients = {0.25, 0.5, 0.25};
    p.picks = {{"Gorg", 1, 1}};
    EXPECT_TRUE(brackwell::runHeftmoor(p, feedback));
    EXPECT_EQ(fieldsOf(output("r_Grav.dat"), 7), (std::vector<std::string>{"1.0", "2.0", "3.0"}));
}

TEST_F(Gravity, MissingHeftmoorIsSaidInTheOperationsWords) {
    tess_test::TempDir empty("tess_compute_nolibs");
    fs::create_symlink(fs::path(TESS_BIN_DIR) / "Penwold.so", fs::path(empty.path()) / "Penwold.so");
    tess::setLibraryFolder(empty.path());
    GravityParams p;
    p.path = readings("m.dat", {"1"});
    EXPECT_FALSE(brackwell::runHeftmoor(p, feedback));
    tess::setLibraryFolder(ProgramFolder::s_path);
    EXPECT_EQ(feedback.failures, std::vector<std::string>{"Load Heftmoor failed!"});
}

}  // namespace
}  // namespace compute_test
