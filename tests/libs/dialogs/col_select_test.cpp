// The column selection dialog: view calls, ticks, names and the extra columns.
#include <functional>

#include "libs/dialogs/list_fixture.h"

namespace quesmer_test {
namespace {

constexpr int kList = 18038, kAll = 18040, kClose = 3;

TEST_F(ListDialogTest, ViewCallShowsTheRowAndOnlyClose) {
    auto colSelect = exportOf<CreateColSelectFn>("CreateColSelect");
    ui.OnDialog([](plat::testing::DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "COLSEL");
        EXPECT_EQ(titles(d, kList), (std::vector<std::string>{"Columns", "Name", "Row1"}));
        EXPECT_EQ(cells(d, kList), (std::vector<std::vector<std::string>>{{"1", "t", "10.5"}, {"2", "x", "3"}}));
        EXPECT_TRUE(d.Visible(kClose));
        for (int id : {plat::IDOK, plat::IDCANCEL, kAll}) EXPECT_FALSE(d.Visible(id)) << id;
        // The row's own cells open for a look in view mode; nothing comes back.
        doubleClick(d, kList, 1, 2);
        EXPECT_TRUE(d.Visible(kEditor));
        EXPECT_EQ(d.Text(kEditor), "3");
        d.Click(kClose);
    });
    // Four null buffers make this a view call: it returns false even though the dialog was closed
    // in the normal way. The values are separated by a comma here, by blanks in the other tests.
    EXPECT_FALSE(colSelect(2, "t x", "10.5,3", nullptr, nullptr, nullptr, nullptr));
    EXPECT_TRUE(ui.Errors().empty());
}

struct SelectCase {
    const char* name;
    int count;
    const char* columnLine;
    // Texts put into the extra buffers before the call: the first word is the column's title, the
    // rest its values from the first row down. An empty text gives no column.
    std::string extra1, extra2;
    std::vector<std::string> titles;
    std::vector<std::vector<std::string>> shown;
    std::function<void(plat::testing::DialogDriver&)> act;
    // Expected buffer contents after OK: one word per row, each followed by a blank, so no rows
    // means empty strings.
    std::string checks, names, out1, out2;
};

// The parameter is an index into selectCases(), which holds the data of each case.
class ColSelectCases : public ListDialogTest, public ::testing::WithParamInterface<int> {};

const std::vector<SelectCase>& selectCases() {
    static const std::vector<SelectCase> cases = {
        {"both extras titled by their first word", 3, "t x y", "RowCur 1 2 3", "Row3 4 5 6",
         {"Columns", "Name", "Row1", "RowCur", "Row3"},
         {{"1", "t", "a", "1", "4"}, {"2", "x", "b", "2", "5"}, {"3", "y", "c", "3", "6"}},
         [](plat::testing::DialogDriver& d) { d.Check(kAll, true); }, "1 1 1 ", "t x y ", "1 2 3 ", "4 5 6 "},
        {"second extra empty: one column, the second buffer all zeros", 3, "t x y", "Trans", "",
         {"Columns", "Name", "Row1", "Trans"},
         {{"1", "t", "a", ""}, {"2", "x", "b", ""}, {"3", "y", "c", ""}},
         [](plat::testing::DialogDriver& d) {
             // Only row 0 is ticked, so only its typed value comes back, and without its blank: "7
             // 8" gives 78, then two zeros.
             treeOf(d, kList)->topLevelItem(0)->setCheckState(0, Qt::Checked);
             editCell(d, kList, 0, 3, kEditor, "7 8");
         },
         "1 0 0 ", "t x y ", "78 0 0 ", "0 0 0 "},
        {"first extra empty: the second takes its place, new cells read 6", 3, "t x y", "", "Point 3",
         {"Columns", "Name", "Row1", "Point"},
         {{"1", "t", "a", "3"}, {"2", "x", "b", "6"}, {"3", "y", "c", "6"}},
         [](plat::testing::DialogDriver& d) {
             // Rows 0 and 2 are ticked, so the given 3 and the default 6 come back, with 0 for row
             // 1 between them. They go to the second buffer, although the column stands in the
             // first one's place.
             treeOf(d, kList)->topLevelItem(0)->setCheckState(0, Qt::Checked);
             treeOf(d, kList)->topLevelItem(2)->setCheckState(0, Qt::Checked);
         },
         "1 0 1 ", "t x y ", "0 0 0 ", "3 0 6 "},
        {"fewer names than rows, a typed name loses its blanks", 3, "t lon", "", "",
         {"Columns", "Name", "Row1"},
         {{"1", "t", "a"}, {"2", "lon", "b"}, {"3", "", "c"}},
         [](plat::testing::DialogDriver& d) { editCell(d, kList, 0, 1, kEditor, "lat deg"); }, "0 0 0 ",
         "latdeg lon None ", "0 0 0 ", "0 0 0 "},
        {"an unticked row returns zeros whatever it holds", 2, "t x", "RowCur 1 2", "Row3 4 5",
         {"Columns", "Name", "Row1", "RowCur", "Row3"},
         {{"1", "t", "a", "1", "4"}, {"2", "x", "b", "2", "5"}},
         [](plat::testing::DialogDriver& d) {
             // Row 1 holds 2 and 5, but once unticked it yields 0 in both extras; its name x is
             // returned all the same.
             d.Check(kAll, true);
             treeOf(d, kList)->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
         },
         "1 0 ", "t x ", "1 0 ", "4 0 "},
        {"no rows", 0, "", "", "", {"Columns", "Name", "Row1"}, {}, [](plat::testing::DialogDriver&) {}, "", "", "", ""},
    };
    return cases;
}

TEST_P(ColSelectCases, ReturnsOneEntryPerRow) {
    const SelectCase& c = selectCases()[static_cast<size_t>(GetParam())];
    SCOPED_TRACE(c.name);
    auto colSelect = exportOf<CreateColSelectFn>("CreateColSelect");
    ui.OnDialog([&c](plat::testing::DialogDriver& d) {
        EXPECT_EQ(titles(d, kList), c.titles);
        EXPECT_EQ(cells(d, kList), c.shown);
        EXPECT_FALSE(d.Visible(kClose));
        c.act(d);
        d.Ok();
    });
    // The extra buffers are input and output at once. The # in checks and names must be
    // overwritten even when there are no rows, where the expected text is empty.
    std::vector<char> checks = buffer("#"), names = buffer("#"), extra1 = buffer(c.extra1), extra2 = buffer(c.extra2);
    ASSERT_TRUE(colSelect(c.count, c.columnLine, "a b c", checks.data(), names.data(), extra1.data(), extra2.data()));
    EXPECT_EQ(std::string(checks.data()), c.checks);
    // A row without a name comes back as None and a typed "lat deg" as latdeg, so the line keeps
    // exactly one word per row.
    EXPECT_EQ(std::string(names.data()), c.names);
    EXPECT_EQ(std::string(extra1.data()), c.out1);
    EXPECT_EQ(std::string(extra2.data()), c.out2);
}

// The end is exclusive: indexes 0 to 5 for the six cases. A case added to the table needs a larger
// end or it does not run; an end too large would index past the vector.
INSTANTIATE_TEST_SUITE_P(Cases, ColSelectCases, ::testing::Range(0, 6));

TEST_F(ListDialogTest, ColSelectWithoutNamesKeepsNameCellsClosed) {
    auto colSelect = exportOf<CreateColSelectFn>("CreateColSelect");
    ui.OnDialog([](plat::testing::DialogDriver& d) {
        for (int col : {0, 1, 2}) {
            doubleClick(d, kList, 0, col);
            EXPECT_FALSE(d.Visible(kEditor)) << col;
        }
        d.Ok();
    });
    // The checks buffer alone makes this a selection and not a view call, so OK returns true.
    // Without a names buffer an edited name would have nowhere to go.
    std::vector<char> checks = buffer("");
    EXPECT_TRUE(colSelect(1, "t", "1", checks.data(), nullptr, nullptr, nullptr));
    EXPECT_EQ(std::string(checks.data()), "0 ");
}

TEST_F(ListDialogTest, ColSelectCancelWritesNothing) {
    auto colSelect = exportOf<CreateColSelectFn>("CreateColSelect");
    ui.OnDialog([](plat::testing::DialogDriver& d) {
        d.Check(kAll, true);
        d.Cancel();
    });
    // The tick set before Cancel must not reach either buffer; the extra one is also input and has
    // to keep its title and value.
    std::vector<char> checks = buffer("untouched"), extra = buffer("Trans 1");
    EXPECT_FALSE(colSelect(1, "t", "1", checks.data(), nullptr, extra.data(), nullptr));
    EXPECT_EQ(std::string(checks.data()), "untouched");
    EXPECT_EQ(std::string(extra.data()), "Trans 1");
}

TEST_F(ListDialogTest, ColSelectSizedKeepsTheDialogOpenWhenANameDoesNotFit) {
    auto colSelect = exportOf<CreateColSelectSizedFn>("CreateColSelectSized");
    ui.OnDialog([](plat::testing::DialogDriver& d) {
        editCell(d, kList, 0, 1, kEditor, "a_rather_long_column_name");
        d.Ok();  // "a_rather_long_column_name " needs 27 bytes: refused
        // 25 characters, a blank and the terminator make the 27, against a size of 16. The refusal
        // leaves the dialog open, so the same script can shorten the name; "lat " then takes 5
        // bytes.
        EXPECT_FALSE(d.dialog().HasEnded());
        editCell(d, kList, 0, 1, kEditor, "lat");
        d.Ok();
    });
    std::vector<char> checks(16, '#'), names(16, '#');
    checks.back() = names.back() = '\0';
    ASSERT_TRUE(colSelect(1, "t", "1", checks.data(), names.data(), nullptr, nullptr, 16));
    EXPECT_EQ(std::string(names.data()), "lat ");
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"请输入不超过15字节!"});
    EXPECT_FALSE(colSelect(1, "t", "1", checks.data(), nullptr, nullptr, nullptr, 0));
}

TEST_F(ListDialogTest, ColSelectSizedMeasuresOnlyTheResultsItHandsBack) {
    // Without a names buffer the name line is never copied out, so a long
    // list must not be refused for its length.
    auto colSelect = exportOf<CreateColSelectSizedFn>("CreateColSelectSized");
    ui.OnDialog([](plat::testing::DialogDriver& d) { d.Ok(); });
    std::vector<char> checks(16, '#');
    checks.back() = '\0';
    // The three names with their blanks and a terminator would take 29 bytes, too many for 16,
    // whereas "0 0 0 " needs only 7.
    ASSERT_TRUE(colSelect(3, "longitude latitude altitude", "1 2 3", checks.data(), nullptr, nullptr, nullptr, 16));
    EXPECT_EQ(std::string(checks.data()), "0 0 0 ");
    EXPECT_TRUE(ui.MessageTexts().empty());
}

}  // namespace
}  // namespace quesmer_test
