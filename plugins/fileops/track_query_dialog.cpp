/*
 * Builds the track query dialog and joins its controls to handlers that run single or batch
 * queries. UpdateData moves values between the controls and the members through DoDataExchange,
 * while the browse and count handlers write straight to the controls. The members therefore catch
 * up only when a query starts with UpdateData(true). m_nListRows stands outside this exchange:
 * OnBrowseList sets it, and the row-count handlers derive and check the split of the list from it.
 */
#include "plugins/fileops/track_query_dialog.h"

#include "libs/common/number.h"
#include "libs/platform/data_file_reader.h"
#include "libs/platform/feedback.h"
#include "libs/platform/file_dialog.h"
#include "libs/platform/message_box.h"

namespace cobbrin {
namespace {

using plat::Ctl;

// Result fields are read-only, so their text changes only when the program writes it.
constexpr uint32_t kResult = plat::ES_READONLY | plat::ES_AUTOHSCROLL;
// CBS_DROPDOWN gives each list an edit field, which is why columns() works from text and not from
// a list index.
constexpr uint32_t kCombo = plat::CBS_DROPDOWN | plat::WS_VSCROLL;

plat::DialogSpec trackQueryTemplate() {
    plat::DialogSpec s;
    s.caption = "最近交叉";
    s.w = 330;
    s.h = 236;
    // Labels and group boxes carry id -1 because no handler or exchange refers to them. The batch
    // controls start disabled, matching the initial 0 of m_bBatch.
    s.controls = {
        {-1, Ctl::Static, "文件1", 7, 10, 24, 10},
        {IDC_TQ_PATH1, Ctl::Edit, "", 34, 8, 244, 12, plat::ES_AUTOHSCROLL},
        {IDC_TQ_BROWSE1, Ctl::Button, "浏览", 283, 7, 40, 14},
        {-1, Ctl::Static, "文件2", 7, 28, 24, 10},
        {IDC_TQ_PATH2, Ctl::Edit, "", 34, 26, 244, 12, plat::ES_AUTOHSCROLL},
        {IDC_TQ_BROWSE2, Ctl::Button, "浏览", 283, 25, 40, 14},
        {-1, Ctl::GroupBox, "文件1列号", 7, 44, 154, 34},
        {-1, Ctl::Static, "X", 13, 58, 8, 10},
        {IDC_TQ_COL_X1, Ctl::ComboBox, "", 22, 56, 40, 120, kCombo},
        {-1, Ctl::Static, "Y", 64, 58, 8, 10},
        {IDC_TQ_COL_Y1, Ctl::ComboBox, "", 73, 56, 40, 120, kCombo},
        {-1, Ctl::Static, "V", 115, 58, 8, 10},
        {IDC_TQ_COL_V1, Ctl::ComboBox, "", 124, 56, 34, 120, kCombo},
        {-1, Ctl::GroupBox, "文件2列号", 169, 44, 154, 34},
        {-1, Ctl::Static, "X", 175, 58, 8, 10},
        {IDC_TQ_COL_X2, Ctl::ComboBox, "", 184, 56, 40, 120, kCombo},
        {-1, Ctl::Static, "Y", 226, 58, 8, 10},
        {IDC_TQ_COL_Y2, Ctl::ComboBox, "", 235, 56, 40, 120, kCombo},
        {-1, Ctl::Static, "V", 277, 58, 8, 10},
        {IDC_TQ_COL_V2, Ctl::ComboBox, "", 286, 56, 34, 120, kCombo},
        {-1, Ctl::Static, "序号", 7, 90, 24, 10},
        {IDC_TQ_ROW1, Ctl::Edit, "", 34, 88, 60, 12, kResult},
        {IDC_TQ_ROW2, Ctl::Edit, "", 196, 88, 60, 12, kResult},
        {-1, Ctl::Static, "X", 7, 106, 24, 10},
        {IDC_TQ_X1, Ctl::Edit, "", 34, 104, 127, 12, kResult},
        {IDC_TQ_X2, Ctl::Edit, "", 196, 104, 127, 12, kResult},
        {-1, Ctl::Static, "Y", 7, 122, 24, 10},
        {IDC_TQ_Y1, Ctl::Edit, "", 34, 120, 127, 12, kResult},
        {IDC_TQ_Y2, Ctl::Edit, "", 196, 120, 127, 12, kResult},
        {-1, Ctl::Static, "V", 7, 138, 24, 10},
        {IDC_TQ_V1, Ctl::Edit, "", 34, 136, 127, 12, kResult},
        {IDC_TQ_V2, Ctl::Edit, "", 196, 136, 127, 12, kResult},
        {-1, Ctl::Static, "距离", 7, 154, 24, 10},
        {IDC_TQ_DISTANCE, Ctl::Edit, "", 34, 152, 127, 12, kResult},
        {-1, Ctl::Static, "差值", 169, 154, 24, 10},
        {IDC_TQ_DIFFERENCE, Ctl::Edit, "", 196, 152, 127, 12, kResult},
        {IDC_TQ_BATCH, Ctl::CheckBox, "批量处理", 7, 172, 50, 10},
        {-1, Ctl::Static, "文件集", 60, 172, 26, 10},
        {IDC_TQ_LIST, Ctl::Edit, "", 88, 170, 190, 12, plat::ES_AUTOHSCROLL | plat::WS_DISABLED},
        {IDC_TQ_BROWSE_LIST, Ctl::Button, "浏览", 283, 169, 40, 14, plat::WS_DISABLED},
        {-1, Ctl::Static, "行文件数", 60, 190, 34, 10},
        {IDC_TQ_ROW_TRACKS, Ctl::Edit, "", 96, 188, 40, 12, plat::ES_AUTOHSCROLL | plat::WS_DISABLED},
        {-1, Ctl::Static, "列文件数", 144, 190, 34, 10},
        {IDC_TQ_COLUMN_TRACKS, Ctl::Edit, "", 180, 188, 40, 12, plat::WS_DISABLED},
        {IDC_TQ_CLOSEST, Ctl::Button, "最近查询", 7, 214, 60, 14},
        {IDC_TQ_CROSS, Ctl::Button, "交叉查询", 73, 214, 60, 14},
        {plat::IDCANCEL, Ctl::Button, "关闭", 263, 214, 60, 14},
    };
    return s;
}

}  // namespace

CTrackQueryDlg::CTrackQueryDlg() : plat::Dialog(trackQueryTemplate()) {
    // The second argument is the X list of that file; the handler also fills the two ids after it,
    // Y and V.
    OnCommand(IDC_TQ_BROWSE1, [this] { OnBrowseTrack(IDC_TQ_PATH1, IDC_TQ_COL_X1); });
    OnCommand(IDC_TQ_BROWSE2, [this] { OnBrowseTrack(IDC_TQ_PATH2, IDC_TQ_COL_X2); });
    OnCommand(IDC_TQ_BATCH, [this] { OnBatch(); });
    OnCommand(IDC_TQ_BROWSE_LIST, [this] { OnBrowseList(); });
    // Each edit recomputes the column-track count, but the range is checked only on leaving the
    // field, so a half-typed number brings up no message.
    OnNotify(IDC_TQ_ROW_TRACKS, plat::Notify::EditChange, [this] { OnRowTracksChange(); });
    OnNotify(IDC_TQ_ROW_TRACKS, plat::Notify::KillFocus, [this] { OnRowTracksKillFocus(); });
    OnCommand(IDC_TQ_CLOSEST, [this] { OnClosest(); });
    OnCommand(IDC_TQ_CROSS, [this] { OnCross(); });
}

bool CTrackQueryDlg::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CTrackQueryDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_TQ_PATH1, m_strPath1);
    dx.text(IDC_TQ_PATH2, m_strPath2);
    // Relies on the six list ids being consecutive, in the order X1, Y1, V1, X2, Y2, V2. columns()
    // reads the array by the same order, so both must change together.
    for (int k = 0; k < 6; ++k) dx.text(IDC_TQ_COL_X1 + k, m_strColumns[k]);
    dx.int64(IDC_TQ_ROW1, m_nRow1);
    dx.int64(IDC_TQ_ROW2, m_nRow2);
    dx.text(IDC_TQ_X1, m_strX1);
    dx.text(IDC_TQ_X2, m_strX2);
    dx.text(IDC_TQ_Y1, m_strY1);
    dx.text(IDC_TQ_Y2, m_strY2);
    dx.text(IDC_TQ_V1, m_strV1);
    dx.text(IDC_TQ_V2, m_strV2);
    dx.text(IDC_TQ_DISTANCE, m_strDistance);
    dx.text(IDC_TQ_DIFFERENCE, m_strDifference);
    dx.check(IDC_TQ_BATCH, m_bBatch);
    dx.text(IDC_TQ_LIST, m_strListPath);
    dx.text(IDC_TQ_ROW_TRACKS, m_strRowTracks);
    dx.int64(IDC_TQ_COLUMN_TRACKS, m_nColumnTracks);
}

void CTrackQueryDlg::OnBrowseTrack(int pathId, int firstColumnId) {
    const std::string path = plat::BrowseDataFile(this);
    if (path.empty()) return;
    // Only this file's path and its three column lists change; whatever was
    // typed elsewhere stays.
    SetDlgItemText(pathId, path);
    // GetField is read from 1 after SplitHeader, and each item becomes "number:name", for example
    // "3:V". ResetContent comes first, or a second browse would append to the former file's
    // columns.
    plat::withDataFileReader(path, this, [&](IDataReader& reader) {
        const int columns = reader.GetColumnCount();
        reader.SplitHeader();
        for (int id = firstColumnId; id < firstColumnId + 3; ++id) {
            plat::ComboBox box = ComboBoxAt(id);
            box.ResetContent();
            for (int i = 1; i <= columns; ++i) box.AddString(tess::formatC("%d:%s", i, reader.GetField(i)));
        }
    });
}

void CTrackQueryDlg::OnBatch() {
    // Reads the check box itself, since m_bBatch still holds the state of the last exchange.
    const bool batch = IsDlgButtonChecked(IDC_TQ_BATCH) != 0;
    // The column lists are in neither group because both modes use them. The column-track count is
    // left out too: it is derived from the row tracks and stays disabled.
    for (int id : {IDC_TQ_PATH1, IDC_TQ_BROWSE1, IDC_TQ_PATH2, IDC_TQ_BROWSE2}) EnableItem(id, !batch);
    for (int id : {IDC_TQ_LIST, IDC_TQ_BROWSE_LIST, IDC_TQ_ROW_TRACKS}) EnableItem(id, batch);
}

void CTrackQueryDlg::OnBrowseList() {
    const std::string path = plat::BrowseDataFile(this);
    if (path.empty()) return;
    SetDlgItemText(IDC_TQ_LIST, path);
    std::string line;
    // The row count and the column line are copied out here, so the code below can use them after
    // the reader is done.
    const bool opened = plat::withDataFileReader(path, this, [&](IDataReader& reader) {
        m_nListRows = reader.GetRowCount();
        line = reader.GetColumnLine();
    });
    // When the list cannot be opened, the counts and column lists keep their former contents.
    if (!opened) return;
    SetDlgItemText(IDC_TQ_ROW_TRACKS, "1");
    // A list of 5 rows starts as 1 row track against 4 column tracks. m_nListRows is already set,
    // so OnRowTracksChange would compute the same number.
    SetDlgItemText(IDC_TQ_COLUMN_TRACKS, std::to_string(m_nListRows - 1));
    // The tracks a list names share its columns: its own column-name line,
    // less its first word (the mark), fills every list.
    std::vector<std::string> items;
    // For a line "! X Y V" the loop drops "!" and yields "1:X", "2:Y" and "3:V", numbering from
    // the word after the mark.
    size_t at = 0;
    bool first = true;
    while ((at = line.find_first_not_of(" \t", at)) != std::string::npos) {
        // At the last word find_first_of returns npos; min turns that into the line's length,
        // where the next search finds nothing and the loop ends.
        const size_t end = std::min(line.find_first_of(" \t", at), line.size());
        if (!first) items.push_back(tess::formatC("%zu:%s", items.size() + 1, line.substr(at, end - at).c_str()));
        first = false;
        at = end;
    }
    for (int id = IDC_TQ_COL_X1; id <= IDC_TQ_COL_V2; ++id) {
        plat::ComboBox box = ComboBoxAt(id);
        box.ResetContent();
        for (const std::string& item : items) box.AddString(item);
    }
}

void CTrackQueryDlg::OnRowTracksChange() {
    const int64_t rows = tess::toInteger(GetDlgItemText(IDC_TQ_ROW_TRACKS));
    SetDlgItemText(IDC_TQ_COLUMN_TRACKS, std::to_string(m_nListRows - rows));
}

void CTrackQueryDlg::OnRowTracksKillFocus() {
    const int64_t rows = tess::toInteger(GetDlgItemText(IDC_TQ_ROW_TRACKS));
    // Both sides need at least one track: with 5 list rows, 1 to 4 pass, while 0 and 5 bring the
    // message.
    if (rows < 1 || rows >= m_nListRows) plat::MessageBox(kListRowsWrongText, "", plat::MB_OK, this);
}

// Works from the members, so it is current only after UpdateData(true).
TrackColumns CTrackQueryDlg::columns() const {
    TrackColumns c;
    c.x1 = tess::columnFromPickerText(m_strColumns[0]);
    c.y1 = tess::columnFromPickerText(m_strColumns[1]);
    c.v1 = tess::columnFromPickerText(m_strColumns[2]);
    c.x2 = tess::columnFromPickerText(m_strColumns[3]);
    c.y2 = tess::columnFromPickerText(m_strColumns[4]);
    c.v2 = tess::columnFromPickerText(m_strColumns[5]);
    return c;
}

BatchParams CTrackQueryDlg::batchParams() const {
    BatchParams p;
    p.listPath = m_strListPath;
    p.rowTracks = tess::toInteger(m_strRowTracks);
    p.columnTracks = m_nColumnTracks;
    p.columns = columns();
    return p;
}

void CTrackQueryDlg::clearResults() {
    m_nRow1 = m_nRow2 = 0;
    m_strX1.clear();
    m_strX2.clear();
    m_strY1.clear();
    m_strY2.clear();
    m_strV1.clear();
    m_strV2.clear();
    m_strDistance.clear();
    m_strDifference.clear();
}

// The order matters: UpdateData(false) rewrites the inputs as well, so they must be read first.
// Clearing before the query keeps an earlier answer from standing beside a failed one.
void CTrackQueryDlg::OnClosest() {
    if (!UpdateData(true)) return;
    clearResults();
    UpdateData(false);
    plat::MessageBoxFeedback feedback;
    if (m_bBatch) {
        // A batch leaves the result fields blank, as its answers go to files.
        if (runClosestBatch(batchParams(), feedback)) plat::MessageBox(kClosestDoneText, "", plat::MB_OK, this);
        return;
    }
    ClosestAnswer a;
    if (queryClosest(m_strPath1, m_strPath2, columns(), a, feedback) != QueryOutcome::Found) return;
    m_nRow1 = a.row1;
    m_nRow2 = a.row2;
    // Coordinates and values are shown as the file's own text; only the two computed numbers are
    // formatted.
    m_strX1 = a.x1;
    m_strY1 = a.y1;
    m_strV1 = a.v1;
    m_strX2 = a.x2;
    m_strY2 = a.y2;
    m_strV2 = a.v2;
    m_strDistance = tess::formatNumber("%.6lf", a.distance);
    m_strDifference = tess::formatNumber("%.6lf", a.difference);
    UpdateData(false);
    plat::MessageBox(kClosestDoneText, "", plat::MB_OK, this);
}

// Follows the same read, clear and show order as OnClosest.
void CTrackQueryDlg::OnCross() {
    if (!UpdateData(true)) return;
    clearResults();
    UpdateData(false);
    plat::MessageBoxFeedback feedback;
    if (m_bBatch) {
        if (runCrossBatch(batchParams(), feedback)) plat::MessageBox(kCrossDoneText, "", plat::MB_OK, this);
        return;
    }
    CrossAnswer a;
    const QueryOutcome outcome = queryCrossing(m_strPath1, m_strPath2, columns(), a, feedback);
    // After a failure its own message has been shown; "no crossing" is said
    // only of tracks that were both read.
    if (outcome == QueryOutcome::NoCrossing) plat::MessageBox(kNoCrossingText, "", plat::MB_OK, this);
    if (outcome != QueryOutcome::Found) return;
    m_nRow1 = a.row1;
    m_nRow2 = a.row2;
    // Both tracks share the one meeting point, so X and Y are the same on both sides, while V is
    // kept per track.
    m_strX1 = m_strX2 = tess::formatNumber("%.6lf", a.x);
    m_strY1 = m_strY2 = tess::formatNumber("%.6lf", a.y);
    m_strV1 = tess::formatNumber("%.6lf", a.v1);
    m_strV2 = tess::formatNumber("%.6lf", a.v2);
    m_strDistance = tess::formatNumber("%.6lf", a.distance);
    m_strDifference = tess::formatNumber("%.6lf", a.difference);
    UpdateData(false);
    plat::MessageBox(kCrossDoneText, "", plat::MB_OK, this);
}

}  // namespace cobbrin
