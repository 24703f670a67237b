/*
 * Lays out the three angle and period dialogs and carries their entries into parameter structs for
 * the conversions. Each constructor hands its template to CConversionDlg, DoDataExchange ties the
 * controls to the members, and params() builds the struct from those members. It reads members,
 * not controls, so the exchange from the window has to come first. Column lists and bounds pass
 * through as entered; the check functions of the conversions judge them.
 */
#include "plugins/convert/angle_dialogs.h"

#include "libs/common/command.h"

namespace varnesk {
namespace {

using plat::Ctl;

plat::DialogSpec degToDmsTemplate() {
    plat::DialogSpec s;
    s.caption = "DTODMS";
    s.w = 200;
    s.h = 70;
    s.controls = {
        {-1, Ctl::Static, "度列号", 7, 10, 30, 10},
        {IDC_DEGREE_COLUMN, Ctl::ComboBox, "", 40, 8, 153, 120, kColumnCombo},
        {IDC_RADIANS, Ctl::CheckBox, "弧度(rad)->度(o)", 7, 28, 90, 10},
        {plat::IDOK, Ctl::DefButton, "确定", 86, 50, 50, 14},
        {plat::IDCANCEL, Ctl::Button, "取消", 143, 50, 50, 14},
    };
    return s;
}

plat::DialogSpec dmsToDegTemplate() {
    plat::DialogSpec s;
    s.caption = "DMSTOD";
    s.w = 200;
    s.h = 70;
    s.controls = {
        {-1, Ctl::Static, "度分秒", 7, 10, 30, 10},
        {IDC_DMS_COLUMNS, Ctl::Edit, "", 40, 8, 110, 12, plat::ES_AUTOHSCROLL},
        {IDC_DMS_PICK, Ctl::Button, "选择", 155, 7, 38, 14},
        {IDC_RADIANS, Ctl::CheckBox, "化为弧度(rad)", 7, 28, 80, 10},
        {plat::IDOK, Ctl::DefButton, "确定", 86, 50, 50, 14},
        {plat::IDCANCEL, Ctl::Button, "取消", 143, 50, 50, 14},
    };
    return s;
}

plat::DialogSpec periodTemplate() {
    plat::DialogSpec s;
    s.caption = "PERIOD";
    s.w = 200;
    s.h = 88;
    // WS_GROUP on the first button opens the radio group, and the two buttons must keep this
    // order: dx.radio stores the position in it, 0 for folding and 1 for unfolding, which
    // PeriodParams::mode expects.
    s.controls = {
        {IDC_PERIOD_FOLD, Ctl::Radio, "连续->周期", 7, 8, 60, 10, plat::WS_GROUP},
        {IDC_PERIOD_UNFOLD, Ctl::Radio, "周期->连续", 80, 8, 60, 10},
        {-1, Ctl::Static, "区间", 7, 28, 20, 10},
        {IDC_PERIOD_LOWER, Ctl::Edit, "", 30, 26, 60, 12, plat::ES_AUTOHSCROLL},
        {-1, Ctl::Static, "--", 94, 28, 10, 10},
        {IDC_PERIOD_UPPER, Ctl::Edit, "", 106, 26, 60, 12, plat::ES_AUTOHSCROLL},
        {-1, Ctl::Static, "列号", 7, 46, 20, 10},
        {IDC_PERIOD_COLUMN, Ctl::ComboBox, "", 30, 44, 163, 120, kColumnCombo},
        {plat::IDOK, Ctl::DefButton, "确定", 86, 68, 50, 14},
        {plat::IDCANCEL, Ctl::Button, "取消", 143, 68, 50, 14},
    };
    return s;
}

}  // namespace

CDegToDmsDlg::CDegToDmsDlg(const std::string& columnLine)
    : CConversionDlg(degToDmsTemplate(), columnLine, {IDC_DEGREE_COLUMN}) {}

void CDegToDmsDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_DEGREE_COLUMN, m_strColumn);
    dx.check(IDC_RADIANS, m_nFromRadians);
}

DegToDmsParams CDegToDmsDlg::params() const {
    return DegToDmsParams{tess::columnFromPickerText(m_strColumn), ticked(m_nFromRadians)};
}

CDmsToDegDlg::CDmsToDegDlg(const std::string& path) : CConversionDlg(dmsToDegTemplate(), path, {}) {
    // Wired in the body because m_strColumns is not yet constructed while the base constructor
    // runs. The list it holds must name at least three columns in the order degrees, minutes,
    // seconds, or dmsToDeg refuses it.
    PickColumnsWith(IDC_DMS_PICK, IDC_DMS_COLUMNS, m_strColumns, false);
}

void CDmsToDegDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_DMS_COLUMNS, m_strColumns);
    dx.check(IDC_RADIANS, m_nToRadians);
}

DmsToDegParams CDmsToDegDlg::params() const { return DmsToDegParams{m_strColumns, ticked(m_nToRadians)}; }

CPeriodDlg::CPeriodDlg(const std::string& columnLine)
    : CConversionDlg(periodTemplate(), columnLine, {IDC_PERIOD_COLUMN}) {}

void CPeriodDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.radio(IDC_PERIOD_FOLD, m_nMode);
    dx.dbl(IDC_PERIOD_LOWER, m_dLower);
    dx.dbl(IDC_PERIOD_UPPER, m_dUpper);
    dx.text(IDC_PERIOD_COLUMN, m_strColumn);
}

PeriodParams CPeriodDlg::params() const {
    // The values go in by position, so they must follow the declaration order of PeriodParams;
    // swapped bounds would still compile.
    return PeriodParams{m_nMode, m_dLower, m_dUpper, tess::columnFromPickerText(m_strColumn)};
}

}  // namespace varnesk
