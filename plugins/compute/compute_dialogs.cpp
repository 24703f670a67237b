#include "plugins/compute/compute_dialogs.h"

#include <utility>

#include "libs/common/command.h"
#include "libs/platform/data_file_reader.h"
#include "libs/platform/file_dialog.h"
#include "plugins/coldialogs/col_select_dialog.h"
#include "plugins/coldialogs/column_list_dialog.h"

namespace abaquin {
namespace {

using plat::Ctl;

constexpr uint32_t kPicker = plat::CBS_DROPDOWN | plat::WS_VSCROLL;

plat::DialogSpec statisticTemplate() {
    plat::DialogSpec s;
    s.caption = "批量统计";
    s.w = 282;
    s.h = 86;
    s.style = plat::DS_CENTER;
    s.controls = {
        {-1, Ctl::Static, "文件集", 7, 9, 30, 10},
        {IDC_STAT_LIST, Ctl::Edit, "", 40, 7, 190, 12, plat::ES_AUTOHSCROLL},
        {IDC_STAT_BROWSE, Ctl::Button, "浏览", 235, 6, 40, 14},
        {-1, Ctl::Static, "列号", 7, 28, 30, 10},
        {IDC_STAT_COLUMN, Ctl::ComboBox, "", 40, 26, 90, 120, kPicker},
        {IDC_STAT_USE_EXPR, Ctl::CheckBox, "表达式", 7, 46, 36, 10},
        {IDC_STAT_EXPR, Ctl::Edit, "", 45, 44, 185, 12, plat::ES_AUTOHSCROLL | plat::WS_DISABLED},
        {plat::IDOK, Ctl::DefButton, "OK", 170, 66, 50, 14},
        {plat::IDCANCEL, Ctl::Button, "Cancel", 225, 66, 50, 14},
    };
    return s;
}

plat::DialogSpec lsmTemplate() {
    plat::DialogSpec s;
    s.caption = "最小二乘";
    s.w = 200;
    s.h = 64;
    s.controls = {
        {-1, Ctl::Static, "a1,a2,...,Y", 7, 9, 50, 10},
        {IDC_LSM_COLUMNS, Ctl::Edit, "", 60, 7, 100, 12, plat::ES_AUTOHSCROLL},
        {IDC_LSM_CHOOSE, Ctl::Button, "选择", 165, 6, 28, 14},
        {plat::IDOK, Ctl::DefButton, "OK", 88, 43, 50, 14},
        {plat::IDCANCEL, Ctl::Button, "Cancel", 143, 43, 50, 14},
    };
    return s;
}

plat::DialogSpec mileageTemplate() {
    plat::DialogSpec s;
    s.caption = "里程统计";
    s.w = 180;
    s.h = 84;
    s.controls = {
        {-1, Ctl::Static, "经度_Lon", 7, 9, 40, 10},
        {IDC_MILEAGE_LON, Ctl::ComboBox, "", 50, 7, 123, 120, kPicker},
        {-1, Ctl::Static, "纬度_Lat", 7, 27, 40, 10},
        {IDC_MILEAGE_LAT, Ctl::ComboBox, "", 50, 25, 123, 120, kPicker},
        {IDC_MILEAGE_DEGREES, Ctl::CheckBox, "度(o)-->弧度(rad)", 7, 45, 100, 10},
        {plat::IDOK, Ctl::DefButton, "OK", 68, 63, 50, 14},
        {plat::IDCANCEL, Ctl::Button, "Cancel", 123, 63, 50, 14},
    };
    return s;
}

plat::DialogSpec loseTemplate() {
    plat::DialogSpec s;
    s.caption = "丢帧统计";
    s.w = 180;
    s.h = 66;
    s.controls = {
        {-1, Ctl::Static, "时戳列号", 7, 9, 40, 10},
        {IDC_LOSE_COLUMN, Ctl::ComboBox, "", 50, 7, 123, 120, kPicker},
        {-1, Ctl::Static, "时戳间隔", 7, 27, 40, 10},
        {IDC_LOSE_INTERVAL, Ctl::Edit, "", 50, 25, 123, 12, plat::ES_AUTOHSCROLL},
        {plat::IDOK, Ctl::DefButton, "OK", 68, 45, 50, 14},
        {plat::IDCANCEL, Ctl::Button, "Cancel", 123, 45, 50, 14},
    };
    return s;
}

plat::DialogSpec markovTemplate() {
    plat::DialogSpec s;
    s.caption = "马可夫分析";
    s.w = 180;
    s.h = 66;
    s.controls = {
        {-1, Ctl::Static, "采样周期", 7, 9, 40, 10},
        {IDC_MARKOV_PERIOD, Ctl::Edit, "", 50, 7, 123, 12, plat::ES_AUTOHSCROLL},
        {-1, Ctl::Static, "列号", 7, 27, 40, 10},
        {IDC_MARKOV_COLUMN, Ctl::ComboBox, "", 50, 25, 123, 120, kPicker},
        {plat::IDOK, Ctl::DefButton, "OK", 68, 45, 50, 14},
        {plat::IDCANCEL, Ctl::Button, "Cancel", 123, 45, 50, 14},
    };
    return s;
}

}  // namespace

// ------------------------------------------------------------------ STATISTIC

CBatchStatisticDlg::CBatchStatisticDlg() : plat::Dialog(statisticTemplate()) {
    OnCommand(IDC_STAT_BROWSE, [this] { OnBrowse(); });
    OnCommand(IDC_STAT_USE_EXPR, [this] { OnExpression(); });
}

bool CBatchStatisticDlg::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CBatchStatisticDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_STAT_LIST, m_strListPath);
    dx.text(IDC_STAT_COLUMN, m_strColumn);
    dx.check(IDC_STAT_USE_EXPR, m_bExpression);
    dx.text(IDC_STAT_EXPR, m_strExpression);
}

StatisticParams CBatchStatisticDlg::params() const {
    StatisticParams p;
    p.listPath = m_strListPath;
    p.column = tess::columnFromPickerText(m_strColumn);
    p.useExpression = m_bExpression != 0;
    p.expression = m_strExpression;
    return p;
}

void CBatchStatisticDlg::OnExpression() {
    UpdateData(true);
    EnableItem(IDC_STAT_EXPR, m_bExpression != 0);
}

void CBatchStatisticDlg::OnBrowse() {
    const std::string path = plat::BrowseDataFile(this);
    if (path.empty()) return;
    // What was typed meanwhile is kept: the members are written back below.
    UpdateData(true);
    m_strListPath = path;
    plat::withDataFileReader(path, this, [&](IDataReader& reader) {
        coldialogs::FillColumnPickers(*this, {IDC_STAT_COLUMN}, reader.GetColumnLine());
    });
    UpdateData(false);
}

// ------------------------------------------------------------------------ LSM

CLsmDlg::CLsmDlg(std::string path) : plat::Dialog(lsmTemplate()), m_strPath(std::move(path)) {
    OnCommand(IDC_LSM_CHOOSE, [this] {
        coldialogs::PickColumnsIntoEdit(*this, IDC_LSM_COLUMNS, m_strPath, kSelectColTemplateId, false);
    });
}

bool CLsmDlg::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CLsmDlg::DoDataExchange(plat::DataExchange& dx) { dx.text(IDC_LSM_COLUMNS, m_strColumns); }

// ------------------------------------------------------- the column pickers

ColumnPickerDlg::ColumnPickerDlg(const plat::DialogSpec& spec, std::string columnLine, std::vector<int> pickers)
    : plat::Dialog(spec), m_columnLine(std::move(columnLine)), m_pickers(std::move(pickers)) {}

bool ColumnPickerDlg::OnInitDialog() {
    coldialogs::FillColumnPickers(*this, m_pickers, m_columnLine);
    UpdateData(false);
    return true;
}

CMileageDlg::CMileageDlg(std::string columnLine)
    : ColumnPickerDlg(mileageTemplate(), std::move(columnLine), {IDC_MILEAGE_LON, IDC_MILEAGE_LAT}) {}

void CMileageDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_MILEAGE_LON, m_strLon);
    dx.text(IDC_MILEAGE_LAT, m_strLat);
    dx.check(IDC_MILEAGE_DEGREES, m_bDegrees);
}

CLoseDlg::CLoseDlg(std::string columnLine) : ColumnPickerDlg(loseTemplate(), std::move(columnLine), {IDC_LOSE_COLUMN}) {}

void CLoseDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_LOSE_COLUMN, m_strColumn);
    dx.dbl(IDC_LOSE_INTERVAL, m_dInterval);
    // The expected count divides by the interval: nothing but a positive one is taken.
    dx.requireNumber(IDC_LOSE_INTERVAL, m_dInterval > 0);
}

CMarkovDlg::CMarkovDlg(std::string columnLine)
    : ColumnPickerDlg(markovTemplate(), std::move(columnLine), {IDC_MARKOV_COLUMN}) {}

void CMarkovDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.dbl(IDC_MARKOV_PERIOD, m_dPeriod);
    dx.text(IDC_MARKOV_COLUMN, m_strColumn);
}

}  // namespace abaquin
