#pragma once
// The dialogs of 正常微分 (DIFFERENTDLG) and 变步微分 (DIFFSTEP): the order,
// the sampling period and the column set, typed or chosen with 选择 in the
// column-group dialog; 正常微分 adds the method, 变步微分 the step N.
#include <cstdint>
#include <string>
#include <vector>

#include "libs/platform/dialog.h"
#include "plugins/diff/column_diff.h"

namespace kestrum {

enum : int {
    IDC_DIFF_FIRST = 12000,        // 一阶, first of the order radios
    IDC_DIFF_SECOND = 12001,       // 二阶
    IDC_DIFF_BOTH = 21008,         // 一阶+二阶
    IDC_DIFF_PERIOD = 12002,       // 采样周期(s)
    IDC_DIFF_METHOD = 12003,       // 微分方法 (DIFFERENTDLG)
    IDC_DIFF_STEP = 12003,         // 微分步长(N) (DIFFSTEP)
    IDC_DIFF_COLUMNS = 11009,      // 微分列集
    IDC_DIFF_CHOOSE = 11008,       // 选择
};
// The column-group dialog's template in this plug-in.
inline constexpr int kColGroupTemplateId = 21002;

// What both dialogs share: the column-name line and first data line for the
// column-group dialog, the order, the period and the column set.
class ColumnSetDiffDlg : public plat::Dialog {
public:
    std::string m_strColLine;
    std::string m_strValueLine;
    std::vector<int> m_arrColumns;  // filled by OK from m_strColumns
    int m_nOrder = 0;               // 0 first, 1 second, 2 both
    double m_dPeriod = 1.0;
    std::string m_strColumns;

protected:
    explicit ColumnSetDiffDlg(const plat::DialogSpec& spec);
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;
    void OnOK() override;
    // Order, period and columns as the operation takes them.
    DifferentParams columnSetParams() const;

private:
    void OnSelectColumns();
};

class CDifferentDlg : public ColumnSetDiffDlg {
public:
    CDifferentDlg();
    DifferentParams params() const;

    std::string m_strMethod;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;
};

class CDiffStepDlg : public ColumnSetDiffDlg {
public:
    CDiffStepDlg();
    DifferentParams params() const;

    int32_t m_nStep = 1;

protected:
    void DoDataExchange(plat::DataExchange& dx) override;
};

}  // namespace kestrum
