// List boxes, combo boxes, list views and progress bars reached by id.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include <QAbstractSpinBox>
#include <QHeaderView>
#include <QImage>
#include <QListWidget>
#include <QScrollBar>
#include <QTreeWidget>

#include "libs/platform/app.h"
#include "libs/platform/dialog.h"
#include "libs/platform/testing/scripted_ui.h"
#include "test_dialog.h"

using namespace plat;
using namespace tst;

namespace {

// dlg is constructed with the fixture, before SetUp runs. Qt widgets need an application object,
// so EnsureApplication has to come before Create builds the controls. No modal loop runs here: the
// tests work on the created dialog directly, through wrappers looked up by control id.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        dlg.Create();
    }
    TestDialog dlg;
};

TEST_F(ControlsTest, ExtendedSelectionListKeepsSelectionAndCaretApart) {
    ListBox l = dlg.ListBoxAt(IDC_LIST);
    ASSERT_EQ(l.GetCount(), 5);
    l.SetSel(1);
    l.SetSel(3);
    l.SetSel(0);
    EXPECT_EQ(l.GetSelCount(), 3);
    EXPECT_EQ(l.GetSelItems(), (std::vector<int>{0, 1, 3}));

    // Choosing one row drops the others and puts the caret on it.
    EXPECT_EQ(l.SetCurSel(2), 2);
    EXPECT_EQ(l.GetSelItems(), (std::vector<int>{2}));
    EXPECT_EQ(l.GetCaretIndex(), 2);
    EXPECT_EQ(l.GetCurSel(), 2);

    // The caret moves without touching the selection.
    l.SetCaretIndex(4);
    EXPECT_EQ(l.GetCaretIndex(), 4);
    EXPECT_EQ(l.GetSelItems(), (std::vector<int>{2}));

    l.SetSel(-1, true);
    EXPECT_EQ(l.GetSelCount(), 5);
    l.SetSel(-1, false);
    EXPECT_EQ(l.GetSelCount(), 0);
    EXPECT_EQ(l.SetCurSel(-1), -1);
}

TEST_F(ControlsTest, ListRowsAreInsertedAndDeletedByIndex) {
    ListBox l = dlg.ListBoxAt(IDC_LIST);
    EXPECT_EQ(l.InsertString(0, "first"), 0);
    // -1 appends. The five rows of the template plus "first" make six, so the new row gets index
    // 6. An index past the end, such as 99, is refused with -1 and adds nothing.
    EXPECT_EQ(l.InsertString(-1, "last"), 6);
    EXPECT_EQ(l.InsertString(99, "nowhere"), -1);
    EXPECT_EQ(l.GetText(0), "first");
    EXPECT_EQ(l.GetText(6), "last");
    // The result is the number of rows left, 7 - 1 = 6, not the index. Valid indices are now 0 to
    // 5, so deleting row 6 next fails with -1.
    EXPECT_EQ(l.DeleteString(0), 6);
    EXPECT_EQ(l.DeleteString(6), -1);
    EXPECT_EQ(l.GetText(0), "row 1");
    EXPECT_EQ(l.GetText(42), "");
    l.ResetContent();
    EXPECT_EQ(l.GetCount(), 0);
    EXPECT_EQ(l.GetCurSel(), -1);
}

// UTF-8 is tried first and GB18030 only when the bytes are not valid UTF-8. The order matters,
// since Chinese text in UTF-8 can often be read as GB18030 too and would then show as other
// characters.
TEST(ShownText, RowsThatAreNotUtf8AreReadAsGb18030) {
    struct Case {
        std::string bytes;
        const char* shown;  // UTF-8
        bool gb18030;
    };
    const Case cases[] = {
        {"% 经度 纬度", "% 经度 纬度", false},
        {"% \xbe\xad\xb6\xc8 \xce\xb3\xb6\xc8", "% 经度 纬度", true},  // the same line in GBK
        {"\x94\x39\xfc\x36 1.5", "😀 1.5", true},                          // a four-byte GB18030 character
        {"", "", false},
        // Valid in neither: the UTF-8 decoding with its replacement characters.
        {"caf\xe9 \xff", "caf\uFFFD \uFFFD", false},
        {"\xbe\xad\xb6", "\uFFFD\uFFFD\uFFFD", false},  // cut inside a character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(Utf8(ShownText(c.bytes)), c.shown);
        // The flag is false for rows valid in neither encoding: it says that GB18030 was used, not
        // merely that UTF-8 failed.
        EXPECT_EQ(ShownAsGb18030(c.bytes), c.gb18030);
    }
}

TEST_F(ControlsTest, ListShowsAGbkRowDecodedAndGivesBackItsBytes) {
    ListBox l = dlg.ListBoxAt(IDC_LIST);
    const std::string gbk = "% \xbe\xad\xb6\xc8 \xce\xb3\xb6\xc8";
    l.ResetContent();
    l.AddString(gbk);
    l.InsertString(0, "row");
    auto* list = static_cast<QListWidget*>(dlg.itemWidget(IDC_LIST));
    EXPECT_EQ(Utf8(list->item(1)->text()), "% 经度 纬度");
    // The widget holds the decoded text while GetText gives back the stored bytes, so a caller can
    // write a row out again in the encoding it came in.
    EXPECT_EQ(l.GetText(1), gbk);
    EXPECT_EQ(l.GetTextWidth(gbk), l.GetTextWidth("% 经度 纬度"));
}

TEST_F(ControlsTest, HorizontalExtentAndTextWidth) {
    ListBox l = dlg.ListBoxAt(IDC_LIST);
    EXPECT_EQ(l.GetHorizontalExtent(), 0);
    l.SetHorizontalExtent(1234);
    EXPECT_EQ(l.GetHorizontalExtent(), 1234);
    int eight = l.GetTextWidth("88888888");
    EXPECT_GT(eight, l.GetTextWidth("8888888"));
    EXPECT_GT(l.GetTextWidth("中文行"), l.GetTextWidth("中"));
    // The sideways scroll range reaches the extent even when the rows are short.
    auto* list = static_cast<QListWidget*>(dlg.itemWidget(IDC_LIST));
    // A scroll bar's maximum is the content width less the visible width, so with a viewport 200
    // pixels wide an extent of 1234 gives 1034.
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 1234 - list->viewport()->width());
    // Measured in the list's own font.
    dlg.SetItemFont(IDC_LIST, "宋体", 18);
    // The wrapper l was made before the font changed, so the font must be looked up at measuring
    // time and not kept from an earlier call.
    EXPECT_GT(l.GetTextWidth("88888888"), eight);
}

TEST_F(ControlsTest, TopIndexScrollsTheList) {
    ListBox l = dlg.ListBoxAt(IDC_LIST);
    for (int i = 0; i < 200; ++i) l.AddString("line " + std::to_string(i));
    EXPECT_EQ(l.GetTopIndex(), 0);
    l.SetTopIndex(40);
    EXPECT_EQ(l.GetTopIndex(), 40);
    Rect top = l.GetItemRect(40);
    // Item rectangles are relative to the visible part of the list, so the top row starts at 0
    // whatever its index. MapItemToClient then adds the list's place in the dialog.
    EXPECT_EQ(top.top, 0);
    EXPECT_GT(top.Height(), 0);
    // The row seen from the dialog lies inside the list.
    Rect inDialog = dlg.MapItemToClient(IDC_LIST, top);
    Rect list = dlg.GetItemRect(IDC_LIST);
    EXPECT_GE(inDialog.top, list.top);
    EXPECT_GE(inDialog.left, list.left);
    EXPECT_LT(inDialog.top, list.bottom);
}

TEST(ListBoxSort, SortedListKeepsRowsInOrderIgnoringCase) {
    EnsureApplication();
    // A control entry gives id, kind, text, x, y, width, height and optionally a style; here
    // LBS_SORT is what makes AddString place rows by their text.
    DialogSpec spec{"sorted", 100, 100, "宋体", 9, 0, {{7, Ctl::ListBox, "", 0, 0, 100, 100, LBS_SORT}}};
    Dialog dlg(spec);
    dlg.Create();
    ListBox l = dlg.ListBoxAt(7);
    for (const char* s : {"delta", "Alpha", "charlie", "bravo"}) l.AddString(s);
    std::vector<std::string> rows;
    for (int i = 0; i < l.GetCount(); ++i) rows.push_back(l.GetText(i));
    EXPECT_EQ(rows, (std::vector<std::string>{"Alpha", "bravo", "charlie", "delta"}));
}

TEST_F(ControlsTest, ComboBoxSwitchesToADropDownListAtRunTime) {
    ComboBox c = dlg.ComboBoxAt(IDC_COMBO);
    EXPECT_FALSE(c.IsDropDownList());
    c.SetWindowText("7");
    EXPECT_EQ(c.GetWindowText(), "7");
    EXPECT_EQ(c.GetCurSel(), -1);

    c.SetDropDownList(true);
    EXPECT_TRUE(c.IsDropDownList());
    // A list that cannot be typed into shows only its items.
    EXPECT_EQ(c.GetWindowText(), "");
    // In a drop-down list, setting the text can only choose an item. "7" matches none and leaves
    // the box empty; "two" matches the item at index 1 and selects it.
    c.SetWindowText("7");
    EXPECT_EQ(c.GetWindowText(), "");
    c.SetWindowText("two");
    EXPECT_EQ(c.GetCurSel(), 1);
    EXPECT_EQ(c.GetWindowText(), "two");

    c.SetDroppedWidth(150);
    EXPECT_EQ(c.GetDroppedWidth(), 150);
    c.SetDroppedWidth(0);
    EXPECT_EQ(c.GetDroppedWidth(), 0);
}

TEST_F(ControlsTest, ComboBoxTextAndItemsStayApart) {
    ComboBox c = dlg.ComboBoxAt(IDC_COMBO);
    // Adding items leaves the typed text alone.
    c.SetWindowText("typed");
    c.AddString("four");
    EXPECT_EQ(c.GetWindowText(), "typed");
    // The template's items take 0 to 2, so "four" has index 3. Choosing it replaces the typed
    // text, which adding it did not.
    EXPECT_EQ(c.SetCurSel(3), 3);
    EXPECT_EQ(c.GetWindowText(), "four");
    EXPECT_EQ(c.GetLBText(0), "one");
    EXPECT_EQ(c.GetLBText(9), "");
    // Exact search ignores case and wraps round after the start.
    EXPECT_EQ(c.FindStringExact(-1, "TWO"), 1);
    // The search begins after the given index: from 2 it looks at 3, then wraps to 0 and finds
    // "one". Starting at -1 begins with item 0. "tw" is just the start of an item, so it does not
    // match.
    EXPECT_EQ(c.FindStringExact(2, "one"), 0);
    EXPECT_EQ(c.FindStringExact(-1, "tw"), -1);
    c.ResetContent();
    EXPECT_EQ(c.GetCount(), 0);
    EXPECT_EQ(c.GetWindowText(), "");
}

TEST_F(ControlsTest, FillingAListThatCannotBeTypedIntoChoosesNothing) {
    ComboBox c = dlg.ComboBoxAt(IDC_COMBO);
    c.SetDropDownList(true);
    c.ResetContent();
    c.AddString("a");
    c.InsertString(0, "b");
    c.AddString("c");
    // Qt's own non-editable combo box selects the first item added to an empty box, so the wrapper
    // has to hold the choice at -1 while it is being filled.
    EXPECT_EQ(c.GetCurSel(), -1);
    EXPECT_EQ(c.GetWindowText(), "");
    // A choice once made survives later additions.
    c.SetCurSel(1);
    c.AddString("d");
    EXPECT_EQ(c.GetLBText(c.GetCurSel()), "a");
}

TEST_F(ControlsTest, ListViewRowsColumnsSelectionAndChecks) {
    ListView v = dlg.ListViewAt(IDC_VIEW);
    EXPECT_EQ(v.InsertColumn(0, "列", 60), 0);
    EXPECT_EQ(v.InsertColumn(1, "值", 80), 1);
    EXPECT_EQ(v.GetColumnCount(), 2);
    EXPECT_EQ(v.InsertItem(0, "a"), 0);
    // An index past the end appends here, whereas ListBox::InsertString refuses it: with one row
    // present, 99 becomes index 1.
    EXPECT_EQ(v.InsertItem(99, "b"), 1);
    EXPECT_TRUE(v.SetItemText(1, 1, "2.5"));
    EXPECT_FALSE(v.SetItemText(5, 1, "x"));
    EXPECT_EQ(v.GetItemText(1, 1), "2.5");
    EXPECT_EQ(v.GetItemCount(), 2);

    v.SetItemSelected(1, true);
    EXPECT_EQ(v.GetNextSelected(), 1);
    // The search starts after the given row, so row 1 itself is not found again. A loop over the
    // selection passes the last result back in and stops at -1.
    EXPECT_EQ(v.GetNextSelected(1), -1);

    v.SetExtendedStyle(LVX_FULLROWSELECT | LVX_CHECKBOXES);
    EXPECT_FALSE(v.GetCheck(0));
    v.SetCheck(0, true);
    EXPECT_TRUE(v.GetCheck(0));

    EXPECT_TRUE(v.DeleteItem(0));
    // Row 1 has moved up to take index 0, so a caller deleting several rows by index has to go
    // from the last to the first.
    EXPECT_EQ(v.GetItemText(0, 0), "b");
    v.DeleteAllItems();
    EXPECT_EQ(v.GetItemCount(), 0);
}

TEST_F(ControlsTest, ProgressBarMadeAtRunTimeOverAList) {
    ProgressBar bar = dlg.CreateProgress(123, Rect{10, 10, 510, 40}, IDC_LIST);
    ASSERT_TRUE(bar.IsValid());
    bar.SetPos(55);
    EXPECT_EQ(bar.GetPos(), 55);
    bar.SetPos(500);
    // Positions are held within the range, whose upper end is 100 here, so 500 reads back as 100.
    EXPECT_EQ(bar.GetPos(), 100);
    bar.Destroy();
    EXPECT_FALSE(bar.IsValid());
    EXPECT_FALSE(dlg.HasItem(123));
}

TEST(DateTimePickerTest, TimeRoundTripAndInvalidDateIgnored) {
    EnsureApplication();
    DialogSpec spec{"date", 100, 30, "宋体", 9, 0, {{3, Ctl::DateTime, "", 0, 0, 100, 14}}};
    Dialog dlg(spec);
    dlg.Create();
    DateTimePicker p = dlg.DateTimeAt(3);
    p.SetTime(DateTime{2024, 2, 29, 23, 59, 58});
    DateTime t = p.GetTime();
    EXPECT_EQ(t.year, 2024);
    EXPECT_EQ(t.month, 2);
    EXPECT_EQ(t.day, 29);
    EXPECT_EQ(t.hour, 23);
    EXPECT_EQ(t.second, 58);
    // 2023 has no 29 February. The date is dropped as a whole, so the picker keeps 2024-02-29
    // instead of rolling on to 1 March.
    p.SetTime(DateTime{2023, 2, 29, 0, 0, 0});
    EXPECT_EQ(p.GetTime().year, 2024);
}

TEST(SpinButtonTest, ArrowsStepTheBuddysNumberWithinTheRange) {
    EnsureApplication();
    DialogSpec spec{"spin", 100, 30, "宋体", 9, 0,
                    {{4, Ctl::Edit, "", 0, 0, 60, 12}, {5, Ctl::Spin, "", 60, 0, 10, 12}}};
    Dialog dlg(spec);
    dlg.Create();
    SpinButton spin = dlg.SpinButtonAt(5);
    spin.SetBuddy(4);
    spin.SetRange(1980, 2100);
    EXPECT_EQ(spin.GetBuddy(), 4);
    EXPECT_EQ(spin.GetRange(), (std::pair<int, int>{1980, 2100}));
    struct Case {
        const char* typed;
        int steps;
        const char* shown;
    };
    // The typed number is stepped first and then held within 1980 to 2100: 2500 - 1 = 2499 becomes
    // 2100, and 1980 - 3 = 1977 becomes 1980. Text without a number counts as the lower end, so an
    // empty box stepped by 1 shows 1981, and a step of 0 still writes 1980 over "abc".
    const Case cases[] = {
        {"2012", 1, "2013"}, {"2012", -1, "2011"}, {"2100", 1, "2100"}, {"1980", -3, "1980"},
        {"2500", -1, "2100"}, {"", 1, "1981"}, {"abc", 0, "1980"},
    };
    for (const Case& c : cases) {
        dlg.SetDlgItemText(4, c.typed);
        spin.Step(c.steps);
        EXPECT_EQ(dlg.GetDlgItemText(4), c.shown) << c.typed << " " << c.steps;
    }
    // The arrows themselves go the same way.
    dlg.SetDlgItemText(4, "2012");
    static_cast<QAbstractSpinBox*>(dlg.itemWidget(5))->stepUp();
    EXPECT_EQ(dlg.GetDlgItemText(4), "2013");
    EXPECT_EQ(dlg.SpinButtonAt(4).GetRange(), (std::pair<int, int>{0, 0}));  // not a spin
}

TEST(DateTimePickerTest, RangeBoundsWhatThePickerTakes) {
    EnsureApplication();
    DialogSpec spec{"date", 100, 30, "宋体", 9, 0, {{3, Ctl::DateTime, "", 0, 0, 100, 14}}};
    Dialog dlg(spec);
    dlg.Create();
    DateTimePicker p = dlg.DateTimeAt(3);
    p.SetRange(DateTime{1601, 1, 1}, DateTime{9999, 12, 31});
    p.SetTime(DateTime{1601, 1, 1});
    EXPECT_EQ(p.GetTime().year, 1601);
    EXPECT_EQ(p.GetTime().day, 1);
    p.SetTime(DateTime{1600, 12, 31});
    EXPECT_EQ(p.GetTime().year, 1601);
    p.SetRange(DateTime{2000, 1, 1}, DateTime{2000, 12, 31});
    // A valid date beyond the range is moved to the nearest bound, 2000-12-31 here, unlike a date
    // that does not exist, which SetTime ignores.
    p.SetTime(DateTime{2001, 6, 1});
    EXPECT_EQ(p.GetTime().year, 2000);
    EXPECT_EQ(p.GetTime().month, 12);
    EXPECT_EQ(p.GetTime().day, 31);
}

TEST(EditBoxTest, SelectionCountsTheBytesOfTheCrLfText) {
    EnsureApplication();
    DialogSpec spec{"multi", 100, 60, "宋体", 9, 0, {{9, Ctl::Edit, "", 0, 0, 100, 60, ES_MULTILINE}}};
    Dialog dlg(spec);
    dlg.Create();
    dlg.SetDlgItemText(9, "中\r\nab");  // 中 is three bytes, the line end two
    EditBox e = dlg.EditAt(9);
    struct Case {
        int64_t start, end;  // asked
        int64_t gotStart, gotEnd;
    };
    // Byte offsets: 中 takes 0 to 2, CR 3, LF 4, a 5 and b 6, so the end is 7. A position inside a
    // character or a line end moves forward, 1 to 3 and 4 to 5. Ends past the text stop at 7, -1
    // also means the end, and reversed ends come back in ascending order.
    const Case cases[] = {
        {5, 6, 5, 6},      // "a"
        {6, 5, 5, 6},      // the caret at the start
        {1, 1, 3, 3},      // inside 中: after it
        {4, 4, 5, 5},      // between CR and LF: after the line end
        {-1, -1, 7, 7},
        {0, 100, 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << ".." << c.end);
        e.SetSel(c.start, c.end);
        int64_t start = -1, end = -1;
        e.GetSel(start, end);
        EXPECT_EQ(start, c.gotStart);
        EXPECT_EQ(end, c.gotEnd);
    }
    EXPECT_EQ(dlg.GetDlgItemText(9), "中\r\nab");
}

TEST_F(ControlsTest, AbsentControlsAnswerEmpty) {
    EXPECT_FALSE(dlg.HasItem(4242));
    EXPECT_EQ(dlg.GetDlgItemText(4242), "");
    EXPECT_EQ(dlg.ListBoxAt(4242).GetCount(), 0);
    // A wrapper of the wrong kind behaves like one for a missing id: reads give 0, -1 or empty
    // text, and nothing is added.
    EXPECT_EQ(dlg.ListBoxAt(IDC_COMBO).AddString("x"), -1);  // not a list box
    EXPECT_EQ(dlg.ComboBoxAt(IDC_LIST).GetCurSel(), -1);
    dlg.SetDlgItemText(4242, "x");
}

TEST_F(ControlsTest, ItemStateByIdAndMultiLineText) {
    dlg.ShowItem(IDC_ASK, false);
    EXPECT_FALSE(dlg.IsItemVisible(IDC_ASK));
    EXPECT_TRUE(dlg.IsItemVisible(IDC_NAME));
    dlg.EnableItem(IDC_ASK, false);
    EXPECT_FALSE(dlg.IsItemEnabled(IDC_ASK));
    dlg.MoveItem(IDC_NAME, Rect{5, 6, 105, 26});
    Rect r = dlg.GetItemRect(IDC_NAME);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, 6);
    // Rect holds left, top, right and bottom, so the width is 105 - 5 = 100 and the height 26 - 6
    // = 20.
    EXPECT_EQ(r.Width(), 100);
    EXPECT_EQ(r.Height(), 20);

    DialogSpec spec{"multi", 100, 60, "宋体", 9, 0, {{9, Ctl::Edit, "", 0, 0, 100, 60, ES_MULTILINE | ES_READONLY}}};
    Dialog note(spec);
    note.Create();
    note.SetDlgItemText(9, "line 1\r\nline 2");
    EXPECT_EQ(note.GetDlgItemText(9), "line 1\r\nline 2");
}

}  // namespace

// Report lists as the joining, pairing and column-view dialogs have them.
class ReportListTest : public ::testing::Test {
protected:
    static constexpr int kList = 20;
    void SetUp() override { EnsureApplication(); }
    static DialogSpec spec(uint32_t style) {
        return DialogSpec{"report", 200, 100, "宋体", 9, 0, {{kList, Ctl::ListView, "", 5, 5, 190, 90, style}}};
    }
    static constexpr uint32_t kFileList = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
};

TEST_F(ReportListTest, SelectedRowShowsItsTextWhateverTheListsStyles) {
    struct Case {
        uint32_t style, lvx;
    } cases[] = {
        {kFileList, LVX_FULLROWSELECT | LVX_GRIDLINES},                   // 合并行, 合并列
        {kFileList, LVX_FULLROWSELECT | LVX_GRIDLINES | LVX_CHECKBOXES},  // 操作列's pairing
        {LVS_REPORT, LVX_GRIDLINES | LVX_CHECKBOXES | LVX_FULLROWSELECT},  // 查看
        {LVS_REPORT, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "style " << c.style << " lvx " << c.lvx);
        Dialog dlg(spec(c.style));
        dlg.Create();
        ListView v = dlg.ListViewAt(kList);
        v.InsertColumn(0, "Original", 300, LVCFMT_CENTER);
        v.SetExtendedStyle(c.lvx);
        v.InsertItem(0, "/data/alpha.dat");
        v.InsertItem(1, "/data/beta.dat");
        v.SetItemSelected(0, true);
        plat::testing::DialogDriver d(dlg);
        EXPECT_TRUE(d.RowTextVisible(kList, 0));
        EXPECT_TRUE(d.RowTextVisible(kList, 1));
    }
}

TEST_F(ReportListTest, TitlesAndCellsStandWhereTheColumnFormatSays) {
    // Where the dark pixels of a band lie, as fractions of the column's width.
    auto inkSpan = [](const QImage& image, QRect band) {
        // first and last start at opposite edges and move to the outermost pixels with a grey
        // value under 128. Dividing by the band's width makes titles and cells comparable: ink
        // from 60 to 139 in a band of 200 gives 0.3 and 0.695.
        int first = band.right(), last = band.left();
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = band.left(); x <= band.right(); ++x)
                if (qGray(image.pixel(x, y)) < 128) first = std::min(first, x), last = std::max(last, x);
        return std::pair<double, double>{double(first - band.left()) / band.width(), double(last - band.left()) / band.width()};
    };
    struct Case {
        int format;
        double lowestStart, highestEnd;  // the ink lies within these fractions
        bool centred;
    } cases[] = {
        {LVCFMT_LEFT, 0.0, 0.6, false},
        {LVCFMT_CENTER, 0.15, 0.85, true},
        {LVCFMT_RIGHT, 0.4, 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "format " << c.format);
        Dialog dlg(spec(LVS_REPORT));
        dlg.Create();
        ListView v = dlg.ListViewAt(kList);
        v.InsertColumn(0, "Title", 200, c.format);
        v.InsertItem(0, "cell");
        auto* t = qobject_cast<QTreeWidget*>(dlg.itemWidget(kList));
        ASSERT_TRUE(t);
        const int width = t->columnWidth(0);
        const QImage header = t->header()->grab().toImage();
        const QImage cells = t->viewport()->grab().toImage();
        const QRect row = t->visualItemRect(t->topLevelItem(0));
        for (auto [start, end] : {inkSpan(header, QRect(0, 0, width, header.height())),
                                  inkSpan(cells, QRect(0, row.top(), width, row.height()))}) {
            EXPECT_GE(start, c.lowestStart);
            EXPECT_LE(end, c.highestEnd);
            if (c.centred) EXPECT_NEAR((start + end) / 2, 0.5, 0.05);
        }
    }
}

TEST_F(ReportListTest, DoubleClickOnARowIsReportedOnce) {
    Dialog dlg(spec(kFileList));
    int doubleClicks = 0;
    // Bound before Create, so the binding has to be kept until the list exists.
    dlg.OnNotify(kList, Notify::DblClk, [&] { ++doubleClicks; });
    dlg.Create();
    ListView v = dlg.ListViewAt(kList);
    v.InsertColumn(0, "Original", 300, LVCFMT_CENTER);
    v.InsertItem(0, "/data/alpha.dat");
    plat::testing::DialogDriver(dlg).DoubleClickRow(kList, 0);
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(v.GetNextSelected(), 0);
}
