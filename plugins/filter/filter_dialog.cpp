/*
 * Builds the three filter dialogs from one template and turns what was entered into the parameter
 * structs the filters take. The shared base class handles the column list and the decimals, and
 * each derived dialog adds one row of controls and the exchange for it. Values travel between
 * controls and members in DoDataExchange, and params() reads the members alone, so it is meant to
 * be called once the dialog has closed with OK.
 */
#include "plugins/filter/filter_dialog.h"

#include <vector>

#include "libs/common/command.h"
#include "libs/platform/file_dialog.h"
#include "plugins/coldialogs/col_select_dialog.h"

namespace wendrix {
namespace {

using plat::Ctl;

// The template of all three: the group box, the columns with 选择, the
// decimals and the buttons, with the filter's own row on top.
plat::DialogSpec filterTemplate(std::vector<plat::ControlSpec> ownRow) {
    plat::DialogSpec s;
    s.caption = "FILTER";
    s.w = 198;
    s.h = 114;
    s.font = "新宋体";
    s.pointSize = 12;
    s.controls = {
        {-1, Ctl::GroupBox, "滤波参数", 7, 5, 184, 78},
        {-1, Ctl::Static, "滤波列号", 14, 42, 44, 10},
        {IDC_FILTER_COLUMNS, Ctl::Edit, "", 60, 40, 92, 13, plat::ES_AUTOHSCROLL},
        {IDC_FILTER_CHOOSE, Ctl::Button, "选择", 155, 39, 30, 15},
        {-1, Ctl::Static, "小数位", 14, 62, 44, 10},
        {IDC_FILTER_DECIMALS, Ctl::Edit, "", 60, 60, 92, 13, plat::ES_AUTOHSCROLL},
        {plat::IDOK, Ctl::DefButton, "滤波", 40, 91, 50, 16},
        {plat::IDCANCEL, Ctl::Button, "关闭", 108, 91, 50, 16},
    };
    // Index 1 puts the filter's own row right after the group box and before the column row. Its
    // controls use the free band around y = 20, above the columns at y = 40.
    s.controls.insert(s.controls.begin() + 1, ownRow.begin(), ownRow.end());
    return s;
}

}  // namespace

ColumnFilterDlg::ColumnFilterDlg(const plat::DialogSpec& spec) : plat::Dialog(spec) {
    OnCommand(IDC_FILTER_CHOOSE, [this] { OnSelectColumns(); });
}

// Shows the members' starting values, such as 4 decimals, so a derived dialog must have its
// controls ready before calling this.
bool ColumnFilterDlg::OnInitDialog() {
    UpdateData(false);
    return true;
}

void ColumnFilterDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_FILTER_COLUMNS, m_strColumns);
    dx.int32(IDC_FILTER_DECIMALS, m_nDecimals);
}

void ColumnFilterDlg::OnSelectColumns() {
    // Just this edit is copied back, so the rest of the exchange, with the mean dialog's check of
    // the count, does not run here. If the picker returns false, m_strColumns stays as it was.
    if (coldialogs::PickColumnsIntoEdit(*this, IDC_FILTER_COLUMNS, m_strDataPath, kSelectColTemplateId, false))
        m_strColumns = GetDlgItemText(IDC_FILTER_COLUMNS);
}

// CBS_DROPDOWN lets the user type as well as pick, so the preset text can be anything and its
// number still needs checkPreset.
CFilterDlg::CFilterDlg()
    : ColumnFilterDlg(filterTemplate({
          {-1, Ctl::Static, "半波长", 14, 22, 44, 10},
          {IDC_FILTER_PRESET, Ctl::ComboBox, "", 60, 20, 92, 120, plat::CBS_DROPDOWN | plat::WS_VSCROLL},
      })) {}

bool CFilterDlg::OnInitDialog() {
    plat::ComboBox presets = ComboBoxAt(IDC_FILTER_PRESET);
    // The digit before the colon is the preset number that params() reads back: "4:N=240" gives 4,
    // the Kaiser window with N = 60 * 4.
    for (const char* item : {"1:N=60", "2:N=120", "3:N=180", "4:N=240", "5:N=300", "6:N=360", "7:T=80", "8:T=100",
                             "9:T=120"})
        presets.AddString(item);
    // Comes after the items are added, because the base call moves m_strPreset into the box.
    return ColumnFilterDlg::OnInitDialog();
}

void CFilterDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_FILTER_PRESET, m_strPreset);
    ColumnFilterDlg::DoDataExchange(dx);
}

FilterParams CFilterDlg::params() const {
    FilterParams p;
    p.preset = tess::columnFromPickerText(m_strPreset);  // the item's (or typed) leading number
    p.columns = columns();
    p.decimals = m_nDecimals;
    return p;
}

CMeanFilterDlg::CMeanFilterDlg()
    : ColumnFilterDlg(filterTemplate({
          {-1, Ctl::Static, "个数", 14, 22, 44, 10},
          {IDC_FILTER_COUNT, Ctl::Edit, "", 60, 20, 92, 13, plat::ES_AUTOHSCROLL},
      })) {}

void CMeanFilterDlg::DoDataExchange(plat::DataExchange& dx) {
    // The number has to be exchanged before the check below, which tests the member.
    dx.int32(IDC_FILTER_COUNT, m_nCount);
    // A mean of no rows divides by zero.
    dx.requireInteger(IDC_FILTER_COUNT, m_nCount >= 1);
    ColumnFilterDlg::DoDataExchange(dx);
}

MeanFilterParams CMeanFilterDlg::params() const {
    MeanFilterParams p;
    p.count = m_nCount;
    p.columns = columns();
    p.decimals = m_nDecimals;
    return p;
}

CFileFilterDlg::CFileFilterDlg()
    : ColumnFilterDlg(filterTemplate({
          {-1, Ctl::Static, "滤波器文件", 14, 22, 44, 10},
          {IDC_FILTER_FILE, Ctl::Edit, "", 60, 20, 92, 13, plat::ES_AUTOHSCROLL},
          {IDC_FILTER_BROWSE, Ctl::Button, "浏览", 155, 19, 30, 15},
      })) {
    OnCommand(IDC_FILTER_BROWSE, [this] { OnBrowse(); });
}

void CFileFilterDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_FILTER_FILE, m_strFilterPath);
    ColumnFilterDlg::DoDataExchange(dx);
}

void CFileFilterDlg::OnBrowse() {
    const std::string chosen = plat::BrowseDataFile(this);
    // An empty path means nothing was chosen, and the earlier entry stays.
    if (chosen.empty()) return;
    // Member and edit are both set, so they agree without a full exchange.
    m_strFilterPath = chosen;
    SetDlgItemText(IDC_FILTER_FILE, chosen);
}

FileFilterParams CFileFilterDlg::params() const {
    FileFilterParams p;
    p.filterPath = m_strFilterPath;
    p.columns = columns();
    p.decimals = m_nDecimals;
    return p;
}

}  // namespace wendrix
