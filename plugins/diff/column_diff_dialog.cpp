/*
 * Runs the two dialogs of the column derivatives: one lets the user pick the method, the other
 * fixes central differences and asks for the step. ColumnSetDiffDlg does the common work of order,
 * period and column set, and the derived classes add their third row and their part of the
 * exchange. On OK the controls are exchanged first and the column text is then parsed into
 * m_arrColumns, so params() has the entered columns only after an accepted OK.
 */
#include "plugins/diff/column_diff_dialog.h"

#include "libs/common/command.h"
#include "plugins/coldialogs/col_group_dialog.h"

namespace kestrum {
namespace {

using plat::Ctl;

// The rows both templates share, below their own third row at y 62.
std::vector<plat::ControlSpec> sharedRows() {
    // WS_GROUP on the first radio button starts the group; the three must stay together and in
    // this order, as m_nOrder is the position within it.
    return {
        {IDC_DIFF_FIRST, Ctl::Radio, "一阶", 12, 8, 40, 10, plat::WS_GROUP},
        {IDC_DIFF_SECOND, Ctl::Radio, "二阶", 62, 8, 40, 10},
        {IDC_DIFF_BOTH, Ctl::Radio, "一阶+二阶", 112, 8, 60, 10},
        {-1, Ctl::Static, "采样周期(s)", 12, 26, 52, 10},
        {IDC_DIFF_PERIOD, Ctl::Edit, "", 66, 24, 106, 13, plat::ES_AUTOHSCROLL},
        {-1, Ctl::Static, "微分列集", 12, 44, 52, 10},
        {IDC_DIFF_COLUMNS, Ctl::Edit, "", 66, 42, 74, 13, plat::ES_AUTOHSCROLL},
        {IDC_DIFF_CHOOSE, Ctl::Button, "选择", 142, 41, 30, 15},
        {plat::IDOK, Ctl::DefButton, "确定", 34, 100, 50, 16},
        {plat::IDCANCEL, Ctl::Button, "取消", 100, 100, 50, 16},
    };
}

// Adds the method row at y 62, the gap sharedRows leaves between the column set and the buttons at
// y 100.
plat::DialogSpec differentTemplate() {
    plat::DialogSpec s;
    s.caption = "DIFFERENTDLG";
    s.w = 184;
    s.h = 125;
    s.font = "新宋体";
    s.pointSize = 12;
    s.controls = sharedRows();
    s.controls.push_back({-1, Ctl::Static, "微分方法", 12, 64, 52, 10});
    s.controls.push_back({IDC_DIFF_METHOD, Ctl::ComboBox, "", 66, 62, 106, 80, plat::CBS_DROPDOWNLIST | plat::WS_VSCROLL});
    return s;
}

plat::DialogSpec diffStepTemplate() {
    plat::DialogSpec s;
    s.caption = "DIFFSTEP";
    s.w = 184;
    s.h = 125;
    s.font = "新宋体";
    s.pointSize = 12;
    s.controls = sharedRows();
    s.controls.push_back({-1, Ctl::Static, "微分步长(N)", 12, 64, 52, 10});
    s.controls.push_back({IDC_DIFF_STEP, Ctl::Edit, "", 66, 62, 106, 13, plat::ES_AUTOHSCROLL});
    s.controls.push_back({-1, Ctl::Static, "方法:中值微分", 12, 82, 100, 10});
    return s;
}

}  // namespace

ColumnSetDiffDlg::ColumnSetDiffDlg(const plat::DialogSpec& spec) : plat::Dialog(spec) {
    OnCommand(IDC_DIFF_CHOOSE, [this] { OnSelectColumns(); });
}

bool ColumnSetDiffDlg::OnInitDialog() {
    UpdateData(false);
    return true;
}

void ColumnSetDiffDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.radio(IDC_DIFF_FIRST, m_nOrder);
    dx.dbl(IDC_DIFF_PERIOD, m_dPeriod);
    // Every derivative divides by the period.
    dx.requireNumber(IDC_DIFF_PERIOD, m_dPeriod != 0.0);
    dx.text(IDC_DIFF_COLUMNS, m_strColumns);
}

void ColumnSetDiffDlg::OnOK() {
    // If the exchange fails, the dialog stays open and m_arrColumns keeps its former content.
    if (!UpdateData(true)) return;
    m_arrColumns = tess::parseColumnSet(m_strColumns);
    EndDialog(plat::IDOK);
}

void ColumnSetDiffDlg::OnSelectColumns() {
    coldialogs::ChooseColumnGroup(*this, IDC_DIFF_COLUMNS, kColGroupTemplateId, m_strColLine, m_strValueLine);
}

DifferentParams ColumnSetDiffDlg::columnSetParams() const {
    DifferentParams p;
    p.columns = m_arrColumns;
    // The radio position counts from 0 and DiffOrder from 1: the third button gives 2 + 1 = 3,
    // kBothOrders.
    p.order = m_nOrder + 1;
    p.period = m_dPeriod;
    return p;
}

CDifferentDlg::CDifferentDlg() : ColumnSetDiffDlg(differentTemplate()) {}

// The list is filled and its first entry copied to m_strMethod before the base call, because the
// base sends the members to the controls and would otherwise send an older text. The dialog
// therefore opens on 中值微分 whatever m_strMethod held.
bool CDifferentDlg::OnInitDialog() {
    plat::ComboBox methods = ComboBoxAt(IDC_DIFF_METHOD);
    for (const char* item : {"1:中值微分", "2:样条微分", "3:向后微分"}) methods.AddString(item);
    methods.SetCurSel(0);
    m_strMethod = methods.GetWindowText();
    return ColumnSetDiffDlg::OnInitDialog();
}

void CDifferentDlg::DoDataExchange(plat::DataExchange& dx) {
    ColumnSetDiffDlg::DoDataExchange(dx);
    dx.text(IDC_DIFF_METHOD, m_strMethod);
}

DifferentParams CDifferentDlg::params() const {
    DifferentParams p = columnSetParams();
    // The entries start with their DiffMethod number, so the column picker's parser serves here
    // too: "2:样条微分" gives 2, kSpline. Renumbering the enum means changing the entries in
    // OnInitDialog.
    p.method = tess::columnFromPickerText(m_strMethod);
    return p;
}

CDiffStepDlg::CDiffStepDlg() : ColumnSetDiffDlg(diffStepTemplate()) {}

// The base exchange handles the shared rows and has to be called, or order, period and columns
// would not be moved.
void CDiffStepDlg::DoDataExchange(plat::DataExchange& dx) {
    ColumnSetDiffDlg::DoDataExchange(dx);
    dx.int32(IDC_DIFF_STEP, m_nStep);
    // A step below 1 reaches no neighbour (and 0 divides by zero).
    dx.requireInteger(IDC_DIFF_STEP, m_nStep >= 1);
}

// The method is set outright, as this dialog has no method box; a step of 4 compares rows 4 before
// and 4 after.
DifferentParams CDiffStepDlg::params() const {
    DifferentParams p = columnSetParams();
    p.method = kCentral;
    p.step = m_nStep;
    return p;
}

}  // namespace kestrum
