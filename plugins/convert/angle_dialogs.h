/*
 * Declares three dialogs that keep their entries in public members, exchanged with the controls by
 * DoDataExchange, and hand them to one conversion each as the struct params() builds.
 */
#pragma once
// The dialogs of 度-->度分秒, 度分秒-->度 and 周期转化.
#include <string>

#include "plugins/convert/angle_convert.h"
#include "plugins/convert/conversion_dialog.h"

namespace varnesk {

// Control ids of the templates DTODMS (11011), DMSTOD (11012) and PERIOD (11002).
enum : int {
    IDC_DEGREE_COLUMN = 11002,   // 度列号
    // Shared by two templates, where the tick means opposite directions: radians in for
    // CDegToDmsDlg, radians out for CDmsToDegDlg.
    IDC_RADIANS = 11004,         // 弧度(rad)->度(o) / 化为弧度(rad)
    IDC_DMS_COLUMNS = 11010,     // 度分秒
    IDC_DMS_PICK = 11008,        // 选择
    IDC_PERIOD_FOLD = 11016,     // 连续->周期
    IDC_PERIOD_UNFOLD = 11017,   // 周期->连续
    IDC_PERIOD_LOWER = 11018,
    IDC_PERIOD_UPPER = 11019,
    IDC_PERIOD_COLUMN = 11020,   // 列号
};

class CDegToDmsDlg : public CConversionDlg {
public:
    explicit CDegToDmsDlg(const std::string& columnLine);
    // The conversion functions keep a reference to this struct, so the caller must hold the result
    // in a variable that outlives the Conversion.
    DegToDmsParams params() const;

    std::string m_strColumn;
    int m_nFromRadians = 0;

protected:
    void DoDataExchange(plat::DataExchange& dx) override;
};

class CDmsToDegDlg : public CConversionDlg {
public:
    explicit CDmsToDegDlg(const std::string& path);
    DmsToDegParams params() const;

    std::string m_strColumns;
    int m_nToRadians = 0;

protected:
    void DoDataExchange(plat::DataExchange& dx) override;
};

class CPeriodDlg : public CConversionDlg {
public:
    explicit CPeriodDlg(const std::string& columnLine);
    PeriodParams params() const;

    int m_nMode = 0;
    double m_dLower = 0.0, m_dUpper = 0.0;
    std::string m_strColumn;

protected:
    void DoDataExchange(plat::DataExchange& dx) override;
};

}  // namespace varnesk
