#pragma once
// The dialog of 周期微分 (PERIOD): the column, the method, the period, how
// the values are converted first and the interval whose length is the
// period the values run round.
#include <string>

#include "libs/platform/dialog.h"
#include "plugins/diff/period_diff.h"

namespace kestrum {

enum : int {
    IDC_PERIOD_COLUMN = 21001,     // 列号
    IDC_PERIOD_METHOD = 12003,     // 微分方法 (editable)
    IDC_PERIOD_PERIOD = 12002,     // 采样周期(s)
    IDC_PERIOD_AS_IS = 21002,      // 正常模式, first of the mode radios
    IDC_PERIOD_DEG_RAD = 21003,    // 度->弧(*pi/180)
    IDC_PERIOD_RAD_DEG = 21004,    // 弧->度(*180/pi)
    IDC_PERIOD_LOWER = 21006,      // 区间
    IDC_PERIOD_UPPER = 21007,
};

class CDiffPeriodDlg : public plat::Dialog {
public:
    explicit CDiffPeriodDlg(const std::string& columnLine);
    DiffPeriodParams params() const;

    std::string m_strColLine;
    std::string m_strColumn;
    std::string m_strMethod;
    double m_dPeriod = 1.0;
    int m_nMode = 0;
    double m_dLower = 0.0;
    double m_dUpper = 0.0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;
};

}  // namespace kestrum
