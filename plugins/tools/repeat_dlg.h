#pragma once
// CRepeatDlg: the modeless REPEAT window of the repeat-line accuracy tool.
// Each 确定 takes the window's values and runs the groups of the chosen
// list; the window stays open for the next run. It owns itself: made with
// new, it deletes itself when it is closed.
#include <cstdint>
#include <string>

#include "libs/platform/dialog.h"
#include "plugins/tools/repeat.h"

namespace gristane {

enum RepeatItem {
    IDC_REPEAT_INTERVAL = 7012,
    IDC_REPEAT_TO_DEGREES = 7013,
    IDC_REPEAT_CHART = 7014,
    IDC_REPEAT_USE_BACKUP = 7017,
    IDC_REPEAT_STORE = 7022,
    IDC_REPEAT_BACKUP_CHART = 7023,
    IDC_REPEAT_POSITIONS = 7024,
    IDC_REPEAT_CURVES = 7025,
    IDC_REPEAT_TRACK = 7031,
    IDC_REPEAT_TRACK_NAME = 7032,
    IDC_REPEAT_LIST = 7035,
    IDC_REPEAT_BROWSE = 7036,
    IDC_REPEAT_LON = 7037,
    IDC_REPEAT_LAT = 7038,
    IDC_REPEAT_BASE = 7044,
    IDC_REPEAT_BASE_RAD = 7045,
    IDC_REPEAT_VALUE = 7046,
    IDC_REPEAT_BACKUP = 7047,
    IDC_REPEAT_BACKUP_RAD = 7048,
    IDC_REPEAT_POS_RAD = 7049,
    IDC_REPEAT_FILE_COUNT = 7050,
    IDC_REPEAT_GROUPING = 7051,
};

class CRepeatDlg : public plat::Dialog {
public:
    CRepeatDlg();

    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;
    void OnOK() override;  // runs the groups; the window stays
    void OnCancel() override { DestroyWindow(); }
    void PostNcDestroy() override { delete this; }

private:
    RepeatParams params() const;

    std::string m_list;
    int64_t m_fileCount = 0;  // the chosen list's rows, for information
    std::string m_grouping;
    std::string m_base, m_value;
    int m_baseRad = 0;
    double m_interval = 10;
    int m_toDegrees = 0;
    std::string m_chartName = "Lon(o)_G(mGal)";
    int m_useBackup = 0;
    std::string m_backup;
    int m_backupRad = 0;
    std::string m_backupChartName = "Lat(o)_G(mGal)";
    int m_positions = 0;
    std::string m_lon, m_lat;
    int m_posRad = 0;
    int m_track = 0;
    std::string m_trackName = "Lon(o)_Lat(o)";
    int m_store = 0;
    int m_curves = 0;
};

}  // namespace gristane
