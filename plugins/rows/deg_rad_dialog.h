#pragma once
// The dialog of 度弧替换: direction and decimals (the columns come from the
// column viewer shown before it).
#include <cstdint>

#include "libs/platform/dialog.h"

namespace tollivar {

// Control ids of template 12005.
enum : int {
    IDC_DEGRAD_TO_RAD = 12023,   // 度->弧
    IDC_DEGRAD_TO_DEG = 12024,   // 弧->度
    IDC_DEGRAD_DECIMALS = 12025, // 小数位数(1-15)
};

class CDegToRadDlg : public plat::Dialog {
public:
    CDegToRadDlg();

    int m_nDirection = 0;  // 0 degrees to radians, 1 radians to degrees
    uint32_t m_nDecimals = 6;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;
};

}  // namespace tollivar
