/*
 * Shows a data file as a table of its columns and starts plots and statistics from it. The
 * constructor ties controls and popup commands to handlers; OnInitDialog then lays out the list
 * and fill reads the file into it. Commands on a single column go by m_mark, the row last
 * selected, and end in an export called with the path and the column number. The X/Y and
 * combination buttons first pull the controls into the members with UpdateData, because the
 * members are stale until then. The handlers of the check boxes and of the combination box switch
 * other controls on and off to match the choice.
 */
#include "plugins/view/column_view_dlg.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "libs/common/command.h"
#include "libs/common/number.h"
#include "libs/platform/data_file_reader.h"
#include "libs/reader/plain_text.h"
#include "plugins/view/lumaret_exports.h"

namespace lumaret {
namespace {

using plat::Ctl;

// The template is built once, on the first call, and shared by later windows. The three expression
// edits start disabled, which agrees with the check boxes starting unchecked and the combination
// starting at X+Y.
const plat::DialogSpec& columnViewSpec() {
    static const plat::DialogSpec spec = [] {
        plat::DialogSpec s;
        s.caption = "LUMARET";
        s.style = plat::DS_CENTER;
        s.w = 360;
        s.h = 222;
        // CBS_DROPDOWN lets the user type into the X and Y boxes as well as pick, so their
        // contents are exchanged as text. The combination box is a CBS_DROPDOWNLIST and is
        // exchanged by index.
        const uint32_t combo = plat::CBS_DROPDOWN | plat::WS_VSCROLL;
        s.controls = {
            {IDC_VIEW_LIST, Ctl::ListView, "", 7, 7, 346, 150, plat::LVS_REPORT | plat::LVS_SINGLESEL},
            {-1, Ctl::Static, "XY列号", 7, 166, 30, 10},
            {IDC_VIEW_X, Ctl::ComboBox, "", 39, 164, 62, 120, combo},
            {IDC_VIEW_Y, Ctl::ComboBox, "", 105, 164, 62, 120, combo},
            {IDC_VIEW_XY_PLOT, Ctl::Button, "X_Y作图", 173, 163, 56, 14},
            {IDC_VIEW_XY_STATISTICS, Ctl::Button, "X_Y统计", 235, 163, 56, 14},
            {IDC_VIEW_COMBINATION, Ctl::ComboBox, "", 7, 184, 94, 100, plat::CBS_DROPDOWNLIST | plat::WS_VSCROLL},
            {IDC_VIEW_COMBINED_PLOT, Ctl::Button, "X+Y作图", 105, 183, 62, 14},
            {IDC_VIEW_COMBINATION_EXPRESSION, Ctl::Edit, "", 173, 184, 180, 13,
             plat::WS_DISABLED | plat::ES_AUTOHSCROLL},
            {IDC_VIEW_TRANSFORM, Ctl::CheckBox, "变换", 7, 205, 30, 10},
            {IDC_VIEW_X_EXPRESSION, Ctl::Edit, "", 39, 203, 128, 13, plat::WS_DISABLED | plat::ES_AUTOHSCROLL},
            {IDC_VIEW_Y_EXPRESSION, Ctl::Edit, "", 173, 203, 118, 13, plat::WS_DISABLED | plat::ES_AUTOHSCROLL},
            {IDC_VIEW_MULTI, Ctl::CheckBox, "多维变换", 297, 205, 56, 10},
        };
        return s;
    }();
    return spec;
}

// The index of a text is the combination number handed to Fun_EditPlot, in the order of the
// Combination values of edit_plot.h: "|X-Y|" is at 2, as kDistance is. An entry inserted before
// the end shifts the numbers behind it.
const char* const kCombinations[] = {"X+Y", "X-Y", "|X-Y|", "sqrt(X^2+Y^2)", "ELSE", "Muti"};
// Positions in kCombinations; they have to move with the entries they stand for.
constexpr int kElse = 4, kMuti = 5;

plat::MenuItem menuItem(const char* text, int id) {
    plat::MenuItem m;
    m.text = text;
    m.id = id;
    return m;
}

// The list's popup menu, as the window's menu resource holds it.
const std::vector<plat::MenuItem>& columnMenu() {
    static const std::vector<plat::MenuItem> items = [] {
        // The submenu's heading has id 0 as it is no command itself; onListContextMenu runs
        // nothing for 0.
        plat::MenuItem more = menuItem("更多...", 0);
        plat::MenuItem separator;
        separator.separator = true;
        more.children = {
            menuItem("按序差分图", ID_VIEW_CNT_DIFF_PLOT), menuItem("按序阶梯图", ID_VIEW_CNT_STEP_PLOT),
            menuItem("平滑方差图", ID_VIEW_SMOOTH_STD_PLOT), menuItem("方差范围图", ID_VIEW_STD_RANGE),
            menuItem("数据分布图", ID_VIEW_DISTRIBUTE),      menuItem("频谱图", ID_VIEW_FFT),
            separator,
            menuItem("差分统计", ID_VIEW_DIFF_STATISTIC),    menuItem("线性化统计", ID_VIEW_LINE_STATISTIC),
        };
        // The list takes a copy of the submenu, so its children have to be complete by now.
        return std::vector<plat::MenuItem>{
            menuItem("简单作图", ID_VIEW_SIMPLE_PLOT), menuItem("时间作图", ID_VIEW_TIME_PLOT),
            menuItem("编辑作图", ID_VIEW_EDIT_PLOT),   menuItem("差分作图", ID_VIEW_DIFF_PLOT),
            menuItem("阶梯作图", ID_VIEW_STEP_PLOT),   menuItem("属性统计", ID_VIEW_STATISTIC),
            more,
        };
    }();
    return items;
}

}  // namespace

// A lambda without captures converts to a plain function pointer, which lets an export with more
// parameters sit in the same table. The edit plot gets 0 for the second column and -1, kColumnA,
// for the combination: it works on the marked column alone, without an expression.
CLumaretDlg::CLumaretDlg(std::string path) : plat::Dialog(columnViewSpec()), m_path(std::move(path)) {
    // Each popup command runs its export on the marked column.
    const std::pair<int, void (*)(const char*, int)> columnCommands[] = {
        {ID_VIEW_SIMPLE_PLOT, [](const char* p, int c) { Fun_SimplePlot(p, c); }},
        {ID_VIEW_TIME_PLOT, [](const char* p, int c) { Fun_TimePlot(p, c); }},
        {ID_VIEW_EDIT_PLOT, [](const char* p, int c) { Fun_EditPlot(p, c, 0, -1, nullptr); }},
        {ID_VIEW_DIFF_PLOT, [](const char* p, int c) { Fun_DiffPlot(p, c); }},
        {ID_VIEW_STEP_PLOT, &Fun_StepPlot},
        {ID_VIEW_STATISTIC, [](const char* p, int c) { Fun_Statistic(p, c); }},
        {ID_VIEW_CNT_DIFF_PLOT, &Fun_CntDiffPlot},
        {ID_VIEW_CNT_STEP_PLOT, &Fun_CntStepPlot},
        {ID_VIEW_SMOOTH_STD_PLOT, &Fun_SmoothStdPlot},
        {ID_VIEW_STD_RANGE, &Fun_StdRange},
        {ID_VIEW_DISTRIBUTE, &Fun_Distribute},
        {ID_VIEW_FFT, &Fun_FFT},
        {ID_VIEW_DIFF_STATISTIC, [](const char* p, int c) { Fun_DiffStatic(p, c); }},
        {ID_VIEW_LINE_STATISTIC, &Fun_LineErroStatic},
    };
    // The handler keeps its own copy of the pointer, because the table is gone when the
    // constructor returns; the form "run = run" is needed since C++17 cannot capture a structured
    // binding by its name alone. The column is worked out when the command runs, as m_mark is
    // still -1 here.
    for (const auto& [id, run] : columnCommands)
        OnCommand(id, [this, run = run] { run(m_path.c_str(), markedColumn()); });

    OnContextMenu([this](int controlId, plat::Point screen) { onListContextMenu(controlId, screen); });
    // A change that leaves no row selected gives a negative index and is ignored, so the popup
    // commands still have a column to work on.
    OnNotify(IDC_VIEW_LIST, plat::Notify::ItemChanged, [this] {
        const int selected = ListViewAt(IDC_VIEW_LIST).GetNextSelected();
        if (selected >= 0) m_mark = selected;
    });
    OnNotify(IDC_VIEW_LIST, plat::Notify::DblClk, [this] { onDoubleClick(); });
    OnCommand(IDC_VIEW_XY_PLOT, [this] { onXYCommand(false); });
    OnCommand(IDC_VIEW_XY_STATISTICS, [this] { onXYCommand(true); });
    OnCommand(IDC_VIEW_COMBINED_PLOT, [this] { onCombinedPlot(); });
    OnCommand(IDC_VIEW_TRANSFORM, [this] {
        // The control is asked directly, since m_transform is refreshed only by UpdateData.
        const bool on = IsDlgButtonChecked(IDC_VIEW_TRANSFORM) == plat::BST_CHECKED;
        EnableItem(IDC_VIEW_X_EXPRESSION, on);
        EnableItem(IDC_VIEW_Y_EXPRESSION, on);
    });
    OnCommand(IDC_VIEW_MULTI, [this] { onMulti(); });
    OnNotify(IDC_VIEW_COMBINATION, plat::Notify::SelChange, [this] { onCombinationChange(); });
}

// The list's columns have to exist before fill writes into them: 0 holds the column number, 1 the
// name, 2 to 4 the first data rows.
bool CLumaretDlg::OnInitDialog() {
    plat::ListView list = ListViewAt(IDC_VIEW_LIST);
    list.SetExtendedStyle(plat::LVX_GRIDLINES | plat::LVX_FULLROWSELECT);
    list.InsertColumn(0, "Column", 80, plat::LVCFMT_CENTER);
    const char* const titles[] = {"Name", "Row1", "Row2", "Row3"};
    for (int c = 0; c < 4; ++c) list.InsertColumn(c + 1, titles[c], 120, plat::LVCFMT_CENTER);
    plat::ComboBox combination = ComboBoxAt(IDC_VIEW_COMBINATION);
    for (const char* text : kCombinations) combination.AddString(text);
    combination.SetCurSel(0);
    fill();
    return true;
}

void CLumaretDlg::fill() {
    plat::withDataFileReader(m_path, this, [&](IDataReader& reader) {
        plat::ListView list = ListViewAt(IDC_VIEW_LIST);
        reader.SplitHeader();
        // The two counts can differ; taking the larger keeps the columns of either in the table.
        const int columns = std::max(reader.GetColumnCount(), reader.GetFieldCount());
        for (int k = 1; k <= columns; ++k) {
            // Column k goes to list row k - 1, which markedColumn reverses: column 3 is in row 2,
            // and a mark of 2 gives 3 again.
            const int row = list.InsertItem(k - 1, tess::formatC("Column%ld", static_cast<long>(k)));
            // Beyond the names of the column-name line the reader gives "0_%ld".
            list.SetItemText(row, 1, reader.GetField(k));
        }
        // The first three data rows; a file with fewer repeats its last one,
        // a file without any leaves them empty.
        if (reader.MoveFirst()) {
            bool more = true;
            // With two data rows, the second MoveNext fails and turns more off, so the third pass
            // splits nothing and writes the fields of row 2 again.
            for (int r = 0; r < 3; ++r) {
                if (more) reader.SplitLine();
                for (int k = 1; k <= columns; ++k) list.SetItemText(k - 1, 2 + r, reader.GetField(k));
                more = more && reader.MoveNext();
            }
        }
        const int names = reader.GetHeaderFieldCount();
        plat::ComboBox x = ComboBoxAt(IDC_VIEW_X), y = ComboBoxAt(IDC_VIEW_Y);
        for (int i = 1; i <= names; ++i) {
            const std::string item = tess::formatC("%ld:%s", static_cast<long>(i), reader.GetField(i));
            x.AddString(item);
            y.AddString(item);
        }
        SetWindowText("LUMARET--" + std::string(tess::fileTitleOf(m_path)));
    });
}

void CLumaretDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_VIEW_X, m_xColumn);
    dx.text(IDC_VIEW_Y, m_yColumn);
    dx.check(IDC_VIEW_TRANSFORM, m_transform);
    dx.text(IDC_VIEW_X_EXPRESSION, m_xExpression);
    dx.text(IDC_VIEW_Y_EXPRESSION, m_yExpression);
    dx.text(IDC_VIEW_COMBINATION_EXPRESSION, m_combinationExpression);
    dx.check(IDC_VIEW_MULTI, m_multi);
    dx.cbIndex(IDC_VIEW_COMBINATION, m_combination);
}

// Right clicks outside the list, or before a row was ever selected, open no menu. The chosen id
// goes through SimulateCommand to the handlers registered in the constructor.
void CLumaretDlg::onListContextMenu(int controlId, plat::Point screen) {
    if (controlId != IDC_VIEW_LIST || m_mark < 0) return;
    if (const int chosen = plat::TrackPopupMenu(columnMenu(), screen, this)) SimulateCommand(chosen);
}

// The mark outlives the selection, so the current selection is tested as well; otherwise a double
// click with nothing selected would plot the earlier column.
void CLumaretDlg::onDoubleClick() {
    if (ListViewAt(IDC_VIEW_LIST).GetNextSelected() < 0 || m_mark < 0) return;
    Fun_SimplePlot(m_path.c_str(), markedColumn());
}

// Reads the members, so UpdateData(true) has to come first, as in onXYCommand. With both boxes
// checked the result is 2, not 1.
int CLumaretDlg::xyMode() const {
    if (m_multi == plat::BST_CHECKED) return 2;
    return m_transform == plat::BST_CHECKED ? 1 : 0;
}

// Both exports take the same arguments, so only the pointer differs between plot and statistics. A
// failed exchange stops here, before stale members could be used.
void CLumaretDlg::onXYCommand(bool statistics) {
    if (!UpdateData(true)) return;
    const int x = tess::columnFromPickerText(m_xColumn), y = tess::columnFromPickerText(m_yColumn);
    auto run = statistics ? &Fun_XYStatic : &Fun_XYPlot;
    run(m_path.c_str(), x, y, xyMode(), m_xExpression.c_str(), m_yExpression.c_str());
}

void CLumaretDlg::onCombinedPlot() {
    if (!UpdateData(true)) return;
    Fun_EditPlot(m_path.c_str(), tess::columnFromPickerText(m_xColumn), tess::columnFromPickerText(m_yColumn),
                 m_combination, m_combinationExpression.c_str());
}

// A multi-column expression names its columns itself, so the X and Y boxes are switched off while
// the box is checked.
void CLumaretDlg::onMulti() {
    const bool on = IsDlgButtonChecked(IDC_VIEW_MULTI) == plat::BST_CHECKED;
    EnableItem(IDC_VIEW_X, !on);
    EnableItem(IDC_VIEW_Y, !on);
    EnableItem(IDC_VIEW_X_EXPRESSION, on);
    EnableItem(IDC_VIEW_Y_EXPRESSION, on);
}

// ELSE needs the expression and both columns, Muti the expression alone, and the four fixed
// formulas only the columns.
void CLumaretDlg::onCombinationChange() {
    const int chosen = ComboBoxAt(IDC_VIEW_COMBINATION).GetCurSel();
    EnableItem(IDC_VIEW_COMBINATION_EXPRESSION, chosen == kElse || chosen == kMuti);
    EnableItem(IDC_VIEW_X, chosen != kMuti);
    EnableItem(IDC_VIEW_Y, chosen != kMuti);
}

}  // namespace lumaret
