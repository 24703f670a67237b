// Without Penwold beside the program the dialogs fall back to the mark "%"
// and the separators space, CR and TAB: commas then stay inside names.
#include "libs/dialogs/list_driver.h"
#include "libs/dialogs/quesmer_fixture.h"

namespace quesmer_test {
namespace {

class WithoutPenwold : public QuesmerTest {
protected:
    void SetUp() override { makeProgramFolder(false); }
};

TEST_F(WithoutPenwold, CommaDoesNotSeparateColumnNames) {
    ui.OnDialog([](plat::testing::DialogDriver& d) {
        EXPECT_EQ(d.Items(kCombo[0]), (std::vector<std::string>{"1:x,y", "2:z"}));
        d.Ok();
    });
    Rows rows;
    rows.file = expand("-3 输入 {comma}");
    rows.com[0] = "-1 X";
    EXPECT_TRUE(callOpen(rows).ok);
}

TEST_F(WithoutPenwold, ListDialogsSplitWithTheSameSeparators) {
    ui.OnDialog([](plat::testing::DialogDriver& d) {
        EXPECT_EQ(cells(d, 18038), (std::vector<std::vector<std::string>>{{"1", "x,y", "1,2"}, {"2", "z", "3"}}));
        d.Click(3);
    });
    auto colSelect = quesmer->find<CreateColSelectFn>("CreateColSelect");
    ASSERT_NE(colSelect, nullptr);
    EXPECT_FALSE(colSelect(2, "x,y z", "1,2 3", nullptr, nullptr, nullptr, nullptr));
}

}  // namespace
}  // namespace quesmer_test
