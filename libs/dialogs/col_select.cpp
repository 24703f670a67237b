// CColSelDlg on the template COLSEL, and its export CreateColSelect: the
// columns of one file, row by row, to look at or to tick with names and up to
// two extra values per column.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "libs/common/export_guard.h"
#include "libs/common/number.h"
#include "libs/platform/message_box.h"
#include "libs/dialogs/dialogs.h"
#include "libs/dialogs/list_grid.h"
#include "libs/dialogs/module.h"

namespace {

using plat::Ctl;

// Shows one row per column of a file, either to look at or to tick and edit; a non-null checks
// buffer selects the second mode. Both exports go through runColSelect, which copies the arguments
// into the dialog's fields, runs it and writes the buffers only after OK. OnInitDialog builds the
// grid, double clicks open an editor over a cell, and OnOK turns the rows into blank-separated
// texts. The extra buffers work both ways: they bring a title and values in and take the results
// out.
constexpr int IDC_COLSEL_LIST = 18038;
constexpr int IDC_COLSEL_EDITOR = 18039;
constexpr int IDC_COLSEL_ALL = 18040;
constexpr int IDC_COLSEL_CLOSE = 3;

constexpr int kNameColumn = 1;
constexpr int kRowColumn = 2;

const plat::DialogSpec& colSelSpec() {
    static const plat::DialogSpec spec{
        "COLSEL", 372, 224, "新宋体", 12, 0,
        {
            {IDC_COLSEL_LIST, Ctl::ListView, "", 7, 7, 358, 185, plat::LVS_REPORT | plat::WS_TABSTOP},
            {IDC_COLSEL_ALL, Ctl::CheckBox, "全选", 10, 195, 33, 8, plat::BS_AUTOCHECKBOX | plat::WS_TABSTOP},
            {plat::IDOK, Ctl::DefButton, "确定", 95, 204, 50, 14, plat::WS_TABSTOP},
            {IDC_COLSEL_CLOSE, Ctl::DefButton, "关闭", 157, 204, 50, 14, plat::WS_TABSTOP},
            {plat::IDCANCEL, Ctl::Button, "取消", 219, 204, 50, 14, plat::WS_TABSTOP},
            {IDC_COLSEL_EDITOR, Ctl::Edit, "", 301, 201, 47, 12, plat::WS_HIDDEN | plat::ES_AUTOHSCROLL},
        }};
    return spec;
}

// Results use a blank to end each entry, so a blank inside a cell would split it in two. "my col"
// becomes "mycol"; other white space such as a tab stays.
std::string withoutBlanks(std::string text) {
    std::erase(text, ' ');
    return text;
}

void copyOut(char* buffer, const std::string& text) {
    // The added 1 copies the terminator: "1 0 " takes 5 bytes. A null buffer is skipped.
    if (buffer) std::memcpy(buffer, text.c_str(), text.size() + 1);
}

}  // namespace

class CColSelDlg : public plat::Dialog {
public:
    CColSelDlg() : plat::Dialog(colSelSpec()), m_list(*this, IDC_COLSEL_LIST), m_editor(*this, IDC_COLSEL_EDITOR) {
        OnNotify(IDC_COLSEL_LIST, plat::Notify::DblClk, [this] { OnDblclkList(); });
        OnCommand(IDC_COLSEL_ALL, [this] { OnSelectAll(); });
        // Ends with IDCANCEL, so the export returns false and writes nothing.
        OnCommand(IDC_COLSEL_CLOSE, [this] { EndDialog(plat::IDCANCEL); });
    }

    bool m_bSelect = false;
    int m_nCount = 0;
    std::string m_strColLine, m_strRow;
    std::string m_strExtra1, m_strExtra2;  // title and values on entry
    bool m_bNames = false;
    // Separate from whether the column is shown: an empty but non-null extra buffer gets no
    // column, yet still receives "0 " for each row.
    bool m_bOut1 = false, m_bOut2 = false;  // the caller takes the extra columns
    // Results, one entry and a blank per row.
    std::string m_strChecks, m_strNames, m_strOut1, m_strOut2;
    // Capacity of each caller buffer in bytes, terminator included; 0 when
    // the caller did not say (the old export).
    int64_t m_bufferSize = 0;

    bool OnInitDialog() override {
        // OK, Cancel and the select-all box show only in select mode, and the close button only in
        // view mode.
        for (int id : {plat::IDOK, plat::IDCANCEL, IDC_COLSEL_ALL}) ShowItem(id, m_bSelect);
        ShowItem(IDC_COLSEL_CLOSE, !m_bSelect);
        m_list.setUp(m_bSelect);

        std::vector<std::string> extra1 = quesmer::moduleWords(m_strExtra1);
        std::vector<std::string> extra2 = quesmer::moduleWords(m_strExtra2);
        m_list.addColumn("Columns", 90);
        m_list.addColumn("Name", 160);
        m_list.addColumn("Row1", 130);
        // An empty extra text drops its column; a lone second one takes the
        // first one's place.
        m_nExtra1 = m_strExtra1.empty() ? -1 : 3;
        m_nExtra2 = m_strExtra2.empty() ? -1 : (m_nExtra1 < 0 ? 3 : 4);
        // These indexes must match the order of the addColumn calls. With both extras they are 3
        // and 4; with only the second they are -1 and 3. A text of separators alone is not empty
        // but yields no words, hence the check before taking word 0 as the title.
        if (m_nExtra1 >= 0) m_list.addColumn(extra1.empty() ? std::string() : extra1[0], 180);
        if (m_nExtra2 >= 0) m_list.addColumn(extra2.empty() ? std::string() : extra2[0], 130);

        for (int r = 0; r < m_nCount; ++r) {
            m_list.appendNumberedRow();
            // Default for the second extra column. It has to be set before the fill below, which
            // would otherwise lose the caller's values to it.
            if (m_nExtra2 >= 0) m_list.setText(r, m_nExtra2, "6");
        }
        m_list.fillColumn(kNameColumn, quesmer::moduleWords(m_strColLine));
        m_list.fillColumn(kRowColumn, quesmer::moduleWords(m_strRow));
        // Word 0 already serves as the title, so the values start at word 1.
        if (m_nExtra1 >= 0) m_list.fillColumn(m_nExtra1, extra1, 1);
        if (m_nExtra2 >= 0) m_list.fillColumn(m_nExtra2, extra2, 1);
        m_editor.setFont(10);
        return true;
    }

    void OnOK() override {
        // Comes first so that a text still being typed reaches the grid before the rows are read.
        m_editor.commit();
        // Enter in view mode closes the dialog as its only button does.
        if (!m_bSelect) {
            EndDialog(plat::IDCANCEL);
            return;
        }
        // OnOK can run again after resultsFit refused, and the loop appends, so leftovers of the
        // earlier attempt must go.
        m_strChecks.clear();
        m_strNames.clear();
        m_strOut1.clear();
        m_strOut2.clear();
        for (int r = 0; r < m_list.rowCount(); ++r) {
            bool ticked = m_list.checked(r);
            // Every row adds one entry to each text, ticked or not, so the k-th entries belong
            // together. A ticked row named "my col" with extras "5" and an empty cell adds "1 ",
            // "mycol ", "5 " and "0 ".
            m_strChecks += ticked ? "1 " : "0 ";
            std::string name = withoutBlanks(m_list.text(r, kNameColumn));
            m_strNames += (name.empty() ? "None" : name) + " ";
            m_strOut1 += extraValue(r, m_nExtra1, ticked) + " ";
            m_strOut2 += extraValue(r, m_nExtra2, ticked) + " ";
        }
        // Returns without ending the dialog, so the user can shorten a text and press OK again.
        if (!resultsFit()) return;
        EndDialog(plat::IDOK);
    }

private:
    // A typed name or value that makes a result longer than the caller's
    // buffer keeps the dialog open instead of running past the buffer.
    bool resultsFit() {
        if (m_bufferSize <= 0) return true;
        const auto limit = static_cast<size_t>(m_bufferSize);
        // Only results the caller takes back can overrun its buffers.
        const std::pair<bool, const std::string*> results[] = {
            {m_bSelect, &m_strChecks}, {m_bNames, &m_strNames}, {m_bOut1, &m_strOut1}, {m_bOut2, &m_strOut2}};
        for (const auto& [taken, text] : results) {
            // The size must stay below the limit to leave room for the terminator. With a limit of
            // 8, three rows of checks take 6 characters and fit, while four take 8 and do not; the
            // message then names 7 as the most allowed.
            if (!taken || text->size() < limit) continue;
            plat::MessageBox(quesmer::tooLongText(static_cast<int64_t>(limit - 1)), "", plat::MB_OK | plat::MB_ICONWARNING, this);
            return false;
        }
        return true;
    }

    std::string extraValue(int row, int col, bool ticked) const {
        // A column that was not created has index -1 and must not be looked up in the grid.
        if (col < 0 || !ticked) return "0";
        std::string v = withoutBlanks(m_list.text(row, col));
        return v.empty() ? "0" : v;
    }

    void OnDblclkList() {
        quesmer::Cell cell = m_list.doubleClickedCell();
        if (!cell.hit()) return;
        bool open = cell.col == m_nExtra1 || cell.col == m_nExtra2;
        // In select mode names can be edited only when the caller takes them back. In view mode
        // the name and row cells open too, but the edits are dropped, since that mode always ends
        // as Cancel.
        if (cell.col == kNameColumn && (m_bNames || !m_bSelect)) open = true;
        if (cell.col == kRowColumn && !m_bSelect) open = true;
        if (cell.col == 0) open = false;
        if (open) m_editor.open(m_list, cell);
    }

    void OnSelectAll() {
        // The box is an automatic one and has already switched when the command arrives, so its
        // state is the one to apply to the rows.
        bool on = IsDlgButtonChecked(IDC_COLSEL_ALL) == plat::BST_CHECKED;
        for (int r = 0; r < m_list.rowCount(); ++r) m_list.setChecked(r, on);
    }

    quesmer::ListGrid m_list;
    quesmer::CellEditor m_editor;
    int m_nExtra1 = -1, m_nExtra2 = -1;
};

namespace {
bool runColSelect(int count, const char* columnLine, const char* row, char* checks, char* names, char* extra1,
                  char* extra2, int64_t bufferSize) {
    CColSelDlg dlg;
    dlg.m_bufferSize = bufferSize;
    dlg.m_bSelect = checks != nullptr;
    dlg.m_nCount = count > 0 ? count : 0;
    dlg.m_strColLine = columnLine ? columnLine : "";
    dlg.m_strRow = row ? row : "";
    dlg.m_bNames = names != nullptr;
    // The text is copied before the dialog runs, because the same buffer is overwritten with the
    // result after OK.
    dlg.m_strExtra1 = extra1 ? extra1 : "";
    dlg.m_strExtra2 = extra2 ? extra2 : "";
    dlg.m_bOut1 = extra1 != nullptr;
    dlg.m_bOut2 = extra2 != nullptr;
    // Cancel, the close button and OK in view mode all leave here, with the buffers still holding
    // what the caller put in.
    if (dlg.DoModal() != plat::IDOK) return false;
    copyOut(checks, dlg.m_strChecks);
    copyOut(names, dlg.m_strNames);
    copyOut(extra1, dlg.m_strOut1);
    copyOut(extra2, dlg.m_strOut2);
    return true;
}
}  // namespace

TESS_C_EXPORT bool CreateColSelect(int count, const char* columnLine, const char* row, char* checks, char* names,
                                   char* extra1, char* extra2) try {
    return runColSelect(count, columnLine, row, checks, names, extra1, extra2, 0);
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool CreateColSelectSized(int count, const char* columnLine, const char* row, char* checks,
                                        char* names, char* extra1, char* extra2, int64_t bufferSize) try {
    // runColSelect takes a size of 0 or less as unknown and skips the length check, so such a size
    // is refused before the dialog opens. With all buffers null nothing is written and the size
    // does not matter.
    if (bufferSize <= 0 && (checks || names || extra1 || extra2)) return false;
    return runColSelect(count, columnLine, row, checks, names, extra1, extra2, bufferSize);
} catch (...) {
    return tess::reportThrown(false);
}
