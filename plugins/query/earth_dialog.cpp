/*
 * Lays out the ellipsoid calculator and connects its buttons to the geodetic functions. Each press
 * copies the fields into string members, lets one method parse and compute, and copies all members
 * back. Several fields serve as input for one direction and output for the other, so a result can
 * be fed straight into the reverse calculation, starting from the rounded text on screen.
 */
#include "plugins/query/earth_dialog.h"

#include "libs/common/command.h"
#include "libs/common/number.h"
#include "plugins/query/earth.h"

namespace parlock {
namespace {

using plat::Ctl;

constexpr uint32_t kEdit = plat::ES_AUTOHSCROLL;
// For fields that are only ever results: the back azimuth and the position difference.
constexpr uint32_t kResult = plat::ES_AUTOHSCROLL | plat::ES_READONLY;

plat::DialogSpec earthTemplate() {
    plat::DialogSpec s;
    s.caption = "EARTH";
    s.w = 321;
    s.h = 192;
    s.font = "新宋体";
    s.pointSize = 12;
    auto label = [&s](const char* text, int x, int y, int w) { s.controls.push_back({-1, Ctl::Static, text, x, y + 2, w, 10}); };
    auto edit = [&s](int id, int x, int y, uint32_t style = kEdit) { s.controls.push_back({id, Ctl::Edit, "", x, y, 70, 12, style}); };
    auto button = [&s](int id, const char* text, int x, int y) { s.controls.push_back({id, Ctl::Button, text, x, y - 1, 28, 14}); };

    label("子午线长", 7, 10, 36);
    label("Lat(o)", 46, 10, 28);
    edit(IDC_EARTH_LAT, 76, 10);
    button(IDC_ARC_OF_LAT, "==>>", 150, 10);
    button(IDC_LAT_OF_ARC, "<<==", 182, 10);
    label("Len(m)", 214, 10, 26);
    edit(IDC_EARTH_LEN, 242, 10);

    label("大地问题", 7, 36, 36);
    label("Lon1(o)", 46, 36, 28);
    edit(IDC_EARTH_LON1, 76, 36);
    label("Lat1(o)", 150, 36, 28);
    edit(IDC_EARTH_LAT1, 180, 36);
    label("A1(o)", 46, 54, 28);
    edit(IDC_EARTH_A1, 76, 54);
    label("S(m)", 150, 54, 28);
    edit(IDC_EARTH_S, 180, 54);
    button(IDC_GEODETIC_DIRECT, "==>>", 256, 54);
    button(IDC_GEODETIC_INVERSE, "<<==", 288, 54);
    label("Lon2(o)", 46, 72, 28);
    edit(IDC_EARTH_LON2, 76, 72);
    label("Lat2(o)", 150, 72, 28);
    edit(IDC_EARTH_LAT2, 180, 72);
    label("A2(o)", 46, 90, 28);
    edit(IDC_EARTH_A2, 76, 90, kResult);

    label("两点(o)", 7, 128, 36);
    label("Lon1 Lat1 Lon2 Lat2", 46, 114, 150);
    // Bypasses edit(), whose width is fixed at 70, because this one field takes four numbers.
    s.controls.push_back({IDC_TWO_POINTS, Ctl::Edit, "", 46, 128, 150, 12, kEdit});
    button(IDC_POSITION_DIFF, "==>>", 200, 128);
    label("位置差(')", 232, 128, 36);
    s.controls.push_back({IDC_POS_DIFF, Ctl::Edit, "", 270, 128, 44, 12, kResult});

    s.controls.push_back({plat::IDCANCEL, Ctl::Button, "关闭", 264, 170, 50, 14});
    return s;
}

double number(const std::string& text) { return tess::toDouble(text); }

}  // namespace

CEarthDlg::CEarthDlg() : plat::Dialog(earthTemplate()) {
    Handler(IDC_ARC_OF_LAT, &CEarthDlg::ArcOfLatitude);
    Handler(IDC_LAT_OF_ARC, &CEarthDlg::LatitudeOfArc);
    Handler(IDC_GEODETIC_DIRECT, &CEarthDlg::Direct);
    Handler(IDC_GEODETIC_INVERSE, &CEarthDlg::Inverse);
    Handler(IDC_POSITION_DIFF, &CEarthDlg::PositionDifference);
}

CEarthDlg::~CEarthDlg() = default;

void CEarthDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_EARTH_LAT, m_strLat);
    dx.text(IDC_EARTH_LEN, m_strLen);
    dx.text(IDC_EARTH_LON1, m_strLon1);
    dx.text(IDC_EARTH_LAT1, m_strLat1);
    dx.text(IDC_EARTH_A1, m_strA1);
    dx.text(IDC_EARTH_S, m_strS);
    dx.text(IDC_EARTH_LON2, m_strLon2);
    dx.text(IDC_EARTH_LAT2, m_strLat2);
    dx.text(IDC_EARTH_A2, m_strA2);
    dx.text(IDC_TWO_POINTS, m_strTwoPoints);
    dx.text(IDC_POS_DIFF, m_strPosDiff);
}

// Every field is exchanged as text, so numbers are parsed in the compute methods and not during
// the exchange. Those methods return nothing, and the write-back follows each of them.
void CEarthDlg::Handler(int buttonId, void (CEarthDlg::*compute)()) {
    OnCommand(buttonId, [this, compute] {
        UpdateData(true);
        (this->*compute)();
        UpdateData(false);
    });
}

void CEarthDlg::ArcOfLatitude() { m_strLen = tess::formatC("%.3lf", meridianArcLength(number(m_strLat))); }

// Six decimals of a degree are steps of about 0.11 m along the meridian, so converting a length to
// a latitude and back can change it by some centimetres.
void CEarthDlg::LatitudeOfArc() { m_strLat = tess::formatC("%.6lf", latitudeFromArc(number(m_strLen))); }

void CEarthDlg::Direct() {
    // Latitude comes before longitude in this call, the reverse of the order in which the window
    // shows them.
    const GeodeticLine line = geodeticDirect(number(m_strLat1), number(m_strLon1), number(m_strA1), number(m_strS));
    m_strLat2 = tess::formatC("%.6lf", line.latitude2);
    m_strLon2 = tess::formatC("%.6lf", line.longitude2);
    m_strA2 = tess::formatC("%.6lf", line.azimuth2);
}

void CEarthDlg::Inverse() {
    const GeodeticLine line =
        geodeticInverse(number(m_strLat1), number(m_strLon1), number(m_strLat2), number(m_strLon2));
    // Overwrites the azimuth and distance that Direct takes as input; the back azimuth goes to the
    // field both problems share.
    m_strA1 = tess::formatC("%.3lf", line.azimuth1);
    m_strS = tess::formatC("%.6lf", line.distance);
    m_strA2 = tess::formatC("%.6lf", line.azimuth2);
}

void CEarthDlg::PositionDifference() {
    const std::vector<std::string> v = tess::splitTokens(m_strTwoPoints, " :,\r\t");
    // A missing number counts as 0 and tokens past the fourth are ignored, so "120 30" is measured
    // against longitude 0, latitude 0.
    auto at = [&v](size_t i) { return i < v.size() ? number(v[i]) : 0.0; };
    // Longitude comes first here, unlike in the geodetic calls. "120 30 121 30" gives 60 * cos 30
    // degrees, shown as 51.9615 arc minutes.
    m_strPosDiff = tess::formatC("%.4lf", positionDifference(at(0), at(1), at(2), at(3)));
}

}  // namespace parlock
