#include "plugins/compute/function_dialog.h"

#include <utility>

#include "plugins/compute/compute_dialogs.h"
#include "plugins/compute/function_value.h"
#include "plugins/compute/put_out_dialog.h"

namespace abaquin {
namespace {

plat::DialogSpec functionTemplate() {
    plat::DialogSpec s;
    s.caption = "函数求值";
    s.w = 220;
    s.h = 66;
    s.style = plat::DS_CENTER;
    s.controls = {
        {-1, plat::Ctl::Static, "表达式", 7, 9, 40, 10},
        {IDC_FUNC_EXPR, plat::Ctl::Edit, "", 50, 7, 163, 12, plat::ES_AUTOHSCROLL},
        {-1, plat::Ctl::Static, "正文行号", 7, 27, 40, 10},
        {IDC_FUNC_ROW, plat::Ctl::Edit, "", 50, 25, 60, 12, plat::ES_AUTOHSCROLL},
        {plat::IDOK, plat::Ctl::DefButton, "OK", 108, 45, 50, 14},
        {plat::IDCANCEL, plat::Ctl::Button, "Cancel", 163, 45, 50, 14},
    };
    return s;
}

}  // namespace

CFunctionDlg::CFunctionDlg(std::string path) : plat::Dialog(functionTemplate()), m_strPath(std::move(path)) {}

bool CFunctionDlg::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CFunctionDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_FUNC_EXPR, m_strExpression);
    dx.int64(IDC_FUNC_ROW, m_nRow);
}

void CFunctionDlg::OnOK() {
    if (!UpdateData(true)) return;
    tess::CommandSteps steps;
    steps.showText = [&](tess::CommandContext& c, std::string& text) {
        return functionValueText(c, m_strExpression, m_nRow, text);
    };
    runAndShow(m_strPath, steps);
}

bool openFunctionWindow(const std::string& path) {
    auto* window = new CFunctionDlg(path);
    if (window->Create()) return true;
    delete window;
    return false;
}

}  // namespace abaquin
