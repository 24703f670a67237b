#pragma once
// CGriddingDlg: the modeless GRIDDING window of the survey-line map. Each
// 确定 draws the lines of the chosen list into a new chart window; the
// window stays open for the next map. It owns itself: made with new, it
// deletes itself when it is closed.
#include <string>

#include "libs/platform/dialog.h"

namespace gristane {

enum GriddingItem {
    IDC_GRIDDING_LIST = 7035,
    IDC_GRIDDING_BROWSE = 7036,
    IDC_GRIDDING_LON = 7037,
    IDC_GRIDDING_LAT = 7038,
    IDC_GRIDDING_RADIANS = 7039,
    IDC_GRIDDING_CHART = 7040,
};

class CGriddingDlg : public plat::Dialog {
public:
    CGriddingDlg();

    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;
    void OnOK() override;  // draws the map; the window stays
    void OnCancel() override { DestroyWindow(); }
    void PostNcDestroy() override { delete this; }

private:
    std::string m_list;
    std::string m_lon, m_lat;
    int m_radians = 0;
    std::string m_chartName = "Gridding  Lon(o)_Lat(o)";
};

}  // namespace gristane
