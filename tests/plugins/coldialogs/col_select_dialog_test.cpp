// CColSelectDlg driven through the scripted UI: what it shows of a file's
// columns, how double-clicks build the ordered choice, and the 选择 button
// flow around it.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "libs/common/command.h"
#include "libs/common/library.h"
#include "libs/platform/testing/scripted_ui.h"
#include "plugins/coldialogs/col_select_dialog.h"
#include "test_files.h"

namespace fs = std::filesystem;
using namespace coldialogs;
using plat::testing::DialogDriver;
using plat::testing::ScriptedUi;

namespace {

// Passed to the dialog's constructor, where templateId() must give it back, and to
// PickColumnsOfFile.
constexpr int kTemplateId = 3003;

// One column of the list from top to bottom; a list without rows gives an empty vector.
std::vector<std::string> cells(plat::ListView list, int col) {
    std::vector<std::string> out;
    for (int r = 0; r < list.GetItemCount(); ++r) out.push_back(list.GetItemText(r, col));
    return out;
}

// A double-click on row `row` of a list, as the user gives it: the row is
// marked by the first click.
void doubleClick(DialogDriver& d, int list, int row) {
    // The mark has to come before the notification, since the dialog acts on the marked row and a
    // double-click with none marked does nothing.
    d.Choose(list, row);
    d.Notify(list, plat::Notify::DblClk);
}

using Strings = std::vector<std::string>;

TEST(ColSelectDialog, ListsEveryColumnWithItsNameAndSampleValue) {
    struct Case {
        const char* what;
        uint32_t count;
        const char* columnLine;
        const char* valueLine;
        Strings names;
        Strings values;
    };
    const Case cases[] = {
        {"blank after the mark", 3, "% t lon lat", "1.5 116.2 39.9", {"t", "lon", "lat"}, {"1.5", "116.2", "39.9"}},
        {"name joined to the marks, tabs", 3, "%%t\tlon  lat", "1.5\t116.2 39.9", {"t", "lon", "lat"}, {"1.5", "116.2", "39.9"}},
        {"no column-name line", 2, "", "1 2", {"", ""}, {"1", "2"}},
        {"fewer names and values than columns", 3, "% t", "7", {"t", "", ""}, {"7", "", ""}},
        {"more names than columns", 2, "% a b c d", "1 2 3 4", {"a", "b"}, {"1", "2"}},
        {"no columns", 0, "% a", "1", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUi ui;
        CColSelectDlg dlg(kTemplateId);
        EXPECT_EQ(dlg.templateId(), kTemplateId);
        dlg.m_nColCount = c.count;
        dlg.m_strColLine = c.columnLine;
        dlg.m_strValueLine = c.valueLine;
        ui.OnDialog([&](DialogDriver& d) {
            plat::ListView all = d.dialog().ListViewAt(IDC_LIST_COLUMNS);
            EXPECT_EQ(all.GetColumnCount(), 3);
            EXPECT_EQ(d.dialog().ListViewAt(IDC_LIST_SELECTED).GetColumnCount(), 4);
            Strings numbers;
            // Numbers start at 1, and a count of 0 skips the loop, so the expected list is empty
            // as well.
            for (uint32_t i = 1; i <= c.count; ++i) numbers.push_back("Column" + std::to_string(i));
            EXPECT_EQ(cells(all, 0), numbers);
            EXPECT_EQ(cells(all, 1), c.names);
            EXPECT_EQ(cells(all, 2), c.values);
            d.Ok();
        });
        EXPECT_EQ(dlg.DoModal(), plat::IDOK);
        EXPECT_TRUE(dlg.m_arrChosen.empty());
        EXPECT_TRUE(ui.Errors().empty());
    }
}

// The column count is set along with the lines because the dialog takes its number of rows from
// it. Clicking row r of the upper list therefore chooses column r + 1.
struct ColSelectChoosing : ::testing::Test {
    void SetUp() override {
        dlg.m_nColCount = 3;
        dlg.m_strColLine = "% t lon lat";
        dlg.m_strValueLine = "1.5 116.2 39.9";
    }
    ScriptedUi ui;
    CColSelectDlg dlg{kTemplateId};
};

TEST_F(ColSelectChoosing, DoubleClicksAddColumnsInOrderRepeatsIncluded) {
    ui.OnDialog([&](DialogDriver& d) {
        // Nothing marked yet: a double-click adds nothing.
        d.Notify(IDC_LIST_COLUMNS, plat::Notify::DblClk);
        doubleClick(d, IDC_LIST_COLUMNS, 2);
        doubleClick(d, IDC_LIST_COLUMNS, 0);
        doubleClick(d, IDC_LIST_COLUMNS, 2);
        plat::ListView chosen = d.dialog().ListViewAt(IDC_LIST_SELECTED);
        // The selected list has two numberings: ColumnsN is the position in the choice, ColumnN
        // the source column. Clicking rows 2, 0, 2 gives positions 1, 2, 3 over sources 3, 1, 3.
        EXPECT_EQ(cells(chosen, 0), (Strings{"Columns1", "Columns2", "Columns3"}));
        EXPECT_EQ(cells(chosen, 1), (Strings{"Column3", "Column1", "Column3"}));
        EXPECT_EQ(cells(chosen, 2), (Strings{"lat", "t", "lat"}));
        EXPECT_EQ(cells(chosen, 3), (Strings{"39.9", "1.5", "39.9"}));
        d.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), plat::IDOK);
    // The choice is read after DoModal has returned; it keeps the click order and the repeat.
    EXPECT_EQ(dlg.m_arrChosen, (std::vector<int>{3, 1, 3}));
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(ColSelectChoosing, RemovingTheSecondOfThreeRenumbersTheRest) {
    ui.OnDialog([&](DialogDriver& d) {
        doubleClick(d, IDC_LIST_COLUMNS, 0);
        doubleClick(d, IDC_LIST_COLUMNS, 1);
        doubleClick(d, IDC_LIST_COLUMNS, 2);
        // Double-clicking in the selected list removes the row instead of adding one.
        doubleClick(d, IDC_LIST_SELECTED, 1);
        plat::ListView chosen = d.dialog().ListViewAt(IDC_LIST_SELECTED);
        // What was the third row moves up and is relabelled Columns2, but still refers to Column3.
        EXPECT_EQ(cells(chosen, 0), (Strings{"Columns1", "Columns2"}));
        EXPECT_EQ(cells(chosen, 1), (Strings{"Column1", "Column3"}));
        // With no row marked any more a double-click removes nothing.
        d.Notify(IDC_LIST_SELECTED, plat::Notify::DblClk);
        EXPECT_EQ(chosen.GetItemCount(), 2);
        d.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), plat::IDOK);
    EXPECT_EQ(dlg.m_arrChosen, (std::vector<int>{1, 3}));
}

TEST_F(ColSelectChoosing, ClearAllThenOkGivesAnEmptyChoice) {
    ui.OnDialog([&](DialogDriver& d) {
        doubleClick(d, IDC_LIST_COLUMNS, 1);
        d.Click(IDC_CLEAR_ALL);
        // Clearing takes effect in the list at once; the empty m_arrChosen is checked after OK.
        EXPECT_EQ(d.dialog().ListViewAt(IDC_LIST_SELECTED).GetItemCount(), 0);
        d.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), plat::IDOK);
    EXPECT_TRUE(dlg.m_arrChosen.empty());
}

// Both runs use the same dialog object, so a choice left over from the cancelled run would show up
// in the second one.
TEST_F(ColSelectChoosing, EveryRunStartsWithAnEmptyChoice) {
    ui.OnDialog([&](DialogDriver& d) {
        doubleClick(d, IDC_LIST_COLUMNS, 1);
        d.Cancel();
    });
    // Queued second, so it belongs to the second DoModal below; the two return values follow the
    // same order.
    ui.OnDialog([&](DialogDriver& d) {
        EXPECT_EQ(d.dialog().ListViewAt(IDC_LIST_SELECTED).GetItemCount(), 0);
        d.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), plat::IDCANCEL);
    EXPECT_EQ(dlg.DoModal(), plat::IDOK);
    EXPECT_TRUE(dlg.m_arrChosen.empty());
}

// Each test gets a temporary folder with a small file of three named columns and one data row. The
// library folder is set first, before anything is read through the command.
struct PickColumns : ::testing::Test {
    void SetUp() override {
        tess::setLibraryFolder(TESS_BIN_DIR);
        dir = tess_test::makeTempDir("tess_coldlg");
        // When this fails, SetUp returns before writing a file and GoogleTest skips the test body;
        // TearDown still runs.
        ASSERT_FALSE(dir.empty());
        path = (dir / "survey.dat").string();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test opens it. Binary mode keeps the line ends as written.
        std::ofstream(path, std::ios::binary) << "% t lon lat\n1.5 116.2 39.9\n";
    }
    void TearDown() override { tess_test::removeTempDir(dir); }
    fs::path dir;
    std::string path;
    ScriptedUi ui;
};

// Only an OK with at least one column succeeds. An empty choice and a file that cannot be opened
// each give one message, cancel gives none, and in all three the caller's vector stays as it was.
TEST_F(PickColumns, ChosenNumbersOrTheFixedFailure) {
    struct Case {
        const char* what;
        bool missingFile;
        std::vector<int> rows;  // double-clicked; empty: OK with nothing chosen
        bool cancel;
        bool picked;
        Strings messages;
    };
    const Case cases[] = {
        {"two columns", false, {2, 0}, false, true, {}},
        {"nothing chosen", false, {}, false, false, {"未选择列!"}},
        {"cancel", false, {1}, true, false, {}},
        {"file missing", true, {}, false, false, {tess::kOpenFailedText}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One ui serves all the cases and the whole message list is compared, so what the previous
        // case left must go first.
        ui.ClearMessages();
        // For the missing file the command fails before it opens a dialog, so no script is queued
        // for it.
        if (!c.missingFile) {
            ui.OnDialog([&](DialogDriver& d) {
                EXPECT_EQ(d.Items(IDC_LIST_COLUMNS), (Strings{"Column1", "Column2", "Column3"}));
                for (int row : c.rows) doubleClick(d, IDC_LIST_COLUMNS, row);
                if (c.cancel) d.Cancel();
                else d.Ok();
            });
        }
        // 9 is not a column of this file, so finding it afterwards shows that a failed or
        // cancelled pick did not touch the vector.
        std::vector<int> columns{9};
        bool picked = PickColumnsOfFile(c.missingFile ? (dir / "none.dat").string() : path, kTemplateId, columns);
        EXPECT_EQ(picked, c.picked);
        // Only the first case succeeds, and its rows 2 and 0 are columns 3 and 1.
        EXPECT_EQ(columns, (c.picked ? std::vector<int>{3, 1} : std::vector<int>{9}));
        EXPECT_EQ(ui.MessageTexts(), c.messages);
        EXPECT_TRUE(ui.Errors().empty());
    }
    // The blank goes between the numbers only, and 12 shows that a number of two digits stays
    // whole.
    EXPECT_EQ(joinColumns({3, 1, 12}), "3 1 12");
    EXPECT_EQ(joinColumns({}), "");
}

}  // namespace
