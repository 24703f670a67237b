/*
 * Builds the three dialogs that ask for the parameters of the row order commands. Each constructor
 * hands a template made in code to plat::Dialog; OnInitDialog fills the column lists, where there
 * are any, and puts the members into the controls, and DoDataExchange ties each control to its
 * member in both directions. params() and column() read the members and not the controls, so they
 * give what the last exchange stored.
 */
#include "plugins/rows/row_order_dialog.h"

#include "libs/common/command.h"
#include "libs/common/number.h"
#include "libs/platform/file_dialog.h"
#include "libs/platform/message_box.h"
#include "plugins/rows/dialog_parts.h"

namespace tollivar {
namespace {

using plat::Ctl;

// The four numbers after each text are x, y, width and height. The right-hand controls end 7 short
// of the dialog's width: 175 + 40 for the browse button and 165 + 50 for Cancel both give 215 of
// 222.
plat::DialogSpec antiOrderTemplate() {
    plat::DialogSpec s;
    s.caption = "Dialog";
    s.w = 222;
    s.h = 92;
    s.controls = {
        {-1, Ctl::Static, "文件", 7, 10, 24, 10},
        {IDC_ANTI_PATH, Ctl::Edit, "", 34, 8, 136, 12, plat::ES_AUTOHSCROLL},
        {IDC_ANTI_BROWSE, Ctl::Button, "浏览", 175, 7, 40, 14},
        {-1, Ctl::Static, "倒序数", 7, 30, 26, 10},
        {IDC_ANTI_COUNT, Ctl::Edit, "", 34, 28, 50, 12, plat::ES_AUTOHSCROLL},
        {IDC_ANTI_FIRST, Ctl::CheckBox, "优先首", 94, 29, 44, 10},
        {IDC_ANTI_LARGE, Ctl::CheckBox, "大文件", 144, 29, 44, 10},
        {IDC_ANTI_KEEP, Ctl::CheckBox, "保留原列", 7, 48, 56, 10},
        {plat::IDOK, Ctl::DefButton, "确定", 111, 70, 50, 14},
        {plat::IDCANCEL, Ctl::Button, "取消", 165, 70, 50, 14},
    };
    return s;
}

// CBS_DROPDOWNLIST takes no typed text, so a column can only be one of the entries put into the
// list by OnInitDialog.
plat::DialogSpec ascendTemplate() {
    plat::DialogSpec s;
    s.caption = "Dialog";
    s.w = 186;
    s.h = 62;
    s.controls = {
        {-1, Ctl::Static, "排序列号", 7, 12, 36, 10},
        {IDC_SORT_COLUMN1, Ctl::ComboBox, "", 46, 10, 133, 120, plat::CBS_DROPDOWNLIST | plat::WS_VSCROLL},
        {plat::IDOK, Ctl::DefButton, "确定", 75, 40, 50, 14},
        {plat::IDCANCEL, Ctl::Button, "取消", 129, 40, 50, 14},
    };
    return s;
}

// The first list has the same id as the one in ascendTemplate(); ids need to differ only within
// one dialog. The tolerance is a plain edit and takes any text.
plat::DialogSpec ascend2DTemplate() {
    plat::DialogSpec s;
    s.caption = "Dialog";
    s.w = 186;
    s.h = 98;
    s.controls = {
        {-1, Ctl::Static, "1级优先列号", 7, 12, 48, 10},
        {IDC_SORT_COLUMN1, Ctl::ComboBox, "", 58, 10, 121, 120, plat::CBS_DROPDOWNLIST | plat::WS_VSCROLL},
        {-1, Ctl::Static, "2级优先列号", 7, 32, 48, 10},
        {IDC_SORT_COLUMN2, Ctl::ComboBox, "", 58, 30, 121, 120, plat::CBS_DROPDOWNLIST | plat::WS_VSCROLL},
        {-1, Ctl::Static, "误差", 7, 52, 48, 10},
        {IDC_SORT_TOLERANCE, Ctl::Edit, "", 58, 50, 60, 12, plat::ES_AUTOHSCROLL},
        {plat::IDOK, Ctl::DefButton, "确定", 75, 76, 50, 14},
        {plat::IDCANCEL, Ctl::Button, "取消", 129, 76, 50, 14},
    };
    return s;
}

}  // namespace

CAntiOrderDlg::CAntiOrderDlg() : plat::Dialog(antiOrderTemplate()) {
    OnCommand(IDC_ANTI_BROWSE, [this] { OnBrowse(); });
}

bool CAntiOrderDlg::OnInitDialog() {
    // Shows the members' starting values: a block size of 1 and all three boxes clear.
    UpdateData(false);
    return true;
}

void CAntiOrderDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_ANTI_PATH, m_strPath);
    dx.uint32(IDC_ANTI_COUNT, m_nCount);
    dx.check(IDC_ANTI_FIRST, m_bFirst);
    dx.check(IDC_ANTI_LARGE, m_bLarge);
    dx.check(IDC_ANTI_KEEP, m_bKeep);
}

void CAntiOrderDlg::OnOK() {
    // When the exchange fails the dialog stays open and the count is not looked at.
    if (!UpdateData(true)) return;
    // A block of no rows would never move the walk on; the box takes any
    // unsigned number, so it is turned back here.
    if (m_nCount == 0) {
        plat::MessageBox(kBlockSizeZeroText, "", plat::MB_OK | plat::MB_ICONWARNING, this);
        // EndDialog is not reached, so the dialog stays up with the cursor in the box to correct.
        SetFocusItem(IDC_ANTI_COUNT);
        return;
    }
    EndDialog(plat::IDOK);
}

void CAntiOrderDlg::OnBrowse() {
    const std::string chosen = plat::BrowseDataFile(this);
    if (chosen.empty()) return;
    // Only the path changes; the other boxes keep what was typed into them.
    SetDlgItemText(IDC_ANTI_PATH, chosen);
}

AntiOrderParams CAntiOrderDlg::params() const {
    // pieceBytes is not asked for and keeps its 0, which stands for the default size.
    AntiOrderParams p;
    p.path = m_strPath;
    p.blockSize = m_nCount;
    p.alignFirst = m_bFirst != 0;
    p.largeFile = m_bLarge != 0;
    p.keepOriginal = m_bKeep != 0;
    return p;
}

CAscendDlg::CAscendDlg(const std::string& columnLine) : plat::Dialog(ascendTemplate()), m_columnLine(columnLine) {}

bool CAscendDlg::OnInitDialog() {
    // The list has to hold its entries before the exchange below sets its text.
    fillColumnPicker(*this, IDC_SORT_COLUMN1, m_columnLine);
    UpdateData(false);
    return true;
}

void CAscendDlg::DoDataExchange(plat::DataExchange& dx) { dx.text(IDC_SORT_COLUMN1, m_strColumn); }

int CAscendDlg::column() const { return tess::columnFromPickerText(m_strColumn); }

CAscend2DDlg::CAscend2DDlg(const std::string& columnLine)
    : plat::Dialog(ascend2DTemplate()), m_columnLine(columnLine) {}

bool CAscend2DDlg::OnInitDialog() {
    fillColumnPicker(*this, IDC_SORT_COLUMN1, m_columnLine);
    fillColumnPicker(*this, IDC_SORT_COLUMN2, m_columnLine);
    UpdateData(false);
    return true;
}

void CAscend2DDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_SORT_COLUMN1, m_strColumn1);
    dx.text(IDC_SORT_COLUMN2, m_strColumn2);
    // The tolerance is exchanged as text, so "0.01" appears just as it is written in the member;
    // it becomes a number only in params().
    dx.text(IDC_SORT_TOLERANCE, m_strTolerance);
}

Ascend2DParams CAscend2DDlg::params() const {
    Ascend2DParams p;
    p.column1 = tess::columnFromPickerText(m_strColumn1);
    p.column2 = tess::columnFromPickerText(m_strColumn2);
    p.tolerance = tess::toDouble(m_strTolerance);
    return p;
}

}  // namespace tollivar
