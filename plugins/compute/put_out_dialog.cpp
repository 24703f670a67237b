/*
 * Runs a command and, when it succeeds, shows its text in a modal window of one read-only edit box
 * and a close button.
 */
#include "plugins/compute/put_out_dialog.h"

#include "libs/platform/feedback.h"

namespace abaquin {
namespace {

plat::DialogSpec putOutTemplate() {
    plat::DialogSpec s;
    s.caption = "结果";
    s.w = 300;
    s.h = 200;
    s.controls = {
        {IDC_PUTOUT_TEXT, plat::Ctl::Edit, "", 7, 7, 286, 166,
         plat::ES_MULTILINE | plat::ES_READONLY | plat::WS_VSCROLL},
        {plat::IDCANCEL, plat::Ctl::Button, "关闭", 243, 179, 50, 14},
    };
    return s;
}

}  // namespace

CPutOutDlg::CPutOutDlg() : plat::Dialog(putOutTemplate()) {}

bool CPutOutDlg::OnInitDialog() {
    // Copies m_strText into the edit box through DoDataExchange, so the text must be set before
    // DoModal.
    UpdateData(false);
    return true;
}

void CPutOutDlg::DoDataExchange(plat::DataExchange& dx) { dx.text(IDC_PUTOUT_TEXT, m_strText); }

bool runAndShow(const std::string& path, const tess::CommandSteps& steps) {
    plat::MessageBoxFeedback feedback;
    const tess::CommandResult result = tess::runCommand(path, steps, feedback);
    // A failed command opens no result window, and false tells the caller so.
    if (!result.ok) return false;
    CPutOutDlg dlg;
    dlg.m_strText = result.text;
    dlg.DoModal();
    return true;
}

}  // namespace abaquin
