// CStrMapDlg on the template STRMAP, and its export CreateStrMap: a table of
// up to three text columns the caller presets, each read-only, free text, or
// picked from a list, which the user edits or loads from a data file.
#include <array>
#include <string>
#include <vector>

#include "libs/common/export_guard.h"
#include "libs/common/number.h"
#include "libs/dialogs/descriptor.h"
#include "libs/dialogs/dialogs.h"
#include "libs/dialogs/list_grid.h"
#include "libs/dialogs/module.h"
#include "libs/dialogs/row_dialog.h"
#include "libs/platform/message_box.h"
#include "libs/reader/plain_text.h"

namespace {

using plat::Ctl;

// The choice boxes are listed in column order: index 0 serves table column 1.
constexpr int IDC_STRMAP_PROMPT = 18032;
constexpr int IDC_STRMAP_EDITOR = 18039;
constexpr int IDC_STRMAP_TABLE = 18057;
constexpr int IDC_STRMAP_CHOICES[3] = {18061, 18062, 18063};

// Menu 18009.
constexpr int ID_MAP_ADD = 32777;
constexpr int ID_MAP_OPEN = 32778;
constexpr int ID_MAP_DELETE = 32771;
constexpr int ID_MAP_CLEAR = 32773;

// Column texts split at these only: commas belong to the words here.
constexpr std::string_view kColumnSeps = " \r\t";

// How many offending words the load's one message names before it stops listing.
constexpr size_t kListedTypeErrors = 10;

const plat::DialogSpec& strMapSpec() {
    // The text editor and the three choice boxes start hidden; a double click on a cell opens the
    // one its column's mode asks for.
    constexpr uint32_t kChoiceStyle = plat::WS_HIDDEN | plat::CBS_DROPDOWN | plat::WS_VSCROLL;
    static const plat::DialogSpec spec{
        "STRMAP", 292, 228, "新宋体", 12, 0,
        {
            {IDC_STRMAP_TABLE, Ctl::ListView, "", 6, 4, 279, 186, plat::LVS_REPORT | plat::WS_TABSTOP},
            {IDC_STRMAP_PROMPT, Ctl::Edit, "", 6, 195, 279, 12, plat::ES_READONLY | plat::WS_DISABLED | plat::ES_AUTOHSCROLL},
            {plat::IDOK, Ctl::DefButton, "确定", 64, 210, 50, 14, plat::WS_TABSTOP},
            {IDC_STRMAP_EDITOR, Ctl::Edit, "", 134, 210, 30, 14, plat::WS_HIDDEN | plat::ES_AUTOHSCROLL},
            {plat::IDCANCEL, Ctl::Button, "取消", 180, 210, 50, 14, plat::WS_TABSTOP},
            {IDC_STRMAP_CHOICES[0], Ctl::ComboBox, "", 13, 208, 20, 89, kChoiceStyle},
            {IDC_STRMAP_CHOICES[1], Ctl::ComboBox, "", 38, 208, 20, 93, kChoiceStyle},
            {IDC_STRMAP_CHOICES[2], Ctl::ComboBox, "", 246, 208, 20, 93, kChoiceStyle},
        }};
    return spec;
}

}  // namespace

// The caller fills m_columns, m_strPrompt and m_bEditable before DoModal. OnInitDialog takes the
// column texts apart and builds the table, which from then on holds the data; OnOK copies it into
// m_arrResult. Table column 0 holds the row number, so entry j of the arrays belongs to table
// column j + 1.
class CStrMapDlg : public plat::Dialog {
public:
    // given and text come from the caller; OnInitDialog derives the rest from text.
    struct Column {
        // A column that is not given still stands in the table, but OnLoad neither asks for it nor
        // fills it.
        bool given = false;
        std::string text;  // "<mode> <title> <values...>[\n<choices...>]"
        // 1 opens a free text editor, 2 and 3 a choice box; with any other value a double click
        // does nothing.
        int64_t mode = 0;
        std::string title;
        std::string choices;
    };

    CStrMapDlg()
        : plat::Dialog(strMapSpec()),
          m_table(*this, IDC_STRMAP_TABLE),
          m_editor(*this, IDC_STRMAP_EDITOR),
          m_choiceEditors{quesmer::CellEditor(*this, IDC_STRMAP_CHOICES[0]), quesmer::CellEditor(*this, IDC_STRMAP_CHOICES[1]),
                          quesmer::CellEditor(*this, IDC_STRMAP_CHOICES[2])} {
        OnNotify(IDC_STRMAP_TABLE, plat::Notify::DblClk, [this] { OnDblclkTable(); });
        OnContextMenu([this](int id, plat::Point at) { OnTableContextMenu(id, at); });
        OnCommand(ID_MAP_ADD, [this] { m_table.appendNumberedRow(); });
        OnCommand(ID_MAP_OPEN, [this] { OnLoad(); });
        OnCommand(ID_MAP_DELETE, [this] {
            // An open editor is committed before rows disappear, while the cell it belongs to
            // still exists.
            closeEditors();
            m_table.deleteNumberedRow(m_table.selectionMark());
        });
        OnCommand(ID_MAP_CLEAR, [this] {
            closeEditors();
            m_table.clear();
        });
    }

    // Governs only the context menu, that is adding, loading, deleting and clearing rows. Whether
    // a cell can be edited depends on its column's mode.
    bool m_bEditable = false;
    std::array<Column, 3> m_columns;
    std::string m_strPrompt;
    // Filled only by OnOK, so it stays empty when the dialog is cancelled.
    std::array<QuesmerStringList, 3> m_arrResult;

    bool OnInitDialog() override {
        for (Column& c : m_columns) {
            c.mode = tess::toInteger(c.text);
            // The choices are cut off before the text is split: the line feed is not among
            // kColumnSeps, so they would otherwise run into the column's values. "3 Type a b\nx y"
            // gives mode 3, title Type, the values a and b, and the choices x and y.
            size_t lf = c.text.find('\n');
            if (lf != std::string::npos) {
                c.choices = c.text.substr(lf + 1);
                c.text.erase(lf);
            }
            std::vector<std::string> words = quesmer::splitWords(c.text, kColumnSeps);
            c.title = words.size() > 1 ? words[1] : std::string();
        }
        m_table.setUp();
        m_table.addColumn("Num", 40);
        for (const Column& c : m_columns) m_table.addColumn(c.title, 160);
        // Column 1's values make the rows; further values of the other
        // columns add rows of their own.
        for (int j = 0; j < 3; ++j) {
            std::vector<std::string> words = quesmer::splitWords(m_columns[static_cast<size_t>(j)].text, kColumnSeps);
            // Words 0 and 1 are mode and title, so the first value, word 2, goes to row 0.
            for (size_t k = 2; k < words.size(); ++k) {
                int row = static_cast<int>(k - 2);
                // Rows are visited one after the other, so one appended row is always enough.
                if (row >= m_table.rowCount()) m_table.appendNumberedRow();
                m_table.setText(row, j + 1, words[k]);
            }
        }
        m_editor.setFont(9);
        for (size_t j = 0; j < 3; ++j) {
            plat::ComboBox cb = ComboBoxAt(IDC_STRMAP_CHOICES[j]);
            cb.ResetContent();
            for (const std::string& choice : quesmer::splitWords(m_columns[j].choices, kColumnSeps)) cb.AddString(choice);
            // Mode 3 admits only the listed choices; in mode 2 the box also takes typed text.
            if (m_columns[j].mode == 3) cb.SetDropDownList(true);
        }
        // Brings m_strPrompt into the prompt field.
        UpdateData(false);
        return true;
    }

    void DoDataExchange(plat::DataExchange& dx) override { dx.text(IDC_STRMAP_PROMPT, m_strPrompt); }

    void OnOK() override {
        // A cell still being edited has to reach the table before the columns are read.
        closeEditors();
        for (size_t j = 0; j < 3; ++j) m_arrResult[j] = m_table.column(static_cast<int>(j) + 1);
        EndDialog(plat::IDOK);
    }

private:
    // Needed before anything that reads, removes or loads rows, since text in an open editor is
    // not yet in the table.
    void closeEditors() {
        m_editor.commit();
        for (quesmer::CellEditor& e : m_choiceEditors) e.commit();
    }

    void OnDblclkTable() {
        quesmer::Cell cell = m_table.doubleClickedCell();
        // Column 0, the row number, has no editor.
        if (!cell.hit() || cell.col < 1 || cell.col > 3) return;
        size_t j = static_cast<size_t>(cell.col - 1);
        switch (m_columns[j].mode) {
        case 1:
            m_editor.open(m_table, cell);
            break;
        case 2:
        case 3:
            m_choiceEditors[j].open(m_table, cell);
            break;
        default:
            break;
        }
    }

    void OnTableContextMenu(int id, plat::Point at) {
        if (id != IDC_STRMAP_TABLE || !m_bEditable) return;
        using quesmer::popupItem;
        std::vector<plat::MenuItem> popup = {popupItem("添加", ID_MAP_ADD), popupItem("打开", ID_MAP_OPEN),
                                             popupItem("删除", ID_MAP_DELETE, m_table.rowAtScreen(at) < 0),
                                             popupItem("清除", ID_MAP_CLEAR)};
        int chosen = plat::TrackPopupMenu(popup, at, this);
        // The choice is sent on as a command and so runs the handler registered in the
        // constructor; 0 means that the menu was closed without one.
        if (chosen != 0) SimulateCommand(chosen);
    }

    // Appends the file's lines below the rows already there; nothing is replaced. A column left
    // without a pick stays empty in the new rows.
    void OnLoad() {
        closeEditors();
        // The file and the file column of each table column, asked in the
        // one-file dialog; the values have no size limit here.
        COpenDlg ask;
        // The empty text replaces the default "-4", which would hide the file row.
        ask.m_fileText[0] = "";
        // Uses rows 4 to 6 of the dialog, its second line; the other rows keep their hiding
        // default. "-1" makes a column picker, and with only a title after it no column is
        // preselected.
        for (size_t j = 0; j < 3; ++j)
            ask.m_rowText[3 + j] = m_columns[j].given ? "-1 " + m_columns[j].title : "-3";
        if (ask.DoModal() != plat::IDOK) return;
        std::array<int64_t, 3> picked{};
        // The picker's text starts with the column number, so "2:name" reads as 2.
        for (size_t j = 0; j < 3; ++j) picked[j] = tess::toInteger(ask.m_rowText[3 + j]);

        tess::PlainTextFile in;
        if (!in.open(ask.m_fileText[0])) {
            plat::MessageBox("Open File failed!", "", plat::MB_OK, this);
            return;
        }
        const quesmer::DataModel& model = quesmer::dataModel();
        std::array<std::vector<std::string>, 3> choices;
        // Split as in OnInitDialog, so that words are compared with the same choices the boxes
        // offer. The file's own lines are split by the model's separators instead.
        for (size_t j = 0; j < 3; ++j) choices[j] = quesmer::splitWords(m_columns[j].choices, kColumnSeps);

        // Every word that is not one of its column's choices stays in its
        // cell and is named in one message at the end, not one message each.
        int64_t typeErrors = 0;
        std::string listed;
        std::string line;
        bool header = true;
        while (in.readLine(line)) {
            // An empty line ends the header and is a data line of its own.
            if (header && !line.empty() && line[0] == model.mark) continue;
            // From the first data line on, a line that begins with the mark is data too.
            header = false;
            while (!line.empty() && line.back() == '\r') line.pop_back();
            int row = m_table.appendNumberedRow();
            std::vector<std::string> words = quesmer::splitWords(line, model.seps);
            for (size_t j = 0; j < 3; ++j) {
                // Picks count from 1. A line with fewer words than the picked column leaves that
                // cell empty but still takes up a row.
                if (!m_columns[j].given || picked[j] < 1 || picked[j] > static_cast<int64_t>(words.size())) continue;
                const std::string& word = words[static_cast<size_t>(picked[j] - 1)];
                m_table.setText(row, static_cast<int>(j) + 1, word);
                if (m_columns[j].mode != 3 || std::find(choices[j].begin(), choices[j].end(), word) != choices[j].end())
                    continue;
                // Counting goes on after the listing stops: with 12 such words, 10 are named and
                // the message ends in "... (12)".
                if (typeErrors++ < static_cast<int64_t>(kListedTypeErrors))
                    listed += "\n" + tess::formatC("%lld: ", static_cast<long long>(row + 1)) + word;
            }
        }
        if (typeErrors == 0) return;
        std::string text = "Type Error!" + listed;
        if (typeErrors > static_cast<int64_t>(kListedTypeErrors))
            text += tess::formatC("\n... (%lld)", static_cast<long long>(typeErrors));
        plat::MessageBox(text, "", plat::MB_OK, this);
    }

    quesmer::ListGrid m_table;
    quesmer::CellEditor m_editor;
    std::array<quesmer::CellEditor, 3> m_choiceEditors;
};

// Shows the dialog and returns true only after OK. On cancel it returns before any result is
// handed back.
TESS_C_EXPORT bool CreateStrMap(bool rowsEditable, char* column1, char* column2, char* column3, const char* prompt,
                                QuesmerStringList** result1, QuesmerStringList** result2,
                                QuesmerStringList** result3) try {
    CStrMapDlg dlg;
    dlg.m_bEditable = rowsEditable;
    const char* texts[3] = {column1, column2, column3};
    for (size_t j = 0; j < 3; ++j) {
        // A null text marks the column as not given, while an empty one is a given column without
        // mode, title or values.
        dlg.m_columns[j].given = texts[j] != nullptr;
        dlg.m_columns[j].text = texts[j] ? texts[j] : "";
    }
    dlg.m_strPrompt = prompt ? prompt : "";
    if (dlg.DoModal() != plat::IDOK) return false;
    // The results are handed over through resultLists() because dlg and its m_arrResult are
    // destroyed on return.
    quesmer::ResultLists& lists = quesmer::resultLists();
    quesmer::handBack(lists.strings1, dlg.m_arrResult[0], result1);
    quesmer::handBack(lists.strings2, dlg.m_arrResult[1], result2);
    quesmer::handBack(lists.strings3, dlg.m_arrResult[2], result3);
    return true;
} catch (...) {
    // No exception may cross the C interface, so it is reported and turned into false.
    return tess::reportThrown(false);
}
