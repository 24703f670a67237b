/*
 * Shows the window in which the recursion's parameters are typed and, on request, computes the
 * final value without writing an output file. Values pass between controls and members through
 * DoDataExchange, params() packs the members for the recursion code, and OnQuery runs
 * queryFinalValue on the path given at construction. The members are only as fresh as the last
 * UpdateData(true).
 */
#include "plugins/recursion/recursion_dialog.h"

#include "libs/platform/message_box.h"

namespace cumbrel {
namespace {

using plat::Ctl;

plat::DialogSpec recursionTemplate() {
    plat::DialogSpec s;
    s.caption = "RECURSION";
    s.w = 262;
    s.h = 132;
    // The radios stand in the order of RecursionKind, since the index of the checked one is used
    // as the kind. Labels have the id -1 because nothing reads or writes them.
    s.controls = {
        // The radios come one after another: a control between them would end the group.
        {IDC_REC_STANDARD, Ctl::Radio, "标准递归", 7, 8, 48, 10, plat::WS_GROUP},
        {IDC_REC_GRADIENT, Ctl::Radio, "梯度递归", 7, 22, 48, 10},
        {IDC_REC_MIXED, Ctl::Radio, "混合递归", 7, 36, 48, 10},
        {-1, Ctl::Static, "——只相关当前,X 表示,如\"X3+Y\".", 58, 8, 196, 10},
        {-1, Ctl::Static, "——只相关梯度,X表示", 58, 22, 196, 10},
        {-1, Ctl::Static, "——相关当前和之前,X,P表示", 58, 36, 196, 10},
        {-1, Ctl::Static, "初值", 7, 56, 26, 10},
        {IDC_REC_INITIAL, Ctl::Edit, "", 36, 54, 80, 12, plat::ES_AUTOHSCROLL},
        {-1, Ctl::Static, "小数位", 130, 56, 26, 10},
        {IDC_REC_DECIMALS, Ctl::Edit, "", 160, 54, 40, 12, plat::ES_AUTOHSCROLL},
        {-1, Ctl::Static, "表达式", 7, 74, 26, 10},
        {IDC_REC_EXPRESSION, Ctl::Edit, "", 36, 72, 218, 12, plat::ES_AUTOHSCROLL},
        {-1, Ctl::Static, "终值", 7, 92, 26, 10},
        {IDC_REC_FINAL, Ctl::Edit, "", 36, 90, 150, 12, plat::ES_AUTOHSCROLL | plat::ES_READONLY},
        {IDC_REC_QUERY, Ctl::Button, "查询最终", 194, 89, 60, 14},
        {plat::IDOK, Ctl::DefButton, "确定", 148, 112, 50, 14},
        {plat::IDCANCEL, Ctl::Button, "关闭", 204, 112, 50, 14},
    };
    return s;
}

}  // namespace

// Lets the recursion code report failures as message boxes without knowing about windows.
void MessageBoxFeedback::reportFailure(const std::string& text) { plat::MessageBox(text); }

CRecursionDlg::CRecursionDlg(const std::string& path) : plat::Dialog(recursionTemplate()), m_strPath(path) {
    OnCommand(IDC_REC_QUERY, [this] { OnQuery(); });
}

// Puts the members' starting values into the controls.
bool CRecursionDlg::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CRecursionDlg::DoDataExchange(plat::DataExchange& dx) {
    // Given the id of the first radio, this exchanges the index within the group, not a control
    // id.
    dx.radio(IDC_REC_STANDARD, m_nKind);
    dx.dbl(IDC_REC_INITIAL, m_dInitial);
    dx.text(IDC_REC_EXPRESSION, m_strExpression);
    // The range is not checked here; queryFinalValue does that through checkParams before it opens
    // the input.
    dx.int32(IDC_REC_DECIMALS, m_nDecimals);
    dx.text(IDC_REC_FINAL, m_strFinal);
}

RecursionParams CRecursionDlg::params() const {
    RecursionParams p;
    p.kind = m_nKind;
    p.initial = m_dInitial;
    p.expression = m_strExpression;
    p.decimals = m_nDecimals;
    return p;
}

void CRecursionDlg::OnQuery() {
    // Reads the typed values first: the UpdateData(false) below writes every field back and would
    // otherwise overwrite them with old ones.
    if (!UpdateData(true)) return;
    MessageBoxFeedback feedback;
    // A failure leaves the final value as it was.
    std::optional<std::string> text = queryFinalValue(m_strPath, params(), feedback);
    // queryFinalValue has already reported the reason through feedback, so no second message is
    // needed.
    if (!text) return;
    m_strFinal = *text;
    UpdateData(false);
    plat::MessageBox(kQueryDoneText, "", plat::MB_OK, this);
}

}  // namespace cumbrel
