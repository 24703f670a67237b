/*
 * Runs a dialog whose file rows and parameter rows are described by text: descriptors go in
 * through m_fileText and m_rowText, and the same strings carry the values out. Opening the dialog
 * splits the note into rules, sets up each row by the number its descriptor starts with, and fills
 * column pickers from the file's header. After that a change in a picker runs the hide, lock and
 * note rules for that row, in that order. OK and a closing Browse first copy the controls into the
 * strings, then check them against the capacities before the dialog ends.
 */
#include "libs/dialogs/row_dialog.h"

#include <QLineEdit>

#include <climits>

#include "libs/common/number.h"
#include "libs/dialogs/descriptor.h"
#include "libs/dialogs/module.h"
#include "libs/reader/plain_text.h"
#include "libs/platform/file_dialog.h"
#include "libs/platform/message_box.h"

namespace quesmer {

namespace {

constexpr int kWidthLimit = INT_MAX;

// Only the upper end is held: a width of 3000000000 becomes 2147483647, which a plain cast to int
// could not represent.
int clampWidth(int64_t w) { return w > kWidthLimit ? kWidthLimit : static_cast<int>(w); }

// Column names of the file at path: the last of the leading mark lines, its
// leading marks removed, split by the separators. None when the file cannot
// be read or has no such line.
std::vector<std::string> columnNames(const std::string& path) {
    const DataModel& model = dataModel();
    tess::PlainTextFile in;
    if (!in.open(path)) return {};
    std::string columnLine;
    bool found = false;
    std::string line;
    // Only the leading mark lines are read; a data line is never read whole.
    while (in.peekByte() == static_cast<unsigned char>(model.mark)) {
        if (!in.readLine(line)) break;
        while (!line.empty() && line.back() == '\r') line.pop_back();
        // Overwritten by each further mark line, so the last one before the data supplies the
        // names.
        columnLine = std::move(line);
        found = true;
    }
    if (!found) return {};
    // Skips a run of marks, not just one. With '#' as the mark and a space among the separators,
    // "## x y" gives x and y; a line made of marks alone gives no names.
    size_t b = columnLine.find_first_not_of(model.mark);
    if (b == std::string::npos) return {};
    return splitWords(std::string_view(columnLine).substr(b), model.seps);
}

}  // namespace

// The vectors are sized from the parameter and not from m_layout, which is declared after the
// public vectors and so is not yet built when they are. Rows start with the kinds that hide them,
// and a capacity of 0 means no limit.
CRowDialog::CRowDialog(const plat::DialogSpec& spec, const RowDialogLayout& layout)
    : plat::Dialog(spec),
      m_fileText(layout.files.size(), "-4"),
      m_rowText(layout.combos.size(), "-3"),
      m_fileCapacity(layout.files.size(), 0),
      m_rowCapacity(layout.combos.size(), 0),
      m_layout(layout),
      m_fileKind(layout.files.size(), -4),
      m_closeAfterBrowse(layout.files.size(), false),
      m_rowKind(layout.combos.size(), -3),
      m_preselected(layout.combos.size(), kNoColumn) {
    for (size_t f = 0; f < m_layout.files.size(); ++f) OnCommand(m_layout.files[f].browse, [this, f] { Browse(f); });
    for (size_t i = 0; i < m_layout.combos.size(); ++i) {
        int id = m_layout.combos[i];
        int64_t row = static_cast<int64_t>(i) + 1;
        OnNotify(id, plat::Notify::EditChange, [this, id, row] { runRules(row, tess::toInteger(GetDlgItemText(id))); });
        // The value is taken from the chosen list entry itself, so the rules do not depend on the
        // edit part already showing the new choice.
        OnNotify(id, plat::Notify::SelChange, [this, id, row] {
            plat::ComboBox cb = ComboBoxAt(id);
            int sel = cb.GetCurSel();
            if (sel < 0) return;
            runRules(row, tess::toInteger(cb.GetLBText(sel)));
        });
    }
}

bool CRowDialog::OnInitDialog() {
    // The rules are part of the note text, so they are parsed before m_note is cut down to the
    // part that is shown.
    m_rules = parseNote(m_note);
    m_note = m_rules.proper;
    m_rowNote.clear();
    m_standingNote.clear();
    SetDlgItemText(m_layout.note, m_note);
    for (int id : m_layout.locks) SetItemColors(id, std::nullopt, plat::RGB(160, 160, 160));

    // Tails: every line feed first, then every CR in what is left.
    for (size_t i = 0; i < m_rowText.size(); ++i) {
        // A line feed in a row's descriptor turns its picker into a pure drop-down list, whether
        // or not a width comes with it.
        if (m_rowText[i].find('\n') == std::string::npos) continue;
        plat::ComboBox cb = ComboBoxAt(m_layout.combos[i]);
        cb.SetDropDownList(true);
        Tail t = cutTail(m_rowText[i], '\n');
        if (t.width != 0) cb.SetDroppedWidth(clampWidth(t.width));
    }
    // Runs after the line-feed pass, so a nonzero width found here replaces one set there.
    for (size_t i = 0; i < m_rowText.size(); ++i) {
        Tail t = cutTail(m_rowText[i], '\r');
        if (t.found && t.width != 0) ComboBoxAt(m_layout.combos[i]).SetDroppedWidth(clampWidth(t.width));
    }

    for (size_t f = 0; f < m_layout.files.size(); ++f) {
        const FileRowIds& ids = m_layout.files[f];
        // For a file row the line feed means something else: the dialog closes by itself once a
        // file has been browsed for.
        m_closeAfterBrowse[f] = m_fileText[f].find('\n') != std::string::npos;
        m_fileKind[f] = splitKind(m_fileText[f]).kind;
        SetDlgItemText(ids.edit, m_fileText[f]);
        setUpFileRow(f);
        // The rows must be set up before LoadColumns, which finds its pickers by m_rowKind and
        // selects by m_preselected. The path it gets is read back from the edit box, where
        // setUpFileRow has left only the value.
        for (size_t r = ids.firstRow; r < ids.firstRow + ids.rowCount; ++r) setUpParameterRow(r);
        if (m_fileKind[f] == -3 || m_fileKind[f] == 4) LoadColumns(f, GetDlgItemText(ids.edit));
    }

    for (size_t r = 0; r < m_rowText.size(); ++r) {
        // Preselected numbers of 0 and below never stand for a list entry, so they are shown as
        // bare numbers even when no file has been loaded yet.
        if (m_rowKind[r] == -1 && m_preselected[r] <= 0 && m_preselected[r] != kNoColumn)
            SetDlgItemText(m_layout.combos[r], tess::formatC("%lld", static_cast<long long>(m_preselected[r])));
    }
    return true;
}

// Shapes the row by its kind. Below -3 everything is hidden; -3 to -1 have no Browse button, and
// of these only -1 can be edited; 1 to 4 keep edit box and button. Most visible kinds take the
// first word after the number as label and the remainder as value: "1 Data a.txt" shows Data
// beside a.txt.
void CRowDialog::setUpFileRow(size_t f) {
    const FileRowIds& ids = m_layout.files[f];
    int64_t kind = m_fileKind[f];
    KindAndRest k = splitKind(m_fileText[f]);
    FirstWord w = firstWord(k.rest);
    // Null when the item is not a QLineEdit, hence the checks before each use.
    auto* edit = qobject_cast<QLineEdit*>(itemWidget(ids.edit));
    if (kind < -3) {
        ShowItem(ids.label, false);
        ShowItem(ids.edit, false);
        ShowItem(ids.browse, false);
        return;
    }
    switch (kind) {
    case -3:
        SetDlgItemText(ids.label, w.word);
        SetDlgItemText(ids.edit, w.remainder);
        if (edit) edit->setReadOnly(true);
        ShowItem(ids.browse, false);
        break;
    case -2:
        ShowItem(ids.label, false);
        SetDlgItemText(ids.edit, k.rest);
        if (edit) {
            edit->setReadOnly(true);
            edit->setFrame(false);
        }
        ShowItem(ids.browse, false);
        break;
    case -1:
        SetDlgItemText(ids.label, w.word);
        SetDlgItemText(ids.edit, w.remainder);
        ShowItem(ids.browse, false);
        break;
    case 1:
    case 3:
    case 4:
        SetDlgItemText(ids.label, w.word);
        SetDlgItemText(ids.edit, w.remainder);
        break;
    // No label word is taken off here: the label is fixed and all the text after the number is the
    // value.
    case 2:
        SetDlgItemText(ids.label, "保存为");
        SetDlgItemText(ids.edit, trimLeading(k.rest));
        break;
    default:
        // Kind 0 and above 4: the template's label, and the descriptor itself
        // in the edit box (callers pass the empty text).
        break;
    }
}

// Splits one descriptor into kind, label and content, and records the kind for LoadColumns. Below
// -2 the row is hidden, -2 shows one fixed entry, -1 is a column picker whose list comes later
// from the file, and from 0 up the content is the list itself.
void CRowDialog::setUpParameterRow(size_t r) {
    int comboId = m_layout.combos[r];
    int labelId = m_layout.labels[r];
    plat::ComboBox cb = ComboBoxAt(comboId);
    // A copy, because m_rowText[r] is emptied below and later receives the value instead of the
    // descriptor.
    std::string descriptor = m_rowText[r];
    KindAndRest k = splitKind(descriptor);
    m_rowKind[r] = k.kind;
    m_rowText[r].clear();
    cb.ResetContent();
    if (k.kind < -2) {
        ShowItem(labelId, false);
        ShowItem(comboId, false);
        return;
    }
    // The kind is the number at the start, but a whole word is taken off
    // with it: a remembered list value such as "2:单文件" stands in the kind's place.
    FirstWord label = firstWord(firstWord(descriptor).after);
    SetDlgItemText(labelId, label.word);
    if (k.kind == -2) {
        // The remainder goes in unsplit, so a text of several words stays one entry.
        cb.AddString(label.remainder);
        cb.SetCurSel(0);
    } else if (k.kind == -1) {
        FirstWord column = firstWord(label.remainder);
        m_preselected[r] = column.word.empty() ? kNoColumn : tess::toInteger(column.word);
    } else {
        std::vector<std::string> items = splitWords(label.remainder);
        for (const std::string& item : items) cb.AddString(item);
        // The kind doubles as the selection, counted from 1: "2 Mode a b c" lists a, b and c and
        // selects index 1, which is b. Kind 0, or a number past the end of the list, selects
        // nothing.
        if (k.kind >= 1 && k.kind <= static_cast<int64_t>(items.size())) cb.SetCurSel(static_cast<int>(k.kind - 1));
    }
}

// Refills the column pickers that belong to file row f. The preselection comes from the
// descriptor, so a newly browsed file gets it again in place of what the user had picked for the
// previous file.
void CRowDialog::LoadColumns(size_t f, const std::string& path) {
    const FileRowIds& ids = m_layout.files[f];
    std::vector<size_t> pickers;
    for (size_t r = ids.firstRow; r < ids.firstRow + ids.rowCount; ++r)
        if (m_rowKind[r] == -1) pickers.push_back(r);
    // Without a column picker under this file row the file is not opened at all.
    if (pickers.empty()) return;
    // Old entries go before the file is read, so an unreadable file leaves no names of the
    // previous one behind.
    for (size_t r : pickers) {
        ComboBoxAt(m_layout.combos[r]).ResetContent();
        m_rowText[r].clear();
    }
    std::vector<std::string> names = columnNames(path);
    for (size_t n = 0; n < names.size(); ++n) {
        // The number in front lets the choice be read back as a number: "3:price" yields column 3.
        std::string item = tess::formatC("%lld:", static_cast<long long>(n + 1)) + names[n];
        for (size_t r : pickers) ComboBoxAt(m_layout.combos[r]).AddString(item);
    }
    for (size_t r : pickers) {
        plat::ComboBox cb = ComboBoxAt(m_layout.combos[r]);
        int64_t c = m_preselected[r];
        if (c == kNoColumn) continue;
        if (c >= 1 && c <= cb.GetCount()) {
            cb.SetCurSel(static_cast<int>(c - 1));
        } else {
            // A column the file does not have, or the row number (0), stays
            // as a bare number; a drop-down list cannot show it and stays empty.
            SetDlgItemText(m_layout.combos[r], tess::formatC("%lld", static_cast<long long>(c)));
        }
    }
}

void CRowDialog::Browse(size_t f) {
    const FileRowIds& ids = m_layout.files[f];
    plat::FileDialogSpec spec = plat::DataFileOpenSpec();
    // Kinds 2 and 3 name a file to be written, so they get a save dialog.
    spec.open = !(m_fileKind[f] == 2 || m_fileKind[f] == 3);
    spec.overwritePrompt = true;
    std::vector<std::string> chosen = plat::FileDialog(spec, this);
    if (chosen.empty()) return;
    SetDlgItemText(ids.edit, chosen.front());
    LoadColumns(f, chosen.front());
    if (!m_closeAfterBrowse[f]) return;
    // valuesFit looks at the strings and not at the controls, so they are copied first. A value
    // that is too long keeps the dialog open.
    UpdateData(true);
    if (valuesFit()) EndDialog(plat::IDOK);
}

void CRowDialog::DoDataExchange(plat::DataExchange& dx) {
    for (size_t f = 0; f < m_layout.files.size(); ++f) {
        // A hidden file row hands its descriptor back untouched.
        if (m_fileKind[f] >= -3) dx.text(m_layout.files[f].edit, m_fileText[f]);
    }
    // Parameter rows are exchanged even while hidden, so a row that a rule has hidden still hands
    // its text back.
    for (size_t r = 0; r < m_rowText.size(); ++r) dx.text(m_layout.combos[r], m_rowText[r]);
}

void CRowDialog::OnOK() {
    if (!UpdateData(true)) return;
    if (!valuesFit()) return;
    EndDialog(plat::IDOK);
}

// Stops at the first value that does not fit, reports it and moves the focus there. A capacity
// counts the terminating null as well: with 10, a value of 9 bytes passes, one of 10 is refused,
// and the message names 9 as the limit.
bool CRowDialog::valuesFit() {
    auto tooLong = [this](const std::string& value, size_t capacity, int id) {
        if (capacity == 0 || value.size() < capacity) return false;
        plat::MessageBox(quesmer::tooLongText(static_cast<int64_t>(capacity - 1)), "", plat::MB_OK | plat::MB_ICONWARNING, this);
        SetFocusItem(id);
        return true;
    };
    for (size_t f = 0; f < m_fileText.size(); ++f)
        if (tooLong(m_fileText[f], m_fileCapacity[f], m_layout.files[f].edit)) return false;
    for (size_t r = 0; r < m_rowText.size(); ++r)
        if (tooLong(m_rowText[r], m_rowCapacity[r], m_layout.combos[r])) return false;
    return true;
}

// ---------------------------------------------------------------- note rules

void CRowDialog::OnActivate(bool active) {
    // Rows run in ascending order, so where several rows decide about the same target or lock mark
    // the highest row has the last word.
    for (int64_t r = 1; r <= static_cast<int64_t>(m_rowText.size()); ++r) runRules(r, rowValue(r));
}

// Hide rules come first because the row note rules check whether the row's picker is visible.
void CRowDialog::runRules(int64_t row, int64_t value) {
    ApplyHideRules(row, value);
    ApplyLockRules(row, value);
    ApplyRowNoteRules(row, value);
}

// Numbers outside the rows read as 0, which lets rules name such rows without an index going out
// of range.
int64_t CRowDialog::rowValue(int64_t row) const {
    if (!isRow(row)) return 0;
    return tess::toInteger(GetDlgItemText(m_layout.combos[static_cast<size_t>(row - 1)]));
}

void CRowDialog::showFileRow(size_t f, bool show) {
    const FileRowIds& ids = m_layout.files[f];
    int64_t kind = m_fileKind[f];
    if (!show) {
        ShowItem(ids.label, false);
        ShowItem(ids.edit, false);
        ShowItem(ids.browse, false);
        return;
    }
    // Only the parts the row's kind uses come back.
    if (kind < -3) return;
    // Mirrors setUpFileRow: kind -2 has no label and the negative kinds have no Browse button, so
    // showing the row must not bring those back.
    if (kind != -2) ShowItem(ids.label, true);
    ShowItem(ids.edit, true);
    if (kind >= 0) ShowItem(ids.browse, true);
}

// Parameter rows are tried first, then the note field, then the file rows. A number that names
// none of them changes nothing.
void CRowDialog::showTarget(int64_t target, bool show) {
    if (isRow(target)) {
        size_t r = static_cast<size_t>(target - 1);
        ShowItem(m_layout.labels[r], show);
        ShowItem(m_layout.combos[r], show);
        return;
    }
    if (target == m_layout.noteTarget) {
        ShowItem(m_layout.note, show);
        return;
    }
    // The test against 0 keeps a rule with target 0 from reaching a file row that has no target
    // number.
    for (size_t f = 0; f < m_layout.files.size(); ++f)
        if (m_layout.files[f].hideTarget != 0 && target == m_layout.files[f].hideTarget) showFileRow(f, show);
}

void CRowDialog::ApplyHideRules(int64_t row, int64_t value) {
    for (const HideRule& rule : m_rules.hide) {
        if (rule.trigger != row) continue;
        bool match = rule.matches(value);
        // A plain rule hides on a match and shows otherwise; an inverted one does the reverse.
        showTarget(rule.target, match == rule.inverted);
        // A target shared by several rows: each further row's own rule for
        // the same target decides again, so the conditions combine.
        for (int64_t h : rule.further) {
            int64_t hv = rowValue(h);
            // Only the further row's first matching rule counts, and without a match the earlier
            // decision stands. With rules "1 2:3:0" and "2:3:0", value 5 in row 1 shows row 3, but
            // a 0 in row 2 then hides it again.
            for (const HideRule& other : m_rules.hide) {
                if (other.trigger == h && other.target == rule.target && other.matches(hv)) {
                    showTarget(rule.target, other.inverted);
                    break;
                }
            }
        }
    }
}

void CRowDialog::ApplyLockRules(int64_t row, int64_t value) {
    if (m_rules.lock.empty()) return;
    for (const LockRule& rule : m_rules.lock) {
        // Only parameter rows have lock marks, so targets for the note or a file row are passed
        // over.
        if (rule.trigger != row || !isRow(rule.target)) continue;
        int id = m_layout.locks[static_cast<size_t>(rule.target - 1)];
        if (rule.matches(value)) {
            ShowItem(id, true);
            // The mark has to lie above the picker to cover its arrow button.
            RaiseItem(id);
        } else {
            ShowItem(id, false);
        }
    }
    Invalidate();
}

void CRowDialog::writeNote() { SetDlgItemText(m_layout.note, m_note + m_standingNote + m_rowNote); }

// Rebuilt from the present text of every row the rules name, not from the value that has just
// changed, so lines of several rows can stand together.
void CRowDialog::ApplyStandingNoteRules() {
    m_standingNote.clear();
    if (m_rules.standingNotes.empty()) return;
    for (const NoteLineRule& rule : m_rules.standingNotes) {
        if (!isRow(rule.row)) continue;
        if (rule.matches(rowValue(rule.row))) m_rules.appendLines(rule, m_standingNote);
    }
    writeNote();
}

// The standing lines are refreshed first, even when this row has no note rules or is hidden.
// m_rowNote is shared by all rows: it is emptied only when a rule names this row, so changing a
// row without rules leaves another row's lines in place. The first matching rule wins.
void CRowDialog::ApplyRowNoteRules(int64_t row, int64_t value) {
    ApplyStandingNoteRules();
    if (m_rules.rowNotes.empty()) return;
    if (!isRow(row) || !IsItemVisible(m_layout.combos[static_cast<size_t>(row - 1)])) return;
    for (const NoteLineRule& rule : m_rules.rowNotes) {
        if (rule.row != row) continue;
        m_rowNote.clear();
        writeNote();
        if (rule.matches(value)) {
            m_rules.appendLines(rule, m_rowNote);
            writeNote();
            return;
        }
    }
}

namespace {

constexpr int kPickerWidth = 61;
constexpr uint32_t kPickerStyle = plat::CBS_DROPDOWN | plat::WS_VSCROLL | plat::WS_TABSTOP;
// Row labels are borderless read-only edits, so a long label can be scrolled.
constexpr uint32_t kLabelStyle = plat::ES_READONLY | plat::ES_NOBORDER | plat::ES_RIGHT | plat::ES_AUTOHSCROLL;
// Hidden until a lock rule matches.
constexpr uint32_t kLockStyle = plat::WS_HIDDEN | plat::SS_NOTIFY | plat::SS_SUNKEN;

}  // namespace

void addRowControls(plat::DialogSpec& spec, const RowPlace& row) {
    spec.controls.push_back({row.label, plat::Ctl::Edit, "", row.labelX, row.labelY, 34, 12, kLabelStyle});
    spec.controls.push_back(
        {row.combo, plat::Ctl::ComboBox, "", row.comboX, row.comboY, kPickerWidth, 79, kPickerStyle});
}

// Aligned with the picker's right edge: for a picker at x 146 and size 12 the mark starts at 146 +
// 61 - 12 = 195 and ends at 207.
void addLockControl(plat::DialogSpec& spec, const RowPlace& row, int size) {
    spec.controls.push_back(
        {row.lock, plat::Ctl::Static, "", row.comboX + kPickerWidth - size, row.comboY, size, size, kLockStyle});
}

// All three lists grow together, so one index means the same row in each of them.
void addRowIds(RowDialogLayout& layout, std::span<const RowPlace> rows) {
    for (const RowPlace& r : rows) {
        layout.combos.push_back(r.combo);
        layout.labels.push_back(r.label);
        layout.locks.push_back(r.lock);
    }
}

}  // namespace quesmer
