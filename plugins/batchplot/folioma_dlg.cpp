/*
 * Lays out the batch plot window and turns its clicks into edits of m_figures, which 确定 hands to
 * plotFigures. Handlers reach the selected records through chosenFigure and chosenSeries, which
 * use list rows as vector indexes, so a change to a list must be matched by the same change to the
 * records. The path and the check boxes travel through DoDataExchange, while names, expressions,
 * colours and line types are written to the records by the handlers. 设置 keeps the condition
 * library's handle, which the next run uses to test rows.
 */
#include "plugins/batchplot/folioma_dlg.h"

#include <algorithm>
#include <optional>

#include "libs/common/command.h"
#include "libs/common/number.h"
#include "libs/condition/condition.h"
#include "libs/platform/app.h"
#include "libs/platform/colour_dialog.h"
#include "libs/platform/data_file_reader.h"
#include "libs/platform/feedback.h"
#include "libs/platform/file_dialog.h"
#include "libs/platform/message_box.h"

namespace folioma {
namespace {

using plat::Ctl;

const plat::DialogSpec& foliomaSpec() {
    // Built once, at the first call; being static, it outlives every dialog constructed from the
    // returned reference.
    static const plat::DialogSpec spec = [] {
        plat::DialogSpec s;
        s.caption = "FOLIOMA";
        s.style = plat::DS_CENTER;
        s.w = 400;
        s.h = 246;
        const uint32_t list = plat::WS_VSCROLL | plat::LBS_NOTIFY;
        // Each entry gives id, kind, text, x, y, width, height and extra style; -1 marks items no
        // handler looks up. WS_GROUP on 连线 opens the radio group and WS_GROUP on 确定 ends it. The
        // 设置 button starts disabled to match m_extraCondition, which starts at 0.
        s.controls = {
            {-1, Ctl::Static, "文件", 7, 9, 20, 10},
            {IDC_FOLIOMA_PATH, Ctl::Edit, "", 29, 7, 270, 13, plat::ES_AUTOHSCROLL},
            {IDC_FOLIOMA_BROWSE, Ctl::Button, "浏览", 303, 6, 40, 14},
            {IDC_FOLIOMA_FILE_SET, Ctl::CheckBox, "文件集", 349, 8, 44, 10},
            {IDC_FOLIOMA_COLUMNS, Ctl::ListBox, "", 7, 26, 110, 212, list | plat::WS_HSCROLL},

            {-1, Ctl::GroupBox, "图形设置", 123, 24, 120, 116},
            {IDC_FIGURE_LIST, Ctl::ListBox, "", 129, 36, 108, 60, list},
            {IDC_FIGURE_NAME, Ctl::Edit, "", 129, 100, 108, 13, plat::ES_AUTOHSCROLL},
            {IDC_FIGURE_ADD, Ctl::Button, "添加", 129, 118, 25, 14},
            {IDC_FIGURE_DELETE, Ctl::Button, "删除", 156, 118, 25, 14},
            {IDC_FIGURE_CLEAR, Ctl::Button, "清空", 183, 118, 25, 14},
            {IDC_FIGURE_RENAME, Ctl::Button, "重名", 210, 118, 27, 14},

            {IDC_FOLIOMA_MERGE, Ctl::CheckBox, "合并各文件同类图形", 123, 148, 120, 10},
            {-1, Ctl::Static, "曲线名=", 123, 164, 30, 10},
            {IDC_SERIES_TITLE_FILE, Ctl::CheckBox, "文件名", 155, 164, 36, 10},
            {-1, Ctl::Static, "++", 193, 164, 10, 10},
            {IDC_SERIES_TITLE_NAME, Ctl::CheckBox, "曲线名", 205, 164, 38, 10},
            {-1, Ctl::Static, "图名=", 123, 180, 30, 10},
            {IDC_FIGURE_TITLE_FILE, Ctl::CheckBox, "文件名", 155, 180, 36, 10},
            {-1, Ctl::Static, "++", 193, 180, 10, 10},
            {IDC_FIGURE_TITLE_NAME, Ctl::CheckBox, "图名", 205, 180, 38, 10},
            {IDC_FOLIOMA_CONDITION, Ctl::CheckBox, "附加条件", 123, 198, 50, 10},
            {IDC_FOLIOMA_CONDITION_SETUP, Ctl::Button, "设置", 177, 196, 30, 14, plat::WS_DISABLED},

            {-1, Ctl::GroupBox, "曲线设置", 249, 24, 144, 194},
            {IDC_SERIES_LIST, Ctl::ListBox, "", 255, 36, 132, 60, list},
            {IDC_SERIES_NAME, Ctl::Edit, "", 255, 100, 132, 13, plat::ES_AUTOHSCROLL},
            {IDC_SERIES_ADD, Ctl::Button, "添加", 255, 118, 30, 14},
            {IDC_SERIES_DELETE, Ctl::Button, "删除", 289, 118, 30, 14},
            {IDC_SERIES_CLEAR, Ctl::Button, "清除", 323, 118, 30, 14},
            {IDC_SERIES_RENAME, Ctl::Button, "重名", 357, 118, 30, 14},
            {IDC_SERIES_COLOUR, Ctl::Button, "颜色", 255, 138, 30, 14},
            {IDC_SERIES_SWATCH, Ctl::Edit, "", 289, 139, 98, 12, plat::WS_DISABLED | plat::ES_READONLY},
            {-1, Ctl::Static, "X", 255, 160, 8, 10},
            {IDC_SERIES_X, Ctl::Edit, "", 265, 158, 122, 13, plat::ES_AUTOHSCROLL},
            {-1, Ctl::Static, "Y", 255, 176, 8, 10},
            {IDC_SERIES_Y, Ctl::Edit, "", 265, 174, 122, 13, plat::ES_AUTOHSCROLL},
            {IDC_SERIES_SET_XY, Ctl::Button, "XY设置", 255, 196, 40, 14},
            {-1, Ctl::GroupBox, "线型", 299, 188, 88, 26},
            {IDC_SERIES_JOINED, Ctl::Radio, "连线", 305, 200, 36, 10, plat::WS_GROUP},
            {IDC_SERIES_DOTTED, Ctl::Radio, "点线", 345, 200, 36, 10},

            {plat::IDOK, Ctl::DefButton, "确定", 283, 225, 50, 14, plat::WS_GROUP},
            {plat::IDCANCEL, Ctl::Button, "关闭", 343, 225, 50, 14},
        };
        return s;
    }();
    return spec;
}

}  // namespace

CFoliomaDlg::CFoliomaDlg() : plat::Dialog(foliomaSpec()) {
    OnCommand(IDC_FOLIOMA_BROWSE, [this] { onBrowse(); });
    OnCommand(IDC_FIGURE_ADD, [this] { onFigureAdd(); });
    OnCommand(IDC_FIGURE_DELETE, [this] { onFigureDelete(); });
    OnCommand(IDC_FIGURE_CLEAR, [this] { onFigureClear(); });
    OnCommand(IDC_FIGURE_RENAME, [this] { onFigureRename(); });
    OnNotify(IDC_FIGURE_LIST, plat::Notify::SelChange, [this] { onFigureChosen(); });
    OnCommand(IDC_SERIES_ADD, [this] { onSeriesAdd(); });
    OnCommand(IDC_SERIES_DELETE, [this] { onSeriesDelete(); });
    OnCommand(IDC_SERIES_CLEAR, [this] { onSeriesClear(); });
    OnCommand(IDC_SERIES_RENAME, [this] { onSeriesRename(); });
    OnNotify(IDC_SERIES_LIST, plat::Notify::SelChange, [this] { onSeriesChosen(); });
    OnCommand(IDC_SERIES_COLOUR, [this] { onColour(); });
    OnCommand(IDC_SERIES_SET_XY, [this] { onSetXY(); });
    OnCommand(IDC_SERIES_JOINED, [this] { onLineType(kJoined); });
    OnCommand(IDC_SERIES_DOTTED, [this] { onLineType(kDotted); });
    OnCommand(IDC_FOLIOMA_MERGE, [this] { onMerge(); });
    // 设置 can be pressed only while 附加条件 is ticked; onConditionSetup repeats this pairing when it
    // clears the box itself.
    OnCommand(IDC_FOLIOMA_CONDITION, [this] {
        EnableItem(IDC_FOLIOMA_CONDITION_SETUP, IsDlgButtonChecked(IDC_FOLIOMA_CONDITION) == plat::BST_CHECKED);
    });
    OnCommand(IDC_FOLIOMA_CONDITION_SETUP, [this] { onConditionSetup(); });
    OnCommand(IDC_FOLIOMA_FILE_SET, [this] { UpdateData(true); });
}

// The members' initial values become the first display, so 曲线名 and 图名 start ticked. The swatch
// takes no part in the exchange and has to be painted separately.
bool CFoliomaDlg::OnInitDialog() {
    UpdateData(false);
    paintSwatch();
    return true;
}

// Serves both directions: UpdateData(true) fills the members from the controls, UpdateData(false)
// the reverse. A member changed in code is therefore lost if UpdateData(true) runs before it has
// been shown.
void CFoliomaDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_FOLIOMA_PATH, m_path);
    dx.check(IDC_FOLIOMA_MERGE, m_merge);
    dx.check(IDC_SERIES_TITLE_FILE, m_seriesTitleFile);
    dx.check(IDC_SERIES_TITLE_NAME, m_seriesTitleName);
    dx.check(IDC_FOLIOMA_CONDITION, m_extraCondition);
    dx.check(IDC_FIGURE_TITLE_FILE, m_figureTitleFile);
    dx.check(IDC_FIGURE_TITLE_NAME, m_figureTitleName);
    dx.check(IDC_FOLIOMA_FILE_SET, m_fileSet);
    // The exchange names just the first button of the group; the member is an index, 0 for 连线 and
    // 1 for 点线, the same values as kJoined and kDotted. The initial -1 stands for neither.
    dx.radio(IDC_SERIES_JOINED, m_lineType);
}

// With nothing selected GetCurSel is negative and the result is null. The pointer leads into
// m_figures, so adding or erasing a figure invalidates it; fetch it again rather than keep it.
FigureRecord* CFoliomaDlg::chosenFigure() {
    const int row = ListBoxAt(IDC_FIGURE_LIST).GetCurSel();
    return row >= 0 && row < static_cast<int>(m_figures.size()) ? &m_figures[static_cast<size_t>(row)] : nullptr;
}

// The series list shows the selected figure's series alone, so a row there means nothing until a
// figure is selected.
SeriesRecord* CFoliomaDlg::chosenSeries() {
    FigureRecord* figure = chosenFigure();
    if (!figure) return nullptr;
    const int row = ListBoxAt(IDC_SERIES_LIST).GetCurSel();
    return row >= 0 && row < static_cast<int>(figure->series.size()) ? &figure->series[static_cast<size_t>(row)]
                                                                      : nullptr;
}

void CFoliomaDlg::showSeries(const FigureRecord* figure) {
    plat::ListBox list = ListBoxAt(IDC_SERIES_LIST);
    // Emptying the list also drops its selection, so chosenSeries gives null until the user picks
    // a row again.
    list.ResetContent();
    if (!figure) return;
    for (const SeriesRecord& s : figure->series) list.AddString(s.name);
}

void CFoliomaDlg::paintSwatch() { SetItemColors(IDC_SERIES_SWATCH, std::nullopt, m_colour); }

// A list box has no call to change a row's text, so the row is deleted and inserted again at the
// same index. Deletion loses the selection; without SetCurSel the next chosenFigure or
// chosenSeries would return null.
void CFoliomaDlg::renameRow(int listId, int row, const std::string& text) {
    plat::ListBox list = ListBoxAt(listId);
    list.DeleteString(row);
    list.InsertString(row, text);
    list.SetCurSel(row);
}

void CFoliomaDlg::onBrowse() {
    const std::string chosen = plat::BrowseDataFile(this);
    if (chosen.empty()) return;
    // The boxes the user set since the last exchange are kept, not reset.
    UpdateData(true);
    // Assigned after UpdateData(true), which would otherwise overwrite it with the edit's old
    // text; the closing UpdateData(false) then shows it.
    m_path = chosen;
    plat::withDataFileReader(m_path, this, [&](IDataReader& reader) {
        // Kept beyond the reader's life because onConditionSetup passes it to the condition dialog
        // later.
        m_columnLine = reader.GetColumnLine();
        plat::ListBox columns = ListBoxAt(IDC_FOLIOMA_COLUMNS);
        columns.ResetContent();
        int widest = 0;
        for (const std::string& item : tess::columnPickerItems(m_columnLine)) {
            columns.AddString(item);
            widest = std::max(widest, columns.GetTextWidth(item));
        }
        // A list box does not measure its own items for sideways scrolling. The extent is the
        // widest item plus the vertical scroll bar, which covers part of the width, and 6 to
        // spare: 180 with a 17 wide bar gives 203.
        columns.SetHorizontalExtent(widest + plat::GetSystemMetrics(plat::SM_CXVSCROLL) + 6);
    });
    UpdateData(false);
}

void CFoliomaDlg::onFigureAdd() {
    FigureRecord figure;
    // Numbered by the current count: with two figures the next is Figure3. After a deletion a
    // number can come up again, which does not confuse the handlers, since they find records by
    // row and not by name.
    figure.name = tess::formatC("Figure%ld", static_cast<long>(m_figures.size() + 1));
    ListBoxAt(IDC_FIGURE_LIST).AddString(figure.name);
    m_figures.push_back(std::move(figure));
}

void CFoliomaDlg::onFigureDelete() {
    plat::ListBox list = ListBoxAt(IDC_FIGURE_LIST);
    // Read before anything is erased, because the same index serves both the vector and the list;
    // chosenFigure then confirms that it is in range.
    const int row = list.GetCurSel();
    if (!chosenFigure()) return;
    m_figures.erase(m_figures.begin() + row);
    list.DeleteString(row);
    // The series shown belonged to the erased figure, and no figure is selected now.
    showSeries(nullptr);
}

void CFoliomaDlg::onFigureClear() {
    m_figures.clear();
    ListBoxAt(IDC_FIGURE_LIST).ResetContent();
    showSeries(nullptr);
}

void CFoliomaDlg::onFigureRename() {
    FigureRecord* figure = chosenFigure();
    if (!figure) return;
    figure->name = GetDlgItemText(IDC_FIGURE_NAME);
    // The record is renamed first, so that the row is rebuilt from the stored name and the two
    // agree.
    renameRow(IDC_FIGURE_LIST, ListBoxAt(IDC_FIGURE_LIST).GetCurSel(), figure->name);
    SetDlgItemText(IDC_FIGURE_NAME, "");
}

void CFoliomaDlg::onFigureChosen() {
    const FigureRecord* figure = chosenFigure();
    if (!figure) return;
    SetDlgItemText(IDC_FIGURE_NAME, figure->name);
    showSeries(figure);
}

void CFoliomaDlg::onSeriesAdd() {
    FigureRecord* figure = chosenFigure();
    if (!figure) return;
    SeriesRecord series;
    series.name = tess::formatC("Series%ld", static_cast<long>(figure->series.size() + 1));
    // A new series takes the colour now in the swatch; its line type and empty expressions come
    // from the record's defaults until they are set for the selected series.
    series.colour = m_colour;
    ListBoxAt(IDC_SERIES_LIST).AddString(series.name);
    figure->series.push_back(std::move(series));
}

void CFoliomaDlg::onSeriesDelete() {
    if (!chosenSeries()) return;
    // chosenFigure cannot be null here, as chosenSeries has just succeeded through it.
    std::vector<SeriesRecord>& series = chosenFigure()->series;
    plat::ListBox list = ListBoxAt(IDC_SERIES_LIST);
    const int row = list.GetCurSel();
    series.erase(series.begin() + row);
    list.DeleteString(row);
}

void CFoliomaDlg::onSeriesClear() {
    FigureRecord* figure = chosenFigure();
    if (!figure) return;
    figure->series.clear();
    showSeries(figure);
}

void CFoliomaDlg::onSeriesRename() {
    SeriesRecord* series = chosenSeries();
    if (!series) return;
    series->name = GetDlgItemText(IDC_SERIES_NAME);
    renameRow(IDC_SERIES_LIST, ListBoxAt(IDC_SERIES_LIST).GetCurSel(), series->name);
    SetDlgItemText(IDC_SERIES_NAME, "");
}

void CFoliomaDlg::onSeriesChosen() {
    const SeriesRecord* series = chosenSeries();
    if (!series) return;
    SetDlgItemText(IDC_SERIES_NAME, series->name);
    SetDlgItemText(IDC_SERIES_X, series->xExpression);
    SetDlgItemText(IDC_SERIES_Y, series->yExpression);
    // The swatch colour follows the selection and so becomes the default for the next series:
    // choose a red one, press 添加, and the new series is red too.
    m_colour = series->colour;
    paintSwatch();
    // Both radios are set explicitly, because checking one from code does not clear the other.
    CheckDlgButton(IDC_SERIES_JOINED, series->lineType == kJoined ? plat::BST_CHECKED : plat::BST_UNCHECKED);
    CheckDlgButton(IDC_SERIES_DOTTED, series->lineType == kDotted ? plat::BST_CHECKED : plat::BST_UNCHECKED);
}

void CFoliomaDlg::onColour() {
    // The picker works on a copy, so Cancel leaves m_colour as it was. With no series selected,
    // only the colour for series added later changes.
    plat::COLORREF colour = m_colour;
    if (!plat::ChooseColor(colour, this)) return;
    m_colour = colour;
    if (SeriesRecord* series = chosenSeries()) series->colour = colour;
    paintSwatch();
}

void CFoliomaDlg::onSetXY() {
    SeriesRecord* series = chosenSeries();
    if (!series) return;
    // Text typed into X and Y reaches the record only here. It is stored unchecked; an expression
    // that fails to bind is reported when plotFigures runs.
    series->xExpression = GetDlgItemText(IDC_SERIES_X);
    series->yExpression = GetDlgItemText(IDC_SERIES_Y);
    SetDlgItemText(IDC_SERIES_X, "");
    SetDlgItemText(IDC_SERIES_Y, "");
}

void CFoliomaDlg::onLineType(int lineType) {
    if (SeriesRecord* series = chosenSeries()) series->lineType = lineType;
}

void CFoliomaDlg::onMerge() {
    // A merged window holds every file, so its title is the figure's name.
    const bool merged = IsDlgButtonChecked(IDC_FOLIOMA_MERGE) == plat::BST_CHECKED;
    if (merged) {
        CheckDlgButton(IDC_FIGURE_TITLE_FILE, plat::BST_UNCHECKED);
        CheckDlgButton(IDC_FIGURE_TITLE_NAME, plat::BST_CHECKED);
    }
    // Unticking the merge box enables both title boxes again but does not bring back the ticks
    // they had before.
    EnableItem(IDC_FIGURE_TITLE_FILE, !merged);
    EnableItem(IDC_FIGURE_TITLE_NAME, !merged);
}

void CFoliomaDlg::onConditionSetup() {
    m_conditions = tess::keepLibrary("Sieveron.dll");
    // Looked up on each press, since the handle has just been renewed; m_conditions stays set for
    // OnOK to pass on.
    auto needDlg = tess::findExportAs<NeedDlgFn>(m_conditions, "Fun_NeedDlg");
    if (!needDlg) {
        plat::MessageBox(tess::kLoadFailedText, "", plat::MB_OK, this);
        return;
    }
    // True keeps the condition and the tick. False means there is none to apply, so the box is
    // cleared and 设置 disabled, which spares the next run from asking for Fun_IsNeed.
    if (needDlg(m_columnLine.c_str())) return;
    CheckDlgButton(IDC_FOLIOMA_CONDITION, plat::BST_UNCHECKED);
    EnableItem(IDC_FOLIOMA_CONDITION_SETUP, false);
}

void CFoliomaDlg::OnOK() {
    if (!UpdateData(true)) return;
    BatchPlotParams p;
    p.path = m_path;
    p.fileSet = m_fileSet == plat::BST_CHECKED;
    p.merge = m_merge == plat::BST_CHECKED;
    p.seriesTitleFile = m_seriesTitleFile == plat::BST_CHECKED;
    p.seriesTitleName = m_seriesTitleName == plat::BST_CHECKED;
    p.figureTitleFile = m_figureTitleFile == plat::BST_CHECKED;
    p.figureTitleName = m_figureTitleName == plat::BST_CHECKED;
    p.extraCondition = m_extraCondition == plat::BST_CHECKED;
    // The desktop is the charts' parent instead of this window, which deletes itself on closing.
    p.chartParent = plat::GetDesktopWindow();
    plat::MessageBoxFeedback feedback;
    // The base OnOK is not called, so the window stays open with its records for another run.
    plotFigures(p, m_figures, m_conditions, feedback);
}

}  // namespace folioma
