#pragma once
// The dialogs of the three filters (template FILTER in three forms): the
// columns, typed or chosen with 选择 in the column-selection dialog, the
// decimals kept, and each filter's own parameter: the preset, the count of
// rows averaged or the filter file.
#include <cstdint>
#include <string>

#include "libs/platform/dialog.h"
#include "plugins/filter/filter.h"

namespace wendrix {

enum : int {
    IDC_FILTER_PRESET = 18000,    // 半波长 (FIR滤波)
    IDC_FILTER_DECIMALS = 18001,  // 小数位
    IDC_FILTER_COLUMNS = 18002,   // 滤波列号
    IDC_FILTER_CHOOSE = 18003,    // 选择
    IDC_FILTER_COUNT = 18004,     // 个数 (平均滤波)
    IDC_FILTER_FILE = 18005,      // 滤波器文件 (文件滤波)
    IDC_FILTER_BROWSE = 18006,    // 浏览
};
// The column-selection dialog's template in this plug-in.
inline constexpr int kSelectColTemplateId = 18004;

// What the three dialogs share.
class ColumnFilterDlg : public plat::Dialog {
public:
    std::string m_strDataPath;  // the shown file, whose columns 选择 offers
    std::string m_strColumns;
    int32_t m_nDecimals = 4;

protected:
    explicit ColumnFilterDlg(const plat::DialogSpec& spec);
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;
    std::vector<int> columns() const { return parseFilterColumns(m_strColumns); }

private:
    void OnSelectColumns();
};

class CFilterDlg : public ColumnFilterDlg {
public:
    CFilterDlg();
    FilterParams params() const;

    std::string m_strPreset;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;
};

class CMeanFilterDlg : public ColumnFilterDlg {
public:
    CMeanFilterDlg();
    MeanFilterParams params() const;

    int32_t m_nCount = 10;

protected:
    void DoDataExchange(plat::DataExchange& dx) override;
};

class CFileFilterDlg : public ColumnFilterDlg {
public:
    CFileFilterDlg();
    FileFilterParams params() const;

    std::string m_strFilterPath;

protected:
    void DoDataExchange(plat::DataExchange& dx) override;

private:
    void OnBrowse();
};

}  // namespace wendrix
