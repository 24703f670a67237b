/*
 * Declares the two rotation dialogs, their control ids and the fields their controls are exchanged
 * with; the caller opens a dialog and, after OK, takes the result from params().
 */
#pragma once
// The dialogs of 平面正交转化 and 三维正交转化.
#include <array>
#include <string>

#include "plugins/convert/conversion_dialog.h"
#include "plugins/convert/rotation.h"

namespace varnesk {

// Control ids of the templates NORMALIZE (5001) and ORTHOGO (11014).
enum : int {
    // An id has to be unique only within its own template, so the Gauss dialog can use 11002 to
    // 11005 as well.
    IDC_NORM_EAST = 11002,       // 序列E(X)
    IDC_NORM_NORTH = 11003,      // 序列N(Y)
    IDC_NORM_AZIMUTH = 5016,     // 方位K
    IDC_NORM_DEGREES = 11004,    // 度(o)->弧度(rad)
    // Used by both dialogs of this header for their inverse check.
    IDC_INVERSE = 11005,         // 逆变换
    IDC_ORTHO_AX = 11021,
    IDC_ORTHO_AY = 11022,
    IDC_ORTHO_AZ = 11023,
    IDC_ORTHO_DEGREES = 11024,   // 度(o)->弧度(rad)
    IDC_ORTHO_ANGLES_CONST = 11025,  // 取常值 of the angles
    IDC_ORTHO_AX_VALUE = 11026,
    IDC_ORTHO_AY_VALUE = 11027,
    IDC_ORTHO_AZ_VALUE = 11028,
    IDC_ORTHO_VX = 11029,
    IDC_ORTHO_VY = 11030,
    // The ids skip 11031, so the vector combos cannot be reached by counting up from the first;
    // the id arrays list them instead.
    IDC_ORTHO_VZ = 11032,
    IDC_ORTHO_VECTOR_CONST = 11033,  // 取常值 of the vector
    IDC_ORTHO_VX_VALUE = 11034,
    IDC_ORTHO_VY_VALUE = 11035,
    IDC_ORTHO_VZ_VALUE = 11036,
};

class CNormalizeDlg : public CConversionDlg {
public:
    explicit CNormalizeDlg(const std::string& columnLine);
    NormalizeParams params() const;

    std::string m_strEast, m_strNorth, m_strAzimuth;
    int m_nDegrees = 0;
    int m_nInverse = 0;

protected:
    void DoDataExchange(plat::DataExchange& dx) override;
};

class COrthogoDlg : public CConversionDlg {
public:
    explicit COrthogoDlg(const std::string& columnLine);
    OrthogoParams params() const;

    // Entry 0, 1, 2 is x, y, z, in step with the id arrays used for the exchange.
    std::array<std::string, 3> m_strAngles, m_strVector;
    std::array<double, 3> m_dAngles{}, m_dVector{};
    // Check states are kept as BST_ values, where 0 is clear; params() turns them into bool.
    int m_nConstAngles = 0;
    int m_nConstVector = 0;
    int m_nDegrees = 0;
    int m_nInverse = 0;

protected:
    void DoDataExchange(plat::DataExchange& dx) override;
};

}  // namespace varnesk
