/*
 * Lays out the Gauss dialog in code and turns what the user entered into the parameters that the
 * conversion reads.
 */
#include "plugins/convert/gauss_dialog.h"

#include "libs/common/command.h"

namespace varnesk {
namespace {

using plat::Ctl;

plat::DialogSpec gaussTemplate() {
    plat::DialogSpec s;
    s.caption = "GUESS";
    s.w = 200;
    s.h = 118;
    // Labels carry the id -1 because nothing looks them up. The height of 120 on a combo includes
    // its drop-down list, not just the visible field.
    s.controls = {
        {-1, Ctl::Static, "Lon(X)", 7, 10, 40, 10},
        {IDC_GAUSS_X, Ctl::ComboBox, "", 50, 8, 143, 120, kColumnCombo},
        {-1, Ctl::Static, "Lat(Y)", 7, 28, 40, 10},
        {IDC_GAUSS_Y, Ctl::ComboBox, "", 50, 26, 143, 120, kColumnCombo},
        {-1, Ctl::Static, "中央经度(o)", 7, 46, 48, 10},
        {IDC_GAUSS_MERIDIAN, Ctl::Edit, "", 58, 44, 60, 12, plat::ES_AUTOHSCROLL},
        {IDC_GAUSS_DEGREES, Ctl::CheckBox, "度(o)->弧度(rad)", 7, 63, 86, 10},
        {IDC_GAUSS_INVERSE, Ctl::CheckBox, "逆向变换(XY->LonLat)", 100, 63, 93, 10},
        {IDC_GAUSS_EASTING, Ctl::CheckBox, "X 带基数500000", 7, 79, 86, 10},
        {plat::IDOK, Ctl::DefButton, "确定", 86, 98, 50, 14},
        {plat::IDCANCEL, Ctl::Button, "取消", 143, 98, 50, 14},
    };
    return s;
}

}  // namespace

// Both combos are listed here so that the base class fills them from the column line when the
// dialog opens.
CGaussDlg::CGaussDlg(const std::string& columnLine) : CConversionDlg(gaussTemplate(), columnLine, {IDC_GAUSS_X, IDC_GAUSS_Y}) {}

// One routine serves both directions, controls to members and members to controls, so a control
// missing here would neither show its member nor change it.
void CGaussDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_GAUSS_X, m_strX);
    dx.text(IDC_GAUSS_Y, m_strY);
    dx.dbl(IDC_GAUSS_MERIDIAN, m_dCentralMeridian);
    dx.check(IDC_GAUSS_DEGREES, m_nDegrees);
    dx.check(IDC_GAUSS_INVERSE, m_nInverse);
    dx.check(IDC_GAUSS_EASTING, m_nFalseEasting);
}

// Reads the members, not the controls, so it is meant for after the dialog has closed with OK. The
// values are matched to GaussParams by position; the last three are all bool, and a swapped pair
// would still compile.
GaussParams CGaussDlg::params() const {
    return GaussParams{tess::columnFromPickerText(m_strX), tess::columnFromPickerText(m_strY), m_dCentralMeridian,
                       ticked(m_nDegrees), ticked(m_nInverse), ticked(m_nFalseEasting)};
}

}  // namespace varnesk
