#pragma once
// The parameter dialogs of 计算's commands. Each fills its members and
// nothing else; the exports turn them into the operations' parameters.
#include <string>

#include "libs/platform/dialog.h"
#include "plugins/compute/batch_statistics.h"

namespace abaquin {

enum : int {
    IDC_MILEAGE_LON = 5003,      // 经度_Lon
    IDC_MILEAGE_LAT = 5004,      // 纬度_Lat
    IDC_MILEAGE_DEGREES = 5005,  // 度(o)-->弧度(rad)
    IDC_LSM_COLUMNS = 5006,      // a1,a2,...,Y
    IDC_LSM_CHOOSE = 5007,       // 选择
    IDC_STAT_LIST = 5008,        // 文件集
    IDC_STAT_BROWSE = 5009,      // 浏览
    IDC_STAT_COLUMN = 5010,      // 列号
    IDC_LOSE_COLUMN = 5011,      // 时戳列号 (and 列号 of Markov)
    IDC_LOSE_INTERVAL = 5012,    // 时戳间隔
    IDC_STAT_USE_EXPR = 5013,    // 表达式
    IDC_STAT_EXPR = 5014,
    IDC_FUNC_EXPR = 5015,        // 表达式
    IDC_FUNC_ROW = 5016,         // 正文行号
    IDC_MARKOV_PERIOD = 5017,    // 采样周期
    IDC_MARKOV_COLUMN = IDC_LOSE_COLUMN,
};

// The template id of Abaquin's copy of the column-selection dialog.
inline constexpr int kSelectColTemplateId = 5002;

// STATISTIC: the list file, the column or the expression.
class CBatchStatisticDlg : public plat::Dialog {
public:
    CBatchStatisticDlg();
    StatisticParams params() const;

    std::string m_strListPath;
    std::string m_strColumn;
    int m_bExpression = 0;
    std::string m_strExpression;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;

private:
    void OnBrowse();
    void OnExpression();
};

// LSM: the X columns and then Y, as typed or picked.
class CLsmDlg : public plat::Dialog {
public:
    explicit CLsmDlg(std::string path);

    std::string m_strPath;
    std::string m_strColumns;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;
};

// The dialogs whose combos list the file's columns ("%ld:%s").
class ColumnPickerDlg : public plat::Dialog {
public:
    ColumnPickerDlg(const plat::DialogSpec& spec, std::string columnLine, std::vector<int> pickers);

protected:
    bool OnInitDialog() override;

private:
    std::string m_columnLine;
    std::vector<int> m_pickers;
};

// MILEAGE: longitude and latitude columns, degrees or radians.
class CMileageDlg : public ColumnPickerDlg {
public:
    explicit CMileageDlg(std::string columnLine);

    std::string m_strLon;
    std::string m_strLat;
    int m_bDegrees = 0;

protected:
    void DoDataExchange(plat::DataExchange& dx) override;
};

// LOSE: the time-stamp column and the nominal interval.
class CLoseDlg : public ColumnPickerDlg {
public:
    explicit CLoseDlg(std::string columnLine);

    std::string m_strColumn;
    double m_dInterval = 1.0;

protected:
    void DoDataExchange(plat::DataExchange& dx) override;
};

// Markov: the sampling period and the column.
class CMarkovDlg : public ColumnPickerDlg {
public:
    explicit CMarkovDlg(std::string columnLine);

    double m_dPeriod = 1.0;
    std::string m_strColumn;

protected:
    void DoDataExchange(plat::DataExchange& dx) override;
};

}  // namespace abaquin
