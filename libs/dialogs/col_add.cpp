// CColAddDlg on the template COLADD, and its export CreateColAdd: the columns
// of one file beside a list of output columns the user builds from them
// (grey rows) or adds new (white rows), each with up to three values.
#include <string>
#include <vector>

#include "libs/common/export_guard.h"
#include "libs/common/number.h"
#include "libs/dialogs/dialogs.h"
#include "libs/dialogs/list_grid.h"
#include "libs/dialogs/module.h"

namespace {

using plat::Ctl;

constexpr int IDC_COLADD_EDITOR = 18039;
constexpr int IDC_COLADD_CLEAR = 18044;
constexpr int IDC_COLADD_FILE = 18045;
constexpr int IDC_COLADD_ADDALL = 18049;
constexpr int IDC_COLADD_RESULT = 18053;
constexpr int IDC_COLADD_NEW = 18056;

// Menu 18007.
constexpr int ID_ROW_DELETE = 32771;
constexpr int ID_ROW_NEW = 32772;
constexpr int ID_ROW_CLEAR = 32773;
constexpr int ID_FILE_ADDALL = 32774;
constexpr int ID_SPACE_NEW = 32775;
constexpr int ID_SPACE_CLEAR = 32776;

// appendResult hands the grid the address of this colour; at namespace scope that address holds
// for the whole run.
constexpr plat::COLORREF kFileRowColor = plat::RGB(192, 192, 192);

// The three extra buttons are created hidden, and the popup menus offer the same actions. The edit
// box is hidden as well, since it is only used while a result cell is open for editing.
const plat::DialogSpec& colAddSpec() {
    static const plat::DialogSpec spec{
        "COLADD", 434, 218, "新宋体", 12, 0,
        {
            {IDC_COLADD_FILE, Ctl::ListView, "", 7, 7, 169, 186, plat::LVS_REPORT | plat::WS_TABSTOP},
            {IDC_COLADD_RESULT, Ctl::ListView, "", 180, 7, 247, 186, plat::LVS_REPORT | plat::WS_TABSTOP},
            {plat::IDOK, Ctl::DefButton, "确定", 142, 201, 50, 14, plat::WS_TABSTOP},
            {plat::IDCANCEL, Ctl::Button, "取消", 243, 201, 50, 14, plat::WS_TABSTOP},
            {IDC_COLADD_ADDALL, Ctl::Button, "全添加", 53, 197, 30, 15, plat::WS_HIDDEN},
            {IDC_COLADD_NEW, Ctl::Button, "新增", 319, 196, 30, 15, plat::WS_HIDDEN},
            {IDC_COLADD_CLEAR, Ctl::Button, "清除", 356, 196, 30, 15, plat::WS_HIDDEN},
            {IDC_COLADD_EDITOR, Ctl::Edit, "", 15, 196, 30, 14, plat::WS_HIDDEN | plat::ES_AUTOHSCROLL},
        }};
    return spec;
}

}  // namespace

// Runs the two lists. m_arrKinds runs parallel to the result grid: entry r is the kind of row r, 0
// for a row taken from the file and 1 for a new one, so whatever adds or removes a row must change
// both. The caller sets the public fields before DoModal, because OnInitDialog reads them.
class CColAddDlg : public plat::Dialog {
public:
    CColAddDlg()
        : plat::Dialog(colAddSpec()),
          m_file(*this, IDC_COLADD_FILE),
          m_result(*this, IDC_COLADD_RESULT),
          m_editor(*this, IDC_COLADD_EDITOR) {
        OnNotify(IDC_COLADD_FILE, plat::Notify::DblClk, [this] { OnDblclkFile(); });
        OnNotify(IDC_COLADD_RESULT, plat::Notify::DblClk, [this] { OnDblclkResult(); });
        OnContextMenu([this](int id, plat::Point at) { OnListContextMenu(id, at); });
        // A hidden button and its menu entries have different ids but share one handler, so an
        // action behaves the same from wherever it is started.
        for (int id : {IDC_COLADD_ADDALL, ID_FILE_ADDALL}) OnCommand(id, [this] { OnAddAll(); });
        for (int id : {IDC_COLADD_NEW, ID_ROW_NEW, ID_SPACE_NEW}) OnCommand(id, [this] { OnNewRow(); });
        for (int id : {IDC_COLADD_CLEAR, ID_ROW_CLEAR, ID_SPACE_CLEAR}) OnCommand(id, [this] { OnClear(); });
        OnCommand(ID_ROW_DELETE, [this] { OnDeleteRow(); });
    }

    int m_nCount = 0;
    std::string m_strColLine, m_strRow;
    // Each flag says that the caller passed a place for that list. m_bKinds allows new rows, the
    // others allow editing of their column, and m_bCol3 also decides whether the third value
    // column exists at all.
    bool m_bKinds = false, m_bCol1 = false, m_bCol2 = false, m_bCol3 = false;
    // Concerns rows taken from the file only; the third value of a new row can be edited whatever
    // this says.
    bool m_bFileCol3Editable = true;
    std::string m_strTitle1 = "Name", m_strTitle2 = "ColCnt", m_strTitle3 = "Point";
    QuesmerNumberList m_arrKinds;
    // Presets on entry, result columns after OK.
    QuesmerStringList m_arrCol1, m_arrCol2, m_arrCol3;

    bool OnInitDialog() override {
        m_file.setUp();
        m_file.addColumn("Column", 70);
        m_file.addColumn("Name", 100);
        m_file.addColumn("Row1", 130);
        if (!m_arrCol1.empty()) m_strTitle1 = m_arrCol1[0];
        if (!m_arrCol2.empty()) m_strTitle2 = m_arrCol2[0];
        // The third list carries four optional presets: title, third value of new rows, third
        // value of double-clicked file rows, and the edit flag. With "Point", "6", "2", "0", new
        // rows start at 6, file rows at 2, and the latter can't be edited there.
        if (!m_arrCol3.empty()) m_strTitle3 = m_arrCol3[0];
        if (m_arrCol3.size() > 3) m_bFileCol3Editable = tess::toInteger(m_arrCol3[3]) != 0;
        // Num is column 0, so the three values sit in columns 1 to 3, the numbers used by OnOK and
        // OnDblclkResult.
        m_result.setUp();
        m_result.addColumn("Num", 60);
        m_result.addColumn(m_strTitle1, 100);
        m_result.addColumn(m_strTitle2, 200);
        if (m_bCol3) m_result.addColumn(m_strTitle3, 100);
        // The rows are made first so that the two fills have cells to write to.
        for (int r = 0; r < m_nCount; ++r) m_file.appendNumberedRow();
        m_file.fillColumn(1, quesmer::moduleWords(m_strColLine));
        m_file.fillColumn(2, quesmer::moduleWords(m_strRow));
        m_editor.setFont(9);
        // The result grid starts without rows, so the kinds must too.
        m_arrKinds.clear();
        return true;
    }

    void OnOK() override {
        // Brings an edit still in progress into its cell; without it, text typed just before OK
        // would be missing from the lists.
        m_editor.commit();
        size_t rows = m_arrKinds.size();
        // From here the lists hold results instead of presets. All three get one entry for each
        // row, so they match m_arrKinds in length; without a third column m_arrCol3 is filled with
        // empty strings.
        m_arrCol1.assign(rows, std::string());
        m_arrCol2.assign(rows, std::string());
        m_arrCol3.assign(rows, std::string());
        for (size_t r = 0; r < rows; ++r) {
            int row = static_cast<int>(r);
            m_arrCol1[r] = m_result.text(row, 1);
            m_arrCol2[r] = m_result.text(row, 2);
            if (m_bCol3) m_arrCol3[r] = m_result.text(row, 3);
        }
        EndDialog(plat::IDOK);
    }

private:
    // Every change of rows goes through here, so the kinds and the rows stay
    // in step and the grey rows are painted again.
    void appendResult(uint32_t kind, const std::string& col1, const std::string& col2, const std::string& col3) {
        std::vector<std::string> cells{col1, col2};
        // Callers pass a third value in any case; it is dropped when the grid has no column for
        // it.
        if (m_bCol3) cells.push_back(col3);
        int row = m_result.appendNumberedRow(cells);
        m_arrKinds.push_back(kind);
        if (kind == 0) m_result.setRowBackground(row, &kFileRowColor);
    }

    void OnDblclkFile() {
        quesmer::Cell cell = m_file.doubleClickedCell();
        if (!cell.hit()) return;
        // The order is swapped on the way over: the file's Name cell becomes the first value and
        // its Column cell the second.
        appendResult(0, m_file.text(cell.row, 1), m_file.text(cell.row, 0), m_arrCol3.size() > 2 ? m_arrCol3[2] : "");
    }

    void OnAddAll() {
        // Unlike a double click, this leaves the third value empty even when there is a preset.
        // Rows already in the result aren't looked at, so running it twice lists each file column
        // twice.
        for (int r = 0; r < m_file.rowCount(); ++r) appendResult(0, m_file.text(r, 1), m_file.text(r, 0), "");
    }

    void OnNewRow() {
        // New rows exist only for a caller that takes the kinds back.
        if (!m_bKinds) return;
        // The third value comes from element 1 of the third list, or is "6" when the list is
        // shorter than two.
        appendResult(1, "", "", m_arrCol3.size() > 1 ? m_arrCol3[1] : "6");
    }

    void OnDeleteRow() {
        int mark = m_result.selectionMark();
        // The mark is negative when no row is selected; the upper check keeps the erase below
        // within m_arrKinds.
        if (mark < 0 || static_cast<size_t>(mark) >= m_arrKinds.size()) return;
        // Must come before the deletion, which moves the later rows up: with row 1 gone, an edit
        // open on row 2 would land in the former row 3.
        m_editor.commit();
        m_result.deleteNumberedRow(mark);
        m_arrKinds.erase(m_arrKinds.begin() + mark);
    }

    void OnClear() {
        // The open edit is finished while its cell still exists.
        m_editor.commit();
        m_result.clear();
        m_arrKinds.clear();
    }

    void OnDblclkResult() {
        quesmer::Cell cell = m_result.doubleClickedCell();
        // The bounds check comes before the kind lookup in the next step, which indexes m_arrKinds
        // by row.
        if (!cell.hit() || static_cast<size_t>(cell.row) >= m_arrKinds.size()) return;
        bool fromFile = m_arrKinds[static_cast<size_t>(cell.row)] == 0;
        bool open = false;
        // Column 0, the row number, falls to the default and stays closed to editing.
        switch (cell.col) {
        case 1:
            open = m_bCol1;
            break;
        case 2:
            // In a file row the second value says which file column it came from, so only new rows
            // may change it.
            open = m_bCol2 && !fromFile;
            break;
        case 3:
            open = m_bCol3 && (!fromFile || m_bFileCol3Editable);
            break;
        default:
            break;
        }
        if (open) m_editor.open(m_result, cell);
    }

    void OnListContextMenu(int id, plat::Point at) {
        using quesmer::popupItem;
        std::vector<plat::MenuItem> popup;
        if (id == IDC_COLADD_FILE) {
            popup = {popupItem("全添加", ID_FILE_ADDALL)};
        } else if (id == IDC_COLADD_RESULT && m_result.rowAtScreen(at) >= 0) {
            // The last argument for the new-row entry is set when the caller takes no kinds back,
            // the same condition under which OnNewRow does nothing.
            popup = {popupItem("删除", ID_ROW_DELETE), popupItem("新增", ID_ROW_NEW, !m_bKinds), popupItem("清除", ID_ROW_CLEAR)};
        } else if (id == IDC_COLADD_RESULT) {
            popup = {popupItem("新增", ID_SPACE_NEW, !m_bKinds), popupItem("清除", ID_SPACE_CLEAR)};
        } else {
            return;
        }
        int chosen = plat::TrackPopupMenu(popup, at, this);
        // 0 means the menu was closed without a choice. Any other id takes the route of a button
        // click, through the handlers bound in the constructor.
        if (chosen != 0) SimulateCommand(chosen);
    }

    quesmer::ListGrid m_file, m_result;
    quesmer::CellEditor m_editor;
};

// Each list argument does up to three jobs: being non-null switches a feature on, a column list it
// points to supplies presets, and after OK it receives the result. The column pointers are read
// before the dialog opens, so each must be null or point to a valid list. False means cancelled or
// failed.
TESS_C_EXPORT bool CreateColAdd(int count, const char* columnLine, const char* row, QuesmerNumberList** kinds,
                                QuesmerStringList** column1, QuesmerStringList** column2,
                                QuesmerStringList** column3) try {
    CColAddDlg dlg;
    dlg.m_nCount = count > 0 ? count : 0;
    dlg.m_strColLine = columnLine ? columnLine : "";
    dlg.m_strRow = row ? row : "";
    dlg.m_bKinds = kinds != nullptr;
    dlg.m_bCol1 = column1 != nullptr;
    dlg.m_bCol2 = column2 != nullptr;
    dlg.m_bCol3 = column3 != nullptr;
    // Copied before the dialog opens: a caller may hand in the module's own
    // lists from an earlier call.
    if (column1 && *column1) dlg.m_arrCol1 = **column1;
    if (column2 && *column2) dlg.m_arrCol2 = **column2;
    if (column3 && *column3) dlg.m_arrCol3 = **column3;
    if (dlg.DoModal() != plat::IDOK) return false;
    // Reached only after OK, so a cancelled call changes neither the module's lists nor the
    // caller's pointers.
    quesmer::ResultLists& lists = quesmer::resultLists();
    quesmer::handBack(lists.numbers, dlg.m_arrKinds, kinds);
    quesmer::handBack(lists.strings1, dlg.m_arrCol1, column1);
    quesmer::handBack(lists.strings2, dlg.m_arrCol2, column2);
    quesmer::handBack(lists.strings3, dlg.m_arrCol3, column3);
    return true;
} catch (...) {
    return tess::reportThrown(false);
}
