/*
 * Builds the two dialogs and turns what the user enters into plain values. Each constructor passes
 * a template to the base class and binds handlers to the control ids in it. In the break dialog,
 * the data exchange ties the boxes to the members that params() packs up. In the selection dialog
 * the list views themselves hold the state: rows gather on the left, double-clicks copy them to
 * the right, and the result is taken from the right list only on confirmation.
 */
#include "plugins/joins/split_join_dialog.h"

#include "libs/common/command.h"
#include "libs/platform/file_dialog.h"
#include "libs/platform/message_box.h"
#include "libs/reader/plain_text.h"

namespace jessamond {
namespace {

using plat::Ctl;

// Labels carry id -1 because no handler addresses them; the other ids must agree with the
// constructor and DoDataExchange.
plat::DialogSpec breakTemplate() {
    plat::DialogSpec s;
    s.caption = "BREAK";
    s.w = 226;
    s.h = 82;
    s.controls = {
        {-1, Ctl::Static, "文件", 7, 10, 30, 10},
        {IDC_BREAK_PATH, Ctl::Edit, "", 40, 8, 132, 12, plat::ES_AUTOHSCROLL},
        {IDC_BREAK_BROWSE, Ctl::Button, "浏览", 177, 7, 42, 14},
        {-1, Ctl::Static, "分割个数", 7, 30, 34, 10},
        {IDC_BREAK_COUNT, Ctl::Edit, "", 44, 28, 60, 12, plat::ES_AUTOHSCROLL},
        {IDC_BREAK_BODY, Ctl::CheckBox, "只分割正文", 116, 29, 64, 10},
        {plat::IDOK, Ctl::DefButton, "确定", 115, 60, 50, 14},
        {plat::IDCANCEL, Ctl::Button, "取消", 169, 60, 50, 14},
    };
    return s;
}

plat::DialogSpec strSelectTemplate() {
    plat::DialogSpec s;
    s.caption = "STRSELECT";
    s.w = 396;
    s.h = 214;
    // Single selection matters: OnPick and OnDrop handle one selected row per double-click.
    const uint32_t list = plat::LVS_REPORT | plat::LVS_SINGLESEL | plat::LVS_SHOWSELALWAYS;
    s.controls = {
        {IDC_SEL_ORIGINAL, Ctl::ListView, "", 7, 7, 170, 176, list},
        {-1, Ctl::Static, "==>>", 183, 88, 30, 10, plat::SS_CENTER},
        {IDC_SEL_SELECTED, Ctl::ListView, "", 219, 7, 170, 176, list},
        {IDC_SEL_ADD, Ctl::Button, "新添", 7, 192, 40, 14},
        {IDC_SEL_OPEN, Ctl::Button, "打开", 51, 192, 40, 14},
        {IDC_SEL_RESET, Ctl::Button, "重置", 95, 192, 40, 14},
        {IDC_SEL_CLEAR, Ctl::Button, "清除", 219, 192, 40, 14},
        {plat::IDOK, Ctl::DefButton, "下一步", 285, 192, 50, 14},
        {plat::IDCANCEL, Ctl::Button, "取消", 339, 192, 50, 14},
    };
    return s;
}

constexpr int kColumnWidth = 300;

}  // namespace

CBreakDlg::CBreakDlg() : plat::Dialog(breakTemplate()) {
    OnCommand(IDC_BREAK_BROWSE, [this] { OnBrowse(); });
}

bool CBreakDlg::OnInitDialog() {
    UpdateData(false);
    return true;
}

// The one place that pairs controls with members, so a new input needs its line here as well as in
// the template.
void CBreakDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_BREAK_PATH, m_strPath);
    dx.uint32(IDC_BREAK_COUNT, m_nCount);
    dx.check(IDC_BREAK_BODY, m_bBodyOnly);
}

void CBreakDlg::OnBrowse() {
    const std::string path = plat::BrowseDataFile(this);
    // Only the path changes; what was typed into the other boxes stays.
    if (!path.empty()) SetDlgItemText(IDC_BREAK_PATH, path);
}

// The values fill BreakParams by position, so their order must follow its fields. Nothing is
// checked here: a count of 0 goes through and runBreak reports it.
BreakParams CBreakDlg::params() const { return BreakParams{m_strPath, m_nCount, m_bBodyOnly != 0}; }

CStrSelectDlg::CStrSelectDlg() : plat::Dialog(strSelectTemplate()) {
    OnCommand(IDC_SEL_ADD, [this] { OnAdd(); });
    OnCommand(IDC_SEL_OPEN, [this] { OnOpen(); });
    OnCommand(IDC_SEL_RESET, [this] { ListViewAt(IDC_SEL_ORIGINAL).DeleteAllItems(); });
    OnCommand(IDC_SEL_CLEAR, [this] { ListViewAt(IDC_SEL_SELECTED).DeleteAllItems(); });
    OnNotify(IDC_SEL_ORIGINAL, plat::Notify::DblClk, [this] { OnPick(); });
    OnNotify(IDC_SEL_SELECTED, plat::Notify::DblClk, [this] { OnDrop(); });
}

bool CStrSelectDlg::OnInitDialog() {
    const struct {
        int id;
        const char* title;
    } lists[] = {{IDC_SEL_ORIGINAL, "Original"}, {IDC_SEL_SELECTED, "Selected"}};
    for (const auto& l : lists) {
        plat::ListView view = ListViewAt(l.id);
        view.InsertColumn(0, l.title, kColumnWidth, plat::LVCFMT_CENTER);
        view.SetExtendedStyle(plat::LVX_FULLROWSELECT | plat::LVX_GRIDLINES);
    }
    return true;
}

// Inserting at the current item count puts the row last, which keeps the right list in picking
// order; the view then scrolls to it.
void CStrSelectDlg::append(int listId, const std::string& text) {
    plat::ListView view = ListViewAt(listId);
    const int row = view.InsertItem(view.GetItemCount(), text);
    view.EnsureVisible(row);
}

void CStrSelectDlg::OnAdd() {
    plat::FileDialogSpec spec = plat::DataFileOpenSpec();
    spec.multiSelect = true;
    for (const std::string& path : plat::FileDialog(spec, this)) append(IDC_SEL_ORIGINAL, path);
}

void CStrSelectDlg::OnOpen() {
    const std::string path = plat::BrowseDataFile(this);
    if (path.empty()) return;
    tess::PlainTextFile in;
    if (!in.open(path)) {
        plat::MessageBox(tess::kOpenFailedText, "", plat::MB_OK, this);
        return;
    }
    // Every line is taken as it is, comment lines included.
    std::string line;
    // Counts the lines of this file only, not rows already in the list.
    int added = 0;
    while (in.readLine(line)) {
        append(IDC_SEL_ORIGINAL, std::string(tess::withoutTrailingCRs(line)));
        if (++added == kListFileLineLimit) {
            plat::MessageBox(kTooManyLinesText, "", plat::MB_OK, this);
            break;
        }
    }
}

// The row is copied and stays on the left, so picking it twice joins that file twice.
void CStrSelectDlg::OnPick() {
    plat::ListView left = ListViewAt(IDC_SEL_ORIGINAL);
    const int row = left.GetNextSelected(-1);
    if (row >= 0) append(IDC_SEL_SELECTED, left.GetItemText(row, 0));
}

// A negative row means nothing is selected, and the list stays as it is.
void CStrSelectDlg::OnDrop() {
    plat::ListView right = ListViewAt(IDC_SEL_SELECTED);
    const int row = right.GetNextSelected(-1);
    if (row >= 0) right.DeleteItem(row);
}

// Clearing first keeps rows of an earlier confirmation out of the result. An empty right list also
// closes with IDOK; chooseFiles then reports it.
void CStrSelectDlg::OnOK() {
    m_result.clear();
    plat::ListView right = ListViewAt(IDC_SEL_SELECTED);
    for (int r = 0; r < right.GetItemCount(); ++r) m_result.push_back(right.GetItemText(r, 0));
    EndDialog(plat::IDOK);
}

}  // namespace jessamond
