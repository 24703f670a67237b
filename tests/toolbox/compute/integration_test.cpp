// 经纬积分 and 一般积分: the integration state alone (rules, steps, restarts),
// the cores on small files, and both exports through their pages, column
// lists and the row condition.
#include "toolbox/compute/integration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "libs/dialogs/list_driver.h"
#include "operation_fixture.h"
#include "toolbox/operations.h"

namespace {

namespace fs = std::filesystem;
using brackwell::Integration;
using brackwell::IntegrationRule;
using compute_test::fieldsOf;
using plat::testing::DialogDriver;
using quesmer_test::kCombo;
using quesmer_test::kFileEdit;
using toolbox_test::ProgramFolder;
using Texts = std::vector<std::string>;

// Checks integration at three levels: a state object fed row by row, core functions that write
// their result beside the input, and the operations run through scripted dialogs. The lower levels
// establish the rules, steps and restarts that the dialog tests then see again as file text. Saved
// dialog settings are the state shared between runs: the fixture deletes them before each test,
// while inside a test a second run may build on the first. GoogleTest owns the environment
// registered here and sets it up before the first test.
const auto* const g_folder = ::testing::AddGlobalTestEnvironment(new ProgramFolder({"Morvath.so", "Sieveron.so"}));

// Quesmer's pairing list (its first source list and the pairs), and the
// column-building list (its sources and entries, the in-place editor).
constexpr int kPairFile1 = 18041, kPairFile2 = 18042, kPairs = 18043;
constexpr int kAddFile = 18045, kAddResult = 18053, kEditor = 18039;

// Each case feeds one column through a fresh state object. With 2, 4, 8 under the previous-value
// rule the sums are 0, 0 + 2 = 2 and 2 + 4 = 6, so the last 8 is never added.
TEST(IntegrationState, RulesStepsAndRestarts) {
    struct Case {
        const char* what;
        IntegrationRule rule;
        bool timeStamps;
        // stamps stays empty when timeStamps is false, so it may be indexed only behind that flag.
        std::vector<double> stamps, x;
        std::vector<bool> restarts;
        std::vector<double> expected;  // the integral after each row
    };
    const Case cases[] = {
        // numpy.cumsum([1, 1, 1, 1]) from a start of 1.
        {"constant 1, current", IntegrationRule::Current, false, {}, {1, 1, 1, 1}, {1, 0, 0, 0}, {1, 2, 3, 4}},
        {"time stamps 0 1 3: steps 1 and 2", IntegrationRule::Current, true, {0, 1, 3}, {5, 5, 5}, {1, 0, 0},
         {0, 5, 15}},
        {"mean of 2 and 4 adds 3", IntegrationRule::Mean, false, {}, {2, 4}, {1, 0}, {0, 3}},
        {"previous row's value", IntegrationRule::Previous, false, {}, {2, 4, 8}, {1, 0, 0}, {0, 2, 6}},
        {"a restart takes its start, later rows go on from it", IntegrationRule::Current, false, {}, {1, 1, 1, 1},
         {1, 0, 1, 0}, {0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Integration integration({c.rule, c.timeStamps, 1.0}, 1);
        integration.startFile();
        for (size_t r = 0; r < c.x.size(); ++r) {
            // The start is passed with every row but may be used only where the restart flag is
            // set. In the restart case row 3 falls back to 0 although the sum had reached 1, and
            // row 4 adds 1 to that.
            integration.row(c.timeStamps ? c.stamps[r] : 0.0, {c.x[r]}, c.restarts[r], {c.expected[0]});
            EXPECT_DOUBLE_EQ(integration.values()[0], c.expected[r]) << "row " << r + 1;
        }
    }
    // The period scales the time-stamp differences; a new file forgets the
    // last stamp and value.
    Integration scaled({IntegrationRule::Mean, true, 0.5}, 1);
    // The stamps differ by 4, and the period 0.5 makes that a step of 2. The mean of 4 and 4 over
    // this step adds 8 to the start 0.
    scaled.row(10, {4}, true, {0});
    scaled.row(14, {4}, false, {0});
    EXPECT_DOUBLE_EQ(scaled.step(), 2.0);
    EXPECT_DOUBLE_EQ(scaled.values()[0], 8.0);
    scaled.startFile();
    // After startFile the stamp 3 is measured from 0, giving 3 * 0.5 = 1.5, and the mean is taken
    // of 0 and 6. The integral itself survives, so the result is 8 + 4.5 = 12.5.
    scaled.row(3, {6}, false, {0});
    EXPECT_DOUBLE_EQ(scaled.step(), 1.5);
    EXPECT_DOUBLE_EQ(scaled.values()[0], 8.0 + 3 * 1.5);
}

class Integ : public compute_test::OperationTest {
protected:
    // The pages come up with values saved by earlier runs, and the tests fill in only some fields.
    // Removing the settings makes each test independent of the order they run in; a file that does
    // not exist is no error for remove.
    void SetUp() override { fs::remove(ProgramFolder::ini()); }
    bool exists(const std::string& name) const { return fs::exists(dir.path() + "/" + name); }
    static std::string rows(int n, const std::string& row) {
        std::string text = "% ve vn lon lat\r\n";
        for (int i = 0; i < n; ++i) text += row + "\r\n";
        return text;
    }
};

// The first row only sets the start, so 11 rows make 10 steps. The velocity is constant, which
// makes the result the same under the current, mean and previous rules.
TEST_F(Integ, VelocitiesDeadReckonedOnTheSphere) {
    struct Case {
        const char* what;
        std::string row;
        bool knots;
        const char* lon;  // after 11 rows at 1 s from (0, 0)
        const char* lat;
    };
    // 10 × 10 m × 1.567855942887398e-07 rad/m × 57.29577951308232 °/rad; in
    // knots × 0.5144444444444445, the latitude 10 × 2 × 8.983152841195214e-06.
    const Case cases[] = {
        {"10 m/s east", "10 0 0 0", false, "0.000898315", "0.000000000"},
        {"knots", "10 2 0 0", true, "0.000462133", "0.000092427"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        brackwell::LonLatIntegParams p;
        p.run.path = dir.write("v.dat", rows(11, c.row));
        p.run.decimals = 9;
        p.veColumn = 1, p.vnColumn = 2;
        p.knots = c.knots;
        p.startLonColumn = 3, p.startLatColumn = 4;
        ASSERT_TRUE(brackwell::runLonLatInteg(p, feedback));
        // The suffix is spelled LonLatTnteg in the output name, and the cancel test below looks
        // for the same spelling.
        const std::string out = output("v_LonLatTnteg.dat");
        EXPECT_EQ(out.substr(0, out.find("\r\n")), "% ve vn lon lat LonInteg LatInteg");
        EXPECT_EQ(fieldsOf(out, 5).back(), c.lon);
        EXPECT_EQ(fieldsOf(out, 6).back(), c.lat);
    }
}

TEST_F(Integ, SegmentsRestartFromTheFileWhereTheConditionFails) {
    // Column 3 counts up; the row's own value is where a restart begins.
    std::string text = "% one t start\r\n";
    for (int r = 1; r <= 10; ++r) text += "1 " + std::to_string(r) + " " + std::to_string(100 * r) + "\r\n";
    brackwell::GeneralIntegParams p;
    p.run.path = dir.write("s.dat", text);
    p.run.decimals = 0;
    p.run.range = brackwell::IntegrationRange::Segments;
    std::vector<int64_t> asked;
    // The callback returns false where a new segment begins. Row 1 is never asked about because it
    // starts a segment anyway, and count is the number of data rows without the header.
    p.run.continues = [&](int64_t row, const char* line, int64_t count) {
        asked.push_back(row);
        EXPECT_EQ(count, 10);
        EXPECT_EQ(std::string(line).substr(0, 2), "1 ");
        return row != 5 && row != 9;
    };
    // Column 1 is integrated from the start in column 3. Rows 1 to 4 give 100 to 103, row 5 fails
    // the condition and takes its own 500, and row 9 takes 900.
    p.columns = {{1, 3, 0.0}};
    ASSERT_TRUE(brackwell::runGeneralInteg(p, feedback));
    EXPECT_EQ(fieldsOf(output("s_Integ.dat"), 4),
              (Texts{"100", "101", "102", "103", "500", "501", "502", "503", "900", "901"}));
    EXPECT_EQ(asked, (std::vector<int64_t>{2, 3, 4, 5, 6, 7, 8, 9, 10}));

    // The whole-file mode asks nothing and restarts on row 1 only.
    p.run.range = brackwell::IntegrationRange::WholeFile;
    asked.clear();
    ASSERT_TRUE(brackwell::runGeneralInteg(p, feedback));
    // Row 1 gives 100 and the nine rows after it add 1 each, with no jump at rows 5 and 9.
    EXPECT_EQ(fieldsOf(output("s_Integ.dat"), 4).back(), "109");
    EXPECT_TRUE(asked.empty());
}

TEST_F(Integ, GeneralIntegrationOfAListPairedWithStartColumns) {
    fs::create_directories(dir.path() + "/sub");
    dir.write("sub/a.dat", "% v s\r\n2 10\r\n4 10\r\n4 10\r\n");
    dir.write("b.dat", "1.5 7\r\n");  // no header: no names either
    const std::string list = dir.write("runs.lst", "% v s\r\nsub/a.dat\r\nb.dat\r\n");
    // Handlers are queued in the order the dialogs open, and all of them must be in place before
    // the operation is called.
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(kFileEdit, list);
        d.Choose(kCombo[0], 0);  // 1:文件集
        d.Choose(kCombo[2], 2);  // 3:中值积分
        d.Type(kCombo[7], "2");
        d.Ok();
    });
    ui.OnDialog([](DialogDriver& d) {  // v integrated, starting from s
        // Names come from the header of the list itself, and the value cells stay empty.
        EXPECT_EQ(quesmer_test::cells(d, kPairFile1), (std::vector<Texts>{{"1", "v", ""}, {"2", "s", ""}}));
        // The order matters: the first double click creates the pair, which is then selected so
        // that the second one gives it its start column.
        quesmer_test::doubleClick(d, kPairFile1, 0, 0);
        d.Choose(kPairs, 0);
        quesmer_test::doubleClick(d, kPairFile2, 1, 0);
        d.Ok();
    });
    Fun_GeneralInteg();
    EXPECT_EQ(ui.MessageTexts(), Texts{"积分完成!"});
    // Mean rule: 10, then + (2 + 4) / 2, then + 4.
    EXPECT_EQ(output("sub/a_Integ.dat"), "% v s v_Int\r\n2 10 10.00\r\n4 10 13.00\r\n4 10 17.00\r\n");
    EXPECT_EQ(output("b_Integ.dat"), "1.5 7 7.00\r\n");
}

TEST_F(Integ, TypedStartValuesAndTheSegmentCondition) {
    const std::string path = dir.write("t.dat", "% t v\r\n0 1\r\n1 1\r\n3 1\r\n");
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(kFileEdit, path);
        d.Choose(kCombo[3], 1);  // 2:时戳列
        d.Type(kCombo[5], "1");
        d.Choose(kCombo[6], 1);  // 2:手动输入
        d.Type(kCombo[7], "1");
        d.Ok();
    });
    ui.OnDialog([](DialogDriver& d) {
        EXPECT_EQ(quesmer_test::titles(d, kAddResult)[3], "Start Value");
        // Choosing v twice makes two entries, hence two output columns with the same name. Only
        // the second entry gets a typed start.
        quesmer_test::doubleClick(d, kAddFile, 1, 0);
        quesmer_test::doubleClick(d, kAddFile, 1, 0);
        quesmer_test::editCell(d, kAddResult, 1, 3, kEditor, "5");
        d.Ok();
    });
    Fun_GeneralInteg();
    EXPECT_EQ(ui.MessageTexts(), Texts{"积分完成!"});
    // Steps 1 and 2; one v starts at 0 (an empty field), the other at 5.
    EXPECT_EQ(output("t_Integ.dat"), "% t v v_Int v_Int\r\n0 1 0.0 5.0\r\n1 1 1.0 6.0\r\n3 1 3.0 8.0\r\n");

    // The segment mode takes its starts from the file, whatever row 7 says,
    // and restarts where column 1 is not 1.
    ui.OnDialog([&](DialogDriver& d) {
        // Path, time-stamp column and decimals are not typed again; they come back from the
        // settings saved by the first run.
        d.Choose(kCombo[1], 1);  // 2:分段
        d.Ok();
    });
    ui.OnDialog([](DialogDriver& d) {
        quesmer_test::doubleClick(d, kPairFile1, 1, 0);
        d.Choose(kPairs, 0);
        quesmer_test::doubleClick(d, kPairFile2, 0, 0);
        d.Ok();
    });
    ui.OnDialog([](DialogDriver& d) {  // the row condition: column 1 equals 1
        d.Check(5004, true);
        d.Type(5000, "1");
        d.Type(5009, "1");
        d.Ok();
    });
    Fun_GeneralInteg();
    // Message texts pile up over the whole test, so the second run adds a second entry.
    EXPECT_EQ(ui.MessageTexts(), (Texts{"积分完成!", "积分完成!"}));
    EXPECT_EQ(output("t_Integ.dat"), "% t v v_Int\r\n0 1 0.0\r\n1 1 1.0\r\n3 1 3.0\r\n");
}

TEST_F(Integ, LonLatThroughBothPagesAndCancelOnTheSecond) {
    const std::string path = dir.write("l.dat", rows(3, "10 0 120 30"));
    // A handler serves one dialog, so the first page has to be queued anew for each of the two
    // runs.
    auto firstPage = [&] {
        ui.OnDialog([&](DialogDriver& d) {
            d.Type(kFileEdit, path);
            d.Type(kCombo[3], "1");
            d.Type(kCombo[4], "2");
            d.Ok();
        });
    };
    firstPage();
    // Cancelling the second page must leave neither an output file nor a message.
    ui.OnDialog([](DialogDriver& d) { d.Cancel(); });
    Fun_LonLatInteg();
    EXPECT_FALSE(exists("l_LonLatTnteg.dat"));
    EXPECT_TRUE(ui.MessageTexts().empty());

    firstPage();
    ui.OnDialog([&](DialogDriver& d) {
        EXPECT_EQ(d.Text(kFileEdit), path);
        d.Choose(kCombo[3], 1);  // 2:手动输入
        d.Type(kCombo[4], "-1.5");
        // The typed start replaces the 120 and 30 in the file. The north velocity is 0, so the
        // latitude stays at 60 and both steps are equal, about 0.00017966 degrees each.
        d.Type(kCombo[5], "60");
        d.Type(kCombo[6], "8");
        d.Ok();
    });
    Fun_LonLatInteg();
    EXPECT_EQ(ui.MessageTexts(), Texts{"经纬积分完成!"});
    // At 60° the cosine halves the radius: 2 × 10 m / 6378137 m / 0.5 rad.
    EXPECT_EQ(fieldsOf(output("l_LonLatTnteg.dat"), 5),
              (Texts{"-1.50000000", "-1.49982034", "-1.49964067"}));
    // The second page saves under a section of its own, LonLatInteg2.
    EXPECT_EQ(ProgramFolder::setting("LonLatInteg2", "Com5"), "-1.5");
}

}  // namespace
