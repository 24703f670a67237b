#pragma once
// The machinery shared by the one-file dialog (COpenDlg, template OPEN) and
// the two-file dialog (CParmDlg, template PARM): rows built from descriptors,
// column pickers filled from the chosen file, Browse, and the note rules.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "libs/dialogs/note_rules.h"
#include "libs/platform/dialog.h"

namespace quesmer {

constexpr int64_t kNoColumn = -9999;  // a column picker without a preselected column

struct FileRowIds {
    int label = 0, edit = 0, browse = 0;
    size_t firstRow = 0, rowCount = 0;  // the parameter rows (from 0) whose pickers list this file
    int hideTarget = 0;                 // the hide-rule target that names this row, 0 none
};

struct RowDialogLayout {
    std::vector<FileRowIds> files;
    std::vector<int> combos, labels, locks;  // per parameter row, row 1 first
    int note = 0;
    int noteTarget = 0;  // the hide-rule target that names the note field
};

// Where one parameter row sits on its template: the ids of its picker,
// label and lock mark, and where the picker and the label stand.
struct RowPlace {
    int combo, label, lock;
    int comboX, comboY, labelX, labelY;
};

// The row's label and picker, in that order, as both templates have them.
void addRowControls(plat::DialogSpec& spec, const RowPlace& row);
// The row's lock mark, `size` square over the right end of its picker.
void addLockControl(plat::DialogSpec& spec, const RowPlace& row, int size);
// The rows' pickers, labels and locks, row 1 first.
void addRowIds(RowDialogLayout& layout, std::span<const RowPlace> rows);

class CRowDialog : public plat::Dialog {
public:
    CRowDialog(const plat::DialogSpec& spec, const RowDialogLayout& layout);

    // Descriptors in, values out. New dialogs start with hidden rows.
    std::vector<std::string> m_fileText;  // "-4"
    std::vector<std::string> m_rowText;   // "-3"
    std::string m_note;                   // input only
    // Size of the caller's buffer for each row, 0 when the row is not handed
    // back. OK is refused while a value would not fit.
    std::vector<size_t> m_fileCapacity;
    std::vector<size_t> m_rowCapacity;

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(plat::DataExchange& dx) override;
    void OnActivate(bool active) override;

protected:
    void Browse(size_t file);
    void LoadColumns(size_t file, const std::string& path);

    // Rows and targets are numbered from 1, as the note rules name them.
    void ApplyHideRules(int64_t row, int64_t value);
    void ApplyLockRules(int64_t row, int64_t value);
    void ApplyRowNoteRules(int64_t row, int64_t value);
    void ApplyStandingNoteRules();

private:
    void setUpFileRow(size_t file);
    void setUpParameterRow(size_t row);
    void runRules(int64_t row, int64_t value);
    bool isRow(int64_t row) const { return row >= 1 && row <= static_cast<int64_t>(m_rowText.size()); }
    int64_t rowValue(int64_t row) const;
    void showTarget(int64_t target, bool show);
    void showFileRow(size_t file, bool show);
    void writeNote();
    bool valuesFit();

    RowDialogLayout m_layout;
    std::vector<int64_t> m_fileKind;
    std::vector<bool> m_closeAfterBrowse;
    std::vector<int64_t> m_rowKind;
    std::vector<int64_t> m_preselected;
    NoteRules m_rules;
    std::string m_rowNote;       // lines picked by the row note rules
    std::string m_standingNote;  // lines picked by the standing note rules
};

}  // namespace quesmer

// The one-file dialog: a file row and nine parameter rows under a note field.
class COpenDlg : public quesmer::CRowDialog {
public:
    COpenDlg();
    void OnBrowse() { Browse(0); }
    void LoadColumns(const std::string& path) { CRowDialog::LoadColumns(0, path); }
};

// The two-file dialog: each file row with three parameter rows under it.
class CParmDlg : public quesmer::CRowDialog {
public:
    CParmDlg();
    void OnBrowse1() { Browse(0); }
    void OnBrowse2() { Browse(1); }
    void LoadColumns1(const std::string& path) { LoadColumns(0, path); }
    void LoadColumns2(const std::string& path) { LoadColumns(1, path); }
};
