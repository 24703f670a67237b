#pragma once
// CEditPlotDlg: the modeless window of the edit plot. It keeps the column
// choice it was opened with and asks the chain's steps; 作图 draws a new
// chart window at each press and 属性统计 opens a statistics window, and the
// window stays until 关闭. It owns itself: made with new, it deletes itself
// when it is closed.
#include <string>

#include "libs/common/library.h"
#include "libs/platform/dialog.h"
#include "plugins/view/edit_plot.h"

namespace lumaret {

enum EditPlotItem {
    IDC_EDIT_SMOOTHING = 1011,
    IDC_EDIT_STATISTICS = 1014,     // button 属性统计
    IDC_EDIT_CURVE = 1045,
    IDC_EDIT_NEW_AXIS = 1046,       // radios 新坐标, 原始坐标
    IDC_EDIT_TRANSFORM = 27005,     // check 进行变换:Y=F(X)
    IDC_EDIT_TRANSFORM_EXPR = 27006,
    IDC_EDIT_ROW_CONDITION = 27012,
    IDC_EDIT_ROW_SETUP = 27013,
    IDC_EDIT_RELATIVE = 27014,
    IDC_EDIT_RESULT_CONDITION = 27015,
    IDC_EDIT_RESULT_SETUP = 27016,
    IDC_EDIT_CENTRE = 27017,
    IDC_EDIT_NORMALISE = 27018,
};

class CEditPlotDlg : public plat::Dialog {
public:
    CEditPlotDlg(std::string path, int columnA, int columnB, int combination, std::string expression);

    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;
    void OnOK() override;  // 作图
    void OnCancel() override { DestroyWindow(); }
    void PostNcDestroy() override { delete this; }

private:
    void onRowConditionSetup();
    void onResultConditionSetup();
    void onStatistics();
    // Reads the controls and checks them; false after saying why.
    bool validate();

    // Sieveron as the last 设置 bound it, kept loaded to the end of the
    // process: the conditions it holds must live as long as any window may
    // test rows against them.
    tess::LibHandle m_conditions = nullptr;
    EditPlotParams m_params;
    std::string m_path;
    EditPlotChoice m_choice;
    int m_transform = 0;
    int m_rowCondition = 0;
    int m_relativeStart = 0;
    int m_resultCondition = 0;
    int m_centring = 0;
    int m_normalising = 0;
};

}  // namespace lumaret
