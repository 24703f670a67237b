/*
 * Gathers the settings of the two column commands in modal dialogs and hands them out as plain
 * structs through params(). Text and check boxes travel between controls and members in
 * DoDataExchange, while the chosen operation, the pairing and the expression list are picked up by
 * their own handlers. The first dialog opens the pairing dialog on the two paths then in its edits
 * and overwrites both column lists with the outcome. The last one keeps its expressions in the
 * list box until OK copies them out. Read params() after DoModal has returned IDOK.
 */
#include "plugins/joins/col_oper_dialog.h"

#include <algorithm>

#include "libs/common/number.h"
#include "libs/platform/app.h"
#include "libs/platform/feedback.h"
#include "libs/platform/file_dialog.h"
#include "libs/platform/message_box.h"
#include "plugins/joins/split_join_dialog.h"

namespace jessamond {
namespace {

using plat::Ctl;

// The expression edit starts disabled, which agrees with an operation of -1; OnKindChange enables
// it for ELSE.
plat::DialogSpec operColTemplate() {
    plat::DialogSpec s;
    s.caption = "Dialog";
    s.w = 262;
    s.h = 120;
    s.controls = {
        {-1, Ctl::Static, "文件一", 7, 10, 30, 10},
        {IDC_OPER_PATH_ONE, Ctl::Edit, "", 40, 8, 168, 12, plat::ES_AUTOHSCROLL},
        {IDC_OPER_BROWSE_ONE, Ctl::Button, "浏览", 213, 7, 42, 14},
        {-1, Ctl::Static, "文件二", 7, 28, 30, 10},
        {IDC_OPER_PATH_TWO, Ctl::Edit, "", 40, 26, 168, 12, plat::ES_AUTOHSCROLL},
        {IDC_OPER_BROWSE_TWO, Ctl::Button, "浏览", 213, 25, 42, 14},
        {-1, Ctl::Static, "运算列", 7, 46, 30, 10},
        {IDC_OPER_COLUMNS_ONE, Ctl::Edit, "", 40, 44, 80, 12, plat::ES_AUTOHSCROLL},
        {IDC_OPER_COLUMNS_TWO, Ctl::Edit, "", 128, 44, 80, 12, plat::ES_AUTOHSCROLL},
        {IDC_OPER_MAP, Ctl::Button, "选择", 213, 43, 42, 14},
        {-1, Ctl::Static, "操作", 7, 64, 30, 10},
        {IDC_OPER_KIND, Ctl::ComboBox, "", 40, 62, 80, 80, plat::CBS_DROPDOWNLIST | plat::WS_VSCROLL},
        {IDC_OPER_EXPRESSION, Ctl::Edit, "", 128, 62, 127, 12, plat::ES_AUTOHSCROLL | plat::WS_DISABLED},
        {plat::IDOK, Ctl::DefButton, "OK", 151, 98, 50, 14},
        {plat::IDCANCEL, Ctl::Button, "Cancel", 205, 98, 50, 14},
    };
    return s;
}

// Both lists allow a single selected row, and pairing relies on that: it joins the one current row
// on each side. LVS_SHOWSELALWAYS keeps the left row visibly marked while the focus is in the
// right list.
plat::DialogSpec mapSelectTemplate() {
    plat::DialogSpec s;
    s.caption = "MAPSELECT";
    s.w = 560;
    s.h = 230;
    const uint32_t list = plat::LVS_REPORT | plat::LVS_SINGLESEL | plat::LVS_SHOWSELALWAYS;
    s.controls = {
        {IDC_MAP_LEFT, Ctl::ListView, "", 7, 7, 360, 196, list},
        {IDC_MAP_RIGHT, Ctl::ListView, "", 373, 7, 180, 196, list},
        {plat::IDOK, Ctl::DefButton, "确定", 449, 209, 50, 14},
        {plat::IDCANCEL, Ctl::Button, "取消", 503, 209, 50, 14},
    };
    return s;
}

// Paths and expression reuse the IDs of the first dialog. The expression edit is enabled from the
// start here, as no operation governs it.
plat::DialogSpec operColExTemplate() {
    plat::DialogSpec s;
    s.caption = "OPERCOLEX";
    s.w = 380;
    s.h = 236;
    s.controls = {
        {-1, Ctl::Static, "文件一", 7, 10, 30, 10},
        {IDC_OPER_PATH_ONE, Ctl::Edit, "", 40, 8, 240, 12, plat::ES_AUTOHSCROLL},
        {IDC_OPER_BROWSE_ONE, Ctl::Button, "浏览", 285, 7, 42, 14},
        {-1, Ctl::Static, "文件二", 7, 28, 30, 10},
        {IDC_OPER_PATH_TWO, Ctl::Edit, "", 40, 26, 240, 12, plat::ES_AUTOHSCROLL},
        {IDC_OPER_BROWSE_TWO, Ctl::Button, "浏览", 285, 25, 42, 14},
        {IDC_OPEREX_FILESET, Ctl::CheckBox, "文件集", 333, 9, 40, 10},
        {-1, Ctl::Static, "表达式:Xi表文件一,Yi表二", 7, 46, 160, 10},
        {IDC_OPER_EXPRESSION, Ctl::Edit, "", 7, 58, 200, 12, plat::ES_AUTOHSCROLL},
        {IDC_OPEREX_LIST, Ctl::ListBox, "", 7, 76, 200, 130, plat::WS_VSCROLL | plat::WS_HSCROLL},
        {IDC_OPEREX_ADD, Ctl::Button, "添加", 7, 212, 42, 14},
        {IDC_OPEREX_EDIT, Ctl::Button, "编辑", 55, 212, 42, 14},
        {IDC_OPEREX_DELETE, Ctl::Button, "删除", 103, 212, 42, 14},
        {IDC_OPEREX_CLEAR, Ctl::Button, "清空", 151, 212, 42, 14},
        {-1, Ctl::Static, "文件一", 215, 46, 76, 10},
        {IDC_OPEREX_COLUMNS_ONE, Ctl::ListBox, "", 215, 58, 76, 148, plat::WS_VSCROLL | plat::WS_HSCROLL},
        {-1, Ctl::Static, "文件二", 297, 46, 76, 10},
        {IDC_OPEREX_COLUMNS_TWO, Ctl::ListBox, "", 297, 58, 76, 148, plat::WS_VSCROLL | plat::WS_HSCROLL},
        {plat::IDOK, Ctl::DefButton, "确定", 269, 212, 50, 14},
        {plat::IDCANCEL, Ctl::Button, "取消", 323, 212, 50, 14},
    };
    return s;
}

}  // namespace

// ---------------------------------------------------------------- COperColDlg

COperColDlg::COperColDlg() : plat::Dialog(operColTemplate()) {
    OnCommand(IDC_OPER_BROWSE_ONE, [this] { OnBrowse(IDC_OPER_PATH_ONE); });
    OnCommand(IDC_OPER_BROWSE_TWO, [this] { OnBrowse(IDC_OPER_PATH_TWO); });
    OnCommand(IDC_OPER_MAP, [this] { OnMap(); });
    OnNotify(IDC_OPER_KIND, plat::Notify::SelChange, [this] { OnKindChange(); });
}

bool COperColDlg::OnInitDialog() {
    plat::ComboBox kinds = ComboBoxAt(IDC_OPER_KIND);
    // A row's position in the list is its operation number, so the items go in unsorted and in
    // array order: row 4 is ELSE, kOperExpression.
    for (const char* item : kOperationItems) kinds.AddString(item);
    UpdateData(false);
    return true;
}

// The operation is not exchanged here; OnKindChange keeps m_nOperation current.
void COperColDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_OPER_PATH_ONE, m_strPathOne);
    dx.text(IDC_OPER_PATH_TWO, m_strPathTwo);
    dx.text(IDC_OPER_COLUMNS_ONE, m_strColumnsOne);
    dx.text(IDC_OPER_COLUMNS_TWO, m_strColumnsTwo);
    dx.text(IDC_OPER_EXPRESSION, m_strExpression);
}

void COperColDlg::OnBrowse(int pathId) {
    const std::string path = plat::BrowseDataFile(this);
    // An empty path means no file was picked, and the edit keeps what it had.
    if (!path.empty()) SetDlgItemText(pathId, path);
}

void COperColDlg::OnKindChange() {
    m_nOperation = ComboBoxAt(IDC_OPER_KIND).GetCurSel();
    // Disabling the edit does not clear it, so its text still reaches params() with the other
    // operations, and it is there again when ELSE is chosen once more.
    EnableItem(IDC_OPER_EXPRESSION, m_nOperation == kOperExpression);
}

void COperColDlg::OnMap() {
    // The paths come straight from the edits, since the members are only as fresh as the last
    // exchange. File two is not read when file one fails, so one message covers both.
    MapSource one, two;
    if (!readMapSource(GetDlgItemText(IDC_OPER_PATH_ONE), one) ||
        !readMapSource(GetDlgItemText(IDC_OPER_PATH_TWO), two)) {
        plat::MessageBox(tess::kOpenFailedText, "", plat::MB_OK, this);
        return;
    }
    CMapSelectDlg map(std::move(one), std::move(two), this);
    if (map.DoModal() != plat::IDOK) return;
    // Both edits are replaced, not extended. Ticked rows 1 and 3, paired with columns 2 and 5,
    // give " 1 3" and " 2 5".
    std::string columnsOne, columnsTwo;
    columnListsFromMap(map.result(), columnsOne, columnsTwo);
    SetDlgItemText(IDC_OPER_COLUMNS_ONE, columnsOne);
    SetDlgItemText(IDC_OPER_COLUMNS_TWO, columnsTwo);
}

OperColParams COperColDlg::params() const {
    OperColParams p;
    p.pathOne = m_strPathOne;
    p.pathTwo = m_strPathTwo;
    p.columnsOne = m_strColumnsOne;
    p.columnsTwo = m_strColumnsTwo;
    p.operation = m_nOperation;
    p.expression = m_strExpression;
    return p;
}

// ---------------------------------------------------------------- CMapSelectDlg

CMapSelectDlg::CMapSelectDlg(MapSource one, MapSource two, plat::Dialog* parent)
    : plat::Dialog(mapSelectTemplate(), parent), m_one(std::move(one)), m_two(std::move(two)) {
    OnNotify(IDC_MAP_RIGHT, plat::Notify::DblClk, [this] { OnPairWithRight(); });
    OnNotify(IDC_MAP_LEFT, plat::Notify::DblClk, [this] { OnUnpairLeft(); });
    OnNotify(IDC_MAP_LEFT, plat::Notify::ItemChanged, [this] { OnLeftChanged(); });
}

bool CMapSelectDlg::OnInitDialog() {
    struct Column {
        const char* title;
        int width;
    };
    // The positions are fixed by the code below: 0 to 2 describe file one's column, 3 is a spacer,
    // and 4 to 6 must match kMapColPaired and the two constants after it.
    const Column leftColumns[] = {{"Columns", 90}, {"Name", 110}, {"Row1", 110}, {"", 20},
                                  {"Col", 40},     {"Name", 110}, {"Row1", 110}};
    const Column rightColumns[] = {{"Columns", 90}, {"Name", 110}, {"Row1", 110}};
    plat::ListView left = ListViewAt(IDC_MAP_LEFT);
    plat::ListView right = ListViewAt(IDC_MAP_RIGHT);
    for (int i = 0; i < 7; ++i) left.InsertColumn(i, leftColumns[i].title, leftColumns[i].width, plat::LVCFMT_CENTER);
    for (int i = 0; i < 3; ++i) right.InsertColumn(i, rightColumns[i].title, rightColumns[i].width, plat::LVCFMT_CENTER);
    left.SetExtendedStyle(plat::LVX_FULLROWSELECT | plat::LVX_GRIDLINES | plat::LVX_CHECKBOXES);
    right.SetExtendedStyle(plat::LVX_FULLROWSELECT | plat::LVX_GRIDLINES);
    // The same loop fills both lists. Each has one row per field of its file's first row, so list
    // row r stands for column r + 1; inserting at the end keeps that true.
    const struct {
        plat::ListView& view;
        const MapSource& source;
    } lists[] = {{left, m_one}, {right, m_two}};
    for (const auto& l : lists) {
        for (const MapRow& row : mapRows(l.source)) {
            const int r = l.view.InsertItem(l.view.GetItemCount(), row.column);
            l.view.SetItemText(r, 1, row.name);
            l.view.SetItemText(r, 2, row.row1);
        }
    }
    // The baseline for OnLeftChanged, set once the rows are in.
    m_checks.assign(static_cast<size_t>(left.GetItemCount()), false);
    return true;
}

void CMapSelectDlg::OnPairWithRight() {
    plat::ListView left = ListViewAt(IDC_MAP_LEFT);
    plat::ListView right = ListViewAt(IDC_MAP_RIGHT);
    const int r = right.GetNextSelected(-1);
    const int l = left.GetNextSelected(-1);
    if (r < 0 || l < 0) return;
    // List rows count from 0 and columns from 1, so right row 2 is stored as "3". This cell is
    // what OnOK reads back; the name and first value beside it are for display. Pairing again
    // overwrites the former partner, and the check box is left alone.
    left.SetItemText(l, kMapColPaired, tess::formatC("%ld", static_cast<long>(r + 1)));
    left.SetItemText(l, kMapColPairedName, right.GetItemText(r, 1));
    left.SetItemText(l, kMapColPairedRow1, right.GetItemText(r, 2));
}

void CMapSelectDlg::OnUnpairLeft() {
    plat::ListView left = ListViewAt(IDC_MAP_LEFT);
    const int l = left.GetNextSelected(-1);
    if (l < 0) return;
    // Empties the partner cells only; a tick on the row stays.
    for (int col : {kMapColPaired, kMapColPairedName, kMapColPairedRow1}) left.SetItemText(l, col, "");
}

void CMapSelectDlg::OnLeftChanged() {
    // The list reports a change of any row; the row whose box changed is the
    // one clicked, and it becomes the current row so a double-click on the
    // right pairs it.
    plat::ListView left = ListViewAt(IDC_MAP_LEFT);
    // Keeps the index below in range even if a change is reported while the rows are still being
    // inserted.
    m_checks.resize(static_cast<size_t>(left.GetItemCount()), false);
    for (int r = 0; r < left.GetItemCount(); ++r) {
        const bool checked = left.GetCheck(r);
        if (checked == m_checks[static_cast<size_t>(r)]) continue;
        // Stored before the row is selected, because selecting can itself report a change and
        // re-enter this method. The row then compares equal and is skipped; in the other order it
        // would be selected again and again.
        m_checks[static_cast<size_t>(r)] = checked;
        left.SetItemSelected(r, true);
    }
}

void CMapSelectDlg::OnOK() {
    plat::ListView left = ListViewAt(IDC_MAP_LEFT);
    m_result.clear();
    // Unticked rows are returned too, since a row's place in the result is its column number in
    // file one.
    for (int r = 0; r < left.GetItemCount(); ++r)
        m_result.push_back(MapChoice{left.GetCheck(r), tess::toInteger(left.GetItemText(r, kMapColPaired))});
    EndDialog(plat::IDOK);
}

// ---------------------------------------------------------------- COperColExDlg

COperColExDlg::COperColExDlg() : plat::Dialog(operColExTemplate()) {
    OnCommand(IDC_OPER_BROWSE_ONE, [this] { OnBrowse(IDC_OPER_PATH_ONE, IDC_OPEREX_COLUMNS_ONE); });
    OnCommand(IDC_OPER_BROWSE_TWO, [this] { OnBrowse(IDC_OPER_PATH_TWO, IDC_OPEREX_COLUMNS_TWO); });
    OnCommand(IDC_OPEREX_ADD, [this] { OnAdd(); });
    OnCommand(IDC_OPEREX_EDIT, [this] { OnReplace(); });
    OnCommand(IDC_OPEREX_DELETE, [this] { OnDelete(); });
    OnCommand(IDC_OPEREX_CLEAR, [this] { ListBoxAt(IDC_OPEREX_LIST).ResetContent(); });
    OnNotify(IDC_OPEREX_LIST, plat::Notify::SelChange, [this] { OnPick(); });
}

bool COperColExDlg::OnInitDialog() {
    UpdateData(false);
    return true;
}

void COperColExDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_OPER_PATH_ONE, m_strPathOne);
    dx.text(IDC_OPER_PATH_TWO, m_strPathTwo);
    dx.check(IDC_OPEREX_FILESET, m_bFileSet);
    dx.text(IDC_OPER_EXPRESSION, m_strExpression);
}

void COperColExDlg::OnBrowse(int pathId, int columnsId) {
    const std::string path = plat::BrowseDataFile(this);
    if (path.empty()) return;
    // The path is set before the column names are read, so it stays even when that read fails.
    SetDlgItemText(pathId, path);
    std::vector<std::string> items;
    plat::MessageBoxFeedback feedback;
    if (!operColExColumnItems(path, items, feedback)) return;
    plat::ListBox columns = ListBoxAt(columnsId);
    columns.ResetContent();
    int widest = 0;
    for (const std::string& item : items) {
        columns.AddString(item);
        widest = std::max(widest, columns.GetTextWidth(item));
    }
    // A list box does not work out its own scroll width. A widest item of 120 with a scroll bar of
    // 17 gives 120 + 17 + 6 = 143.
    columns.SetHorizontalExtent(widest + plat::GetSystemMetrics(plat::SM_CXVSCROLL) + 6);
}

void COperColExDlg::OnAdd() {
    UpdateData(true);
    // Leading blanks and tabs are cut, so "  X1+Y2" is added as "X1+Y2". Text of nothing but
    // blanks adds no entry, yet the edit is still cleared.
    const size_t start = m_strExpression.find_first_not_of(" \t");
    if (start != std::string::npos) ListBoxAt(IDC_OPEREX_LIST).AddString(m_strExpression.substr(start));
    SetDlgItemText(IDC_OPER_EXPRESSION, "");
}

void COperColExDlg::OnPick() {
    plat::ListBox list = ListBoxAt(IDC_OPEREX_LIST);
    const int sel = list.GetCurSel();
    if (sel >= 0) SetDlgItemText(IDC_OPER_EXPRESSION, list.GetText(sel));
}

void COperColExDlg::OnReplace() {
    UpdateData(true);
    plat::ListBox list = ListBoxAt(IDC_OPEREX_LIST);
    const int sel = list.GetCurSel();
    if (sel < 0) return;
    // Deleting and inserting at the same index keeps the entry's place, and with it the order of
    // the output columns.
    list.DeleteString(sel);
    list.InsertString(sel, m_strExpression);
    SetDlgItemText(IDC_OPER_EXPRESSION, "");
}

void COperColExDlg::OnDelete() {
    plat::ListBox list = ListBoxAt(IDC_OPEREX_LIST);
    const int sel = list.GetCurSel();
    if (sel >= 0) list.DeleteString(sel);
}

// A failed exchange keeps the dialog open. Only list entries are taken, in list order; text still
// in the edit that was not added is left out.
void COperColExDlg::OnOK() {
    if (!UpdateData(true)) return;
    plat::ListBox list = ListBoxAt(IDC_OPEREX_LIST);
    m_expressions.clear();
    for (int i = 0; i < list.GetCount(); ++i) m_expressions.push_back(list.GetText(i));
    EndDialog(plat::IDOK);
}

OperColExParams COperColExDlg::params() const {
    // The values are matched to the struct by position. The two paths have the same type, so
    // reordering those fields would swap the files without a compile error.
    return OperColExParams{m_strPathOne, m_strPathTwo, m_bFileSet != 0, m_expressions};
}

}  // namespace jessamond
