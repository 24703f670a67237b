/*
 * Asks for the settings of an edit plot and runs it as a chart or as statistics. The columns and
 * the combination come fixed from the constructor; the remaining settings pass through
 * DoDataExchange into m_choice, m_params and the check box members, and validate joins them into
 * m_params. OnOK and onStatistics then do the same in turn: validate, bind a fresh EditPlotRun,
 * open the file, and show the result. The two setup buttons load the condition library and keep
 * its handle in m_conditions, which each later run receives.
 */
#include "plugins/view/edit_plot_dlg.h"

#include <utility>

#include "chart/scovel_binding.h"
#include "libs/common/command.h"
#include "libs/common/read_watch.h"
#include "libs/condition/condition.h"
#include "libs/platform/data_file_reader.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "plugins/view/statistic_dlg.h"
#include "plugins/view/time_axis_dlg.h"

namespace lumaret {
namespace {

using plat::Ctl;

// Each set of radio buttons begins with WS_GROUP and ends at the next control that has it, which
// is why the interval edit and the curve name's label carry the style too. Without it, choosing a
// time unit could clear a button of another set. The ids of the units run on from IDC_AXIS_SECONDS
// in the order of timeUnit, 0 seconds to 3 days.
const plat::DialogSpec& editPlotSpec() {
    static const plat::DialogSpec spec = [] {
        plat::DialogSpec s;
        s.caption = "Dialog";
        s.style = plat::DS_CENTER;
        s.w = 360;
        s.h = 196;
        s.controls = {
            {-1, Ctl::GroupBox, "录数时间", 7, 5, 142, 52},
            {IDC_AXIS_BY_INTERVAL, Ctl::Radio, "时间间隔(ms)", 14, 20, 64, 10, plat::WS_GROUP},
            {IDC_AXIS_BY_FREQUENCY, Ctl::Radio, "时间频率(Hz)", 14, 38, 64, 10},
            {IDC_AXIS_INTERVAL, Ctl::Edit, "", 82, 18, 60, 13, plat::WS_DISABLED | plat::WS_GROUP},
            {IDC_AXIS_FREQUENCY, Ctl::Edit, "", 82, 36, 60, 13, plat::WS_DISABLED},
            {-1, Ctl::GroupBox, "时间坐标", 155, 5, 100, 52},
            {IDC_AXIS_SECONDS, Ctl::Radio, "秒", 163, 20, 36, 10, plat::WS_GROUP},
            {IDC_AXIS_SECONDS + 1, Ctl::Radio, "分", 207, 20, 36, 10},
            {IDC_AXIS_SECONDS + 2, Ctl::Radio, "时", 163, 38, 36, 10},
            {IDC_AXIS_SECONDS + 3, Ctl::Radio, "天", 207, 38, 36, 10},
            {-1, Ctl::GroupBox, "时间参考", 261, 5, 92, 52},
            {IDC_EDIT_NEW_AXIS, Ctl::Radio, "新坐标", 269, 20, 70, 10, plat::WS_GROUP},
            {IDC_EDIT_NEW_AXIS + 1, Ctl::Radio, "原始坐标", 269, 38, 70, 10},
            {-1, Ctl::GroupBox, "坐标参数", 7, 61, 248, 32},
            {-1, Ctl::Static, "曲线名", 14, 76, 30, 10, plat::WS_GROUP},
            {IDC_EDIT_CURVE, Ctl::Edit, "", 46, 74, 90, 13, plat::ES_AUTOHSCROLL},
            {-1, Ctl::Static, "坐标单位", 142, 76, 36, 10},
            {IDC_AXIS_LABEL, Ctl::Edit, "", 180, 74, 68, 13, plat::ES_AUTOHSCROLL},
            {-1, Ctl::GroupBox, "平滑参数", 261, 61, 92, 32},
            {-1, Ctl::Static, "平滑个数:", 267, 76, 40, 10},
            {IDC_EDIT_SMOOTHING, Ctl::Edit, "", 309, 74, 38, 13},
            {-1, Ctl::GroupBox, "变换参数", 7, 97, 248, 32},
            {IDC_EDIT_TRANSFORM, Ctl::CheckBox, "进行变换:Y=F(X)", 14, 112, 80, 10},
            {IDC_EDIT_TRANSFORM_EXPR, Ctl::Edit, "", 98, 110, 150, 13, plat::WS_DISABLED | plat::ES_AUTOHSCROLL},
            {-1, Ctl::GroupBox, "条件参数", 261, 97, 92, 52},
            {IDC_EDIT_ROW_CONDITION, Ctl::CheckBox, "行条件筛选", 267, 112, 50, 10},
            {IDC_EDIT_ROW_SETUP, Ctl::Button, "设置", 319, 110, 28, 14, plat::WS_DISABLED},
            {IDC_EDIT_RESULT_CONDITION, Ctl::CheckBox, "结果条件", 267, 131, 50, 10},
            {IDC_EDIT_RESULT_SETUP, Ctl::Button, "设置", 319, 129, 28, 14, plat::WS_DISABLED},
            {-1, Ctl::GroupBox, "相对参数", 7, 133, 248, 28},
            {IDC_EDIT_RELATIVE, Ctl::CheckBox, "相对起点", 14, 146, 50, 10},
            {IDC_EDIT_CENTRE, Ctl::CheckBox, "中心化", 72, 146, 44, 10},
            {IDC_EDIT_NORMALISE, Ctl::CheckBox, "归一化(/max-min)", 124, 146, 80, 10},
            {plat::IDOK, Ctl::DefButton, "作图", 160, 172, 58, 16, plat::WS_GROUP},
            {IDC_EDIT_STATISTICS, Ctl::Button, "属性统计", 226, 172, 58, 16},
            {plat::IDCANCEL, Ctl::Button, "关闭", 292, 172, 58, 16},
        };
        return s;
    }();
    return spec;
}

// The check box's edit or button is usable exactly while it is checked.
void bindCheckToItem(plat::Dialog& dialog, int check, int item) {
    // The handler is stored in the dialog it refers to, so the reference is good for as long as
    // the handler can be called. The two ids are copied, since the parameters end with this call.
    dialog.OnCommand(check, [&dialog, check, item] {
        dialog.EnableItem(item, dialog.IsDlgButtonChecked(check) == plat::BST_CHECKED);
    });
}

}  // namespace

CEditPlotDlg::CEditPlotDlg(std::string path, int columnA, int columnB, int combination, std::string expression)
    : plat::Dialog(editPlotSpec()), m_path(std::move(path)) {
    m_params.columnA = columnA;
    m_params.columnB = columnB;
    m_params.combination = combination;
    m_params.expression = std::move(expression);
    // The dialog opens with the frequency chosen, at the 1 Hz that TimeAxisChoice starts with; the
    // interval field shows 10 ms in place of that struct's 100.
    m_choice.axis.intervalKind = 1;
    m_choice.axis.intervalMs = 10;
    bindIntervalKindRadios(*this);
    bindCheckToItem(*this, IDC_EDIT_TRANSFORM, IDC_EDIT_TRANSFORM_EXPR);
    bindCheckToItem(*this, IDC_EDIT_ROW_CONDITION, IDC_EDIT_ROW_SETUP);
    bindCheckToItem(*this, IDC_EDIT_RESULT_CONDITION, IDC_EDIT_RESULT_SETUP);
    OnCommand(IDC_EDIT_ROW_SETUP, [this] { onRowConditionSetup(); });
    OnCommand(IDC_EDIT_RESULT_SETUP, [this] { onResultConditionSetup(); });
    OnCommand(IDC_EDIT_STATISTICS, [this] { onStatistics(); });
}

// Writes the values set in the constructor into the controls; without it the fields would not show
// them, and the next UpdateData(true) would read back whatever the controls held.
bool CEditPlotDlg::OnInitDialog() {
    UpdateData(false);
    return true;
}

// A radio set is exchanged through the id of its first button, as the index of the chosen one. The
// transform expression goes straight into m_params, while the check boxes go through members that
// validate turns into switches.
void CEditPlotDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.radio(IDC_AXIS_BY_INTERVAL, m_choice.axis.intervalKind);
    dx.radio(IDC_AXIS_SECONDS, m_choice.axis.timeUnit);
    dx.radio(IDC_EDIT_NEW_AXIS, m_choice.timeReference);
    dx.dbl(IDC_AXIS_INTERVAL, m_choice.axis.intervalMs);
    dx.dbl(IDC_AXIS_FREQUENCY, m_choice.axis.frequencyHz);
    dx.text(IDC_EDIT_CURVE, m_choice.axis.curveName);
    dx.text(IDC_AXIS_LABEL, m_choice.axis.label);
    dx.int32(IDC_EDIT_SMOOTHING, m_choice.smoothing);
    dx.text(IDC_EDIT_TRANSFORM_EXPR, m_params.transformExpression);
    dx.check(IDC_EDIT_TRANSFORM, m_transform);
    dx.check(IDC_EDIT_ROW_CONDITION, m_rowCondition);
    dx.check(IDC_EDIT_RELATIVE, m_relativeStart);
    dx.check(IDC_EDIT_RESULT_CONDITION, m_resultCondition);
    dx.check(IDC_EDIT_CENTRE, m_centring);
    dx.check(IDC_EDIT_NORMALISE, m_normalising);
}

// Has to run before each use of m_params, which otherwise still holds the settings of the run
// before. A refused choice is reported here and the caller only returns, so the user can correct
// the entry in the open dialog.
bool CEditPlotDlg::validate() {
    if (!UpdateData(true)) return false;
    if (const char* refused = applyEditPlotChoice(m_choice, m_params)) {
        plat::MessageBox(refused, "", plat::MB_OK, this);
        return false;
    }
    m_params.transform = m_transform == plat::BST_CHECKED;
    m_params.rowCondition = m_rowCondition == plat::BST_CHECKED;
    m_params.relativeStart = m_relativeStart == plat::BST_CHECKED;
    m_params.resultCondition = m_resultCondition == plat::BST_CHECKED;
    m_params.centring = m_centring == plat::BST_CHECKED;
    m_params.normalising = m_normalising == plat::BST_CHECKED;
    return true;
}

// Makes no call to close the dialog, so another plot can follow with changed settings.
void CEditPlotDlg::OnOK() {
    if (!validate()) return;
    plat::MessageBoxFeedback feedback;
    // The run takes a copy of the parameters, so m_params stays complete for the next one.
    EditPlotRun run(m_params, m_conditions);
    // Binding comes before the file is opened and the chart is made, so a missing library or an
    // unknown combination leaves no empty chart window behind.
    if (!run.bind(feedback)) return;
    plat::withDataFileReader(m_path, this, [&](IDataReader& reader) {
        // Made before the first row is read, so that it spans the whole drawing when drawnWhole is
        // asked about it.
        const tess::ReadWatch watch;
        // A null chart needs no message here, as newChartWindow has already reported the reason.
        if (IFigure* chart = newChartWindow(feedback)) {
            run.draw(reader, *chart);
            figure::drawnWhole(watch, chart, feedback, tess::kOpenFailedText);
        }
    });
}

// Takes the same path as OnOK, so the figures describe the same points the plot would show.
void CEditPlotDlg::onStatistics() {
    if (!validate()) return;
    plat::MessageBoxFeedback feedback;
    EditPlotRun run(m_params, m_conditions);
    if (!run.bind(feedback)) return;
    plat::withDataFileReader(m_path, this, [&](IDataReader& reader) {
        const tess::ReadWatch watch;
        StatisticFields fields = run.statistics(reader);
        // There is no chart to pass, hence the null. The statistics window opens only if the check
        // succeeds, so figures from a reading that failed it are not shown.
        if (figure::drawnWhole(watch, nullptr, feedback, tess::kOpenFailedText)) openStatisticWindow(std::move(fields));
    });
}

// The handle is kept in the member because bind looks up Fun_IsNeed in it: the condition set in
// this dialog and the test used by the plot come from the same library.
void CEditPlotDlg::onRowConditionSetup() {
    m_conditions = tess::keepLibrary("Sieveron.dll");
    auto needDlg = tess::findExportAs<NeedDlgFn>(m_conditions, "Fun_NeedDlg");
    if (!needDlg) {
        plat::MessageBox(tess::kLoadFailedText, "", plat::MB_OK, this);
        return;
    }
    plat::withDataFileReader(m_path, this, [&](IDataReader& reader) {
        // The line of column names goes to the library's dialog. A result of zero means no
        // condition was accepted, so the switch is taken back below.
        if (needDlg(reader.GetColumnLine())) return;
        CheckDlgButton(IDC_EDIT_ROW_CONDITION, plat::BST_UNCHECKED);
        // Clearing the box alone would leave its button usable, so both are set together, as the
        // handler from bindCheckToItem does on a click.
        EnableItem(IDC_EDIT_ROW_SETUP, false);
    });
}

// Works like the row setup and fills the same m_conditions, from which bind takes
// Fun_IsNeedResult.
void CEditPlotDlg::onResultConditionSetup() {
    m_conditions = tess::keepLibrary("Sieveron.dll");
    auto resultDlg = tess::findExportAs<NeedResultDlgFn>(m_conditions, "Fun_NeedResultDlg");
    if (!resultDlg) {
        plat::MessageBox(tess::kLoadFailedText, "", plat::MB_OK, this);
        return;
    }
    plat::withDataFileReader(m_path, this, [&](IDataReader&) {
        // No column names are passed, because this condition judges one number: the value of a
        // point after smoothing, transform and the relative steps.
        if (resultDlg()) return;
        CheckDlgButton(IDC_EDIT_RESULT_CONDITION, plat::BST_UNCHECKED);
        EnableItem(IDC_EDIT_RESULT_SETUP, false);
    });
}

}  // namespace lumaret
