// 特征值提取 and 矩形区域选取 run whole, their page answered through the dialog
// seam: inclusive bounds, an empty interval, the refused rectangle, column 0,
// and the output named beside an input whose only '.' is in a folder name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "spatial_fixture.h"
#include "toolbox/operations.h"

namespace {

namespace fs = std::filesystem;
using spatial_test::PageAnswer;
using toolbox_test::ProgramFolder;

// Column 1 runs from 1 to 4, the same as the row number, while columns 2 and 3 start at 10 and 20,
// so a bound read as 0 matches nothing there.
const char kTrack[] = "% survey\n% t x y\n1 10 20\n2 11 21\n3 12 22\n4 13 23\n";
const char kHeader[] = "% survey\r\n% t x y\r\n";

class RangeChoice : public spatial_test::SpatialTest {};

TEST_F(RangeChoice, AreaChoiceKeepsTheRowsWithinInclusiveBounds) {
    struct Case {
        const char* what;
        const char* column;
        const char* min;
        const char* max;
        const char* rows;
    };
    // Row numbers start at 1 after the two header lines, so 3 to 9 takes the last two rows. Empty
    // bounds become the interval 0 to 0, which no x reaches; "x" to 1.5 becomes 0 to 1.5 and takes
    // t = 1.
    const Case cases[] = {
        {"both bounds taken", "2", "11", "12", "2 11 21\r\n3 12 22\r\n"},
        {"min equal to max", "3", "22", "22", "3 12 22\r\n"},
        {"min above max: the header alone", "2", "13", "11", ""},
        {"column 0 is the row number", "0", "3", "9", "3 12 22\r\n4 13 23\r\n"},
        {"empty bounds read as 0", "2", "", "", ""},
        {"a bound that is no number reads as 0", "1", "x", "1.5", "1 10 20\r\n"},
    };
    const std::string input = dir.write("run.dat", kTrack);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answer(PageAnswer{input, {{4, c.column}, {5, c.min}, {6, c.max}}, {}});
        Fun_AreaChoice();
        EXPECT_EQ(read("run_Choice.dat"), std::string(kHeader) + c.rows);
        EXPECT_EQ(ui.MessageTexts().back(), "特征选取完成!");
    }
    // The expected "1" is the column answered by the last case, so adding or reordering cases can
    // change it.
    EXPECT_EQ(ProgramFolder::setting("AreaChoice", "Com4"), "1");
}

TEST_F(RangeChoice, RectChoiceKeepsTheRowsInsideAndRefusesAnEmptyRectangle) {
    struct Case {
        const char* what;
        const char* xMin;
        const char* xMax;
        const char* yMin;
        const char* yMax;
        const char* rows;  // nullptr: refused, no file
    };
    // Row 3 at (12, 22) lies on the upper edge in both directions and is kept. Equal X bounds are
    // refused here, whereas the single-column choice accepts min equal to max.
    const Case cases[] = {
        {"edges included", "11", "12", "20", "22", "2 11 21\r\n3 12 22\r\n"},
        {"no row inside: the header alone", "0", "1", "0", "1", ""},
        {"Xmin equal to Xmax", "11", "11", "20", "22", nullptr},
        {"Ymin above Ymax", "11", "12", "22", "20", nullptr},
    };
    const std::string input = dir.write("run.dat", kTrack);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An accepted case leaves its output behind, which would make the check for no file fail
        // in a later refused case. Removing a file that is not there does no harm.
        fs::remove(path("run_Rect.dat"));
        answer(PageAnswer{input, {{1, "2"}, {2, c.xMin}, {3, c.xMax}, {4, "3"}, {5, c.yMin}, {6, c.yMax}}, {}});
        Fun_RectChoice();
        if (c.rows) {
            EXPECT_EQ(read("run_Rect.dat"), std::string(kHeader) + c.rows);
            EXPECT_EQ(ui.MessageTexts().back(), "矩形区域选取完成!");
        } else {
            EXPECT_FALSE(exists("run_Rect.dat"));
            EXPECT_EQ(ui.MessageTexts().back(), "范围错误");
        }
    }
}

TEST_F(RangeChoice, AnInputWithoutExtensionGetsTheSuffixAtTheEnd) {
    fs::create_directories(path("survey.2024"));
    // Cutting this path at its last '.' would split the folder name and give survey_Rect.2024, the
    // name checked for below.
    const std::string input = dir.write("survey.2024/run", kTrack);
    answer(PageAnswer{input, {{1, "2"}, {2, "12"}, {3, "20"}, {4, "3"}, {5, "0"}, {6, "30"}}, {}});
    Fun_RectChoice();
    EXPECT_EQ(read("survey.2024/run_Rect"), std::string(kHeader) + "3 12 22\r\n4 13 23\r\n");
    EXPECT_FALSE(exists("survey_Rect.2024"));
}

TEST_F(RangeChoice, FailuresSayTheirTextAndWriteNothing) {
    answer(PageAnswer{path("missing.dat"), {{4, "1"}, {5, "0"}, {6, "1"}}, {}});
    Fun_AreaChoice();
    const std::string input = dir.write("run.dat", kTrack);
    // A folder cannot be opened as a file for writing, so this makes the output fail although the
    // input reads well.
    fs::create_directories(path("run_Choice.dat"));  // a folder where the output would go
    answer(PageAnswer{input, {{4, "1"}, {5, "0"}, {6, "1"}}, {}});
    Fun_AreaChoice();
    ui.OnDialog([](plat::testing::DialogDriver& d) { d.Cancel(); });
    Fun_RectChoice();
    // Comparing the whole list also shows that neither failure was followed by a completion
    // message and that cancelling said nothing.
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"打开文件失败!", "写入文件失败!"}));
    EXPECT_FALSE(exists("run_Rect.dat"));
}

}  // namespace
