#pragma once
// The dialogs of the row order commands. Each fills its values and nothing
// else; the exports take them over.
#include <cstdint>
#include <string>

#include "libs/platform/dialog.h"
#include "plugins/rows/row_order.h"

namespace tollivar {

// Control ids of the templates.
enum : int {
    IDC_ANTI_COUNT = 12000,     // 倒序数
    IDC_ANTI_FIRST = 12001,     // 优先首
    IDC_ANTI_KEEP = 12002,      // 保留原列
    IDC_ANTI_LARGE = 12003,     // 大文件
    IDC_ANTI_PATH = 12017,      // 文件
    IDC_ANTI_BROWSE = 12018,    // 浏览
    IDC_SORT_COLUMN1 = 12026,   // 排序列号 / 1级优先列号
    IDC_SORT_COLUMN2 = 12027,   // 2级优先列号
    IDC_SORT_TOLERANCE = 12028, // 误差
};

// Template 12000.
class CAntiOrderDlg : public plat::Dialog {
public:
    CAntiOrderDlg();
    AntiOrderParams params() const;

    std::string m_strPath;
    uint32_t m_nCount = 1;
    int m_bFirst = 0;
    int m_bLarge = 0;
    int m_bKeep = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;
    void OnOK() override;

private:
    void OnBrowse();
};

// Template 12006.
class CAscendDlg : public plat::Dialog {
public:
    explicit CAscendDlg(const std::string& columnLine);
    int column() const;

    std::string m_strColumn;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;

private:
    std::string m_columnLine;
};

// Template 12007.
class CAscend2DDlg : public plat::Dialog {
public:
    explicit CAscend2DDlg(const std::string& columnLine);
    Ascend2DParams params() const;

    std::string m_strColumn1;
    std::string m_strColumn2;
    std::string m_strTolerance = "0.01";

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;

private:
    std::string m_columnLine;
};

}  // namespace tollivar
