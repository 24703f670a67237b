// The calendar program's windows through the scripted UI.
#include "companions/dates/hoverlin_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "libs/platform/testing/scripted_ui.h"

namespace {

using namespace hoverlin;
using plat::DateTime;
using plat::testing::DialogDriver;

// Compares only the calendar day, so anything else a DateTime carries can't fail a check.
bool sameDay(const DateTime& a, const DateTime& b) { return a.year == b.year && a.month == b.month && a.day == b.day; }

std::string show(const DateTime& t) {
    return std::to_string(t.year) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day);
}

// Each test gets its own ScriptedUi, and each Run its own main window, so no dialog state passes
// from one test to the next. A script only works the controls and checks them; Run opens and
// closes the dialog around it.
class DayCountWindow : public ::testing::Test {
protected:
    // Runs even after a fatal assertion in the test body, so errors gathered by the scripted UI
    // always fail the test.
    void TearDown() override { EXPECT_TRUE(ui.Errors().empty()); }

    // Opens 天数计算 from the main window and runs script in the dialog.
    void Run(const std::function<void(DialogDriver&)>& script) {
        CHoverlinDlg main;
        // A failure here returns from Run only, not from the calling test; the tests therefore
        // call Run last.
        ASSERT_TRUE(main.Create());
        // The handler has to be in place before the click below, which opens the dialog.
        ui.OnDialog([&](DialogDriver& d) {
            EXPECT_EQ(d.Caption(), "DayCount");
            script(d);
            d.Cancel();
        });
        DialogDriver(main).Click(ID_DAY_COUNT);
        // Comparing the whole list also catches a click that opened no dialog, or more than one.
        EXPECT_EQ(ui.DialogCaptions(), std::vector<std::string>{"DayCount"});
    }
    // The messages shown since the last call.
    std::vector<std::string> Messages() {
        std::vector<std::string> texts = ui.MessageTexts();
        ui.ClearMessages();
        return texts;
    }

    plat::testing::ScriptedUi ui;
};

TEST_F(DayCountWindow, MainWindowAndDialogStart) {
    // Checked without Create: the caption and the menu are there before the window is made. Run
    // then makes a second main window of its own.
    CHoverlinDlg main;
    EXPECT_EQ(main.spec().caption, "Hoverlin");
    EXPECT_TRUE(main.HasMenuItem(ID_DAY_COUNT));
    Run([](DialogDriver& d) {
        EXPECT_EQ(d.Text(IDC_FORWARD_DAYS), "1");
        EXPECT_EQ(d.Text(IDC_BACKWARD_DAYS), "1");
        EXPECT_EQ(d.Text(IDC_BETWEEN_DAYS), "1");
        EXPECT_EQ(d.Text(IDC_YEAR_TEXT), "");
        EXPECT_EQ(d.Text(IDC_LUNAR_TEXT), "");
        EXPECT_FALSE(d.Enabled(IDC_FORWARD_RESULT));
        EXPECT_FALSE(d.Enabled(IDC_BACKWARD_RESULT));
    });
}

TEST_F(DayCountWindow, ForwardAndBackward) {
    // 2000 is a leap year and 1900 is not, so 28 February plus 1 gives 29 February in the one and
    // 1 March in the other. A count of -1 going forward from 1601-1-1 leaves the range at its
    // lower end, and 3067670 days span it from end to end.
    struct Case {
        int from;       // picker
        int button;
        int countEdit;
        DateTime date;
        std::string count;
        int result;     // picker
        DateTime expected;
        bool overflow;
    };
    // Expected dates from Python's datetime.date + timedelta.
    const std::vector<Case> cases = {
        {IDC_FORWARD_FROM, IDC_FORWARD, IDC_FORWARD_DAYS, {2000, 2, 28}, "1", IDC_FORWARD_RESULT, {2000, 2, 29}, false},
        {IDC_FORWARD_FROM, IDC_FORWARD, IDC_FORWARD_DAYS, {2000, 2, 28}, "2", IDC_FORWARD_RESULT, {2000, 3, 1}, false},
        {IDC_FORWARD_FROM, IDC_FORWARD, IDC_FORWARD_DAYS, {1900, 2, 28}, "1", IDC_FORWARD_RESULT, {1900, 3, 1}, false},
        {IDC_FORWARD_FROM, IDC_FORWARD, IDC_FORWARD_DAYS, {9999, 12, 31}, "1", IDC_FORWARD_RESULT, {1900, 3, 1}, true},
        {IDC_FORWARD_FROM, IDC_FORWARD, IDC_FORWARD_DAYS, {1601, 1, 1}, "-1", IDC_FORWARD_RESULT, {1900, 3, 1}, true},
        {IDC_BACKWARD_FROM, IDC_BACKWARD, IDC_BACKWARD_DAYS, {2000, 3, 1}, "1", IDC_BACKWARD_RESULT, {2000, 2, 29}, false},
        {IDC_BACKWARD_FROM, IDC_BACKWARD, IDC_BACKWARD_DAYS, {9999, 12, 31}, "3067670", IDC_BACKWARD_RESULT, {1601, 1, 1}, false},
        {IDC_BACKWARD_FROM, IDC_BACKWARD, IDC_BACKWARD_DAYS, {1601, 1, 1}, "1", IDC_BACKWARD_RESULT, {1601, 1, 1}, true},
    };
    // All cases share one dialog and run in order. The two forward overflows expect 1900-3-1
    // because the third case left it there, so moving or inserting a case can change what a later
    // one must expect.
    Run([&](DialogDriver& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(show(c.date) + " " + c.count);
            d.PickDate(c.from, c.date);
            d.Type(c.countEdit, c.count);
            d.Click(c.button);
            // An overflow leaves the result as the case before left it.
            EXPECT_EQ(Messages(), c.overflow ? std::vector<std::string>{"OverFlow!"} : std::vector<std::string>{});
            const DateTime got = d.dialog().DateTimeAt(c.result).GetTime();
            EXPECT_TRUE(sameDay(got, c.expected)) << show(got);
        }
    });
}

TEST_F(DayCountWindow, ACountThatIsNoNumberKeepsThePreviousOne) {
    Run([&](DialogDriver& d) {
        d.PickDate(IDC_FORWARD_FROM, {2020, 1, 1});
        d.Type(IDC_FORWARD_DAYS, "3");
        d.Click(IDC_FORWARD);
        d.Type(IDC_FORWARD_DAYS, "three");
        d.Click(IDC_FORWARD);
        // Covers both clicks, so the first, with a valid count, must have shown nothing.
        EXPECT_EQ(Messages(), std::vector<std::string>{"请输入整数!"});
        EXPECT_EQ(d.Text(IDC_FORWARD_DAYS), "3");
        EXPECT_TRUE(sameDay(d.dialog().DateTimeAt(IDC_FORWARD_RESULT).GetTime(), {2020, 1, 4}));
    });
}

TEST_F(DayCountWindow, DaysBetween) {
    Run([&](DialogDriver& d) {
        d.PickDate(IDC_BETWEEN_FIRST, {2020, 1, 1});
        d.PickDate(IDC_BETWEEN_SECOND, {2020, 12, 31});
        d.Click(IDC_COUNT_DAYS);
        // 2020 has 366 days; 365 shows that only one of the two end days is counted.
        EXPECT_EQ(d.Text(IDC_BETWEEN_DAYS), "365");
        // The second date is still 2020-12-31, so the first now lies one day after it. The
        // reversed order is refused and the box keeps 365.
        d.PickDate(IDC_BETWEEN_FIRST, {2021, 1, 1});
        d.Click(IDC_COUNT_DAYS);
        EXPECT_EQ(Messages(), std::vector<std::string>{"OverFlow!"});
        EXPECT_EQ(d.Text(IDC_BETWEEN_DAYS), "365");
        d.PickDate(IDC_BETWEEN_FIRST, {1601, 1, 1});
        d.PickDate(IDC_BETWEEN_SECOND, {9999, 12, 31});
        d.Click(IDC_COUNT_DAYS);
        EXPECT_EQ(d.Text(IDC_BETWEEN_DAYS), "3067670");
    });
}

TEST_F(DayCountWindow, YearInfoAndLunarDate) {
    Run([&](DialogDriver& d) {
        d.PickDate(IDC_YEAR_DATE, {2024, 12, 31});
        d.Click(IDC_YEAR_INFO);
        // Day 366 is one day past 52 full weeks (364) plus one, hence week 53. Weeks are counted
        // within the year: ISO 8601 would put this Tuesday in week 1 of 2025.
        EXPECT_EQ(d.Text(IDC_YEAR_TEXT), "当年第366天,当年第53周,星期2.");

        // The first day of the leap month that follows the ordinary fourth month of 2020; 闰 is
        // what tells the two apart.
        d.PickDate(IDC_LUNAR_DATE, {2020, 5, 23});
        d.Click(IDC_LUNAR);
        EXPECT_EQ(d.Text(IDC_LUNAR_TEXT), "农历:2020年,4月(闰),1日.");
        d.PickDate(IDC_LUNAR_DATE, {2100, 1, 1});
        d.Click(IDC_LUNAR);
        EXPECT_EQ(Messages(), std::vector<std::string>{"OverFlow!"});
        // A refused date leaves the earlier answer standing instead of clearing it.
        EXPECT_EQ(d.Text(IDC_LUNAR_TEXT), "农历:2020年,4月(闰),1日.");
    });
}

}  // namespace
