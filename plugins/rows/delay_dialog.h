#pragma once
// The dialog of 延时: the file or list file, the row count and the chosen
// columns, which 设置 fills from the column viewer.
#include <cstdint>
#include <string>

#include "libs/platform/dialog.h"
#include "plugins/rows/delay.h"

namespace tollivar {

// Control ids of template 12008.
enum : int {
    IDC_DELAY_PATH = 12017,     // 文件
    IDC_DELAY_BROWSE = 12018,   // 浏览
    IDC_DELAY_BATCH = 12033,    // 批处理
    IDC_DELAY_ROWS = 12034,     // 延时个数
    IDC_DELAY_SET = 12035,      // 设置
    IDC_DELAY_COLUMNS = 12036,  // 选择列号
};

class CDelayDlg : public plat::Dialog {
public:
    CDelayDlg();
    DelayParams params() const;

    std::string m_strPath;
    int m_bBatch = 0;
    int64_t m_nRows = 0;
    std::string m_strColumns;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;

private:
    void OnBrowse();
    void OnSet();
};

}  // namespace tollivar
