#pragma once
// The dialog of the recursive columns (template 24000, "RECURSION"). It fills
// the parameters; its one handler of its own, 查询最终, runs the recursion for
// the final value and shows it without closing.
#include <cstdint>
#include <string>

#include "libs/common/command.h"
#include "libs/platform/dialog.h"
#include "plugins/recursion/recursion.h"

namespace cumbrel {

// Control ids of the template.
enum : int {
    IDC_REC_STANDARD = 24000,    // 标准递归 (first of the radio group)
    IDC_REC_GRADIENT = 24001,    // 梯度递归
    IDC_REC_MIXED = 24002,       // 混合递归
    IDC_REC_INITIAL = 24003,     // 初值
    IDC_REC_EXPRESSION = 24004,  // 表达式
    IDC_REC_DECIMALS = 24005,    // 小数位
    IDC_REC_QUERY = 24006,       // 查询最终
    IDC_REC_FINAL = 24007,       // 终值 (read-only)
};

// Failures shown in message boxes, as the user must see them.
class MessageBoxFeedback : public tess::Feedback {
public:
    void reportFailure(const std::string& text) override;
};

class CRecursionDlg : public plat::Dialog {
public:
    // path: the data file 查询最终 reads; no control shows it.
    explicit CRecursionDlg(const std::string& path);
    RecursionParams params() const;

    std::string m_strPath;
    int m_nKind = kStandard;
    double m_dInitial = 0.0;
    std::string m_strExpression;
    int32_t m_nDecimals = 6;
    std::string m_strFinal;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;

private:
    void OnQuery();
};

}  // namespace cumbrel
