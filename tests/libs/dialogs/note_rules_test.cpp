// Note rules: rows, the note field and file rows hidden and shown by the
// values of other rows, lock marks, and the note lines picked by row values.
#include "libs/dialogs/quesmer_fixture.h"

namespace quesmer_test {
namespace {

// One user action on the open dialog. Rows count from 1 and items from 0, so choose(1, 1) picks
// "2:b" of kList in the first row, which is value 2.
struct Step {
    enum Kind { Activate, Choose, Type } kind;
    int row = 0;    // from 1
    int index = 0;  // Choose: item from 0
    std::string text;  // Type
};

// Row and index stay 0 here, which is no valid row; the Activate branch must not read them.
Step activate() { return {Step::Activate}; }
Step choose(int row, int index) { return {Step::Choose, row, index}; }
Step type(int row, std::string text) { return {Step::Type, row, 0, std::move(text)}; }

// The table fills these fields by position, so a new field belongs at the end or every entry
// shifts.
struct RuleCase {
    const char* name;
    bool twoFiles;  // PARM instead of OPEN
    std::string file, file2;
    // Pairs let a case fill a few rows and leave the others without a buffer. A two-file case may
    // use rows 1 to 6 only, since callParm passes no more.
    std::vector<std::pair<int, std::string>> rows;  // row (from 1) and its descriptor
    std::string note;
    std::vector<Step> steps;
    // Only the ids listed here and in hidden are checked, so an empty list makes no statement
    // about visibility. The note text is compared in every case.
    std::vector<int> shown;   // control ids visible after the steps
    std::vector<int> hidden;  // control ids hidden after the steps
    std::string noteText;     // the note field after the steps
};

// GoogleTest finds this by argument lookup and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

// Item index i has value i + 1: choose(row, 3) selects "4:d", and rules see the value 4.
const std::string kList = "1 值 1:a 2:b 3:c 4:d";  // value 1 at start

const RuleCase kRuleCases[] = {
    {"no_line_feed_no_rules", false, "", "", {{1, kList}}, "说明\r行1\r行2", {activate(), choose(1, 1)},
     {kCombo[0]}, {}, "说明"},
    {"row_notes_last_row_wins_at_activation", false, "", "", {{1, kList}, {2, kList}}, "N\rA\rB\n\n\n1 * 2;2 * 1",
     {activate()}, {}, {}, "NA"},
    {"row_note_of_the_row_that_changed", false, "", "", {{1, kList}, {2, kList}}, "N\rA\rB\n\n\n1 * 2;2 * 1",
     {activate(), choose(1, 2)}, {}, {}, "NB"},
    {"row_note_first_matching_rule_wins", false, "", "", {{1, kList}}, "N\rA\rB\rC\n\n\n1 2 1;1 2 2;1 3 3",
     {choose(1, 1)}, {}, {}, "NA"},
    {"row_note_not_matching_clears", false, "", "", {{1, kList}}, "N\rA\rB\n\n\n1 2 1",
     {choose(1, 1), choose(1, 3)}, {}, {}, "N"},
    {"standing_note_while_row_has_value", false, "", "", {{3, kList}, {5, kList}}, "N\rL1\n\n\n\n3 4 1",
     {choose(3, 3), choose(5, 1)}, {}, {}, "NL1"},
    {"standing_note_gone_when_value_changes", false, "", "", {{3, kList}, {5, kList}}, "N\rL1\n\n\n\n3 4 1",
     {choose(3, 3), choose(3, 0)}, {}, {}, "N"},
    {"standing_before_row_note", false, "", "", {{1, kList}}, "N\rA\rB\n\n\n1 * 1\n1 * 2", {activate()}, {}, {}, "NBA"},
    {"note_lines_beyond_count_ignored", false, "", "", {{1, kList}}, "N\rA\n\n\n1 * 5 1 0", {activate()}, {}, {}, "NA"},
    {"rule_without_value_never_matches", false, "", "", {{1, kList}}, "N\rA\n\n\n\n1", {activate()}, {}, {}, "N"},
    {"hide_rule_shows_on_other_value", false, "", "",
     {{3, kList}, {4, kList}, {5, kList}, {6, kList}}, "注:逻辑文件的每行形成一个子文件\n4:6:1 3 5 7 8 9",
     {activate(), choose(4, 1)}, {kCombo[5], kLabel[5]}, {}, "注:逻辑文件的每行形成一个子文件"},
    {"hide_rule_hides_on_listed_value", false, "", "", {{4, kList}, {6, kList}}, "n\n4:6:1 3 5 7 8 9",
     {choose(4, 1), choose(4, 2)}, {}, {kCombo[5], kLabel[5]}, "n"},
    {"hide_rule_at_activation", false, "", "", {{8, kList}, {9, kList}}, "n\n8:9:1", {activate()}, {kCombo[7]},
     {kCombo[8], kLabel[8]}, "n"},
    {"combined_rules_both_off_hide", false, "", "", {{4, kList}, {5, "1 v 1:a 2:b"}, {6, kList}},
     "n\n4 5:6:2:1;5 4:6:1:1", {choose(5, 1), choose(4, 0)}, {}, {kCombo[5]}, "n"},
    {"combined_rules_first_on_shows", false, "", "", {{4, kList}, {5, "1 v 1:a 2:b"}, {6, kList}},
     "n\n4 5:6:2:1;5 4:6:1:1", {choose(5, 1), choose(4, 1)}, {kCombo[5]}, {}, "n"},
    {"combined_rules_second_on_shows", false, "", "", {{4, kList}, {5, "1 v 1:a 2:b"}, {6, kList}},
     "n\n4 5:6:2:1;5 4:6:1:1", {choose(4, 0), choose(5, 0), choose(4, 2)}, {kCombo[5]}, {}, "n"},
    {"typed_value_runs_rules", false, "", "", {{4, kList}, {6, kList}}, "n\n4:6:2", {type(4, "2:x")}, {},
     {kCombo[5]}, "n"},
    {"hide_note_field", false, "", "", {{1, kList}}, "n\n1:10:2", {choose(1, 1)}, {}, {kNote}, "n"},
    {"hide_file_row", false, "", "", {{1, kList}}, "n\n1:11:2", {choose(1, 1)}, {},
     {kFileLabel, kFileEdit, kBrowse}, "n"},
    {"shown_file_row_keeps_browse_hidden_below_zero", false, "-1 名称 x", "", {{1, kList}}, "n\n1:11:2",
     {choose(1, 1), choose(1, 0)}, {kFileLabel, kFileEdit}, {kBrowse}, "n"},
    {"shown_open_file_row_has_browse", false, "", "", {{1, kList}}, "n\n1:11:2", {choose(1, 1), choose(1, 0)},
     {kFileLabel, kFileEdit, kBrowse}, {}, "n"},
    {"hidden_kind_file_row_stays_hidden", false, "-4", "", {{1, kList}}, "n\n1:11:2", {choose(1, 1), choose(1, 0)},
     {}, {kFileLabel, kFileEdit, kBrowse}, "n"},
    {"lock_marks_on_match", false, "", "", {{4, kList}, {5, kList}, {6, kList}}, "n\n\n4:5:2;4:6:2", {choose(4, 1)},
     {kLock[4], kLock[5], kCombo[4]}, {kLock[3]}, "n"},
    {"lock_marks_gone_on_other_value", false, "", "", {{4, kList}, {5, kList}, {6, kList}}, "n\n\n4:5:2;4:6:2",
     {choose(4, 1), choose(4, 2)}, {}, {kLock[4], kLock[5]}, "n"},
    {"hidden_row_keeps_its_row_note", false, "", "", {{8, kList}, {9, kList}}, "N\rA\rB\n8:9:2\n\n8 * 1;9 2 2",
     {choose(9, 1), choose(8, 1), activate()}, {}, {kCombo[8]}, "NA"},
    {"rules_missing_fields_are_dropped", false, "", "", {{1, kList}, {2, kList}}, "n\n1:2;;:1:2:3\n1:2",
     {choose(1, 1), activate()}, {kCombo[1]}, {kLock[1]}, "n"},
    // The two-file dialog numbers its targets 1 to 6 (rows), 7 (second file row), 8 (note).
    {"parm_hides_second_file_row", true, "", "", {{1, kList}}, "n\n1:7:2", {choose(1, 1)},
     {kFile1Label, kFile1Edit, kBrowse1}, {kFile2Label, kFile2Edit, kBrowse2}, "n"},
    {"parm_hides_note", true, "", "", {{1, kList}, {4, kList}}, "n\n4:8:3", {choose(4, 2)}, {}, {kNote}, "n"},
    {"parm_target_nine_does_nothing", true, "", "", {{1, kList}}, "n\n1:9:2;1:11:2", {choose(1, 1)},
     {kFile1Edit, kFile2Edit, kNote}, {}, "n"},
};

// Takes its program folder and scripted dialogs from QuesmerTest, so each case starts with a
// freshly made folder and a new script.
class RuleTable : public QuesmerTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(RuleTable, AppliesRules) {
    const RuleCase& c = GetParam();
    // Capturing by reference works because the script runs inside callOpen or callParm below,
    // while c is still alive. The checks sit in the script since the controls have to be read
    // while the dialog is open.
    ui.OnDialog([&](plat::testing::DialogDriver& d) {
        // The order of steps matters. Row notes follow the row changed last, so activate() at the
        // end of a list can give another note than the choice before it.
        for (const Step& s : c.steps) {
            switch (s.kind) {
            // Activation applies the rules to the starting values without any row being changed;
            // the cases that consist of activate() alone depend on this.
            case Step::Activate: d.dialog().SimulateActivate(true); break;
            case Step::Choose: d.Choose(kCombo[s.row - 1], s.index); break;
            case Step::Type: d.Type(kCombo[s.row - 1], s.text); break;
            }
        }
        for (int id : c.shown) EXPECT_TRUE(d.Visible(id)) << "control " << id;
        for (int id : c.hidden) EXPECT_FALSE(d.Visible(id)) << "control " << id;
        EXPECT_EQ(d.Text(kNote), c.noteText);
        // Locks cover the arrow button only; the row itself stays usable.
        for (int id : kCombo)
            if (d.dialog().HasItem(id)) EXPECT_TRUE(d.Enabled(id));
        // Visibility is read before this, as OK ends the dialog.
        d.Ok();
    });
    Rows rows;
    // The first file row is given even when empty, which makes it a plain open-file row. The
    // second is set for PARM alone, because callOpen has no use for it.
    rows.file = c.file;
    if (c.twoFiles) rows.file2 = c.file2;
    for (const auto& [row, text] : c.rows) rows.com[row - 1] = text;
    // The note is passed as a C string, so a case cannot hold a zero byte in it.
    Returned r = c.twoFiles ? callParm(rows, c.note.c_str()) : callOpen(rows, c.note.c_str());
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(ui.Errors().empty());
}

// The name becomes part of the test name, so it must be unique in the table and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Notes, RuleTable, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Row 4 is set before row 1 because choosing value 2 in row 1 triggers "1:4:2" and hides row 4.
// The value "3:c" picked earlier must still be written to its buffer on OK.
TEST_F(QuesmerTest, HiddenRowsStillComeBack) {
    ui.OnDialog([](plat::testing::DialogDriver& d) {
        d.Choose(kCombo[3], 2);
        d.Choose(kCombo[0], 1);
        EXPECT_FALSE(d.Visible(kCombo[3]));
        d.Ok();
    });
    Rows rows;
    rows.com[0] = kList;
    rows.com[3] = kList;
    Returned r = callOpen(rows, "n\n1:4:2");
    EXPECT_EQ(r.com[3], "3:c");
}

}  // namespace
}  // namespace quesmer_test
