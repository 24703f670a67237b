#pragma once
// CLumaretDlg: the column view, a modeless window that shows one data file
// as a table of its columns (number, name, the first three rows) and runs
// the plots and statistics of Lumaret on a chosen column, or on a pair of
// columns from its X and Y boxes. It holds nothing but the path: every
// command reads the file anew through the export it calls. It owns itself:
// made with new, it deletes itself when it is closed.
#include <string>

#include "libs/platform/dialog.h"

namespace lumaret {

enum ColumnViewItem {
    IDC_VIEW_LIST = 1026,
    IDC_VIEW_X = 5000,
    IDC_VIEW_Y = 5015,
    IDC_VIEW_XY_PLOT = 27000,       // X_Y作图
    IDC_VIEW_XY_STATISTICS = 27001, // X_Y统计
    IDC_VIEW_COMBINATION = 27002,   // X+Y .. Muti
    IDC_VIEW_COMBINED_PLOT = 27003, // X+Y作图
    IDC_VIEW_TRANSFORM = 27005,     // 变换
    IDC_VIEW_X_EXPRESSION = 27008,
    IDC_VIEW_Y_EXPRESSION = 27009,
    IDC_VIEW_COMBINATION_EXPRESSION = 27010,
    IDC_VIEW_MULTI = 27011,         // 多维变换
};

// The commands of the list's popup menu.
enum ColumnViewCommand {
    ID_VIEW_SIMPLE_PLOT = 32771,
    ID_VIEW_DIFF_PLOT = 32772,
    ID_VIEW_TIME_PLOT = 32773,
    ID_VIEW_EDIT_PLOT = 32774,
    ID_VIEW_STATISTIC = 32777,
    ID_VIEW_STEP_PLOT = 32778,
    ID_VIEW_CNT_DIFF_PLOT = 32780,
    ID_VIEW_DIFF_STATISTIC = 32781,
    ID_VIEW_LINE_STATISTIC = 32782,
    ID_VIEW_SMOOTH_STD_PLOT = 32784,
    ID_VIEW_STD_RANGE = 32786,
    ID_VIEW_CNT_STEP_PLOT = 32787,
    ID_VIEW_DISTRIBUTE = 32788,
    ID_VIEW_FFT = 32789,
};

class CLumaretDlg : public plat::Dialog {
public:
    explicit CLumaretDlg(std::string path);

    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;
    void OnOK() override {}  // Enter in a box runs nothing and never hides the window
    void OnCancel() override { DestroyWindow(); }
    void OnClose() override { DestroyWindow(); }
    void PostNcDestroy() override { delete this; }

private:
    void fill();
    void onListContextMenu(int controlId, plat::Point screen);
    void onDoubleClick();
    void onXYCommand(bool statistics);
    void onCombinedPlot();
    void onMulti();
    void onCombinationChange();
    // The column of the list's selection mark (list row k is column k + 1).
    int markedColumn() const { return m_mark + 1; }
    // The mode of the X/Y exports: 2 多维变换, else 1 变换, else 0.
    int xyMode() const;

    std::string m_path;
    // The row last selected, kept when the selection goes, as a list's
    // selection mark is; -1 until a row is selected.
    int m_mark = -1;
    std::string m_xColumn;
    std::string m_yColumn;
    int m_transform = 0;
    std::string m_xExpression;
    std::string m_yExpression;
    std::string m_combinationExpression;
    int m_multi = 0;
    int m_combination = 0;
};

}  // namespace lumaret
