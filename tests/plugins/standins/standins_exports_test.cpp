// The nine stand-in plug-ins, loaded by name as the host loads them and
// answered through Quesmer's parameter dialog with the scripted UI.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "libs/common/library.h"
#include "libs/platform/testing/scripted_ui.h"
#include "plugins/standins/row_extract.h"
#include "plugins/standins/standin_common.h"
#include "test_files.h"

namespace fs = std::filesystem;
using plat::testing::DialogDriver;
using plat::testing::ScriptedUi;

namespace {

// Control ids of Quesmer's one-file dialog (template OPEN).
constexpr int kFileEdit = 1000;
// The ids are not consecutive (18017 and 18022 to 18025 are absent), so a row's combo has to be
// looked up here with row - 1: row 4 is kCombo[3], 18019.
constexpr int kCombo[9] = {18015, 18016, 18018, 18019, 18020, 18021, 18026, 18027, 18028};

constexpr char kFixture[] = "survey_line.dat";

using tess_test::readAll;

using PathCommand = bool (*)(const char*);

// What the user does in one parameter row.
struct Answer {
    int row;           // 1 .. 9
    std::string text;  // typed, or the item chosen
    // Comes last with a default so that {1, "2"} is a typed answer, while {4, "4:g", true} style
    // entries pick a list item by its whole text.
    bool choose = false;
};

struct Command {
    const char* library;
    const char* exportName;
};

// The export name cannot be derived from the library name: Culmaro exports Fun_Extract and
// Glaverin Fun_Smooth, while the other seven use Fun_ and their own name.
constexpr Command kExtract{"Culmaro", "Fun_Extract"}, kArea{"Belvamo", "Fun_Belvamo"},
    kStandard{"Normilde", "Fun_Normilde"}, kPieces{"Tranchet", "Fun_Tranchet"}, kColumns{"Pillaro", "Fun_Pillaro"},
    kSwap{"Swapford", "Fun_Swapford"}, kRegroup{"Sortwin", "Fun_Sortwin"}, kAdd{"Annexil", "Fun_Annexil"},
    kSmooth{"Glaverin", "Fun_Smooth"};
// The cancel and empty-path tests walk this list, and its size sets how many messages the latter
// expects. A command missing here would still pass both.
const Command kAll[] = {kExtract, kArea, kStandard, kPieces, kColumns, kSwap, kRegroup, kAdd, kSmooth};

// One run of one command. Empty outputs also mean that the command must return false, whereas a
// message alone does not: the pieces cases write files and then report that they are done.
struct Case {
    const char* name;
    Command command;
    // Rows not named here stay as the dialog presents them, so columns_none_chosen presses OK on
    // an untouched dialog.
    std::vector<Answer> answers;
    // Output file name -> golden file in expected/; empty when nothing may be written.
    std::vector<std::pair<std::string, std::string>> outputs;
    // Compared whole and in order, so an empty list demands a silent run.
    std::vector<std::string> messages;  // shown by the command itself
    const char* fixture = kFixture;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The name of a case becomes part of the test name, so it has to be unique and made of letters,
// digits and underscores.
const Case kCases[] = {
    // Rows.
    {"extract_every_second_row", kExtract, {{1, "2"}, {2, "7"}, {3, "2"}},
     {{"survey_line_Extract.dat", "extract_2_7_step2.dat"}}, {}},
    {"extract_last_beyond_file", kExtract, {{1, "7"}, {2, "100"}},
     {{"survey_line_Extract.dat", "extract_7_to_end.dat"}}, {}},
    {"extract_first_after_last", kExtract, {{1, "5"}, {2, "2"}}, {}, {standins::kRowsText}},
    {"area_edges_included", kArea, {{1, "2"}, {2, "120.6"}, {3, "121.0"}, {4, "3:lat", true}, {5, "30.25"}, {6, "30.30"}},
     {{"survey_line_AreaExtract.dat", "area_lon_lat.dat"}}, {}},
    {"area_bounds_reversed", kArea, {{2, "121"}, {3, "120"}}, {}, {standins::kRangeText}},
    {"area_column_beyond_file", kArea, {{1, "5"}}, {}, {standins::kColumnOverflowText}},
    {"standard_drops_the_outlier", kStandard, {{1, "4:g", true}, {2, "2"}},
     {{"survey_line_StdExtract.dat", "standard_g_2sigma.dat"}}, {}},
    {"standard_negative_width", kStandard, {{2, "-1"}}, {}, {standins::kRangeText}},
    {"pieces_of_three", kPieces, {{1, "3"}},
     {{"survey_line_Split_1.dat", "pieces_1.dat"},
      {"survey_line_Split_2.dat", "pieces_2.dat"},
      {"survey_line_Split_3.dat", "pieces_3.dat"}},
     {standins::kPiecesDoneText}},
    {"pieces_of_four_leave_no_empty_piece", kPieces, {{1, "4"}},
     {{"survey_line_Split_1.dat", "pieces_four_1.dat"}, {"survey_line_Split_2.dat", "pieces_four_2.dat"}},
     {standins::kPiecesDoneText}},
    {"pieces_of_none", kPieces, {{1, "0"}}, {}, {standins::kRowsText}},
    // Columns.
    {"columns_in_chosen_order", kColumns, {{1, "3 1 3"}}, {{"survey_line_ColExtract.dat", "columns_3_1_3.dat"}}, {}},
    {"columns_none_chosen", kColumns, {}, {}, {standins::kNoColumnText}},
    {"columns_beyond_file", kColumns, {{1, "1 5"}}, {}, {standins::kColumnOverflowText}},
    {"swap_lon_lat", kSwap, {{1, "2:lon", true}, {2, "3:lat", true}}, {{"survey_line_ColSwap.dat", "swap_2_3.dat"}}, {}},
    {"regroup_listed_first", kRegroup, {{1, "4,2"}}, {{"survey_line_ColRegroup.dat", "regroup_4_2.dat"}}, {}},
    {"regroup_repeat", kRegroup, {{1, "2 2"}}, {}, {standins::kColumnChoiceText}},
    {"add_constant", kAdd, {{2, " L3 "}}, {{"survey_line_ColAdd.dat", "add_constant_L3.dat"}}, {}},
    {"add_row_number", kAdd, {{1, "2:行号\n", true}}, {{"survey_line_ColAdd.dat", "add_row_number.dat"}}, {}},
    {"add_two_words", kAdd, {{2, "L 3"}}, {}, {standins::kConstantText}},
    // Without a header the output has none either.
    {"columns_without_header", kColumns, {{1, "3 1"}}, {{"no_header_ColExtract.dat", "no_header_columns_3_1.dat"}}, {},
     "no_header.dat"},
    {"add_without_header", kAdd, {{2, "7"}}, {{"no_header_ColAdd.dat", "no_header_add_constant_7.dat"}}, {},
     "no_header.dat"},
    // Window 3: (978.10+978.20)/2 = 978.15 at the first row, 985.00 sits in rows 3 to 5.
    {"smooth_window_three", kSmooth, {{1, "4 2"}, {2, "3"}}, {{"survey_line_Smooth.dat", "smooth_g_lon_3.dat"}}, {}},
    {"smooth_window_longer_than_file", kSmooth, {{1, "2"}, {2, "21"}},
     {{"survey_line_Smooth.dat", "smooth_lon_21.dat"}}, {}},
    {"smooth_even_window", kSmooth, {{1, "4"}, {2, "4"}}, {}, {standins::kWindowText}},
    // nan, inf and 1e999 take no part in the mean (11) and deviation (1) and are not kept.
    {"standard_skips_non_finite_cells", kStandard, {{1, "2:g", true}, {2, "1"}},
     {{"non_finite_cells_StdExtract.dat", "standard_finite_cells_1sigma.dat"}}, {}, "non_finite_cells.dat"},
    // A field a short row lacks is written as 0, under its own column.
    {"columns_of_short_rows", kColumns, {{1, "3 1"}}, {{"short_rows_ColExtract.dat", "columns_3_1_short_rows.dat"}}, {},
     "short_rows.dat"},
};

// Gives each test a temporary folder of its own with a copy of the input, because the commands
// write their output beside the file they are given and outputs() inspects that whole folder.
class StandinsTest : public ::testing::Test {
protected:
    void SetUp() override {
        tess::setLibraryFolder(TESS_BIN_DIR);
        dir = tess_test::makeTempDir("tess_standins");
        // With an empty dir the copy below would land in the working directory. The fatal failure
        // ends SetUp and keeps the test body from running.
        ASSERT_FALSE(dir.empty());
        input = use(kFixture);
    }
    // copy_file throws when the destination exists, so a fixture can be taken once per test, and
    // survey_line.dat is already taken by SetUp.
    std::string use(const char* fixture) {
        fs::copy_file(fs::path(TESS_TEST_DATA) / "standins" / fixture, dir / fixture);
        return (dir / fixture).string();
    }
    void TearDown() override {
        // MissingQuesmerIsReported points the library folder into dir. It is put back before dir
        // goes away, so that later tests in the process do not look there.
        tess::setLibraryFolder(TESS_BIN_DIR);
        tess_test::removeTempDir(dir);
    }
    // Loaded as the host does, and freed after the call.
    bool call(const Command& command, const char* path) {
        LibHolder lib(command.library);
        auto fn = lib.find<PathCommand>(command.exportName);
        // An ASSERT cannot be used in a function that returns a value, so a missing export is
        // recorded here and the null test below turns it into false instead of a crash.
        EXPECT_NE(fn, nullptr) << command.library;
        return fn && fn(path);
    }
    // Whatever lies in dir under a name that the test data folder does not have counts as output.
    // That hides the copied inputs, but it also lists subfolders, so a test that makes one must
    // allow for it.
    std::vector<std::string> outputs() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            if (!fs::exists(fs::path(TESS_TEST_DATA) / "standins" / entry.path().filename()))
                names.push_back(entry.path().filename().string());
        // The order of directory_iterator is unspecified, and callers compare the list with a
        // sorted one.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
    std::string input;
    ScriptedUi ui;
};

class StandinsTable : public StandinsTest, public ::testing::WithParamInterface<Case> {};

TEST_P(StandinsTable, WritesTheGoldenOutputOrSaysWhy) {
    const Case& c = GetParam();
    // This compares addresses, not text: a case that keeps the default holds the kFixture pointer
    // itself. Spelling the same name out as a literal in a case could copy the file a second time,
    // which throws.
    const std::string path = c.fixture == kFixture ? input : use(c.fixture);
    // The script has to be in place before call(), since the dialog opens inside it. The captured
    // references stay valid because call() returns before this scope ends.
    ui.OnDialog([&](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "OPEN");
        EXPECT_EQ(d.Text(kFileEdit), path);
        for (const Answer& a : c.answers) {
            if (a.choose) d.ChooseText(kCombo[a.row - 1], a.text);
            else d.Type(kCombo[a.row - 1], a.text);
        }
        d.Ok();
    });
    const bool ok = call(c.command, path.c_str());
    EXPECT_EQ(ok, !c.outputs.empty());
    EXPECT_EQ(ui.MessageTexts(), c.messages);
    std::vector<std::string> names;
    for (const auto& [name, golden] : c.outputs) {
        names.push_back(name);
        EXPECT_EQ(readAll(dir / name), readAll(fs::path(TESS_TEST_DATA) / "standins" / "expected" / golden)) << name;
    }
    std::sort(names.begin(), names.end());
    // Catches files beyond the expected ones as well. For a case without outputs it says that the
    // folder holds nothing but the input.
    EXPECT_EQ(outputs(), names);
    EXPECT_TRUE(ui.Errors().empty());
}

// The generator replaces the numeric suffix, giving names such as
// Commands/StandinsTable.WritesTheGoldenOutputOrSaysWhy/swap_lon_lat that a filter can select.
INSTANTIATE_TEST_SUITE_P(Commands, StandinsTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StandinsTest, CancelWritesNothing) {
    for (const Command& command : kAll) {
        // One script is queued per call, as each command opens its own dialog.
        ui.OnDialog([](DialogDriver& d) { d.Cancel(); });
        EXPECT_FALSE(call(command, input.c_str())) << command.library;
    }
    EXPECT_TRUE(outputs().empty());
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(StandinsTest, NoShownFileCannotBeOpened) {
    for (const Command& command : kAll) EXPECT_FALSE(call(command, "")) << command.library;
    // One message per command, nine equal texts in all. The next check shows that the command
    // gives up before it opens a dialog.
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>(std::size(kAll), tess::kOpenFailedText));
    EXPECT_TRUE(ui.DialogCaptions().empty());
}

TEST_F(StandinsTest, APieceThatCannotBeCreatedEndsTheSplit) {
    // A folder holding the second piece's name makes creating that file fail, without relying on
    // permissions.
    fs::create_directory(dir / "survey_line_Split_2.dat");
    ui.OnDialog([](DialogDriver& d) {
        d.Type(kCombo[0], "3");
        d.Ok();
    });
    EXPECT_FALSE(call(kPieces, input.c_str()));
    // The single message also shows that kPiecesDoneText is not given after a failed piece.
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{tess::kWriteFailedText});
    EXPECT_FALSE(fs::exists(dir / "survey_line_Split_3.dat"));
}

TEST_F(StandinsTest, ARunOnItsOwnOutputKeepsOneColumnLine) {
    struct Again {
        Command command;
        std::vector<Answer> answers;
        const char* first;   // the output of the first run, input of the second
        // The suffix is added again to a name that already has it: survey_line_ColAdd.dat becomes
        // survey_line_ColAdd_ColAdd.dat.
        const char* second;
        const char* columnLine;
    };
    const Again cases[] = {
        {kAdd, {{2, "L3"}}, "survey_line_ColAdd.dat", "survey_line_ColAdd_ColAdd.dat", "% t lon lat g Const Const"},
        {kSmooth, {{1, "2"}, {2, "3"}}, "survey_line_Smooth.dat", "survey_line_Smooth_Smooth.dat",
         "% t lon lat g Smooth_lon Smooth_lon"},
    };
    for (const Again& c : cases) {
        SCOPED_TRACE(c.command.library);
        // The second path names a file that does not exist until the first pass has written it, so
        // the order of the two matters.
        for (const std::string path : {input, (dir / c.first).string()}) {
            ui.OnDialog([&](DialogDriver& d) {
                for (const Answer& a : c.answers) d.Type(kCombo[a.row - 1], a.text);
                d.Ok();
            });
            EXPECT_TRUE(call(c.command, path.c_str()));
        }
        // The other header lines as they were, then one column-name line.
        const std::string out = readAll(dir / c.second);
        // The first data row starts with 100, so the cut leaves just the header, without its last
        // line break. Two lines must remain: the survey line and one column line, in which the new
        // name stands twice.
        EXPECT_EQ(out.substr(0, out.find("\r\n100 ")), std::string("% line 3 survey\r\n") + c.columnLine);
    }
    EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST_F(StandinsTest, MissingQuesmerIsReported) {
    // The command's own library is loaded first; then only Penwold is found.
    LibHolder lib(kSwap.library);
    // The pointer is valid while lib lives, so lib is kept for the whole test and the command can
    // still run after the folder has changed.
    auto swap = lib.find<PathCommand>(kSwap.exportName);
    ASSERT_NE(swap, nullptr);
    fs::create_directory(dir / "bin");
    fs::create_symlink(fs::path(TESS_BIN_DIR) / "Penwold.so", dir / "bin" / "Penwold.so");
    tess::setLibraryFolder((dir / "bin").string());
    EXPECT_FALSE(swap(input.c_str()));
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{tess::kLoadFailedText});
    // outputs() would list this folder as something the command wrote.
    fs::remove_all(dir / "bin");
    EXPECT_TRUE(outputs().empty());
}

}  // namespace
