#pragma once
// CEarthDlg: the ellipsoid calculator of 更多 > 大地椭球: the meridian arc
// and back, the direct and the inverse geodetic problem, and the position
// difference of two points.
#include <string>

#include "libs/platform/dialog.h"

namespace parlock {

// Control ids of the template EARTH (26002).
enum : int {
    IDC_EARTH_LAT = 26000,        // Lat(o)
    IDC_ARC_OF_LAT = 26001,       // ==>>
    IDC_EARTH_LEN = 26002,        // Len(m)
    IDC_EARTH_LON1 = 26003,       // Lon1(o)
    IDC_LAT_OF_ARC = 26004,       // <<==
    IDC_GEODETIC_DIRECT = 26005,  // ==>>
    IDC_EARTH_LAT1 = 26006,       // Lat1(o)
    IDC_EARTH_A1 = 26007,         // A1(o)
    IDC_GEODETIC_INVERSE = 26008, // <<==
    IDC_POSITION_DIFF = 26009,    // ==>>
    IDC_EARTH_S = 26010,          // S(m)
    IDC_EARTH_LON2 = 26011,       // Lon2(o)
    IDC_EARTH_LAT2 = 26013,       // Lat2(o)
    IDC_EARTH_A2 = 26014,         // A2(o)
    IDC_TWO_POINTS = 26016,       // 两点(o)
    IDC_POS_DIFF = 26019,         // 位置差(')
};

class CEarthDlg : public plat::Dialog {
public:
    CEarthDlg();
    ~CEarthDlg() override;

    std::string m_strLat, m_strLen;
    std::string m_strLon1, m_strLat1, m_strA1, m_strS;
    std::string m_strLon2, m_strLat2, m_strA2;
    std::string m_strTwoPoints, m_strPosDiff;

protected:
    void DoDataExchange(plat::DataExchange& dx) override;

private:
    // Binds a button: the fields are read, compute changes the members, and
    // every field is written back.
    void Handler(int buttonId, void (CEarthDlg::*compute)());

    void ArcOfLatitude();
    void LatitudeOfArc();
    void Direct();
    void Inverse();
    void PositionDifference();
};

}  // namespace parlock
