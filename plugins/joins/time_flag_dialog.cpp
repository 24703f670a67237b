/*
 * Asks for a list file and a column number. Browsing puts the chosen path in its field and refills
 * the column combo from that file, and params() turns the two string members into the extraction's
 * input. Controls and members meet in DoDataExchange, so text set straight into a control reaches
 * params() only after an exchange that reads it back.
 */
#include "plugins/joins/time_flag_dialog.h"

#include "libs/common/command.h"
#include "libs/common/number.h"
#include "libs/platform/file_dialog.h"
#include "libs/platform/message_box.h"
#include "plugins/joins/split_join_dialog.h"

namespace jessamond {
namespace {

using plat::Ctl;

plat::DialogSpec tflagTemplate() {
    plat::DialogSpec s;
    s.caption = "Dialog";
    s.w = 226;
    s.h = 80;
    s.controls = {
        {-1, Ctl::Static, "文件集", 7, 10, 30, 10},
        {IDC_TFLAG_PATH, Ctl::Edit, "", 40, 8, 132, 12, plat::ES_AUTOHSCROLL},
        {IDC_TFLAG_BROWSE, Ctl::Button, "浏览", 177, 7, 42, 14},
        {-1, Ctl::Static, "时序列号", 7, 30, 34, 10},
        {IDC_TFLAG_COLUMN, Ctl::ComboBox, "", 44, 28, 128, 120, plat::CBS_DROPDOWN | plat::WS_VSCROLL},
        {plat::IDOK, Ctl::DefButton, "OK", 115, 58, 50, 14},
        {plat::IDCANCEL, Ctl::Button, "Cancel", 169, 58, 50, 14},
    };
    return s;
}

}  // namespace

CExtractTflagDlg::CExtractTflagDlg() : plat::Dialog(tflagTemplate()) {
    OnCommand(IDC_TFLAG_BROWSE, [this] { OnBrowse(); });
}

bool CExtractTflagDlg::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CExtractTflagDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_TFLAG_PATH, m_strPath);
    dx.text(IDC_TFLAG_COLUMN, m_strColumn);
}

void CExtractTflagDlg::OnBrowse() {
    const std::string path = plat::BrowseDataFile(this);
    // With no path chosen, the field and the combo keep what they show.
    if (path.empty()) return;
    SetDlgItemText(IDC_TFLAG_PATH, path);
    std::vector<std::string> items;
    if (!tflagColumnItems(path, items)) {
        plat::MessageBox(tess::kOpenFailedText, "", plat::MB_OK, this);
        return;
    }
    plat::ComboBox picker = ComboBoxAt(IDC_TFLAG_COLUMN);
    // Entries of a list chosen earlier must go first, or the new names would be added after them.
    picker.ResetContent();
    for (const std::string& item : items) picker.AddString(item);
}

ExtractTflagParams CExtractTflagDlg::params() const {
    return ExtractTflagParams{m_strPath, tess::toInteger(m_strColumn)};
}

}  // namespace jessamond
