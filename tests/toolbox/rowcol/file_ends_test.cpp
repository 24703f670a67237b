// 文件首尾 and 提取时序 run whole over file sets: nested lists numbered on,
// equal titles told apart only by their numbers, the row-number column, a
// member without rows, a member that cannot be opened and a chosen file
// that cannot be opened.
#include <string>
#include <vector>

#include "rowcol_fixture.h"
#include "toolbox/operations.h"
#include "toolbox/rowcol/file_ends.h"

namespace rowcol_test {
namespace {

class FileEnds : public RowColTest {
protected:
    void SetUp() override {
        RowColTest::SetUp();
        write("a/run.dat", "% t v\r\n1 5\r\n2 6\r\n3 7\r\n");
        write("b/run.dat", "% t v\r\n4 8\r\n");
        write("empty.dat", "% t v\r\n");
        // The inner list names b's run; the outer one a's, the inner list and
        // the file without rows.
        write("lists/inner.lst", "% file\r\n../b/run.dat\r\n");
        outer = write("outer.lst", "% file\r\na/run.dat\r\nlists/inner.lst\r\nempty.dat\r\n");
    }
    void headTale(const std::string& file) {
        answer(file, {});
        Fun_FileHeadTale();
    }
    void startEnd(const std::string& file, const std::string& column) {
        answer(file, {Entry{2, column}});
        Fun_FileStartEnd();
    }
    std::string outer;
};

TEST_F(FileEnds, FirstAndLastRowsOfEveryMemberOfNestedLists) {
    headTale(outer);
    EXPECT_EQ(read("outer_HeadTale.lst"), "%1 run\r\n% file\r\n1 5\r\n3 7\r\n%2 run\r\n4 8\r\n4 8\r\n%3 empty\r\n");
    headTale(path("a/run.dat"));
    EXPECT_EQ(read("a/run_HeadTale.dat"), "%1 run\r\n% t v\r\n1 5\r\n3 7\r\n") << "a data file is its own set";
    headTale(write("bare.dat", "7 7\r\n8 8\r\n"));
    EXPECT_EQ(read("bare_HeadTale.dat"), "%1 bare\r\n\r\n7 7\r\n8 8\r\n") << "no column-name line: an empty line";
    EXPECT_EQ(ui.MessageTexts(), Texts(3, brackwell::kFileHeadTaleDoneText));
}

TEST_F(FileEnds, TheTextsOfAColumnInTheFirstAndLastRows) {
    struct Case {
        std::string column, expected;
    };
    const Case cases[] = {
        {"2", "% File Start End\r\nrun 5 7\r\nrun 8 8\r\nempty  \r\n"},
        {"", "% File Start End\r\nrun 1 3\r\nrun 1 1\r\nempty  \r\n"},  // column 0: 1 and the row count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("column " + c.column);
        startEnd(outer, c.column);
        EXPECT_EQ(read("outer_StartEnd.lst"), c.expected);
    }
    EXPECT_EQ(ui.MessageTexts(), Texts(2, brackwell::kFileStartEndDoneText));
}

TEST_F(FileEnds, AMemberOrTheChosenFileThatCannotBeOpened) {
    const std::string gap = write("gap.lst", "% file\r\na/run.dat\r\nmissing.dat\r\nempty.dat\r\n");
    headTale(gap);
    EXPECT_EQ(read("gap_HeadTale.lst"), "%1 run\r\n% file\r\n1 5\r\n3 7\r\n") << "the sections before it stay";
    startEnd(gap, "1");
    EXPECT_EQ(read("gap_StartEnd.lst"), "% File Start End\r\nrun 1 3\r\n");

    headTale(path("nothing.dat"));
    EXPECT_EQ(read("nothing_HeadTale.dat"), "") << "made before the chosen file is opened";
    EXPECT_EQ(ui.MessageTexts(), (Texts{"Open File Failed!", "Open File Failed!", "打开文件失败!"}));
}

}  // namespace
}  // namespace rowcol_test
