/*
 * Holds the two integration dialogs, one for a free set of columns and one for a pair of velocity
 * columns with a start position. Both fill their lists in OnInitDialog, exchange control values
 * with members in DoDataExchange, and hand the result over through params(). The column-set dialog
 * also parses its column text when OK is pressed, so its params() depends on OnOK having run. The
 * method index is exchanged but is not part of either parameter set.
 */
#include "plugins/integral/integral_dialog.h"

#include "libs/common/command.h"
#include "plugins/coldialogs/col_group_dialog.h"

namespace summerel {
namespace {

using plat::Ctl;

// CBS_DROPDOWNLIST allows no typing, so the method is always a list entry, unlike the column
// pickers, which use CBS_DROPDOWN.
constexpr uint32_t kDropList = plat::CBS_DROPDOWNLIST | plat::WS_VSCROLL;

// Backward sums are the one method there is: the other two entries the list
// once had wrote a header and no rows.
void fillMethods(plat::ComboBox methods) {
    methods.AddString("1:后向积分");
    methods.SetCurSel(0);
}

// Columns and initial values are plain edit fields because both hold lists of any length; the
// choose button works on the same column field the user can type into.
plat::DialogSpec integralTemplate() {
    plat::DialogSpec s;
    s.caption = "INTEGRAL";
    s.w = 202;
    s.h = 121;
    s.font = "新宋体";
    s.pointSize = 12;
    s.controls = {
        {-1, Ctl::Static, "采样周期(s)", 10, 12, 52, 10},
        {IDC_INTEG_PERIOD, Ctl::Edit, "", 66, 10, 126, 13, plat::ES_AUTOHSCROLL},
        {-1, Ctl::Static, "积分列集", 10, 32, 52, 10},
        {IDC_INTEG_COLUMNS, Ctl::Edit, "", 66, 30, 94, 13, plat::ES_AUTOHSCROLL},
        {IDC_INTEG_CHOOSE, Ctl::Button, "选择", 162, 29, 30, 15},
        {-1, Ctl::Static, "积分初值", 10, 52, 52, 10},
        {IDC_INTEG_INITIAL, Ctl::Edit, "", 66, 50, 126, 13, plat::ES_AUTOHSCROLL},
        {-1, Ctl::Static, "积分方法", 10, 72, 52, 10},
        {IDC_INTEG_METHOD, Ctl::ComboBox, "", 66, 70, 126, 60, kDropList},
        {plat::IDOK, Ctl::DefButton, "OK", 40, 96, 50, 16},
        {plat::IDCANCEL, Ctl::Button, "Cancel", 112, 96, 50, 16},
    };
    return s;
}

// Here the columns are two single pickers, and the start position has its own two fields.
plat::DialogSpec integLonLatTemplate() {
    constexpr uint32_t kPicker = plat::CBS_DROPDOWN | plat::WS_VSCROLL;
    plat::DialogSpec s;
    s.caption = "INTEGLONLAT";
    s.w = 146;
    s.h = 167;
    s.font = "新宋体";
    s.pointSize = 12;
    s.controls = {
        {-1, Ctl::Static, "采样周期(s)", 8, 10, 50, 10},
        {IDC_INTEG_PERIOD, Ctl::Edit, "", 60, 8, 78, 13, plat::ES_AUTOHSCROLL},
        {-1, Ctl::Static, "东速_Ve", 8, 28, 50, 10},
        {IDC_ILL_EAST, Ctl::ComboBox, "", 60, 26, 78, 100, kPicker},
        {-1, Ctl::Static, "北速_Vn", 8, 46, 50, 10},
        {IDC_ILL_NORTH, Ctl::ComboBox, "", 60, 44, 78, 100, kPicker},
        {-1, Ctl::Static, "经度初值", 8, 64, 50, 10},
        {IDC_ILL_LON0, Ctl::Edit, "", 60, 62, 78, 13, plat::ES_AUTOHSCROLL},
        {-1, Ctl::Static, "纬度初值", 8, 82, 50, 10},
        {IDC_ILL_LAT0, Ctl::Edit, "", 60, 80, 78, 13, plat::ES_AUTOHSCROLL},
        {-1, Ctl::Static, "初值", 8, 100, 24, 10},
        {IDC_ILL_START_DEG, Ctl::CheckBox, "度->弧(pi/180)", 36, 99, 100, 10},
        {-1, Ctl::Static, "成果", 8, 114, 24, 10},
        {IDC_ILL_RESULT_DEG, Ctl::CheckBox, "弧->度(180/pi)", 36, 113, 100, 10},
        {-1, Ctl::Static, "积分方法", 8, 130, 50, 10},
        {IDC_ILL_METHOD, Ctl::ComboBox, "", 60, 128, 78, 60, kDropList},
        {plat::IDOK, Ctl::DefButton, "确定", 14, 148, 50, 15},
        {plat::IDCANCEL, Ctl::Button, "取消", 80, 148, 50, 15},
    };
    return s;
}

}  // namespace

CIntegralDlg::CIntegralDlg() : plat::Dialog(integralTemplate()) {
    OnCommand(IDC_INTEG_CHOOSE, [this] { OnSelectColumns(); });
}

bool CIntegralDlg::OnInitDialog() {
    // The method list must have its entry before UpdateData(false) selects by index.
    fillMethods(ComboBoxAt(IDC_INTEG_METHOD));
    UpdateData(false);
    return true;
}

// m_arrColumns is not exchanged; OnOK derives it from m_strColumns.
void CIntegralDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.dbl(IDC_INTEG_PERIOD, m_dPeriod);
    dx.text(IDC_INTEG_COLUMNS, m_strColumns);
    dx.text(IDC_INTEG_INITIAL, m_strInitValues);
    dx.cbIndex(IDC_INTEG_METHOD, m_nMethod);
}

void CIntegralDlg::OnOK() {
    // A failed exchange returns before EndDialog, so the dialog stays open for correction.
    if (!UpdateData(true)) return;
    // Parsed after the exchange, which is what brings the typed text into m_strColumns.
    m_arrColumns = tess::parseColumnSet(m_strColumns);
    EndDialog(plat::IDOK);
}

// The caller has to set m_strColLine and m_strValueLine before DoModal, since the column chooser
// is given both.
void CIntegralDlg::OnSelectColumns() {
    coldialogs::ChooseColumnGroup(*this, IDC_INTEG_COLUMNS, kColGroupTemplateId, m_strColLine, m_strValueLine);
}

// Without OK m_arrColumns keeps what it held, at first nothing, which checkIntegralParams refuses.
IntegralParams CIntegralDlg::params() const {
    IntegralParams p;
    p.columns = m_arrColumns;
    p.period = m_dPeriod;
    p.initial = parseInitialValues(m_strInitValues);
    return p;
}

CIntegLonLatDlg::CIntegLonLatDlg(const std::string& columnLine)
    : plat::Dialog(integLonLatTemplate()), m_strColLine(columnLine) {}

bool CIntegLonLatDlg::OnInitDialog() {
    // The pickers get their items from the column line stored by the constructor, ahead of the
    // exchange that sets their texts.
    coldialogs::FillColumnPickers(*this, {IDC_ILL_EAST, IDC_ILL_NORTH}, m_strColLine);
    fillMethods(ComboBoxAt(IDC_ILL_METHOD));
    UpdateData(false);
    return true;
}

void CIntegLonLatDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.dbl(IDC_INTEG_PERIOD, m_dPeriod);
    dx.text(IDC_ILL_EAST, m_strLonCol);
    dx.text(IDC_ILL_NORTH, m_strLatCol);
    dx.dbl(IDC_ILL_LON0, m_dLon0);
    dx.dbl(IDC_ILL_LAT0, m_dLat0);
    dx.check(IDC_ILL_START_DEG, m_bDegToRad);
    dx.check(IDC_ILL_RESULT_DEG, m_bRadToDeg);
    dx.cbIndex(IDC_ILL_METHOD, m_nMethod);
}

IntegLonLatParams CIntegLonLatDlg::params() const {
    IntegLonLatParams p;
    // The "Lon" member holds the east velocity's column and the "Lat" member the north one's, as
    // east speed moves longitude and north speed latitude.
    p.eastColumn = tess::columnFromPickerText(m_strLonCol);
    p.northColumn = tess::columnFromPickerText(m_strLatCol);
    p.period = m_dPeriod;
    // The start position is passed on as typed; writeDeadReckoningRows does the degree conversion
    // according to the two flags.
    p.lon0 = m_dLon0;
    p.lat0 = m_dLat0;
    p.startInDegrees = m_bDegToRad != 0;
    p.resultInDegrees = m_bRadToDeg != 0;
    return p;
}

}  // namespace summerel
