/*
 * Builds a small dialog from one shared layout and fills its read-only edit when the dialog
 * initialises.
 */
#include "host/about_dialog.h"

#include "host/host_ids.h"

namespace tess::host {

const plat::DialogSpec& CAboutDlg::Template() {
    // The lambda runs once, on the first call, and later calls return the same object, so the
    // reference handed to the base class stays valid until the program exits.
    static const plat::DialogSpec spec = [] {
        plat::DialogSpec s;
        s.caption = "关于 Tessaline";
        s.w = 236;
        s.h = 79;
        s.font = "宋体";
        s.pointSize = 9;
        s.controls = {
            {-1, plat::Ctl::Picture, kProgramIcon, 11, 17, 20, 20, plat::SS_ICON},
            {-1, plat::Ctl::Static, "Tessaline 1.0 版", 40, 10, 119, 8},
            {IDC_ABOUT_OWNER, plat::Ctl::Edit, "", 40, 52, 170, 12, plat::ES_READONLY},
            {plat::IDOK, plat::Ctl::DefButton, "确定", 179, 7, 50, 14, plat::WS_GROUP},
        };
        return s;
    }();
    return spec;
}

// Template() is static, so it can be called here, before the base part exists.
CAboutDlg::CAboutDlg(plat::Dialog* parent) : plat::Dialog(Template(), parent) {}

bool CAboutDlg::OnInitDialog() {
    SetDlgItemText(IDC_ABOUT_OWNER, kOwnershipLine);
    return true;
}

}  // namespace tess::host
