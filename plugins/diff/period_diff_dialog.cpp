/*
 * Builds the PERIOD dialog in code and turns its entries into DiffPeriodParams. OnInitDialog fills
 * the column and method lists and shows the starting values, DoDataExchange ties members to
 * controls, and params() converts them once the dialog has closed with OK. Only the sampling
 * period is tested inside the dialog; method, mode and interval are left to checkDiffPeriodParams.
 */
#include "plugins/diff/period_diff_dialog.h"

#include "libs/common/command.h"
#include "plugins/coldialogs/column_list_dialog.h"

namespace kestrum {
namespace {

using plat::Ctl;

// The method box is CBS_DROPDOWN, so any text can be typed there, and a number other than the two
// listed can reach the check. The three radios must stay together and in this order, since their
// position is the mode.
plat::DialogSpec diffPeriodTemplate() {
    plat::DialogSpec s;
    s.caption = "PERIOD";
    s.w = 149;
    s.h = 170;
    s.font = "新宋体";
    s.pointSize = 12;
    s.controls = {
        {-1, Ctl::Static, "列号", 10, 12, 50, 10},
        {IDC_PERIOD_COLUMN, Ctl::ComboBox, "", 62, 10, 78, 100, plat::CBS_DROPDOWN | plat::WS_VSCROLL},
        {-1, Ctl::Static, "微分方法", 10, 32, 50, 10},
        {IDC_PERIOD_METHOD, Ctl::ComboBox, "", 62, 30, 78, 80, plat::CBS_DROPDOWN | plat::WS_VSCROLL},
        {-1, Ctl::Static, "采样周期(s)", 10, 52, 50, 10},
        {IDC_PERIOD_PERIOD, Ctl::Edit, "", 62, 50, 78, 13, plat::ES_AUTOHSCROLL},
        {IDC_PERIOD_AS_IS, Ctl::Radio, "正常模式", 14, 72, 120, 10, plat::WS_GROUP},
        {IDC_PERIOD_DEG_RAD, Ctl::Radio, "度->弧(*pi/180)", 14, 86, 120, 10},
        {IDC_PERIOD_RAD_DEG, Ctl::Radio, "弧->度(*180/pi)", 14, 100, 120, 10},
        {-1, Ctl::Static, "区间", 10, 120, 24, 10},
        {IDC_PERIOD_LOWER, Ctl::Edit, "", 36, 118, 50, 13, plat::ES_AUTOHSCROLL},
        {IDC_PERIOD_UPPER, Ctl::Edit, "", 90, 118, 50, 13, plat::ES_AUTOHSCROLL},
        {plat::IDOK, Ctl::DefButton, "确定", 16, 145, 50, 16},
        {plat::IDCANCEL, Ctl::Button, "关闭", 82, 145, 50, 16},
    };
    return s;
}

}  // namespace

CDiffPeriodDlg::CDiffPeriodDlg(const std::string& columnLine)
    : plat::Dialog(diffPeriodTemplate()), m_strColLine(columnLine) {}

bool CDiffPeriodDlg::OnInitDialog() {
    coldialogs::FillColumnPickers(*this, {IDC_PERIOD_COLUMN}, m_strColLine);
    plat::ComboBox methods = ComboBoxAt(IDC_PERIOD_METHOD);
    // These leading numbers are parsed by params() into the method, so they must agree with the
    // method constants.
    for (const char* item : {"1:中值微分", "2:样条微分"}) methods.AddString(item);
    methods.SetCurSel(0);
    // Taken before UpdateData(false), so that the exchange shows the first method and not the
    // member's empty string.
    m_strMethod = methods.GetWindowText();
    UpdateData(false);
    return true;
}

void CDiffPeriodDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_PERIOD_COLUMN, m_strColumn);
    dx.text(IDC_PERIOD_METHOD, m_strMethod);
    dx.dbl(IDC_PERIOD_PERIOD, m_dPeriod);
    dx.requireNumber(IDC_PERIOD_PERIOD, m_dPeriod != 0.0);
    // The index of the chosen radio is stored, counted from the first: 弧->度 is the third, gives 2
    // and so equals kRadiansToDegrees.
    dx.radio(IDC_PERIOD_AS_IS, m_nMode);
    // Both bounds start at 0, so an interval left untouched passes the exchange but is refused
    // later, as 0 < 0 is false.
    dx.dbl(IDC_PERIOD_LOWER, m_dLower);
    dx.dbl(IDC_PERIOD_UPPER, m_dUpper);
}

DiffPeriodParams CDiffPeriodDlg::params() const {
    DiffPeriodParams p;
    p.column = tess::columnFromPickerText(m_strColumn);
    p.method = tess::columnFromPickerText(m_strMethod);  // the item's (or typed) leading number
    p.period = m_dPeriod;
    p.mode = m_nMode;
    p.lower = m_dLower;
    p.upper = m_dUpper;
    return p;
}

}  // namespace kestrum
