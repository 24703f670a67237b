// 小数位重置 run whole: the ticked columns with their decimals, the others
// copied, rows rebuilt with single blanks.
#include <QTreeWidget>

#include <string>

#include "rowcol_fixture.h"
#include "toolbox/operations.h"
#include "toolbox/rowcol/set_point.h"

namespace rowcol_test {
namespace {

constexpr int kListFile = 0, kSingleFile = 1;  // items of the file-type row
constexpr int kPointCell = 3;                  // Columns, Name, Row1, Point

class SetPoint : public RowColTest {};

TEST_F(SetPoint, TickedColumnsRewrittenOthersCopied) {
    // Three columns (the first row's); a longer row keeps its extra field as
    // text, a shorter one stays short, an empty one empty. Negative decimals
    // count by their size; 2.5 with none rounds as printf does.
    const std::string in = write("in.dat", "% one\r\n% a b c d\r\n12.34567,7.6\tx\r\n1.5 2.5 3 4.250\r\n\r\n7\r\n");
    answer(in, {pick(2, kSingleFile)});
    answerSelection({{1, "", "", "3"}, {2, "", "", "0"}, {3, "", "", "-3"}}, -1, kPointCell);
    Fun_SetPoint();
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kSetPointDoneText});
    EXPECT_EQ(read("in_SetPoint.dat"), "% one\r\n% a b c d\r\n12.346 8 0.000\r\n1.500 2 3.000 4.250\r\n\r\n7.000\r\n");

    // An unticked number keeps its text.
    ui.ClearMessages();
    answer(in, {pick(2, kSingleFile)});
    answerSelection({{3, "", "", "1"}}, -1, kPointCell);
    Fun_SetPoint();
    EXPECT_EQ(read("in_SetPoint.dat"), "% one\r\n% a b c d\r\n12.34567 7.6 0.0\r\n1.5 2.5 3.0 4.250\r\n\r\n7\r\n");
}

TEST_F(SetPoint, ListColumnsFromItsNameLine) {
    write("sub/x.dat", "1.23456 2 3 4 5 6\r\n");
    const std::string list = write("runs.lst", "% a b c d e\r\nsub/x.dat\r\n");
    answer(list, {pick(2, kListFile)});
    ui.OnDialog([](DialogDriver& d) {
        QTreeWidget* tree = quesmer_test::treeOf(d, kSelectList);
        EXPECT_EQ(tree->topLevelItemCount(), 5);
        EXPECT_EQ(tree->topLevelItem(4)->text(1).toStdString(), "e");
        EXPECT_EQ(tree->topLevelItem(0)->text(2).toStdString(), "");  // no sample row
        tree->topLevelItem(0)->setCheckState(0, Qt::Checked);
        quesmer_test::editCell(d, kSelectList, 0, kPointCell, quesmer_test::kEditor, "2");
        d.Ok();
    });
    Fun_SetPoint();
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kSetPointDoneText});
    EXPECT_EQ(read("sub/x_SetPoint.dat"), "1.23 2 3 4 5 6\r\n");
}

}  // namespace
}  // namespace rowcol_test
