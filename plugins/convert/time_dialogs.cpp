/*
 * Builds the six time dialogs and turns what the user enters into the parameter structs of the
 * conversions. A template function lays out the controls, and the constructor hands that template
 * to CConversionDlg with the column line or path and the ids of its column combo boxes.
 * DoDataExchange ties the controls to the m_ members, and params() makes the struct from those
 * members. The input therefore has to be exchanged into the members before params() is called, or
 * the struct carries the defaults or older values. Column combo boxes are kept as text and become
 * column numbers in params().
 */
#include "plugins/convert/time_dialogs.h"

#include "libs/common/command.h"

namespace varnesk {
namespace {

using plat::Ctl;

// Shared by the three dialogs that start from a UTC column. The added column's text is parsed even
// with the box clear, so the flag in the middle, not the column number, tells whether the added
// column counts.
UtcSource utcSource(const std::string& utc, int addTime, const std::string& added) {
    return UtcSource{tess::columnFromPickerText(utc), ticked(addTime), tess::columnFromPickerText(added)};
}

// Labels carry the id -1 because no code addresses them. The two combo boxes are the ones the
// constructor names to CConversionDlg, so a new column picker has to be entered in both places.
plat::DialogSpec gpsToUtcTemplate() {
    plat::DialogSpec s;
    s.caption = "GPSTOUTC";
    s.w = 200;
    s.h = 100;
    s.controls = {
        {-1, Ctl::Static, "Week", 7, 10, 30, 10},
        {IDC_GPS_WEEK, Ctl::ComboBox, "", 40, 8, 153, 120, kColumnCombo},
        {-1, Ctl::Static, "Second", 7, 28, 30, 10},
        {IDC_GPS_SECOND, Ctl::ComboBox, "", 40, 26, 153, 120, kColumnCombo},
        {-1, Ctl::Static, "跳秒", 7, 46, 30, 10},
        {IDC_LEAP, Ctl::Edit, "", 40, 44, 60, 12, plat::ES_AUTOHSCROLL},
        {IDC_DAYTIME, Ctl::CheckBox, "增加每天秒时间列", 7, 63, 100, 10},
        {plat::IDOK, Ctl::DefButton, "确定", 86, 80, 50, 14},
        {plat::IDCANCEL, Ctl::Button, "取消", 143, 80, 50, 14},
    };
    return s;
}

// The added-time combo box starts disabled to agree with m_nAddTime = 0; the ToggleWithCheck call
// in the constructor links it to the check box.
plat::DialogSpec utcToGpsTemplate() {
    plat::DialogSpec s;
    s.caption = "UTCTOGPS";
    s.w = 200;
    s.h = 100;
    s.controls = {
        {-1, Ctl::Static, "UTC", 7, 10, 30, 10},
        {IDC_UTC, Ctl::ComboBox, "", 40, 8, 153, 120, kColumnCombo},
        {IDC_ADD_TIME, Ctl::CheckBox, "附加时间", 7, 28, 48, 10},
        {IDC_ADDED_TIME, Ctl::ComboBox, "", 60, 26, 133, 120, kColumnCombo | plat::WS_DISABLED},
        {-1, Ctl::Static, "跳秒", 7, 46, 30, 10},
        {IDC_LEAP, Ctl::Edit, "", 40, 44, 60, 12, plat::ES_AUTOHSCROLL},
        {plat::IDOK, Ctl::DefButton, "确定", 86, 80, 50, 14},
        {plat::IDCANCEL, Ctl::Button, "取消", 143, 80, 50, 14},
    };
    return s;
}

// This template has its own check box id, IDC_HMS_ADD_TIME, where UTCTOGPS and UTCTOYDAY use
// IDC_ADD_TIME. The constructor and the exchange must name the same one as the template.
plat::DialogSpec utcToHmsTemplate() {
    plat::DialogSpec s;
    s.caption = "UTCTOHMS";
    s.w = 200;
    s.h = 100;
    s.controls = {
        {-1, Ctl::Static, "UTC", 7, 10, 30, 10},
        {IDC_UTC, Ctl::ComboBox, "", 40, 8, 153, 120, kColumnCombo},
        {IDC_HMS_ADD_TIME, Ctl::CheckBox, "附加时间列", 7, 28, 52, 10},
        {IDC_ADDED_TIME, Ctl::ComboBox, "", 62, 26, 131, 120, kColumnCombo | plat::WS_DISABLED},
        {IDC_HMS_ZONE, Ctl::CheckBox, "时区调整", 7, 46, 48, 10},
        {IDC_ZONE_HOURS, Ctl::Edit, "", 62, 44, 40, 12, kStartsDisabled},
        {-1, Ctl::Static, "小时", 106, 46, 20, 10},
        {plat::IDOK, Ctl::DefButton, "确定", 86, 80, 50, 14},
        {plat::IDCANCEL, Ctl::Button, "取消", 143, 80, 50, 14},
    };
    return s;
}

// The zone box must be IDC_HMSTOUTC_ZONE here: IDC_HMS_ZONE has the same value, 11008, as the
// IDC_PICK_COLUMNS button of this template, and two controls would then answer to one id.
plat::DialogSpec hmsToUtcTemplate() {
    plat::DialogSpec s;
    s.caption = "HMSTOUTC";
    s.w = 200;
    s.h = 100;
    s.controls = {
        {-1, Ctl::Static, "年月日时分秒", 7, 10, 52, 10},
        {IDC_HMS_COLUMNS, Ctl::Edit, "", 62, 8, 88, 12, plat::ES_AUTOHSCROLL},
        {IDC_PICK_COLUMNS, Ctl::Button, "选择", 155, 7, 38, 14},
        {IDC_DAYTIME, Ctl::CheckBox, "增加每天秒时间列", 7, 28, 100, 10},
        {IDC_HMSTOUTC_ZONE, Ctl::CheckBox, "时区调整", 7, 46, 48, 10},
        {IDC_ZONE_HOURS, Ctl::Edit, "", 62, 44, 40, 12, kStartsDisabled},
        {-1, Ctl::Static, "小时", 106, 46, 20, 10},
        {plat::IDOK, Ctl::DefButton, "确定", 86, 80, 50, 14},
        {plat::IDCANCEL, Ctl::Button, "取消", 143, 80, 50, 14},
    };
    return s;
}

// The spin sits flush against the right edge of the year edit: the edit starts at x 50 and is 50
// wide, so the spin is at 100. Move or resize them together.
plat::DialogSpec yearDayToUtcTemplate() {
    plat::DialogSpec s;
    s.caption = "YDAYTOUTC";
    s.w = 200;
    s.h = 100;
    s.controls = {
        {-1, Ctl::Static, "年    份", 7, 10, 40, 10},
        {IDC_YEAR, Ctl::Edit, "", 50, 8, 50, 12, plat::ES_AUTOHSCROLL},
        {IDC_YEAR_SPIN, Ctl::Spin, "", 100, 8, 10, 12},
        {-1, Ctl::Static, "日时分秒", 7, 28, 40, 10},
        {IDC_YDAY_COLUMNS, Ctl::Edit, "", 50, 26, 100, 12, plat::ES_AUTOHSCROLL},
        {IDC_PICK_COLUMNS, Ctl::Button, "选择", 155, 25, 38, 14},
        {IDC_DAYTIME, Ctl::CheckBox, "增加每天秒时间列", 7, 46, 100, 10},
        {plat::IDOK, Ctl::DefButton, "确定", 86, 80, 50, 14},
        {plat::IDCANCEL, Ctl::Button, "取消", 143, 80, 50, 14},
    };
    return s;
}

// Same year pair as in YDAYTOUTC but further left: 40 + 50 puts the spin at x 90. This template
// has both the added-time box and the day-time box, so it uses four rows.
plat::DialogSpec utcToYearDayTemplate() {
    plat::DialogSpec s;
    s.caption = "UTCTOYDAY";
    s.w = 200;
    s.h = 100;
    s.controls = {
        {-1, Ctl::Static, "年份", 7, 10, 30, 10},
        {IDC_YEAR, Ctl::Edit, "", 40, 8, 50, 12, plat::ES_AUTOHSCROLL},
        {IDC_YEAR_SPIN, Ctl::Spin, "", 90, 8, 10, 12},
        {-1, Ctl::Static, "UTC", 7, 28, 30, 10},
        {IDC_UTC, Ctl::ComboBox, "", 40, 26, 153, 120, kColumnCombo},
        {IDC_ADD_TIME, Ctl::CheckBox, "附加时间", 7, 46, 48, 10},
        {IDC_ADDED_TIME, Ctl::ComboBox, "", 60, 44, 133, 120, kColumnCombo | plat::WS_DISABLED},
        {IDC_DAYTIME, Ctl::CheckBox, "增加每天秒时间列", 7, 63, 100, 10},
        {plat::IDOK, Ctl::DefButton, "确定", 86, 80, 50, 14},
        {plat::IDCANCEL, Ctl::Button, "取消", 143, 80, 50, 14},
    };
    return s;
}

}  // namespace

// ---------------------------------------------------------------- GPSTOUTC

CGpsToUtcDlg::CGpsToUtcDlg(const std::string& columnLine)
    : CConversionDlg(gpsToUtcTemplate(), columnLine, {IDC_GPS_WEEK, IDC_GPS_SECOND}) {}

// One function serves both directions, members to controls and back, so a control left out here
// would neither show its default nor return the user's input. The leap seconds are a double in
// this dialog, as in GpsToUtcParams.
void CGpsToUtcDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_GPS_WEEK, m_strWeek);
    dx.text(IDC_GPS_SECOND, m_strSecond);
    dx.dbl(IDC_LEAP, m_dLeap);
    dx.check(IDC_DAYTIME, m_nDayTime);
}

// The struct is filled by position, so the order here must follow the declaration of
// GpsToUtcParams. Swapping week and second would still compile, as both are int.
GpsToUtcParams CGpsToUtcDlg::params() const {
    return GpsToUtcParams{tess::columnFromPickerText(m_strWeek), tess::columnFromPickerText(m_strSecond), m_dLeap,
                          ticked(m_nDayTime)};
}

// ---------------------------------------------------------------- UTCTOGPS

CUtcToGpsDlg::CUtcToGpsDlg(const std::string& columnLine)
    : CConversionDlg(utcToGpsTemplate(), columnLine, {IDC_UTC, IDC_ADDED_TIME}) {
    // Ties the second combo box to its check box, since the template creates it disabled.
    ToggleWithCheck(IDC_ADD_TIME, {IDC_ADDED_TIME});
}

// The leap seconds go through int32 here, unlike the double of GPSTOUTC, because UtcToGpsParams
// holds them as an int.
void CUtcToGpsDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_UTC, m_strUtc);
    dx.text(IDC_ADDED_TIME, m_strAdded);
    dx.check(IDC_ADD_TIME, m_nAddTime);
    dx.int32(IDC_LEAP, m_nLeap);
}

UtcToGpsParams CUtcToGpsDlg::params() const {
    return UtcToGpsParams{utcSource(m_strUtc, m_nAddTime, m_strAdded), m_nLeap};
}

// ---------------------------------------------------------------- UTCTOHMS

CUtcToHmsDlg::CUtcToHmsDlg(const std::string& columnLine)
    : CConversionDlg(utcToHmsTemplate(), columnLine, {IDC_UTC, IDC_ADDED_TIME}) {
    // Two independent pairs: the added column follows one box and the zone hours the other, so
    // either can be used without the other.
    ToggleWithCheck(IDC_HMS_ADD_TIME, {IDC_ADDED_TIME});
    ToggleWithCheck(IDC_HMS_ZONE, {IDC_ZONE_HOURS});
}

void CUtcToHmsDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_UTC, m_strUtc);
    dx.text(IDC_ADDED_TIME, m_strAdded);
    dx.check(IDC_HMS_ADD_TIME, m_nAddTime);
    dx.int32(IDC_ZONE_HOURS, m_nZoneHours);
    dx.check(IDC_HMS_ZONE, m_nZone);
}

// The zone hours are passed on even when the zone box is clear; the flag before them says whether
// they apply.
UtcToHmsParams CUtcToHmsDlg::params() const {
    return UtcToHmsParams{utcSource(m_strUtc, m_nAddTime, m_strAdded), ticked(m_nZone), m_nZoneHours};
}

// ---------------------------------------------------------------- HMSTOUTC

CHmsToUtcDlg::CHmsToUtcDlg(const std::string& path) : CConversionDlg(hmsToUtcTemplate(), path, {}) {
    ToggleWithCheck(IDC_HMSTOUTC_ZONE, {IDC_ZONE_HOURS});
    // Runs in the constructor body because m_strColumns is a member of this class and does not
    // exist yet while the CConversionDlg base is being built.
    PickColumnsWith(IDC_PICK_COLUMNS, IDC_HMS_COLUMNS, m_strColumns, true);
}

void CHmsToUtcDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_HMS_COLUMNS, m_strColumns);
    dx.check(IDC_DAYTIME, m_nDayTime);
    dx.int32(IDC_ZONE_HOURS, m_nZoneHours);
    dx.check(IDC_HMSTOUTC_ZONE, m_nZone);
}

// Two bools stand side by side, dayTime before zone as in HmsToUtcParams. Exchanging them would
// compile without a word and swap the meaning of the two check boxes.
HmsToUtcParams CHmsToUtcDlg::params() const {
    return HmsToUtcParams{m_strColumns, ticked(m_nDayTime), ticked(m_nZone), m_nZoneHours};
}

// ---------------------------------------------------------------- YDAYTOUTC

CYearDayToUtcDlg::CYearDayToUtcDlg(const std::string& path) : CConversionDlg(yearDayToUtcTemplate(), path, {}) {
    PickColumnsWith(IDC_PICK_COLUMNS, IDC_YDAY_COLUMNS, m_strColumns, false);
}

// The base initialisation comes first, then the spin is set up with the year edit it belongs to.
bool CYearDayToUtcDlg::OnInitDialog() {
    CConversionDlg::OnInitDialog();
    SetUpYearSpin(IDC_YEAR_SPIN, IDC_YEAR);
    return true;
}

void CYearDayToUtcDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.uint32(IDC_YEAR, m_nYear);
    dx.text(IDC_YDAY_COLUMNS, m_strColumns);
    dx.check(IDC_DAYTIME, m_nDayTime);
}

// The columns stay as the text from the edit, unlike the combo box texts elsewhere, which are
// turned into numbers here. The struct takes them as a string.
YearDayToUtcParams CYearDayToUtcDlg::params() const {
    return YearDayToUtcParams{m_nYear, m_strColumns, ticked(m_nDayTime)};
}

// ---------------------------------------------------------------- UTCTOYDAY

CUtcToYearDayDlg::CUtcToYearDayDlg(const std::string& columnLine)
    : CConversionDlg(utcToYearDayTemplate(), columnLine, {IDC_UTC, IDC_ADDED_TIME}) {
    ToggleWithCheck(IDC_ADD_TIME, {IDC_ADDED_TIME});
}

// Repeats the steps of CYearDayToUtcDlg, since the year pair uses the same two ids in both
// templates.
bool CUtcToYearDayDlg::OnInitDialog() {
    CConversionDlg::OnInitDialog();
    SetUpYearSpin(IDC_YEAR_SPIN, IDC_YEAR);
    return true;
}

void CUtcToYearDayDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.uint32(IDC_YEAR, m_nYear);
    dx.text(IDC_UTC, m_strUtc);
    dx.check(IDC_DAYTIME, m_nDayTime);
    dx.text(IDC_ADDED_TIME, m_strAdded);
    dx.check(IDC_ADD_TIME, m_nAddTime);
}

// The UTC source sits between the year and the day-time flag, following the order of
// UtcToYearDayParams.
UtcToYearDayParams CUtcToYearDayDlg::params() const {
    return UtcToYearDayParams{m_nYear, utcSource(m_strUtc, m_nAddTime, m_strAdded), ticked(m_nDayTime)};
}

}  // namespace varnesk
