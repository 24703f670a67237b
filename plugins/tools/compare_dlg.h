#pragma once
// CCompareDlg: the modeless COMPARE window of the comparison accuracy tool.
// Each 确定 takes the window's values and runs one comparison; the window
// stays open for the next. It owns itself: made with new, it deletes itself
// when it is closed. It opens collapsed to its left part; 更多>> shows the
// backup base, the positions and the output choices.
#include <string>

#include "libs/platform/dialog.h"
#include "plugins/tools/compare.h"

namespace gristane {

enum CompareItem {
    IDC_COMPARE_PATH_A = 7000,
    IDC_COMPARE_PATH_B = 7001,
    IDC_COMPARE_BROWSE_A = 7002,
    IDC_COMPARE_BROWSE_B = 7003,
    IDC_COMPARE_BATCH = 7004,
    IDC_COMPARE_BASE_A = 7005,
    IDC_COMPARE_BASE_B = 7006,
    IDC_COMPARE_BASE_RAD_A = 7007,
    IDC_COMPARE_BASE_RAD_B = 7008,
    IDC_COMPARE_VALUE_A = 7009,
    IDC_COMPARE_VALUE_B = 7010,
    IDC_COMPARE_MODE = 7011,
    IDC_COMPARE_INTERVAL = 7012,
    IDC_COMPARE_TO_DEGREES = 7013,
    IDC_COMPARE_CHART = 7014,
    IDC_COMPARE_CURVE_A = 7015,
    IDC_COMPARE_CURVE_B = 7016,
    IDC_COMPARE_USE_BACKUP = 7017,
    IDC_COMPARE_BACKUP_A = 7018,
    IDC_COMPARE_BACKUP_B = 7019,
    IDC_COMPARE_BACKUP_RAD_A = 7020,
    IDC_COMPARE_BACKUP_RAD_B = 7021,
    IDC_COMPARE_STORE = 7022,
    IDC_COMPARE_BACKUP_CHART = 7023,
    IDC_COMPARE_POSITIONS = 7024,
    IDC_COMPARE_LON_A = 7025,
    IDC_COMPARE_LON_B = 7026,
    IDC_COMPARE_POS_RAD_A = 7027,
    IDC_COMPARE_POS_RAD_B = 7028,
    IDC_COMPARE_LAT_A = 7029,
    IDC_COMPARE_LAT_B = 7030,
    IDC_COMPARE_TRACK = 7031,
    IDC_COMPARE_TRACK_NAME = 7032,
    IDC_COMPARE_EDGE = 7033,  // the right edge of the collapsed window
    IDC_COMPARE_MORE = 7034,
    IDC_COMPARE_CURVES = 7035,
};

class CCompareDlg : public plat::Dialog {
public:
    CCompareDlg();

    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;
    void OnOK() override;  // runs the comparison; the window stays
    void OnCancel() override { DestroyWindow(); }
    void PostNcDestroy() override { delete this; }

private:
    // The parameters as the window's members hold them.
    CompareParams params() const;
    void toggleMore();
    void onModeChange();

    std::string m_pathA, m_pathB;
    int m_batch = 0;
    std::string m_baseA, m_baseB, m_valueA, m_valueB;
    int m_baseRadA = 0, m_baseRadB = 0;
    // A mode is chosen from the start: without one a run would have no rule
    // to place its points by.
    std::string m_mode = "1:以A为准";
    std::string m_interval;
    int m_toDegrees = 0;
    std::string m_chartName = "Lon(o)_G(mGal)", m_curveA = "A", m_curveB = "B";
    int m_useBackup = 0;
    std::string m_backupA, m_backupB;
    int m_backupRadA = 0, m_backupRadB = 0;
    std::string m_backupChartName = "Lat(o)_G(mGal)";
    int m_positions = 0;
    std::string m_lonA, m_lonB, m_latA, m_latB;
    int m_posRadA = 0, m_posRadB = 0;
    int m_track = 0;
    std::string m_trackName = "Lon(o)_Lat(o)";
    int m_store = 0;
    int m_curves = 0;
};

}  // namespace gristane
