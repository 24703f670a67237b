/*
 * Builds the replacement dialog from a template made in code and carries three texts between its
 * edits and its members. OnInitDialog sends the members to the edits, and params() packs the
 * members, not the edits, so callers read it after DoModal has returned IDOK.
 */
#include "plugins/fileops/replace_dialog.h"

#include "plugins/fileops/check_dialog.h"

namespace cobbrin {
namespace {

using plat::Ctl;

plat::DialogSpec replaceTemplate() {
    plat::DialogSpec s;
    s.caption = "REPLACE";
    s.w = 250;
    s.h = 92;
    s.controls = {
        {-1, Ctl::Static, "文件", 7, 10, 26, 10},
        {IDC_REPLACE_PATH, Ctl::Edit, "", 36, 8, 160, 12, plat::ES_AUTOHSCROLL},
        {IDC_REPLACE_BROWSE, Ctl::Button, "浏览", 202, 7, 40, 14},
        {-1, Ctl::Static, "原符", 7, 30, 26, 10},
        {IDC_REPLACE_SEARCH, Ctl::Edit, "", 36, 28, 206, 12, plat::ES_AUTOHSCROLL},
        {-1, Ctl::Static, "替换为", 7, 50, 26, 10},
        {IDC_REPLACE_WITH, Ctl::Edit, "", 36, 48, 206, 12, plat::ES_AUTOHSCROLL},
        {plat::IDOK, Ctl::DefButton, "确定", 138, 70, 50, 14},
        {plat::IDCANCEL, Ctl::Button, "取消", 192, 70, 50, 14},
    };
    return s;
}

}  // namespace

CReplaceDlg::CReplaceDlg() : plat::Dialog(replaceTemplate()) {
    OnCommand(IDC_REPLACE_BROWSE, [this] { OnBrowse(); });
}

bool CReplaceDlg::OnInitDialog() {
    UpdateData(false);
    return true;
}

// One mapping serves both directions; an edit without a line here would never reach params().
void CReplaceDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_REPLACE_PATH, m_strPath);
    dx.text(IDC_REPLACE_SEARCH, m_strSearch);
    dx.text(IDC_REPLACE_WITH, m_strReplacement);
}

void CReplaceDlg::OnBrowse() {
    const std::string chosen = askDataFile(this);
    if (chosen.empty()) return;
    // Only the path changes; the texts keep what was typed into them.
    SetDlgItemText(IDC_REPLACE_PATH, chosen);
}

// Filled by position in the field order of ReplaceParams. All three are strings, so a swapped pair
// would still compile.
ReplaceParams CReplaceDlg::params() const { return ReplaceParams{m_strPath, m_strSearch, m_strReplacement}; }

}  // namespace cobbrin
