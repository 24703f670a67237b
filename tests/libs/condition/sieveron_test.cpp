// Sieveron as its callers see it: loaded by name, the condition set through
// its dialogs (driven by the scripted UI), rows and values tested through the
// exports.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "libs/common/library.h"
#include "libs/condition/condition.h"
#include "libs/platform/app.h"
#include "libs/platform/testing/scripted_ui.h"
#include "read_failure.h"
#include "test_files.h"

namespace {

using plat::testing::DialogDriver;
using plat::testing::ScriptedUi;

// Ends with a slash so that file names can be appended directly.
const std::string kData = std::string(TESS_TEST_DATA) + "/condition/";

// sieveron() fills this by position, so the members must stay in the order of its list. Swapping
// getCol1 and getCol2 would still compile, since they share a type.
struct Exports {
    NeedDlgFn needDlg;
    IsNeedFn isNeed;
    IsNeedExFn isNeedEx;
    FreeNeedDlgFn freeNeedDlg;
    NeedParmGetColFn getCol1, getCol2;
    NeedParmGetExpFn getExp;
    NeedParmSetFn parmSet;
    NeedResultDlgFn resultDlg;
    IsNeedResultFn isNeedResult;
};

// Loaded once and kept, as the plug-ins that leave a window behind keep it.
const Exports& sieveron() {
    // Runs on the first call only. The folder has to be set before the library is looked up by
    // name. The condition lives inside the library, so it carries over from one test to the next
    // within the program.
    static const Exports e = [] {
        tess::setLibraryFolder(TESS_BIN_DIR);
        plat::EnsureApplication();
        const tess::LibHandle lib = tess::keepLibrary("Sieveron.dll");
        return Exports{tess::findExportAs<NeedDlgFn>(lib, "Fun_NeedDlg"),
                       tess::findExportAs<IsNeedFn>(lib, "Fun_IsNeed"),
                       tess::findExportAs<IsNeedExFn>(lib, "Fun_IsNeedEx"),
                       tess::findExportAs<FreeNeedDlgFn>(lib, "Fun_FreeNeedDlg"),
                       tess::findExportAs<NeedParmGetColFn>(lib, "Fun_NeedParmGetCol1"),
                       tess::findExportAs<NeedParmGetColFn>(lib, "Fun_NeedParmGetCol2"),
                       tess::findExportAs<NeedParmGetExpFn>(lib, "Fun_NeedParmGetExp"),
                       tess::findExportAs<NeedParmSetFn>(lib, "Fun_NeedParmSet"),
                       tess::findExportAs<NeedResultDlgFn>(lib, "Fun_NeedResultDlg"),
                       tess::findExportAs<IsNeedResultFn>(lib, "Fun_IsNeedResult")};
    }();
    return e;
}

// Judges the rows with whatever condition was set last. The exports number rows from 1 and the
// vector starts at 0, hence the r - 1.
std::vector<int64_t> passingRows(const std::vector<std::string>& rows) {
    std::vector<int64_t> out;
    const int64_t n = static_cast<int64_t>(rows.size());
    for (int64_t r = 1; r <= n; ++r)
        if (sieveron().isNeed(r, rows[static_cast<size_t>(r - 1)].c_str(), n)) out.push_back(r);
    return out;
}

// Gives n rows the same text, so that only the row number can decide.
std::vector<int64_t> passingRowNumbers(int64_t n) {
    return passingRows(std::vector<std::string>(static_cast<size_t>(n), "1 2 3"));
}

// Sets the condition through the dialog; the script picks and types, OK ends.
bool setCondition(ScriptedUi& ui, const char* columnLine, std::function<void(DialogDriver&)> script) {
    // The answer has to be queued first, because needDlg returns only when the dialog has closed.
    // The script is captured by copy, so the queued answer does not depend on this function's
    // parameter.
    ui.OnDialog([script](DialogDriver& d) {
        script(d);
        d.Ok();
    });
    return sieveron().needDlg(columnLine);
}

// The other tests call through these pointers without looking at them, so a null one has to be
// reported here.
TEST(Sieveron, EveryExportIsThere) {
    const Exports& e = sieveron();
    for (const void* p : {(const void*)e.needDlg, (const void*)e.isNeed, (const void*)e.isNeedEx,
                          (const void*)e.freeNeedDlg, (const void*)e.getCol1, (const void*)e.getCol2,
                          (const void*)e.getExp, (const void*)e.parmSet, (const void*)e.resultDlg,
                          (const void*)e.isNeedResult})
        ASSERT_NE(p, nullptr);
}

// Holds only while no earlier test in the same run has set a condition, since the library keeps it
// between tests.
TEST(Sieveron, BeforeAnyDialogEveryRowPasses) {
    EXPECT_EQ(passingRowNumbers(3), (std::vector<int64_t>{1, 2, 3}));
}

TEST(NeedDialog, ColumnBoxesOfferTheNamedColumns) {
    ScriptedUi ui;
    std::vector<std::string> items, emptyItems;
    ui.OnDialog([&](DialogDriver& d) {
        // The leading percent signs are dropped, blank, comma and tab all separate names, and the
        // numbering starts at 1. The other four column boxes must offer the same list.
        items = d.Items(5082);
        for (int id : {5000, 5053, 5058, 5059}) EXPECT_EQ(d.Items(id), d.Items(5082)) << id;
        d.Cancel();
    });
    EXPECT_FALSE(sieveron().needDlg("%% Time,Lat\tLon"));
    EXPECT_EQ(items, (std::vector<std::string>{"1:Time", "2:Lat", "3:Lon"}));
    // The second dialog gets an empty column line and must not show the three names of the first.
    ui.OnDialog([&](DialogDriver& d) {
        emptyItems = d.Items(5000);
        d.Cancel();
    });
    EXPECT_FALSE(sieveron().needDlg(""));
    EXPECT_TRUE(emptyItems.empty());
    EXPECT_TRUE(ui.Errors().empty());
}

TEST(NeedDialog, KindButtonsEnableTheirOwnParameters) {
    struct Case {
        int radio;
        std::vector<int> enabled;
    };
    // The controls that depend on the chosen kind. The whole list is checked after each radio
    // button, so a control left enabled by the previous kind is noticed as well.
    const std::vector<int> all = {5005, 5006, 5007, 5008, 5009, 5010, 5011, 5012, 5013, 5014, 5016,
                                  5018, 5021, 5022, 5029, 5031, 5035, 5036, 5039, 5040, 5043, 5044,
                                  5045, 5046, 5047, 5048, 5050, 5051, 5065, 5066, 5067, 5086};
    const Case cases[] = {
        {5049, {}}, {5027, {5014, 5022}}, {5015, {5016, 5051}}, {5085, {5086}},
        {5017, {5018, 5050}}, {5064, {5031, 5067, 5065, 5066}}, {5054, {}}, {5063, {}},
    };
    ScriptedUi ui;
    ui.OnDialog([&](DialogDriver& d) {
        for (int id : all) EXPECT_FALSE(d.Enabled(id)) << "on opening " << id;
        // These four hang on the switches 5032 and 5081 and not on the kind, so they start
        // disabled and are left out of the list above.
        for (int id : {5033, 5082, 5083, 5084}) EXPECT_FALSE(d.Enabled(id)) << "on opening " << id;
        for (int id : {5020, 5000, 5053, 5058, 5059}) EXPECT_TRUE(d.Enabled(id)) << "on opening " << id;
        for (const Case& tc : cases) {
            d.Check(tc.radio, true);
            for (int id : all) {
                bool expected = std::find(tc.enabled.begin(), tc.enabled.end(), id) != tc.enabled.end();
                EXPECT_EQ(d.Enabled(id), expected) << "radio " << tc.radio << " control " << id;
            }
        }
        d.Cancel();
    });
    sieveron().needDlg("% a b");
    EXPECT_TRUE(ui.Errors().empty());
}

TEST(NeedDialog, SwitchesEnableTheirControls) {
    ScriptedUi ui;
    ui.OnDialog([&](DialogDriver& d) {
        // The expression switch turns its own box 5033 on and the column box 5000 and the length
        // switch 5052 off, because an expression takes the place of the column.
        d.Check(5032, true);
        EXPECT_TRUE(d.Enabled(5033));
        EXPECT_FALSE(d.Enabled(5000));
        EXPECT_FALSE(d.Enabled(5052));
        d.Check(5032, false);
        EXPECT_FALSE(d.Enabled(5033));
        EXPECT_TRUE(d.Enabled(5000));

        d.Check(5081, true);
        for (int id : {5082, 5083, 5084}) EXPECT_TRUE(d.Enabled(id)) << id;
        // 5081 is still checked here, so that 5080 has something to clear. Switching 5080 off
        // again makes 5081 available but does not check it again, which is why 5082 stays
        // disabled.
        d.Check(5080, true);
        EXPECT_EQ(d.dialog().IsDlgButtonChecked(5081), plat::BST_UNCHECKED);
        for (int id : {5053, 5081, 5082, 5083, 5084}) EXPECT_FALSE(d.Enabled(id)) << id;
        d.Check(5080, false);
        EXPECT_TRUE(d.Enabled(5053));
        EXPECT_TRUE(d.Enabled(5081));
        EXPECT_EQ(d.dialog().IsDlgButtonChecked(5081), plat::BST_UNCHECKED);
        EXPECT_FALSE(d.Enabled(5082));
        d.Cancel();
    });
    sieveron().needDlg("% a b");
    EXPECT_TRUE(ui.Errors().empty());
}

// Follows typed text through the dialog into the condition and out through the row export.
TEST(NeedDialog, RowNumberKindsFromTheDialog) {
    struct Case {
        int radio;
        std::vector<std::pair<int, const char*>> typed;
        int64_t rowCount;
        std::vector<int64_t> rows;
    };
    // For 5038, 10 and 3 are a first row and a count; for 5041 they are a last row and a count.
    // For 5037, 1 and 2 keep the first row and the last two, which of six rows are 1, 5 and 6.
    const Case cases[] = {
        {5038, {{5043, "10"}, {5044, "3"}}, 15, {10, 11, 12}},
        {5041, {{5045, "10"}, {5046, "3"}}, 15, {8, 9, 10}},
        {5015, {{5016, "3"}, {5051, "5"}}, 12, {2, 5, 8, 11}},
        // A step of 0 can be typed; it selects nothing.
        {5015, {{5016, "0"}, {5051, "5"}}, 12, {}},
        {5085, {{5086, "10"}}, 100, {1, 17, 33, 49, 57, 65, 73, 81, 89, 97}},
        {5037, {{5039, "1"}, {5040, "2"}}, 6, {1, 5, 6}},
    };
    ScriptedUi ui;
    for (const Case& tc : cases) {
        ASSERT_TRUE(setCondition(ui, "% a b c", [&](DialogDriver& d) {
            // The radio button comes first because the boxes of a kind are disabled until it is
            // chosen.
            d.Check(tc.radio, true);
            for (const auto& [id, text] : tc.typed) d.Type(id, text);
        }));
        EXPECT_EQ(passingRowNumbers(tc.rowCount), tc.rows) << "radio " << tc.radio;
    }
    EXPECT_TRUE(ui.Errors().empty());
    EXPECT_TRUE(ui.Messages().empty());
}

TEST(NeedDialog, ValueAndTextKindsReadTheChosenColumns) {
    // The last row has no third field, so column 3 reads as empty there, with value 0 and no
    // character to find.
    const std::vector<std::string> rows = {"1 abc 0.5", "2 xbz 1.5", "3 q 2d0", "4 ab"};
    struct Case {
        std::function<void(DialogDriver&)> script;
        std::vector<int64_t> rows;
    };
    // The first case wants column 3 between 1 and 2.5, which 1.5 and 2d0 (2) meet. The second
    // compares lengths, and "abc" and "xbz" have three bytes. The last two compare column 2 with
    // column 9, which no row has.
    const Case cases[] = {
        {[](DialogDriver& d) { d.ChooseText(5000, "3:v"); d.Check(5002, true); d.Type(5006, "1"); d.Type(5007, "2.5"); },
         {2, 3}},
        {[](DialogDriver& d) { d.Type(5000, "2"); d.Check(5052, true); d.Check(5004, true); d.Type(5009, "3"); },
         {1, 2}},
        {[](DialogDriver& d) { d.ChooseText(5053, "2:name"); d.Check(5019, true); d.Type(5020, "b"); }, {1, 2, 4}},
        {[](DialogDriver& d) {
             // Looks for q or a point in columns 2 and 3 and wants a match in exactly one. Rows 1
             // and 2 have the point in column 3, row 3 has the q in column 2, and row 4 has
             // neither.
             d.ChooseText(5053, "2:name");
             d.Check(5081, true);
             d.ChooseText(5082, "3:v");
             d.Check(5084, true);
             d.Check(5030, true);
             d.Type(5020, "q.");
         },
         {1, 2, 3}},
        {[](DialogDriver& d) { d.Check(5080, true); d.Check(5056, true); d.Type(5020, "b"); }, {3}},
        {[](DialogDriver& d) { d.Type(5058, "2"); d.Type(5059, "0"); d.Check(5062, true); }, {}},
        {[](DialogDriver& d) { d.ChooseText(5058, "2:name"); d.Type(5059, "9"); d.Check(5076, true); }, {}},
        {[](DialogDriver& d) { d.ChooseText(5058, "2:name"); d.Type(5059, "9"); d.Check(5078, true); }, {1, 2, 3, 4}},
    };
    ScriptedUi ui;
    for (size_t i = 0; i < std::size(cases); ++i) {
        ASSERT_TRUE(setCondition(ui, "% n name v", cases[i].script)) << "case " << i;
        EXPECT_EQ(passingRows(rows), cases[i].rows) << "case " << i;
    }
    EXPECT_TRUE(ui.Errors().empty());
}

TEST(NeedDialog, CancelLeavesTheConditionAndParametersRetarget) {
    ScriptedUi ui;
    ASSERT_TRUE(setCondition(ui, "% a b", [](DialogDriver& d) {
        d.ChooseText(5053, "1:a");
        d.Check(5054, true);
        d.Type(5020, "x");
    }));
    // Changes kind and bound but leaves through Cancel, so the rows afterwards must still be
    // judged by "column 1 is x".
    ui.OnDialog([](DialogDriver& d) {
        d.Check(5023, true);
        d.Type(5010, "1");
        d.Cancel();
    });
    EXPECT_FALSE(sieveron().needDlg("% a b"));
    EXPECT_EQ(passingRows({"x y", "y x"}), (std::vector<int64_t>{1}));
    EXPECT_EQ(sieveron().getCol1(), 1);

    // Replaces columns and expression and leaves kind and text alone, so now "y x" passes through
    // its second column. Storing an expression does not switch the condition over to it: the
    // column text still decides.
    sieveron().parmSet(2, 7, "X2*2");
    EXPECT_EQ(sieveron().getCol1(), 2);
    EXPECT_EQ(sieveron().getCol2(), 7);
    EXPECT_STREQ(sieveron().getExp(), "X2*2");
    EXPECT_EQ(passingRows({"x y", "y x"}), (std::vector<int64_t>{2}));
    // A null expression is stored as empty text, and getExp still returns a string that can be
    // read.
    sieveron().parmSet(1, 0, nullptr);
    EXPECT_STREQ(sieveron().getExp(), "");
    EXPECT_TRUE(ui.Errors().empty());
}

TEST(NeedDialog, SplitRowsFollowTheirOwnRules) {
    ScriptedUi ui;
    ASSERT_TRUE(setCondition(ui, "% a b", [](DialogDriver& d) {
        // Column 5 does not exist in a two-field row. The empty text passes this kind in the
        // unsplit form and fails it in the split form.
        d.Type(5053, "5");
        d.Check(5069, true);
    }));
    EXPECT_TRUE(sieveron().isNeed(1, "a b", 1));
    EXPECT_FALSE(sieveron().isNeedEx(1, {"a", "b"}, 1));
    ASSERT_TRUE(setCondition(ui, "% a b", [](DialogDriver& d) {
        // The column is typed before 5080 is checked, since that switch disables box 5053. The
        // unsplit row is then compared whole, as "a b", while the split row ignores the switch and
        // uses column 2, cut at its NUL.
        d.Type(5053, "2");
        d.Check(5080, true);
        d.Check(5054, true);
        d.Type(5020, "b");
    }));
    EXPECT_FALSE(sieveron().isNeed(1, "a b", 1));
    EXPECT_TRUE(sieveron().isNeedEx(1, {"a", std::string("b\0tail", 6)}, 1));
}

TEST(NeedDialog, NonNumericTextKeepsTheDialogOpen) {
    ScriptedUi ui;
    bool stillOpen = false;
    ui.OnDialog([&](DialogDriver& d) {
        d.Check(5023, true);
        d.Type(5010, "ten");
        // The message asks for an integer, and OK must not end the dialog. The flag is read before
        // Cancel, which is what finally lets needDlg return.
        d.Ok();
        stillOpen = !d.dialog().HasEnded();
        d.Cancel();
    });
    EXPECT_FALSE(sieveron().needDlg("% a"));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"请输入整数!"}));
}

TEST(NeedDialog, IntervalFileChosenByBrowsing) {
    ScriptedUi ui;
    // Queued before the dialog opens and used up by the click on 5067 below. That click fills in
    // the path and fills both column lists from the header of the file.
    ui.AnswerFile(kData + "intervals_overlapping.dat");
    std::vector<std::string> lowerItems;
    ASSERT_TRUE(setCondition(ui, "% t v", [&](DialogDriver& d) {
        d.ChooseText(5000, "2:v");
        d.Check(5064, true);
        d.Click(5067);
        lowerItems = d.Items(5065);
        EXPECT_EQ(d.Items(5066), lowerItems);
        EXPECT_EQ(d.Text(5031), kData + "intervals_overlapping.dat");
        d.ChooseText(5065, "1:Start");
        d.ChooseText(5066, "2:End");
    }));
    EXPECT_EQ(lowerItems, (std::vector<std::string>{"1:Start", "2:End"}));
    ASSERT_EQ(ui.FileDialogs().size(), 1u);
    EXPECT_EQ(ui.FileDialogs()[0].title, "Open");
    EXPECT_EQ(ui.FileDialogs()[0].defaultExt, "txt");
    ASSERT_EQ(ui.FileDialogs()[0].filters.size(), 2u);
    EXPECT_EQ(ui.FileDialogs()[0].filters[0].second, "*.txt;*.dat;*.xyz");
    // Column 2 is tested: 0 and 30 pass while -1 and 30.5 fall outside, and 17 lies in a gap
    // between the intervals.
    EXPECT_EQ(passingRows({"a -1", "b 0", "c 15", "d 17", "e 25.5", "f 30", "g 30.5"}),
              (std::vector<int64_t>{2, 3, 5, 6}));
    EXPECT_TRUE(ui.Errors().empty());
    EXPECT_TRUE(ui.Messages().empty());
}

TEST(NeedDialog, IntervalFileFailures) {
    ScriptedUi ui;
    // A browse that cannot open the file leaves the boxes as they were.
    ui.AnswerFile(kData + "no_such_file.dat");
    ui.OnDialog([&](DialogDriver& d) {
        d.Check(5064, true);
        // Typed only so that there is something to lose: after the failed browse the box must
        // still show it.
        d.Type(5065, "1");
        d.Click(5067);
        EXPECT_EQ(d.Text(5065), "1");
        EXPECT_EQ(d.Text(5031), "");
        d.Cancel();
    });
    EXPECT_FALSE(sieveron().needDlg("% a"));
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"打开文件失败!"}));
    // The second half expects the same message, so the list is emptied to make sure that one is
    // new.
    ui.ClearMessages();

    // A path typed by hand that cannot be opened: the kind is taken, the
    // intervals of before stay (none here, so nothing passes).
    EXPECT_FALSE(setCondition(ui, "% a", [&](DialogDriver& d) {
        d.Check(5064, true);
        // The dialog does close on OK here, but needDlg returns false because the file is read
        // only during the takeover.
        d.Type(5031, kData + "no_such_file.dat");
    }));
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"打开文件失败!"}));
    EXPECT_TRUE(ui.Errors().empty());
}

// An interval file that runs out of memory in the middle (Penwold's seam)
// holds intervals the condition would not have: refused as a file that
// cannot be opened; read whole, the same file sets it.
TEST(NeedDialog, AnIntervalFileReadInPartIsRefused) {
    ScriptedUi ui;
    // Loads the library before the failing read is armed.
    sieveron();
    tess_test::TempDir dir("tess_intervals");
    std::string rows = "% Start End\n";
    // Interval k runs from 10k to 10k + 5, which leaves a gap after each one: 987 falls between
    // [980, 985] and [990, 995].
    for (int k = 0; k < 100; ++k) rows += std::to_string(10 * k) + " " + std::to_string(10 * k + 5) + "\n";
    const std::string intervals = dir.write("intervals.dat", rows);
    // Both runs use this same script, so the failing read is the only difference between them. The
    // columns are typed as numbers because no browse has filled the lists.
    auto inIntervals = [&](DialogDriver& d) {
        d.ChooseText(5000, "2:v");
        d.Check(5064, true);
        d.Type(5031, intervals);
        d.Type(5065, "1");
        d.Type(5066, "2");
    };
    {
        // Open reads 4 lines; the 30th is the interval file's row 26.
        tess_test::FailingLineRead seam(30);
        // Without an armed seam the file would be read whole and the refusal below could not be
        // tested.
        ASSERT_TRUE(seam.armed());
        EXPECT_FALSE(setCondition(ui, "% t v", inIntervals));
    }
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"打开文件失败!"}));
    ui.ClearMessages();
    // The seam ended with its block, so this time the same file is read to the end.
    ASSERT_TRUE(setCondition(ui, "% t v", inIntervals));
    EXPECT_TRUE(ui.MessageTexts().empty());
    // Row 4 lies in the 100th interval, [990, 995]; row 3 between the 99th and it.
    EXPECT_EQ(passingRows({"a 2", "b 7", "c 987", "d 992"}), (std::vector<int64_t>{1, 4}));
    EXPECT_TRUE(ui.Errors().empty());
}

TEST(NeedDialog, ExpressionNeedsTheExpressionLibrary) {
    ScriptedUi ui;
    sieveron();  // loaded from the program folder first
    auto folder = std::filesystem::temp_directory_path() / "sieveron_no_morvath";
    std::filesystem::create_directories(folder);
    // Points the lookup at a folder created without any library in it, so that loading the
    // expression library fails.
    tess::setLibraryFolder(folder.string());
    EXPECT_FALSE(setCondition(ui, "% a", [](DialogDriver& d) {
        d.Check(5032, true);
        d.Type(5033, "X1*2");
        d.Check(5003, true);
        d.Type(5008, "1");
    }));
    // The setting outlives this test, so it is put back for the ones that follow. The check above
    // is an EXPECT, so a failure there still reaches this line.
    tess::setLibraryFolder(TESS_BIN_DIR);
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"Load Morvath failed!"}));
}

TEST(NeedDialog, ExpressionKindsEvaluateTheRow) {
    std::string wide;
    // Field k holds the number k, so X150*2 is 300 on this row.
    for (int k = 1; k <= 200; ++k) wide += std::to_string(k) + " ";
    // A token long enough that the substituted text outgrows the first buffer.
    const std::string longToken = std::string(6000, '0') + "1";
    struct Case {
        const char* expression;
        int radio;
        int edit;
        const char* value;
        std::vector<std::string> rows;
        std::vector<int64_t> passing;
    };
    // Results are rounded by adding 0.5 and cutting toward zero: 6.9/2 = 3.45 counts as 3 but 7/2
    // = 3.5 as 4, and 0-3 = -3 counts as -2. X0 is the row number, so X0*10 exceeds 25 from row 3
    // on. The long token is worth 1, which gives 3 with the 2 beside it.
    const Case cases[] = {
        {"X1/2", 5004, 5009, "3", {"5", "6.9", "7"}, {1, 2}},
        {"0-X1", 5004, 5009, "-2", {"2.7", "3", "1.4"}, {1, 2}},
        {"X0*10", 5003, 5008, "25", {"a", "b", "c", "d"}, {3, 4}},
        // A reference past a short row's fields stays whole, as in the
        // column expressions (it reads 0), never X1 followed by "50".
        {"X150*2", 5004, 5009, "300", {wide, "7 2", "1 2"}, {1}},
        {"X150*2", 5004, 5009, "0", {wide, "7 2", "1 2"}, {2, 3}},
        // Each field one operand: (-3)^2.
        {"X1^2", 5004, 5009, "9", {"-3", "3", "-2"}, {1, 2}},
        {"X1+X2", 5003, 5008, "2.5", {longToken + " 2", "1 1"}, {1}},
    };
    ScriptedUi ui;
    for (const Case& tc : cases) {
        ASSERT_TRUE(setCondition(ui, "% a b", [&](DialogDriver& d) {
            // The switch goes first because box 5033 is disabled until it is on.
            d.Check(5032, true);
            d.Type(5033, tc.expression);
            d.Check(tc.radio, true);
            d.Type(tc.edit, tc.value);
        })) << tc.expression;
        EXPECT_EQ(passingRows(tc.rows), tc.passing) << tc.expression;
    }
    EXPECT_TRUE(ui.Errors().empty());
    EXPECT_TRUE(ui.Messages().empty());
}

TEST(NeedDialog, ExpressionOnSplitRowsAndAfterRelease) {
    ScriptedUi ui;
    ASSERT_TRUE(setCondition(ui, "% a b", [](DialogDriver& d) {
        d.Check(5032, true);
        d.Type(5033, "X2");
        d.Check(5001, true);
        d.Type(5005, "0.5");
    }));
    EXPECT_FALSE(sieveron().isNeed(1, "1 5", 1));
    // An empty cell stands as 0 in the row the expression sees.
    EXPECT_TRUE(sieveron().isNeedEx(1, {"1", "", "5"}, 1));
    EXPECT_STREQ(sieveron().getExp(), "X2");

    // Released, the expression is no longer evaluated: nothing passes.
    sieveron().freeNeedDlg();
    EXPECT_FALSE(sieveron().isNeedEx(1, {"1", "", "5"}, 1));
    // Releasing gives up the evaluation but keeps the stored text of the expression.
    EXPECT_STREQ(sieveron().getExp(), "X2");
}

TEST(ResultDialog, KindsFromTheDialog) {
    struct Case {
        std::function<void(DialogDriver&)> script;
        std::vector<double> pass, fail;
    };
    // The first case picks no kind and relies on the one the dialog opens with, a "less than" with
    // its bound in 5005. In the step case, 3 and 1 let -2.7 pass: it counts as -2, and -2 - 1 = -3
    // is a multiple of 3.
    const Case cases[] = {
        {[](DialogDriver& d) { d.Type(5005, "1"); }, {0.5, -3}, {1, 2}},
        {[](DialogDriver& d) { d.Check(5034, true); d.Type(5035, "0"); d.Type(5036, "10"); }, {-1, 11}, {0, 5, 10}},
        {[](DialogDriver& d) { d.Check(5004, true); d.Type(5009, "3"); }, {2.5, 3.49}, {3.5}},
        {[](DialogDriver& d) { d.Check(5017, true); d.Type(5018, "3"); d.Type(5050, "1"); }, {1, 4, -2.7}, {2, 3}},
        // The dialog's default step of 0 lets nothing pass.
        {[](DialogDriver& d) { d.Check(5017, true); }, {}, {0, 1, -1}},
    };
    ScriptedUi ui;
    for (size_t i = 0; i < std::size(cases); ++i) {
        ui.OnDialog([&](DialogDriver& d) {
            // Unlike the NEED dialog, this one opens with a kind chosen. The check runs in each
            // round, so the choice of the round before must not come back.
            EXPECT_TRUE(d.Enabled(5005));
            EXPECT_FALSE(d.Enabled(5006));
            cases[i].script(d);
            d.Ok();
        });
        ASSERT_TRUE(sieveron().resultDlg()) << "case " << i;
        for (double x : cases[i].pass) EXPECT_TRUE(sieveron().isNeedResult(x)) << "case " << i << " " << x;
        for (double x : cases[i].fail) EXPECT_FALSE(sieveron().isNeedResult(x)) << "case " << i << " " << x;
    }
    EXPECT_TRUE(ui.Errors().empty());
}

TEST(ResultDialog, IntervalKinds) {
    ScriptedUi ui;
    // 5064 is the "in" kind and 5068 its opposite. A file with a header and no rows is accepted,
    // not treated as a failure.
    for (int radio : {5064, 5068}) {
        ui.AnswerFile(kData + "intervals_header_only.dat");
        ui.OnDialog([&](DialogDriver& d) {
            d.Check(radio, true);
            d.Click(5067);
            d.Type(5065, "1");
            d.Type(5066, "2");
            d.Ok();
        });
        ASSERT_TRUE(sieveron().resultDlg());
        // An empty interval file: "in" passes nothing, "not in" everything.
        EXPECT_EQ(sieveron().isNeedResult(0), radio == 5068);
    }
    ui.AnswerFile(kData + "intervals_overlapping.dat");
    ui.OnDialog([&](DialogDriver& d) {
        d.Check(5068, true);
        d.Click(5067);
        d.ChooseText(5065, "1:Start");
        d.ChooseText(5066, "2:End");
        d.Ok();
    });
    ASSERT_TRUE(sieveron().resultDlg());
    // The reverse of the NEED dialog on the same file: 15 lies inside an interval and is refused,
    // 17 lies in a gap and passes.
    EXPECT_FALSE(sieveron().isNeedResult(15));
    EXPECT_TRUE(sieveron().isNeedResult(17));
    EXPECT_TRUE(ui.Errors().empty());
    EXPECT_TRUE(ui.Messages().empty());
}


// Both dialogs with an interval file: a run that ends with OK or Cancel.
using DialogRun = std::function<bool()>;

// Both dialogs use the same control numbers for the interval file, so one script can drive either.
// The NEED dialog needs a column line, which its entry supplies.
const std::vector<std::pair<const char*, DialogRun>>& intervalDialogs() {
    static const std::vector<std::pair<const char*, DialogRun>> runs = {
        {"NEED", [] { return sieveron().needDlg("% a"); }},
        {"NeedResult", [] { return sieveron().resultDlg(); }},
    };
    return runs;
}

TEST(IntervalBrowse, EachBrowseReplacesTheColumnLists) {
    for (const auto& [name, run] : intervalDialogs()) {
        SCOPED_TRACE(name);
        ScriptedUi ui;
        // The two answers are used up in order, one for each click on 5067. The lists must then
        // hold the columns of the second file alone, not those of both.
        ui.AnswerFile(kData + "intervals_overlapping.dat");
        ui.AnswerFile(kData + "values_around_0_and_10.dat");
        ui.OnDialog([&](DialogDriver& d) {
            d.Check(5064, true);
            d.Click(5067);
            d.Click(5067);
            for (int id : {5065, 5066}) EXPECT_EQ(d.Items(id), (std::vector<std::string>{"1:time", "2:value"})) << id;
            EXPECT_EQ(d.Text(5031), kData + "values_around_0_and_10.dat");
            d.Cancel();
        });
        EXPECT_FALSE(run());
        EXPECT_TRUE(ui.Errors().empty());
        EXPECT_TRUE(ui.Messages().empty());
    }
}

TEST(IntervalBrowse, WithoutTheReaderLibrary) {
    sieveron();  // loaded from the program folder first
    auto folder = std::filesystem::temp_directory_path() / "sieveron_browse_no_penwold";
    std::filesystem::create_directories(folder);
    for (const auto& [name, run] : intervalDialogs()) {
        SCOPED_TRACE(name);
        ScriptedUi ui;
        // Set again in each round, because the round ends by restoring the program folder.
        tess::setLibraryFolder(folder.string());
        ui.AnswerFile(kData + "intervals_overlapping.dat");
        ui.OnDialog([&](DialogDriver& d) {
            d.Check(5064, true);
            d.Type(5065, "1");
            d.Click(5067);
            // The boxes keep what they showed.
            EXPECT_EQ(d.Text(5031), "");
            EXPECT_EQ(d.Text(5065), "1");
            EXPECT_TRUE(d.Items(5065).empty());
            // The path is typed by hand after the failed browse, so that OK has a file to read and
            // runs into the missing library itself.
            d.Type(5031, kData + "intervals_overlapping.dat");
            d.Ok();
        });
        // The result is kept and judged only after the folder is restored, so that the setting
        // does not outlast the round.
        const bool taken = run();
        tess::setLibraryFolder(TESS_BIN_DIR);
        EXPECT_FALSE(taken);
        // The first message comes from the browse and the second from OK, which reports the
        // missing library by name.
        EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"内存映射读取失败!", "Load Penwold failed!"}));
        EXPECT_TRUE(ui.Errors().empty());
    }
}

}  // namespace
