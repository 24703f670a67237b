/*
 * Asks for the conversion direction and the number of decimals. OnInitDialog puts the defaults
 * into the controls, and DoDataExchange is the single mapping between controls and members.
 */
#include "plugins/rows/deg_rad_dialog.h"

namespace tollivar {
namespace {

using plat::Ctl;

plat::DialogSpec degToRadTemplate() {
    plat::DialogSpec s;
    s.caption = "DEGTORAD";
    s.w = 172;
    s.h = 78;
    s.controls = {
        plat::ControlSpec{IDC_DEGRAD_TO_RAD, Ctl::Radio, "度->弧", 14, 10, 50, 10, plat::WS_GROUP},
        plat::ControlSpec{IDC_DEGRAD_TO_DEG, Ctl::Radio, "弧->度", 84, 10, 50, 10},
        plat::ControlSpec{-1, Ctl::Static, "小数位数(1-15)", 14, 32, 62, 10},
        plat::ControlSpec{IDC_DEGRAD_DECIMALS, Ctl::Edit, "", 80, 30, 50, 12, plat::ES_AUTOHSCROLL},
        plat::ControlSpec{plat::IDOK, Ctl::DefButton, "确定", 61, 56, 50, 14},
        plat::ControlSpec{plat::IDCANCEL, Ctl::Button, "取消", 115, 56, 50, 14},
    };
    return s;
}

}  // namespace

CDegToRadDlg::CDegToRadDlg() : plat::Dialog(degToRadTemplate()) {}

bool CDegToRadDlg::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDegToRadDlg::DoDataExchange(plat::DataExchange& dx) {
    // Only the first button of the group is named; the buttons' order in the template gives the
    // value, so swapping them would swap the directions.
    dx.radio(IDC_DEGRAD_TO_RAD, m_nDirection);
    dx.uint32(IDC_DEGRAD_DECIMALS, m_nDecimals);
}

}  // namespace tollivar
