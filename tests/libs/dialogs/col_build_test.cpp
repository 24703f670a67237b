// Column pairing of two files and column building: pairs, rows of their own,
// renumbering, presets, grey rows and what the context menus offer.
#include "libs/dialogs/list_fixture.h"

namespace quesmer_test {
namespace {

using plat::testing::DialogDriver;
using Strings = QuesmerStringList;

// COLREFORM
constexpr int kFile1 = 18041, kFile2 = 18042, kPairs = 18043, kReformClear = 18044;
// COLADD
constexpr int kAddFile = 18045, kAddResult = 18053;
constexpr int kMenuDelete = 32771, kMenuAddAll = 32774, kMenuNewOnSpace = 32775;

// Five names each, matching the count of 5 that call() passes. List rows count from 0 and column
// numbers from 1, so row 2 of the first file is column 3, lat.
const char* const kLine1 = "t lon lat h g";
const char* const kLine2 = "a b c d e";

// The lists belong to the library: nothing here frees them, a later OK rewrites them in place, and
// the pointers stay null after Cancel.
struct ReformOut {
    bool ok = false;
    Strings *col1 = nullptr, *name1 = nullptr, *col2 = nullptr, *name2 = nullptr;
};

class ColReformTest : public ListDialogTest {
protected:
    // Runs the dialog to its end, so its script must already be queued with ui.OnDialog. With
    // pairing a second-file column fills the selected row; without it each column gets a row of
    // its own.
    ReformOut call(bool pairing) {
        auto reform = exportOf<CreateColReformFn>("CreateColReform");
        ReformOut o;
        o.ok = reform(pairing, 5, kLine1, "1 2 3 4 5", 5, kLine2, "6 7 8 9 10", &o.col1, &o.name1, &o.col2, &o.name2);
        return o;
    }
};

TEST_F(ColReformTest, SecondFileColumnCompletesTheSelectedPair) {
    ui.OnDialog([](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "COLREFORM");
        EXPECT_EQ(titles(d, kFile1), (std::vector<std::string>{"Col1", "Name1", "Value1"}));
        EXPECT_EQ(titles(d, kPairs), (std::vector<std::string>{"Num", "Col1", "Name1", "Col2", "Name2"}));
        EXPECT_EQ(cells(d, kFile2)[4], (std::vector<std::string>{"5", "e", "10"}));
        // Without a selected pair a second-file column changes nothing.
        doubleClick(d, kFile2, 0, 1);
        EXPECT_TRUE(cells(d, kPairs).empty());
        // Appends a row with column 3, lat, and an empty second half. That row has to be selected
        // before the second-file click, which then writes 5 and e into it.
        doubleClick(d, kFile1, 2, 1);
        d.Choose(kPairs, 0);
        doubleClick(d, kFile2, 4, 0);
        EXPECT_EQ(cells(d, kPairs), (std::vector<std::vector<std::string>>{{"1", "3", "lat", "5", "e"}}));
        d.Ok();
    });
    ReformOut o = call(true);
    ASSERT_TRUE(o.ok);
    EXPECT_EQ(*o.col1, Strings{"3"});
    EXPECT_EQ(*o.name1, Strings{"lat"});
    EXPECT_EQ(*o.col2, Strings{"5"});
    EXPECT_EQ(*o.name2, Strings{"e"});
}

TEST_F(ColReformTest, OtherModeGivesRowsOfTheirOwn) {
    ui.OnDialog([](DialogDriver& d) {
        doubleClick(d, kFile1, 0, 0);
        doubleClick(d, kFile2, 1, 2);
        d.Ok();
    });
    ReformOut o = call(false);
    ASSERT_TRUE(o.ok);
    // Each row fills one half and leaves empty strings in the other, so the four lists stay
    // equally long and one index means the same row in all of them.
    EXPECT_EQ(*o.col1, (Strings{"1", ""}));
    EXPECT_EQ(*o.name1, (Strings{"t", ""}));
    EXPECT_EQ(*o.col2, (Strings{"", "2"}));
    EXPECT_EQ(*o.name2, (Strings{"", "b"}));
}

TEST_F(ColReformTest, DeletingAPairRenumbersAndClearEmpties) {
    ui.OnDialog([](DialogDriver& d) {
        // Puts columns 1, 2 and 3 in the pair list. The double-click on its first row then removes
        // column 1: Num runs from 1 again, while Col1 keeps the file's own numbers 2 and 3.
        for (int r : {0, 1, 2}) doubleClick(d, kFile1, r, 0);
        doubleClick(d, kPairs, 0, 2);
        EXPECT_EQ(cells(d, kPairs), (std::vector<std::vector<std::string>>{{"1", "2", "lon", "", ""}, {"2", "3", "lat", "", ""}}));
        d.Ok();
    });
    ReformOut o = call(true);
    EXPECT_EQ(*o.col1, (Strings{"2", "3"}));

    ui.OnDialog([](DialogDriver& d) {
        doubleClick(d, kFile1, 0, 0);
        d.Click(kReformClear);
        d.Ok();
    });
    o = call(true);
    EXPECT_TRUE(o.col1->empty());
}

TEST_F(ColReformTest, CancelKeepsTheModuleListsAndAnEarlierPointerSeesTheNextCall) {
    ui.OnDialog([](DialogDriver& d) {
        doubleClick(d, kFile1, 1, 0);
        d.Ok();
    });
    ReformOut first = call(true);
    ui.OnDialog([](DialogDriver& d) {
        doubleClick(d, kFile1, 3, 0);
        d.Cancel();
    });
    ReformOut cancelled = call(true);
    EXPECT_FALSE(cancelled.ok);
    EXPECT_EQ(cancelled.col1, nullptr);
    // The cancelled dialog had picked column 4; the list from the first call must still hold 2.
    EXPECT_EQ(*first.col1, Strings{"2"});
    ui.OnDialog([](DialogDriver& d) {
        doubleClick(d, kFile1, 4, 0);
        d.Ok();
    });
    ReformOut second = call(true);
    // Both calls hand back the same list object, so its content changes from 2 to 5 under the
    // earlier pointer. A caller that needs the old result has to copy it before calling again.
    EXPECT_EQ(second.col1, first.col1);
    EXPECT_EQ(*first.col1, Strings{"5"});
}

// ---------------------------------------------------------------- COLADD

struct AddOut {
    bool ok = false;
    // One number per result row: 1 for a new row, 0 for a row taken from the file.
    QuesmerNumberList* kinds = nullptr;
    Strings *col1 = nullptr, *col2 = nullptr, *col3 = nullptr;
};

class ColAddTest : public ListDialogTest {
protected:
    // kinds and column 3 are asked for only when wanted; preset3 null: no preset.
    AddOut call(bool kinds, bool column3, const Strings* preset3, int count = 4) {
        auto colAdd = exportOf<CreateColAddFn>("CreateColAdd");
        AddOut o;
        // The third list goes both ways: its elements preset the column on entry, and after OK the
        // pointer gives the results.
        o.col3 = const_cast<Strings*>(preset3);
        o.ok = colAdd(count, "t lon lat h", "1 2 3 4", kinds ? &o.kinds : nullptr, &o.col1, &o.col2,
                      column3 ? &o.col3 : nullptr);
        return o;
    }
};

TEST_F(ColAddTest, WithoutKindsFileRowsAreGreyAndTakeTheColumnThreePresets) {
    // Element 0 titles the third column and element 2 goes into the first file row added; the file
    // rows after it start empty.
    const Strings preset{"Point", "", "3"};
    ui.AnswerPopup(0);             // the result list's row menu, looked at only
    ui.AnswerPopup(kMenuAddAll);   // the file list's menu
    ui.OnDialog([](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "COLADD");
        EXPECT_EQ(titles(d, kAddResult), (std::vector<std::string>{"Num", "Name", "ColCnt", "Point"}));
        doubleClick(d, kAddFile, 1, 1);
        EXPECT_EQ(cells(d, kAddResult), (std::vector<std::vector<std::string>>{{"1", "lon", "2", "3"}}));
        EXPECT_TRUE(isGrey(d, kAddResult, 0));
        rightClick(d, kAddResult, 0);
        // Adding all appends the four file columns behind lon without skipping the duplicate: 1 +
        // 4 = 5 rows, with lon at rows 0 and 2.
        rightClick(d, kAddFile, 0);
        auto rows = cells(d, kAddResult);
        ASSERT_EQ(rows.size(), 5u);
        EXPECT_EQ(rows[4], (std::vector<std::string>{"5", "h", "4", ""}));
        EXPECT_TRUE(isGrey(d, kAddResult, 4));
        // No element 3: the third cell of a grey row opens; its source column never does.
        editCell(d, kAddResult, 4, 3, kEditor, "9");
        editCell(d, kAddResult, 4, 2, kEditor, "7");
        editCell(d, kAddResult, 4, 1, kEditor, "height");
        d.Ok();
    });
    AddOut o = call(false, true, &preset);
    ASSERT_TRUE(o.ok);
    ASSERT_EQ(ui.Popups().size(), 2u);
    const std::vector<plat::MenuItem>& rowMenu = ui.Popups()[0];
    ASSERT_EQ(rowMenu.size(), 3u);
    EXPECT_EQ(rowMenu[0].text, "删除");
    EXPECT_EQ(rowMenu[1].text, "新增");
    EXPECT_TRUE(rowMenu[1].disabled);
    EXPECT_FALSE(rowMenu[2].disabled);
    EXPECT_EQ(ui.Popups()[1].size(), 1u);
    EXPECT_EQ(*o.col1, (Strings{"lon", "t", "lon", "lat", "height"}));
    EXPECT_EQ(*o.col2, (Strings{"2", "1", "2", "3", "4"}));
    EXPECT_EQ(*o.col3, (Strings{"3", "", "", "", "9"}));
}

TEST_F(ColAddTest, NewRowsAreWhiteAndComeBackAsKindOne) {
    ui.AnswerPopup(kMenuNewOnSpace);
    ui.OnDialog([](DialogDriver& d) {
        rightClick(d, kAddResult, -1);
        doubleClick(d, kAddFile, 2, 0);
        EXPECT_FALSE(isGrey(d, kAddResult, 0));
        EXPECT_TRUE(isGrey(d, kAddResult, 1));
        // The same edit twice: the white row takes 12, the grey one stays at source column 3.
        editCell(d, kAddResult, 0, 2, kEditor, "12");
        editCell(d, kAddResult, 1, 2, kEditor, "12");
        d.Ok();
    });
    AddOut o = call(true, true, nullptr);
    ASSERT_TRUE(o.ok);
    EXPECT_FALSE(ui.Popups().at(0).at(0).disabled);
    EXPECT_EQ(*o.kinds, (QuesmerNumberList{1, 0}));
    EXPECT_EQ(*o.col2, (Strings{"12", "3"}));
    // Without presets a new row has 6 in the third column and a file row has nothing.
    EXPECT_EQ(*o.col3, (Strings{"6", ""}));
}

TEST_F(ColAddTest, DeleteKeepsKindsInStepAndElementThreeLocksFileRows) {
    const Strings preset{"Dec", "2", "", "0"};
    ui.AnswerPopup(kMenuDelete);
    ui.OnDialog([](DialogDriver& d) {
        d.Notify(18056, plat::Notify::Clicked);  // the hidden "新增" runs the menu's action
        doubleClick(d, kAddFile, 0, 0);
        doubleClick(d, kAddFile, 3, 0);
        EXPECT_FALSE(isGrey(d, kAddResult, 0));
        // Row 0 is the new row, kind 1, with the file rows t and h, kind 0, behind it. Deleting it
        // has to drop its kind as well, or the kinds would no longer match the rows.
        rightClick(d, kAddResult, 0);
        EXPECT_EQ(cells(d, kAddResult), (std::vector<std::vector<std::string>>{{"1", "t", "1", ""}, {"2", "h", "4", ""}}));
        // The presets have an element 3 here, so this file row's cell does not take the 5. In the
        // first COLADD test, without that element, the same kind of edit went through.
        editCell(d, kAddResult, 0, 3, kEditor, "5");
        d.Ok();
    });
    AddOut o = call(true, true, &preset);
    ASSERT_TRUE(o.ok);
    EXPECT_EQ(*o.kinds, (QuesmerNumberList{0, 0}));
    EXPECT_EQ(*o.col1, (Strings{"t", "h"}));
    EXPECT_EQ(*o.col3, (Strings{"", ""}));
}

TEST_F(ColAddTest, PresetsMayBeTheModuleListsOfAnEarlierCallAndCancelKeepsThem) {
    ui.OnDialog([](DialogDriver& d) {
        doubleClick(d, kAddFile, 0, 0);
        editCell(d, kAddResult, 0, 1, kEditor, "Title");
        d.Ok();
    });
    AddOut first = call(false, false, nullptr);
    ASSERT_EQ(*first.col1, Strings{"Title"});
    ui.OnDialog([](DialogDriver& d) {
        EXPECT_EQ(titles(d, kAddResult), (std::vector<std::string>{"Num", "Title", "ColCnt"}));
        doubleClick(d, kAddFile, 1, 0);
        d.Cancel();
    });
    auto colAdd = exportOf<CreateColAddFn>("CreateColAdd");
    // Hands the library's own list back as a preset: its only element, Title, becomes the heading
    // of the name column. Reading it must not empty it, as Cancel has to leave both lists as they
    // were.
    Strings* col1 = first.col1;
    EXPECT_FALSE(colAdd(4, "t lon lat h", "", nullptr, &col1, nullptr, nullptr));
    EXPECT_EQ(*first.col1, Strings{"Title"});
    EXPECT_EQ(*first.col2, Strings{"1"});
}

}  // namespace
}  // namespace quesmer_test
