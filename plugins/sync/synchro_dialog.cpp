/*
 * The window side of the synchronisation: it gathers the choices, hands them to synchronise() and
 * lists the match histogram. The browse handlers write straight into the controls and refill the
 * column pickers, while the value members catch up only in OnOK, where UpdateData(true) reads the
 * controls before params() is built from the members. What the head of the synchronisation file
 * gave is kept between clicks for the column selection, so that file has to be browsed for first.
 */
#include "plugins/sync/synchro_dialog.h"

#include "libs/common/command.h"
#include "libs/common/number.h"
#include "libs/platform/clipboard.h"
#include "libs/platform/data_file_reader.h"
#include "libs/platform/feedback.h"
#include "libs/platform/file_dialog.h"
#include "libs/platform/message_box.h"
#include "libs/reader/data_reader.h"
#include "plugins/coldialogs/col_select_dialog.h"

namespace tandril {
namespace {

using plat::Ctl;

plat::DialogSpec synchroTemplate() {
    // A drop-down list takes no typed text, so these pickers give back an entry made by
    // readFileColumns, or nothing while none is chosen.
    constexpr uint32_t kPicker = plat::CBS_DROPDOWNLIST | plat::WS_VSCROLL;
    plat::DialogSpec s;
    s.caption = "Dialog";
    s.w = 297;
    s.h = 247;
    // The validity picker and the offset field start disabled to match their unticked boxes.
    // LBS_EXTENDEDSEL lets several histogram lines be selected, which OnCopy relies on.
    s.controls = {
        {-1, Ctl::Static, "目标文件", 7, 9, 36, 10},
        {IDC_TARGET_PATH, Ctl::Edit, "", 45, 7, 200, 12, plat::ES_AUTOHSCROLL},
        {IDC_TARGET_BROWSE, Ctl::Button, "浏览", 250, 6, 40, 14},
        {-1, Ctl::Static, "同步文件", 7, 27, 36, 10},
        {IDC_SYNC_PATH, Ctl::Edit, "", 45, 25, 200, 12, plat::ES_AUTOHSCROLL},
        {IDC_SYNC_BROWSE, Ctl::Button, "浏览", 250, 24, 40, 14},
        {-1, Ctl::GroupBox, "目标文件参数", 7, 44, 140, 32},
        {-1, Ctl::Static, "时序列号", 14, 58, 36, 10},
        {IDC_TARGET_TIME, Ctl::ComboBox, "", 52, 56, 88, 120, kPicker},
        {-1, Ctl::Static, "同步列号集", 7, 86, 44, 10},
        {IDC_COLUMN_SET, Ctl::Edit, "", 52, 84, 68, 12, plat::ES_AUTOHSCROLL},
        {IDC_CHOOSE_COLUMNS, Ctl::Button, "选择", 123, 83, 24, 14},
        {-1, Ctl::Static, "最大同步误差", 7, 108, 52, 10},
        {IDC_MAX_ERROR, Ctl::Edit, "", 62, 106, 58, 12, plat::ES_AUTOHSCROLL},
        {-1, Ctl::GroupBox, "同步文件参数", 152, 44, 138, 86},
        {-1, Ctl::Static, "时序列号", 159, 58, 36, 10},
        {IDC_SYNC_TIME, Ctl::ComboBox, "", 199, 56, 84, 120, kPicker},
        {IDC_VALIDITY_ON, Ctl::CheckBox, "检测有效性", 159, 78, 56, 10},
        {IDC_VALIDITY_COLUMN, Ctl::ComboBox, "", 219, 76, 64, 120, kPicker | plat::WS_DISABLED},
        {IDC_OFFSET_ON, Ctl::CheckBox, "调整时差", 159, 98, 56, 10},
        {IDC_TIME_OFFSET, Ctl::Edit, "", 219, 96, 64, 12, plat::ES_AUTOHSCROLL | plat::WS_DISABLED},
        {-1, Ctl::GroupBox, "信息", 7, 136, 283, 84},
        {IDC_INFO_LIST, Ctl::ListBox, "", 14, 148, 269, 66,
         plat::LBS_EXTENDEDSEL | plat::LBS_NOTIFY | plat::WS_VSCROLL | plat::WS_HSCROLL},
        {plat::IDOK, Ctl::DefButton, "同步", 186, 226, 50, 14},
        {plat::IDCANCEL, Ctl::Button, "关闭", 240, 226, 50, 14},
    };
    return s;
}

// What a chosen file offers the dialog.
struct FileColumns {
    int count = 0;
    std::string columnLine;
    std::string firstLine;
    std::vector<std::string> pickerItems;  // "%ld:%s" for columns 1..count
};

// Keeps its own copies of the reader's texts, so the result can be used after the callback ends.
// On false both browse handlers leave their pickers as they were.
bool readFileColumns(const std::string& path, FileColumns& columns, plat::Dialog* owner) {
    return plat::withDataFileReader(path, owner, [&](IDataReader& reader) {
        columns.count = reader.GetColumnCount();
        columns.columnLine = reader.GetColumnLine();
        columns.firstLine = reader.GetFirstLine();
        reader.SplitHeader();
        // Columns count from 1, because 0 means the row number in SynchroParams. A second column
        // named Lon becomes "2:Lon", from which columnFromPickerText later takes the number.
        for (int i = 1; i <= columns.count; ++i)
            columns.pickerItems.push_back(tess::formatC("%ld:%s", static_cast<long>(i), reader.GetField(i)));
    });
}

// The old items go first, so a column of the previously chosen file cannot be picked for the new
// one.
void fillPicker(plat::ComboBox picker, const std::vector<std::string>& items) {
    picker.ResetContent();
    for (const std::string& item : items) picker.AddString(item);
}

// The Open dialog of the browse buttons; "" when cancelled.
std::string askDataFile(plat::Dialog* owner) {
    plat::FileDialogSpec spec = plat::DataFileOpenSpec();
    spec.overwritePrompt = true;
    std::vector<std::string> chosen = plat::FileDialog(spec, owner);
    return chosen.empty() ? std::string() : chosen.front();
}

}  // namespace

CSynchroDlg::CSynchroDlg() : plat::Dialog(synchroTemplate()) {
    OnCommand(IDC_TARGET_BROWSE, [this] { OnBrowseTarget(); });
    OnCommand(IDC_SYNC_BROWSE, [this] { OnBrowseSync(); });
    OnCommand(IDC_CHOOSE_COLUMNS, [this] { OnChooseColumns(); });
    // These two handlers ask the checkbox itself, as m_bValidity and m_bOffset are not refreshed
    // until OnOK.
    OnCommand(IDC_VALIDITY_ON, [this] { EnableItem(IDC_VALIDITY_COLUMN, IsDlgButtonChecked(IDC_VALIDITY_ON) != 0); });
    OnCommand(IDC_OFFSET_ON, [this] { EnableItem(IDC_TIME_OFFSET, IsDlgButtonChecked(IDC_OFFSET_ON) != 0); });
    OnCommand(IDM_COPY, [this] { OnCopy(); });
    OnContextMenu([this](int controlId, plat::Point screen) { OnListContextMenu(controlId, screen); });
}

bool CSynchroDlg::OnInitDialog() {
    UpdateData(false);
    return true;
}

// One table serves both directions: UpdateData(false) fills the controls from the members,
// UpdateData(true) reads them back. A control left out here would never reach params().
void CSynchroDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_TARGET_PATH, m_strTargetPath);
    dx.text(IDC_SYNC_PATH, m_strSyncPath);
    dx.text(IDC_TARGET_TIME, m_strTargetTime);
    dx.text(IDC_SYNC_TIME, m_strSyncTime);
    dx.text(IDC_VALIDITY_COLUMN, m_strValidity);
    dx.dbl(IDC_MAX_ERROR, m_dMaxError);
    dx.dbl(IDC_TIME_OFFSET, m_dTimeOffset);
    dx.text(IDC_COLUMN_SET, m_strColumnSet);
    dx.check(IDC_VALIDITY_ON, m_bValidity);
    dx.check(IDC_OFFSET_ON, m_bOffset);
}

// Reads members only, so it gives the current choices only after UpdateData(true) and the parsing
// of the column set in OnOK.
SynchroParams CSynchroDlg::params() const {
    SynchroParams p;
    p.targetPath = m_strTargetPath;
    p.syncPath = m_strSyncPath;
    p.targetTimeColumn = tess::columnFromPickerText(m_strTargetTime);
    p.syncTimeColumn = tess::columnFromPickerText(m_strSyncTime);
    p.validityColumn = tess::columnFromPickerText(m_strValidity);
    p.maxError = m_dMaxError;
    p.timeOffset = m_dTimeOffset;
    p.validityOn = m_bValidity != 0;
    p.offsetOn = m_bOffset != 0;
    p.columns = m_arrColumns;
    return p;
}

void CSynchroDlg::OnOK() {
    if (!UpdateData(true)) return;
    // Parsed from the field's text, so a set typed by hand works as well as a chosen one. This
    // must precede params(), which copies m_arrColumns.
    m_arrColumns = tess::parseColumnSet(m_strColumnSet);
    plat::ListBox list = ListBoxAt(IDC_INFO_LIST);
    // Emptied before the run, so that a failed run does not leave an earlier histogram on view.
    list.ResetContent();
    plat::MessageBoxFeedback feedback;
    SynchroResult result = synchronise(params(), feedback);
    if (!result.ok) return;
    for (const std::string& line : histogramLines(result.counters)) list.AddString(line);
    plat::MessageBox(kDoneText, "", plat::MB_OK, this);
}

void CSynchroDlg::OnBrowseTarget() {
    std::string path = askDataFile(this);
    if (path.empty()) return;
    // Only the path and the time column's list change; everything else keeps
    // what was typed into it.
    SetDlgItemText(IDC_TARGET_PATH, path);
    FileColumns columns;
    // The path is already in its field here; when the file cannot be read it stays there.
    if (!readFileColumns(path, columns, this)) return;
    fillPicker(ComboBoxAt(IDC_TARGET_TIME), columns.pickerItems);
}

void CSynchroDlg::OnBrowseSync() {
    std::string path = askDataFile(this);
    if (path.empty()) return;
    SetDlgItemText(IDC_SYNC_PATH, path);
    FileColumns columns;
    if (!readFileColumns(path, columns, this)) return;
    fillPicker(ComboBoxAt(IDC_SYNC_TIME), columns.pickerItems);
    fillPicker(ComboBoxAt(IDC_VALIDITY_COLUMN), columns.pickerItems);
    // Replaced together and only after a successful read, so the count and the two lines describe
    // the same file.
    m_nSyncColumnCount = columns.count;
    m_strSyncColumnLine = columns.columnLine;
    m_strSyncFirstLine = columns.firstLine;
}

void CSynchroDlg::OnChooseColumns() {
    coldialogs::CColSelectDlg dlg(kSelectColTemplateId);
    // The count is 0 until a synchronisation file has been browsed for; typing its path does not
    // set it. The test keeps a negative count from becoming a huge unsigned one.
    dlg.m_nColCount = m_nSyncColumnCount > 0 ? static_cast<uint32_t>(m_nSyncColumnCount) : 0;
    dlg.m_strColLine = m_strSyncColumnLine;
    dlg.m_strValueLine = m_strSyncFirstLine;
    if (dlg.DoModal() != plat::IDOK) return;
    // Only the field changes; m_arrColumns follows when OnOK parses it.
    SetDlgItemText(IDC_COLUMN_SET, coldialogs::joinColumns(dlg.m_arrChosen));
}

void CSynchroDlg::OnListContextMenu(int controlId, plat::Point screen) {
    if (controlId != IDC_INFO_LIST || ListBoxAt(IDC_INFO_LIST).GetCurSel() < 0) return;
    plat::MenuItem copy;
    copy.text = "复制";
    copy.id = IDM_COPY;
    if (plat::TrackPopupMenu({copy}, screen, this) == IDM_COPY) OnCopy();
}

void CSynchroDlg::OnCopy() {
    plat::ListBox list = ListBoxAt(IDC_INFO_LIST);
    std::string text;
    // Each line gets its own line break, the last one too.
    for (int row : list.GetSelItems()) text += list.GetText(row) + "\r\n";
    plat::SetClipboardText(text);
}

}  // namespace tandril
