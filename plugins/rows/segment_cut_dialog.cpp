/*
 * Asks for the segment file, its four coordinate columns and the track's columns for the two
 * segment cutting commands. A common base holds the shared controls, their exchange and the browse
 * button; each derived dialog adds its own controls and completes the parameters. The track's
 * column line is given at construction, while the segment lists are filled from the segment file
 * by OnBrowse(). The base addresses those four lists by counting up from one first id, so the
 * template and the base constructor must be given the same one.
 */
#include "plugins/rows/segment_cut_dialog.h"

#include "libs/common/command.h"
#include "libs/common/number.h"
#include "libs/platform/data_file_reader.h"
#include "libs/platform/file_dialog.h"
#include "libs/platform/message_box.h"
#include "plugins/rows/dialog_parts.h"

namespace tollivar {
namespace {

using plat::Ctl;

// A list without typing, so the text that params() converts is one of its entries or empty.
constexpr uint32_t kPicker = plat::CBS_DROPDOWNLIST | plat::WS_VSCROLL;

// The rows both templates share; the segment column lists start at firstId.
std::vector<plat::ControlSpec> commonControls(int firstId) {
    // The ids run X1, Y1, X2, Y2 from firstId, the order in which DoDataExchange() reads them.
    // Changing it in one place only would swap coordinates without any error.
    return {
        {-1, Ctl::Static, "线段集", 7, 10, 26, 10},
        {IDC_SEG_PATH, Ctl::Edit, "", 36, 8, 150, 12, plat::ES_AUTOHSCROLL},
        {IDC_SEG_BROWSE, Ctl::Button, "浏览", 191, 7, 40, 14},
        {-1, Ctl::GroupBox, "测线文件参数", 7, 26, 224, 46},
        {-1, Ctl::Static, "X1", 13, 40, 12, 10},
        {firstId, Ctl::ComboBox, "", 27, 38, 90, 120, kPicker},
        {-1, Ctl::Static, "Y1", 123, 40, 12, 10},
        {firstId + 1, Ctl::ComboBox, "", 137, 38, 90, 120, kPicker},
        {-1, Ctl::Static, "X2", 13, 56, 12, 10},
        {firstId + 2, Ctl::ComboBox, "", 27, 54, 90, 120, kPicker},
        {-1, Ctl::Static, "Y2", 123, 56, 12, 10},
        {firstId + 3, Ctl::ComboBox, "", 137, 54, 90, 120, kPicker},
        {-1, Ctl::Static, "轨迹列号", 7, 82, 36, 10},
        {-1, Ctl::Static, "X", 45, 82, 8, 10},
        {IDC_SEG_TRACK_X, Ctl::ComboBox, "", 55, 80, 70, 120, kPicker},
        {-1, Ctl::Static, "Y", 131, 82, 8, 10},
        {IDC_SEG_TRACK_Y, Ctl::ComboBox, "", 141, 80, 90, 120, kPicker},
    };
}

plat::DialogSpec segmentCutJoinTemplate() {
    plat::DialogSpec s;
    s.caption = "SEGMENTCUTJOIN";
    s.w = 238;
    s.h = 140;
    s.controls = commonControls(IDC_JOIN_X1);
    s.controls.push_back({IDC_JOIN_LIMIT, Ctl::CheckBox, "限制删线大小(个)", 7, 100, 76, 10});
    s.controls.push_back({-1, Ctl::Static, "删掉小于N部分", 87, 100, 60, 10});
    // Starts disabled to match the clear check box; the command set up in the dialog's constructor
    // switches it.
    s.controls.push_back(
        {IDC_JOIN_LIMIT_ROWS, Ctl::Edit, "", 150, 98, 50, 12, plat::ES_AUTOHSCROLL | plat::WS_DISABLED});
    s.controls.push_back({plat::IDOK, Ctl::DefButton, "确定", 127, 119, 50, 14});
    s.controls.push_back({plat::IDCANCEL, Ctl::Button, "取消", 181, 119, 50, 14});
    return s;
}

plat::DialogSpec segmentCutTemplate() {
    plat::DialogSpec s;
    s.caption = "SEGMENTCUT";
    s.w = 238;
    s.h = 140;
    // Has to be the id that CSegmentCutDlg passes to the base, and the three ids after it must
    // belong to the other segment lists.
    s.controls = commonControls(IDC_CUT_X1);
    s.controls.push_back({-1, Ctl::Static, "行标列号", 7, 100, 36, 10});
    s.controls.push_back({-1, Ctl::Static, "T", 45, 100, 8, 10});
    s.controls.push_back({IDC_CUT_LABEL, Ctl::ComboBox, "", 55, 98, 70, 120, kPicker});
    s.controls.push_back({plat::IDOK, Ctl::DefButton, "确定", 127, 119, 50, 14});
    s.controls.push_back({plat::IDCANCEL, Ctl::Button, "取消", 181, 119, 50, 14});
    return s;
}

}  // namespace

CSegmentDialogBase::CSegmentDialogBase(const plat::DialogSpec& spec, const std::string& columnLine, int firstSegmentId)
    : plat::Dialog(spec), m_columnLine(columnLine), m_firstSegmentId(firstSegmentId) {
    OnCommand(IDC_SEG_BROWSE, [this] { OnBrowse(); });
}

// Fills only the track lists, as the segment file is not yet known. It leaves UpdateData(false) to
// the derived dialogs, which may have lists of their own to fill before the exchange.
bool CSegmentDialogBase::OnInitDialog() {
    fillColumnPicker(*this, IDC_SEG_TRACK_X, m_columnLine);
    fillColumnPicker(*this, IDC_SEG_TRACK_Y, m_columnLine);
    return true;
}

// Derived dialogs call this first and then exchange their own controls, so one UpdateData() covers
// both parts.
void CSegmentDialogBase::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_SEG_PATH, m_strSegmentPath);
    dx.text(m_firstSegmentId, m_strX1);
    dx.text(m_firstSegmentId + 1, m_strY1);
    dx.text(m_firstSegmentId + 2, m_strX2);
    dx.text(m_firstSegmentId + 3, m_strY2);
    dx.text(IDC_SEG_TRACK_X, m_strTrackX);
    dx.text(IDC_SEG_TRACK_Y, m_strTrackY);
}

void CSegmentDialogBase::OnBrowse() {
    const std::string chosen = plat::BrowseDataFile(this);
    // Goes into the control and not the member; m_strSegmentPath follows with the next exchange.
    if (!chosen.empty()) SetDlgItemText(IDC_SEG_PATH, chosen);
    // Whether or not a file was chosen, the set named in the box fills the
    // segment column lists; what was chosen elsewhere stays.
    plat::withDataFileReader(GetDlgItemText(IDC_SEG_PATH), this, [&](IDataReader& reader) {
        // The columns come from the segment file here, not from m_columnLine, which describes the
        // track.
        const std::string columnLine = reader.GetColumnLine();
        for (int id = m_firstSegmentId; id < m_firstSegmentId + 4; ++id) {
            // Clears what an earlier file left, so that browsing twice does not mix the columns of
            // two files.
            ComboBoxAt(id).ResetContent();
            fillColumnPicker(*this, id, columnLine);
        }
    });
}

// Fills what both commands need. labelColumn, limit and limitRows keep their defaults until a
// derived params() sets its own.
SegmentCutParams CSegmentDialogBase::params() const {
    SegmentCutParams p;
    p.segmentPath = m_strSegmentPath;
    p.segX1 = tess::columnFromPickerText(m_strX1);
    p.segY1 = tess::columnFromPickerText(m_strY1);
    p.segX2 = tess::columnFromPickerText(m_strX2);
    p.segY2 = tess::columnFromPickerText(m_strY2);
    p.trackX = tess::columnFromPickerText(m_strTrackX);
    p.trackY = tess::columnFromPickerText(m_strTrackY);
    return p;
}

CSegmentCutJoinDlg::CSegmentCutJoinDlg(const std::string& columnLine)
    : CSegmentDialogBase(segmentCutJoinTemplate(), columnLine, IDC_JOIN_X1) {
    // Runs on each click of the check box and lets the row limit be edited only while the box is
    // ticked.
    OnCommand(IDC_JOIN_LIMIT, [this] { EnableItem(IDC_JOIN_LIMIT_ROWS, IsDlgButtonChecked(IDC_JOIN_LIMIT) != 0); });
}

bool CSegmentCutJoinDlg::OnInitDialog() {
    CSegmentDialogBase::OnInitDialog();
    // Comes after the base has filled the lists, so that the exchange finds their entries in
    // place.
    UpdateData(false);
    return true;
}

void CSegmentCutJoinDlg::DoDataExchange(plat::DataExchange& dx) {
    CSegmentDialogBase::DoDataExchange(dx);
    dx.check(IDC_JOIN_LIMIT, m_bLimit);
    dx.text(IDC_JOIN_LIMIT_ROWS, m_strLimitRows);
}

SegmentCutParams CSegmentCutJoinDlg::params() const {
    SegmentCutParams p = CSegmentDialogBase::params();
    p.limit = m_bLimit != 0;
    // Converted whether or not the box is ticked; the command looks at it only when limit is set.
    p.limitRows = tess::toInteger(m_strLimitRows);
    return p;
}

CSegmentCutDlg::CSegmentCutDlg(const std::string& columnLine)
    : CSegmentDialogBase(segmentCutTemplate(), columnLine, IDC_CUT_X1) {}

bool CSegmentCutDlg::OnInitDialog() {
    CSegmentDialogBase::OnInitDialog();
    // The label is a column of the track, so its list is made from the same column line as the X
    // and Y lists, and before the exchange.
    fillColumnPicker(*this, IDC_CUT_LABEL, m_columnLine);
    UpdateData(false);
    return true;
}

void CSegmentCutDlg::DoDataExchange(plat::DataExchange& dx) {
    CSegmentDialogBase::DoDataExchange(dx);
    dx.text(IDC_CUT_LABEL, m_strLabel);
}

SegmentCutParams CSegmentCutDlg::params() const {
    SegmentCutParams p = CSegmentDialogBase::params();
    // Adds the one value that only the list of pieces needs: the column whose text names the start
    // and end of each piece.
    p.labelColumn = tess::columnFromPickerText(m_strLabel);
    return p;
}

}  // namespace tollivar
