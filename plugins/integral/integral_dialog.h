#pragma once
// The dialogs of 正常积分 (INTEGRAL) and 经纬积分 (INTEGLONLAT).
#include <string>
#include <vector>

#include "libs/platform/dialog.h"
#include "plugins/integral/integral.h"
#include "plugins/integral/lonlat_integral.h"

namespace summerel {

enum : int {
    IDC_INTEG_PERIOD = 26000,   // 采样周期(s), both dialogs
    IDC_INTEG_COLUMNS = 26001,  // 积分列集
    IDC_INTEG_INITIAL = 26002,  // 积分初值
    IDC_INTEG_METHOD = 26003,   // 积分方法
    IDC_INTEG_CHOOSE = 26004,   // 选择
    IDC_ILL_LON0 = 26006,       // 经度初值
    IDC_ILL_LAT0 = 26007,       // 纬度初值
    IDC_ILL_EAST = 26008,       // 东速_Ve
    IDC_ILL_NORTH = 26009,      // 北速_Vn
    IDC_ILL_START_DEG = 26010,  // 初值: 度->弧(pi/180)
    IDC_ILL_RESULT_DEG = 26011, // 成果: 弧->度(180/pi)
    IDC_ILL_METHOD = 26012,     // 积分方法
};
// The column-group dialog's template in this plug-in.
inline constexpr int kColGroupTemplateId = 26005;

class CIntegralDlg : public plat::Dialog {
public:
    CIntegralDlg();
    // The columns, the period and the initial values as typed.
    IntegralParams params() const;

    std::string m_strColLine;
    std::string m_strValueLine;
    std::vector<int> m_arrColumns;  // filled by OK from m_strColumns
    double m_dPeriod = 1.0;
    std::string m_strColumns;
    std::string m_strInitValues;
    int m_nMethod = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;
    void OnOK() override;

private:
    void OnSelectColumns();
};

class CIntegLonLatDlg : public plat::Dialog {
public:
    explicit CIntegLonLatDlg(const std::string& columnLine);
    IntegLonLatParams params() const;

    std::string m_strColLine;
    double m_dPeriod = 1.0;
    std::string m_strLonCol;
    std::string m_strLatCol;
    double m_dLon0 = 117.1446;
    double m_dLat0 = 39.183;
    int m_bDegToRad = 0;
    int m_bRadToDeg = 0;
    int m_nMethod = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;
};

}  // namespace summerel
