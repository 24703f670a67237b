// The spreadsheet popup's machinery on a table of recording commands: the
// identification check, the one owner, and each chosen id reaching its row
// once the call has returned.
#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <set>

#include "libs/common/export_guard.h"
#include "libs/common/exports.h"
#include "libs/common/output.h"
#include "libs/platform/app.h"
#include "libs/platform/testing/scripted_ui.h"
#include "plugins/sheet/sheet_commands.h"
#include "plugins/sheet/sheet_menu.h"
#include "test_files.h"

namespace {

using ledrow::SheetCommand;

// Ids in the order their commands ran. Every fixture test shares this global, so SetUp empties it
// before each one.
std::vector<int> g_ran;
void record(const SheetCommand& self) { g_ran.push_back(self.id); }

const std::vector<SheetCommand> kCommands = {
    {101, "One", record, "_One", "One done"},
    {102, "Two", record, "_Two", "Two done"},
    {103, "Three", record, "_Three", "Three done"},
};
// A 0 becomes a separator. 103 stands before 102, unlike in kCommands, so a choice matched by menu
// position instead of by id would run the wrong row.
const std::vector<int> kLayout = {101, 0, 103, 102};

class SheetMenuTest : public ::testing::Test {
protected:
    void SetUp() override { g_ran.clear(); }
    // Declared before menu, so the scripted UI is constructed first and destroyed last.
    plat::testing::ScriptedUi ui;
    ledrow::SheetMenu menu{kCommands, kLayout};
};

TEST_F(SheetMenuTest, AnyOtherIdentificationShowsAndMakesNothing) {
    // The cast lets the braced list deduce one element type, const char*; a bare nullptr would not
    // compile beside the literals.
    for (const char* ident : {"wrong", "", "Tess-X", "Tess-XL ", static_cast<const char*>(nullptr)}) menu.show(1, 2, ident);
    // Drains the queue first, so a popup that was merely posted would also be caught.
    plat::ProcessEvents();
    EXPECT_TRUE(ui.Popups().empty());
    EXPECT_EQ(menu.owner(), nullptr);
    // A right call afterwards works as ever.
    menu.show(1, 2, tess::kSheetMenuIdentification);
    EXPECT_EQ(ui.Popups().size(), 1u);
    EXPECT_NE(menu.owner(), nullptr);
}

TEST_F(SheetMenuTest, OneHiddenOwnerAndAFreshMenuEachTime) {
    menu.show(10, 20, tess::kSheetMenuIdentification);
    ledrow::CSheetMenuDlg* owner = menu.owner();
    ASSERT_NE(owner, nullptr);
    EXPECT_FALSE(owner->IsWindowVisible());
    menu.show(30, 40, tess::kSheetMenuIdentification);
    EXPECT_EQ(menu.owner(), owner);
    ASSERT_EQ(ui.Popups().size(), 2u);
    for (const auto& popup : ui.Popups()) {
        // ASSERT rather than EXPECT, because the lines below index up to popup[3].
        ASSERT_EQ(popup.size(), 4u);
        EXPECT_EQ(popup[0].text, "One");
        EXPECT_TRUE(popup[1].separator);
        EXPECT_EQ(popup[2].id, 103);
        EXPECT_EQ(popup[3].text, "Two");
    }
    // Dismissed: nothing runs, nothing is said.
    plat::ProcessEvents();
    EXPECT_TRUE(g_ran.empty());
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(SheetMenuTest, EachIdRunsItsRowAfterTheCallHasReturned) {
    for (int id : {101, 102, 103}) {
        SCOPED_TRACE(id);
        g_ran.clear();
        // The answer is scripted before show, which puts up the popup that uses it.
        ui.AnswerPopup(id);
        menu.show(0, 0, tess::kSheetMenuIdentification);
        EXPECT_TRUE(g_ran.empty());  // it arrives through the message loop
        plat::ProcessEvents();
        // Comparing the whole vector also catches a command that runs twice or a neighbour that
        // runs too.
        EXPECT_EQ(g_ran, std::vector<int>{id});
    }
}

// A command that runs out of memory halfway through its output: what it
// throws stops at the owner, which says it once; the output is removed and
// the popup's next command runs as ever.
std::string g_halfOutput;
// The throw leaves while out is still in scope, so unwinding destroys it before any handler runs.
// The test relies on the partial file being gone by then.
void runsOutOfMemory(const SheetCommand&) {
    tess::OutputFile out;
    if (out.create(g_halfOutput)) out.writeLine(std::string(3000000, 'x'));
    throw std::bad_alloc();
}

TEST_F(SheetMenuTest, ACommandThatThrowsEndsWithOneMessageAndTheNextRunsAsEver) {
    const std::vector<SheetCommand> commands = {{201, "Throws", runsOutOfMemory, "_T", "T done"},
                                                {202, "Two", record, "_Two", "Two done"}};
    const std::vector<int> layout = {201, 202};
    ledrow::SheetMenu failing{commands, layout};
    tess_test::TempDir dir("tess_sheet_menu");
    // Set before the popup is answered, since the command receives only its table row and reads
    // the path from this global.
    g_halfOutput = dir.path() + "/half.xlsx";
    ui.AnswerPopup(201);
    failing.show(0, 0, tess::kSheetMenuIdentification);
    plat::ProcessEvents();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{tess::kOutOfMemoryText});
    EXPECT_FALSE(std::filesystem::exists(g_halfOutput));
    ui.AnswerPopup(202);
    failing.show(0, 0, tess::kSheetMenuIdentification);
    plat::ProcessEvents();
    // Only 202 is expected, as the throwing command never records itself.
    EXPECT_EQ(g_ran, std::vector<int>{202});
    // Messages accumulate over both commands, so a count still at 1 means the second added none.
    EXPECT_EQ(ui.MessageTexts().size(), 1u);
}

TEST(SheetCommands, EveryMenuItemHasOneCommand) {
    const auto& commands = ledrow::sheetCommands();
    const auto& layout = ledrow::sheetMenuLayout();
    EXPECT_EQ(commands.size(), 18u);
    // A multiset keeps duplicates, so an id listed twice in the menu but once in the table makes
    // the comparison fail.
    std::multiset<int> inMenu;
    for (int id : layout)
        if (id != 0) inMenu.insert(id);
    std::multiset<int> inTable;
    for (const SheetCommand& c : commands) {
        inTable.insert(c.id);
        EXPECT_NE(c.run, nullptr) << c.id;
        EXPECT_NE(std::string(c.completion), "") << c.id;
    }
    EXPECT_EQ(inMenu, inTable);
    // 18 rows with 18 distinct ids means no id repeats; with the equality above, each also appears
    // exactly once in the menu.
    EXPECT_EQ(std::set<int>(inTable.begin(), inTable.end()).size(), 18u);
    EXPECT_EQ(inTable.count(32776), 0u);
    // 22 entries less the 18 commands leaves 4 separators.
    EXPECT_EQ(layout.size(), 22u);
}

}  // namespace
