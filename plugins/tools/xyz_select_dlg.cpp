/*
 * Asks for a file and three columns in a modal dialog, then draws from the answer. The dialog only
 * gathers text in its public members; askAndDrawThreeColumns turns that text into column numbers
 * once the dialog has closed.
 */
#include "plugins/tools/xyz_select_dlg.h"

#include "libs/common/command.h"
#include "libs/platform/feedback.h"
#include "plugins/tools/tool_browse.h"

namespace gristane {
namespace {

using plat::Ctl;


// The layout is built on the first call and shared by reference afterwards, so each new dialog
// reuses it.
const plat::DialogSpec& xyzSpec() {
    static const plat::DialogSpec spec = [] {
        plat::DialogSpec s;
        s.caption = "Dialog";
        s.font = "新宋体";
        s.w = 210;
        s.h = 84;
        s.controls = {
            {-1, Ctl::Static, "文件", 7, 11, 24, 10},
            {IDC_XYZ_PATH, Ctl::Edit, "", 34, 9, 126, 13, plat::ES_AUTOHSCROLL},
            {IDC_XYZ_BROWSE, Ctl::Button, "浏览", 164, 8, 36, 15},
            {-1, Ctl::Static, "X", 7, 31, 10, 10},
            {IDC_XYZ_X, Ctl::ComboBox, "", 18, 29, 50, 100, kColumnBoxStyle},
            {-1, Ctl::Static, "Y", 74, 31, 10, 10},
            {IDC_XYZ_Y, Ctl::ComboBox, "", 85, 29, 50, 100, kColumnBoxStyle},
            {-1, Ctl::Static, "Z", 141, 31, 10, 10},
            {IDC_XYZ_Z, Ctl::ComboBox, "", 152, 29, 50, 100, kColumnBoxStyle},
            {plat::IDOK, Ctl::DefButton, "OK", 96, 60, 50, 15},
            {plat::IDCANCEL, Ctl::Button, "Cancel", 152, 60, 50, 15},
        };
        return s;
    }();
    return spec;
}

}  // namespace

// Choosing a file writes m_path directly and gives all three boxes the same column names.
CXYZSelectDlg::CXYZSelectDlg() : plat::Dialog(xyzSpec()) {
    OnCommand(IDC_XYZ_BROWSE,
              [this] { browseToolFile(*this, IDC_XYZ_PATH, m_path, {IDC_XYZ_X, IDC_XYZ_Y, IDC_XYZ_Z}); });
}

// Binds each control to its member for both directions; the members are all that the caller reads
// after closing.
void CXYZSelectDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_XYZ_PATH, m_path);
    dx.text(IDC_XYZ_X, m_x);
    dx.text(IDC_XYZ_Y, m_y);
    dx.text(IDC_XYZ_Z, m_z);
}

// The dialog object stays on the stack until the drawing is over, so its members can still be read
// after DoModal returns. Cancel returns false without a message, whereas a drawing failure is
// shown by the message box feedback.
bool askAndDrawThreeColumns(XYZChart kind) {
    CXYZSelectDlg dlg;
    if (dlg.DoModal() != plat::IDOK) return false;
    const XYZParams p{dlg.m_path, tess::columnFromPickerText(dlg.m_x), tess::columnFromPickerText(dlg.m_y),
                      tess::columnFromPickerText(dlg.m_z)};
    plat::MessageBoxFeedback feedback;
    return drawThreeColumns(p, kind, feedback);
}

}  // namespace gristane
