// CColGroupDlg driven through the scripted UI: the columns it shows from a
// file's first data row, the group built by double-clicks, and the 选择
// button that puts the group into its owner's column-set edit.
#include <gtest/gtest.h>

#include "libs/platform/app.h"
#include "libs/platform/testing/scripted_ui.h"
#include "plugins/coldialogs/col_group_dialog.h"
#include "tests/libs/dialogs/list_driver.h"

using namespace coldialogs;
using plat::testing::DialogDriver;
using plat::testing::ScriptedUi;
using quesmer_test::cells;
using quesmer_test::doubleClick;
using quesmer_test::titles;

namespace {

// The first test hands this id to the constructor and reads it back through templateId(); the last
// one passes it on through ChooseColumnGroup.
constexpr int kTemplateId = 21002;
using Strings = std::vector<std::string>;
using Rows = std::vector<Strings>;

// The value line alone sets the number of rows: missing names are filled with empty text, surplus
// names are dropped, and an empty value line gives an empty list even though names are there.
TEST(ColGroupDialog, ShowsTheFirstRowsColumnsWithTheirNames) {
    struct Case {
        const char* what;
        const char* columnLine;
        const char* valueLine;
        // Must be as long as values, because the loop that builds the expected rows runs over
        // values and uses the same index here.
        Strings names;
        Strings values;
    };
    const Case cases[] = {
        {"blank after the mark", "% t lon lat", "1.5 116.2 39.9", {"t", "lon", "lat"}, {"1.5", "116.2", "39.9"}},
        {"name joined to the marks, tabs", "%%t\tlon  lat", "1.5\t116.2 39.9", {"t", "lon", "lat"},
         {"1.5", "116.2", "39.9"}},
        {"fewer names than values", "% t", "7 8 9", {"t", "", ""}, {"7", "8", "9"}},
        {"surplus names", "% a b c d", "1 2", {"a", "b"}, {"1", "2"}},
        {"no data row", "% a b", "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUi ui;
        CColGroupDlg dlg(kTemplateId);
        EXPECT_EQ(dlg.templateId(), kTemplateId);
        dlg.m_strColLine = c.columnLine;
        dlg.m_strValueLine = c.valueLine;
        // The script has to be queued before DoModal, which runs it while the dialog is open and
        // returns once d.Ok() has ended it.
        ui.OnDialog([&](DialogDriver& d) {
            EXPECT_EQ(d.Caption(), "COLGROUP");
            EXPECT_EQ(d.Text(IDC_CLEAR_ALL), "清除");
            EXPECT_EQ(titles(d, IDC_LIST_COLUMNS), (Strings{"Column", "Name", "Value"}));
            EXPECT_EQ(titles(d, IDC_LIST_SELECTED), (Strings{"NewColumn", "OldColumn", "Name", "Value"}));
            Rows rows;
            for (size_t i = 0; i < c.values.size(); ++i)
                rows.push_back({"Column" + std::to_string(i + 1), c.names[i], c.values[i]});
            EXPECT_EQ(cells(d, IDC_LIST_COLUMNS), rows);
            d.Ok();
        });
        EXPECT_EQ(dlg.DoModal(), plat::IDOK);
        // Pressing OK without a double-click leaves the group empty; the listed columns are not
        // taken by default.
        EXPECT_TRUE(dlg.m_arrChosen.empty());
        EXPECT_TRUE(ui.Errors().empty());
    }
}

// Three columns, so list rows 0, 1 and 2 stand for column numbers 1, 2 and 3. The ui member comes
// first, so it is built before the dialog and destroyed after it.
struct ColGroupChoosing : ::testing::Test {
    void SetUp() override {
        dlg.m_strColLine = "% t lon lat";
        dlg.m_strValueLine = "1.5 116.2 39.9";
    }
    ScriptedUi ui;
    CColGroupDlg dlg{kTemplateId};
};

TEST_F(ColGroupChoosing, AColumnTwiceAndAMiddleRowRemovedAndRenumbered) {
    ui.OnDialog([&](DialogDriver& d) {
        // A double-click below the last row hits none and changes nothing.
        doubleClick(d, IDC_LIST_COLUMNS, -1, 0);
        EXPECT_TRUE(cells(d, IDC_LIST_SELECTED).empty());
        // Rows count from 0 and OldColumn from 1, so 2, 2, 0, 1 becomes 3, 3, 1, 2. The repeat is
        // kept as a row of its own.
        for (int row : {2, 2, 0, 1}) doubleClick(d, IDC_LIST_COLUMNS, row, 0);
        EXPECT_EQ(cells(d, IDC_LIST_SELECTED), (Rows{{"Column1", "3", "lat", "39.9"},
                                                     {"Column2", "3", "lat", "39.9"},
                                                     {"Column3", "1", "t", "1.5"},
                                                     {"Column4", "2", "lon", "116.2"}}));
        // Takes out the second of the two 3s. NewColumn is a position and closes up to 1, 2, 3,
        // while OldColumn, the name and the value travel with their row.
        doubleClick(d, IDC_LIST_SELECTED, 1, 0);
        const Rows left = {{"Column1", "3", "lat", "39.9"}, {"Column2", "1", "t", "1.5"}, {"Column3", "2", "lon", "116.2"}};
        EXPECT_EQ(cells(d, IDC_LIST_SELECTED), left);
        doubleClick(d, IDC_LIST_SELECTED, -1, 0);
        EXPECT_EQ(cells(d, IDC_LIST_SELECTED), left);
        d.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), plat::IDOK);
    // The result holds the OldColumn numbers in list order, not the zero-based rows that were
    // clicked.
    EXPECT_EQ(dlg.m_arrChosen, (std::vector<int>{3, 1, 2}));
    EXPECT_TRUE(ui.Errors().empty());
}

// An owner dialog with the column-set edit and its 选择 button.
enum : int { IDC_OWNER_COLUMNS = 11009, IDC_OWNER_CHOOSE = 11008 };

// The button opens the group dialog on top of this one and keeps the returned flag, so a test can
// check both the flag and what became of the edit.
class OwnerDlg : public plat::Dialog {
public:
    OwnerDlg() : plat::Dialog(spec()) {
        OnCommand(IDC_OWNER_CHOOSE, [this] {
            chosen = ChooseColumnGroup(*this, IDC_OWNER_COLUMNS, kTemplateId, "% t lon lat", "1.5 116.2 39.9");
        });
    }
    bool chosen = false;

private:
    // Static because the base class is constructed from its result, before any member of OwnerDlg
    // exists.
    static plat::DialogSpec spec() {
        plat::DialogSpec s;
        s.caption = "OWNER";
        s.w = 100;
        s.h = 60;
        s.controls = {
            {IDC_OWNER_COLUMNS, plat::Ctl::Edit, "", 5, 5, 60, 12},
            {IDC_OWNER_CHOOSE, plat::Ctl::Button, "选择", 70, 5, 25, 14},
            {plat::IDOK, plat::Ctl::DefButton, "确定", 5, 40, 40, 14},
            {plat::IDCANCEL, plat::Ctl::Button, "取消", 50, 40, 40, 14},
        };
        return s;
    }
};

TEST(ColGroupChooseButton, PutsTheGroupIntoTheOwnersEdit) {
    struct Case {
        const char* what;
        std::vector<int> rows;  // double-clicked
        bool clear;             // 清除 before closing
        bool cancel;
        // What ChooseColumnGroup returns: true for every OK, even with an emptied group, and false
        // only for the cancelled case.
        bool chosen;
        const char* text;       // the owner's edit afterwards (it starts as "7 8")
    };
    const Case cases[] = {
        {"a group with a repeat", {2, 0, 2}, false, false, true, "3 1 3"},
        {"清除 then 确定", {1, 2}, true, false, true, ""},
        {"cancel keeps the text", {1}, false, true, false, "7 8"},
    };
    plat::EnsureApplication();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUi ui;
        OwnerDlg owner;
        // Scripts are queued in the order the dialogs open: this one serves the owner, the next
        // one the group dialog that its click brings up.
        ui.OnDialog([&](DialogDriver& d) {
            // Text present beforehand tells the outcomes apart: cancel must leave 7 8, while OK on
            // a cleared group must replace it with nothing.
            d.Type(IDC_OWNER_COLUMNS, "7 8");
            // The click returns only after the second script has closed the group dialog, so the
            // checks below already see the flag and the edit in their final state.
            d.Click(IDC_OWNER_CHOOSE);
            EXPECT_EQ(owner.chosen, c.chosen);
            // Rows 2, 0, 2 arrive as 3 1 3: one-based numbers with a single blank between them and
            // none at the end.
            EXPECT_EQ(d.Text(IDC_OWNER_COLUMNS), c.text);
            d.Ok();
        });
        ui.OnDialog([&](DialogDriver& d) {
            EXPECT_EQ(d.Caption(), "COLGROUP");
            for (int row : c.rows) doubleClick(d, IDC_LIST_COLUMNS, row, 0);
            if (c.clear) {
                d.Click(IDC_CLEAR_ALL);
                EXPECT_TRUE(cells(d, IDC_LIST_SELECTED).empty());
            }
            if (c.cancel) d.Cancel();
            else d.Ok();
        });
        EXPECT_EQ(owner.DoModal(), plat::IDOK);
        EXPECT_TRUE(ui.Errors().empty());
    }
}

}  // namespace
