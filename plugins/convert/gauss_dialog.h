#pragma once
// The dialog of 高斯变换.
#include <string>

#include "plugins/convert/conversion_dialog.h"
#include "plugins/convert/gauss.h"

namespace varnesk {

// Control ids of the template GUESS (5002).
enum : int {
    IDC_GAUSS_X = 11002,         // Lon(X)
    IDC_GAUSS_Y = 11003,         // Lat(Y)
    IDC_GAUSS_DEGREES = 11004,   // 度(o)->弧度(rad)
    IDC_GAUSS_INVERSE = 11005,   // 逆向变换(XY->LonLat)
    IDC_GAUSS_MERIDIAN = 11006,  // 中央经度(o)
    IDC_GAUSS_EASTING = 11007,   // X 带基数500000
};

class CGaussDlg : public CConversionDlg {
public:
    explicit CGaussDlg(const std::string& columnLine);
    GaussParams params() const;

    std::string m_strX, m_strY;
    double m_dCentralMeridian = 0.0;
    int m_nDegrees = 0;
    int m_nInverse = 0;
    int m_nFalseEasting = 0;

protected:
    void DoDataExchange(plat::DataExchange& dx) override;
};

}  // namespace varnesk
