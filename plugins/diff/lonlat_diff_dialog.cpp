/*
 * Builds the DIFFLONLAT dialog in code and turns what the user enters into DiffLonLatParams.
 * OnInitDialog fills the lists and shows the members' starting values, DoDataExchange ties each
 * member to its control, and params() converts the members. The members hold the user's entries
 * only once DoModal has returned IDOK, so params() is to be called after that.
 */
#include "plugins/diff/lonlat_diff_dialog.h"

#include "libs/common/command.h"
#include "plugins/coldialogs/column_list_dialog.h"

namespace kestrum {
namespace {

using plat::Ctl;

// The column boxes are CBS_DROPDOWN, so a column can also be typed; the method box is
// CBS_DROPDOWNLIST and takes only its listed items.
plat::DialogSpec diffLonLatTemplate() {
    plat::DialogSpec s;
    s.caption = "DIFFLONLAT";
    s.w = 156;
    s.h = 143;
    s.font = "新宋体";
    s.pointSize = 12;
    s.controls = {
        {-1, Ctl::Static, "采样周期(s)", 10, 12, 50, 10},
        {IDC_LONLAT_PERIOD, Ctl::Edit, "", 64, 10, 82, 13, plat::ES_AUTOHSCROLL},
        {-1, Ctl::Static, "经度_Lon", 10, 32, 50, 10},
        {IDC_LONLAT_LON, Ctl::ComboBox, "", 64, 30, 82, 100, plat::CBS_DROPDOWN | plat::WS_VSCROLL},
        {-1, Ctl::Static, "纬度_Lat", 10, 52, 50, 10},
        {IDC_LONLAT_LAT, Ctl::ComboBox, "", 64, 50, 82, 100, plat::CBS_DROPDOWN | plat::WS_VSCROLL},
        {IDC_LONLAT_DEGREES, Ctl::CheckBox, "度(o)->弧(rad)", 64, 70, 82, 10},
        {-1, Ctl::Static, "微分方法", 10, 90, 50, 10},
        {IDC_LONLAT_METHOD, Ctl::ComboBox, "", 64, 88, 82, 80, plat::CBS_DROPDOWNLIST | plat::WS_VSCROLL},
        {plat::IDOK, Ctl::DefButton, "确定", 20, 118, 50, 16},
        {plat::IDCANCEL, Ctl::Button, "取消", 86, 118, 50, 16},
    };
    return s;
}

}  // namespace

CDiffLonLatDlg::CDiffLonLatDlg(const std::string& columnLine)
    : plat::Dialog(diffLonLatTemplate()), m_strColLine(columnLine) {}

bool CDiffLonLatDlg::OnInitDialog() {
    coldialogs::FillColumnPickers(*this, {IDC_LONLAT_LON, IDC_LONLAT_LAT}, m_strColLine);
    plat::ComboBox methods = ComboBoxAt(IDC_LONLAT_METHOD);
    // The number before the colon is data: params() parses it back into the method, so \"2:样条微分\"
    // selects method 2. Items may be reworded but must keep their numbers.
    for (const char* item : {"1:中值微分", "2:样条微分", "3:向后微分"}) methods.AddString(item);
    methods.SetCurSel(0);
    // The member takes the selected text before UpdateData(false) writes members to controls;
    // otherwise its empty string would be sent to the method box.
    m_strMethod = methods.GetWindowText();
    UpdateData(false);
    return true;
}

void CDiffLonLatDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.dbl(IDC_LONLAT_PERIOD, m_dPeriod);
    // This has to follow the dbl exchange, since it tests the value just read. The period divides
    // every slope, so 0 is refused.
    dx.requireNumber(IDC_LONLAT_PERIOD, m_dPeriod != 0.0);
    dx.text(IDC_LONLAT_LON, m_strLonCol);
    dx.text(IDC_LONLAT_LAT, m_strLatCol);
    dx.check(IDC_LONLAT_DEGREES, m_bDegToRad);
    dx.text(IDC_LONLAT_METHOD, m_strMethod);
}

DiffLonLatParams CDiffLonLatDlg::params() const {
    DiffLonLatParams p;
    p.lonColumn = tess::columnFromPickerText(m_strLonCol);
    p.latColumn = tess::columnFromPickerText(m_strLatCol);
    p.period = m_dPeriod;
    p.degrees = m_bDegToRad != 0;
    p.method = tess::columnFromPickerText(m_strMethod);  // the item's leading number
    return p;
}

}  // namespace kestrum
