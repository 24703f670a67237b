#pragma once
// The dialog of 经纬微分 (DIFFLONLAT): the period, the longitude and latitude
// columns, whether they are in degrees, and the method.
#include <string>

#include "libs/platform/dialog.h"
#include "plugins/diff/lonlat_diff.h"

namespace kestrum {

enum : int {
    IDC_LONLAT_PERIOD = 12002,  // 采样周期(s)
    IDC_LONLAT_LON = 12004,     // 经度_Lon
    IDC_LONLAT_LAT = 12005,     // 纬度_Lat
    IDC_LONLAT_DEGREES = 12006, // 度(o)->弧(rad)
    IDC_LONLAT_METHOD = 12003,  // 微分方法
};

class CDiffLonLatDlg : public plat::Dialog {
public:
    explicit CDiffLonLatDlg(const std::string& columnLine);
    DiffLonLatParams params() const;

    std::string m_strColLine;
    double m_dPeriod = 1.0;
    std::string m_strLonCol;
    std::string m_strLatCol;
    int m_bDegToRad = 0;
    std::string m_strMethod;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;
};

}  // namespace kestrum
