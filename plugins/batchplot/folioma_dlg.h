#pragma once
// CFoliomaDlg: the batch plot window. The user names a data file (or a list
// of them), defines figures and their series (X and Y expressions, colour,
// line type) and the titles, and 确定 draws them; the window stays open for
// the next run. The figure records belong to the window. It owns itself:
// made with new, it deletes itself when it is closed.
#include <string>
#include <vector>

#include "libs/common/library.h"
#include "libs/platform/dialog.h"
#include "plugins/batchplot/batch_plot.h"

namespace folioma {

enum FoliomaItem {
    IDC_FOLIOMA_PATH = 23000,
    IDC_FOLIOMA_BROWSE = 23001,
    IDC_FIGURE_ADD = 23002,
    IDC_SERIES_ADD = 23003,
    IDC_FIGURE_DELETE = 23004,
    IDC_SERIES_DELETE = 23005,
    IDC_FIGURE_CLEAR = 23006,
    IDC_SERIES_CLEAR = 23007,
    IDC_FIGURE_LIST = 23009,
    IDC_SERIES_LIST = 23010,
    IDC_FIGURE_NAME = 23011,
    IDC_SERIES_NAME = 23012,
    IDC_FIGURE_RENAME = 23013,
    IDC_SERIES_RENAME = 23014,
    IDC_SERIES_SWATCH = 23015,
    IDC_SERIES_COLOUR = 23016,
    IDC_SERIES_X = 23017,
    IDC_SERIES_Y = 23018,
    IDC_SERIES_SET_XY = 23019,
    IDC_FOLIOMA_MERGE = 23020,
    IDC_SERIES_TITLE_FILE = 23021,
    IDC_FOLIOMA_COLUMNS = 23022,
    IDC_SERIES_TITLE_NAME = 23023,
    IDC_FOLIOMA_CONDITION = 23024,
    IDC_FOLIOMA_CONDITION_SETUP = 23025,
    IDC_FIGURE_TITLE_FILE = 23026,
    IDC_FIGURE_TITLE_NAME = 23027,
    IDC_FOLIOMA_FILE_SET = 23028,
    IDC_SERIES_JOINED = 23029,  // radios 连线, 点线
    IDC_SERIES_DOTTED = 23030,
};

class CFoliomaDlg : public plat::Dialog {
public:
    CFoliomaDlg();

    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;
    void OnOK() override;  // 确定: plots, and the window stays
    void OnCancel() override { DestroyWindow(); }
    void PostNcDestroy() override { delete this; }

    const std::vector<FigureRecord>& figures() const { return m_figures; }

private:
    void onBrowse();
    void onFigureAdd();
    void onFigureDelete();
    void onFigureClear();
    void onFigureRename();
    void onFigureChosen();
    void onSeriesAdd();
    void onSeriesDelete();
    void onSeriesClear();
    void onSeriesRename();
    void onSeriesChosen();
    void onColour();
    void onSetXY();
    void onLineType(int lineType);
    void onMerge();
    void onConditionSetup();

    // The selected figure, or null; with it the selected series, or null.
    FigureRecord* chosenFigure();
    SeriesRecord* chosenSeries();
    // The series list showing the series of figure (none: emptied).
    void showSeries(const FigureRecord* figure);
    void paintSwatch();
    // Replaces the text of one row of a list box, keeping it selected.
    void renameRow(int listId, int row, const std::string& text);

    // Sieveron as the last 设置 bound it, kept loaded to the end of the
    // process: the condition it holds must live as long as a run may test
    // rows against it.
    tess::LibHandle m_conditions = nullptr;
    std::string m_columnLine;
    std::string m_path;
    int m_merge = 0;
    int m_seriesTitleFile = 0;
    int m_seriesTitleName = 1;
    int m_extraCondition = 0;
    int m_figureTitleFile = 0;
    int m_figureTitleName = 1;
    int m_fileSet = 0;
    int m_lineType = -1;
    std::vector<FigureRecord> m_figures;
    plat::COLORREF m_colour = plat::RGB(0, 0, 255);
};

}  // namespace folioma
