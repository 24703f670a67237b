#pragma once
// The dialog of 漂移校正: the two columns and the drift rate, typed in or
// computed from two station files.
#include <cstdint>
#include <string>

#include "libs/platform/dialog.h"
#include "plugins/rows/drift.h"

namespace tollivar {

// Control ids of template 12002.
enum : int {
    IDC_DRIFT_RATE_VALUE = 12002,  // 漂移率 numerator (value change)
    IDC_DRIFT_RATE_TIME = 12003,   // denominator (time change)
    IDC_DRIFT_VALUE = 12007,       // 值序
    IDC_DRIFT_TIME = 12008,        // 时序
    IDC_DRIFT_FROM_FILES = 12009,  // 从文件
    IDC_DRIFT_TYPED = 12010,       // 从输入
    IDC_DRIFT_START = 12011,       // 起点文件
    IDC_DRIFT_END = 12012,         // 终点文件
    IDC_DRIFT_BROWSE_START = 12013,
    IDC_DRIFT_BROWSE_END = 12014,
    IDC_DRIFT_COMPUTE = 12015,     // 计算
    IDC_DRIFT_NUM_START = 12016,
    IDC_DRIFT_NUM_END = 12017,
    IDC_DRIFT_T_START = 12018,
    IDC_DRIFT_T_END = 12019,
    IDC_DRIFT_V_START = 12020,
    IDC_DRIFT_V_END = 12021,
};

class CDriftDlg : public plat::Dialog {
public:
    explicit CDriftDlg(const std::string& columnLine);
    // The columns and the rate of the boxes (path left empty).
    DriftParams params() const;

    std::string m_strTime;
    std::string m_strValue;
    int m_nSource = 0;  // 0 from files, 1 typed in
    std::string m_strStart;
    std::string m_strEnd;
    int64_t m_nNumStart = 0;
    int64_t m_nNumEnd = 0;
    std::string m_strTStart, m_strTEnd;
    std::string m_strVStart, m_strVEnd;
    std::string m_strRateValue;
    std::string m_strRateTime;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;
    void OnOK() override;

private:
    void ShowSource(int source);
    void OnBrowse(int editId);
    void OnCompute();

    std::string m_columnLine;
};

}  // namespace tollivar
