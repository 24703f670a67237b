/*
 * Lets the user pick a frame file, an optional intersecting frame file and the columns to use, and
 * turns the choices into FrameParams. The track's column-name line comes in through the
 * constructor and fills the track pickers when the dialog opens; the pickers of the two files get
 * their lists when a file is browsed. DoDataExchange moves texts between controls and members, and
 * params() converts the members, so it must be called after the exchange that reads the controls.
 */
#include "plugins/frames/frame_dialog.h"

#include "libs/common/command.h"
#include "libs/common/number.h"
#include "libs/platform/data_file_reader.h"
#include "libs/platform/file_dialog.h"
#include "libs/platform/message_box.h"
#include "libs/reader/data_reader.h"

namespace boxanne {
namespace {

using plat::Ctl;

// The intersecting-frame controls start disabled to match m_bIntersect, which starts at 0;
// OnIntersect enables them later.
plat::DialogSpec boxanneTemplate() {
    // CBS_DROPDOWN keeps an edit field above the list, so a column can be typed even while the
    // list is still empty.
    const uint32_t picker = plat::CBS_DROPDOWN | plat::WS_VSCROLL;
    plat::DialogSpec s;
    s.caption = "BELVAMO";
    s.w = 262;
    s.h = 146;
    s.controls = {
        {-1, Ctl::Static, "框图文件", 7, 10, 40, 10},
        {IDC_FRAME_PATH, Ctl::Edit, "", 58, 8, 150, 12, plat::ES_AUTOHSCROLL},
        {IDC_FRAME_BROWSE, Ctl::Button, "浏览", 213, 7, 42, 14},
        {-1, Ctl::Static, "X", 50, 28, 8, 10},
        {IDC_FRAME_X, Ctl::ComboBox, "", 60, 26, 70, 100, picker},
        {-1, Ctl::Static, "Y", 138, 28, 8, 10},
        {IDC_FRAME_Y, Ctl::ComboBox, "", 148, 26, 70, 100, picker},
        {IDC_INTERSECT_USE, Ctl::CheckBox, "相交框文件", 7, 47, 48, 10},
        {IDC_INTERSECT_PATH, Ctl::Edit, "", 58, 46, 150, 12, plat::ES_AUTOHSCROLL | plat::WS_DISABLED},
        {IDC_INTERSECT_BROWSE, Ctl::Button, "浏览", 213, 45, 42, 14, plat::WS_DISABLED},
        {-1, Ctl::Static, "X", 50, 66, 8, 10},
        {IDC_INTERSECT_X, Ctl::ComboBox, "", 60, 64, 70, 100, picker | plat::WS_DISABLED},
        {-1, Ctl::Static, "Y", 138, 66, 8, 10},
        {IDC_INTERSECT_Y, Ctl::ComboBox, "", 148, 64, 70, 100, picker | plat::WS_DISABLED},
        {-1, Ctl::GroupBox, "参数设置", 7, 82, 248, 36},
        {-1, Ctl::Static, "区域列号", 13, 98, 34, 10},
        {-1, Ctl::Static, "X", 50, 98, 8, 10},
        {IDC_TRACK_X, Ctl::ComboBox, "", 60, 96, 50, 100, picker},
        {-1, Ctl::Static, "Y", 114, 98, 8, 10},
        {IDC_TRACK_Y, Ctl::ComboBox, "", 124, 96, 50, 100, picker},
        {-1, Ctl::Static, "行标列号", 180, 98, 32, 10},
        {-1, Ctl::Static, "T", 212, 98, 6, 10},
        {IDC_TRACK_MARK, Ctl::ComboBox, "", 220, 96, 30, 100, picker},
        {plat::IDOK, Ctl::DefButton, "确定", 151, 126, 50, 14},
        {plat::IDCANCEL, Ctl::Button, "取消", 205, 126, 50, 14},
    };
    return s;
}

// The old items go first, so browsing a second file replaces the first file's columns instead of
// adding to them.
void fillPicker(plat::Dialog& dlg, int id, const std::vector<std::string>& items) {
    plat::ComboBox picker = dlg.ComboBoxAt(id);
    picker.ResetContent();
    for (const std::string& item : items) picker.AddString(item);
}

int64_t column(const std::string& text) { return tess::toInteger(text); }

}  // namespace

CBoxanneDlg::CBoxanneDlg(const std::string& columnLine) : plat::Dialog(boxanneTemplate()), m_columnLine(columnLine) {
    // One handler serves both file rows; the ids passed here decide which path field and which two
    // pickers it fills.
    OnCommand(IDC_FRAME_BROWSE, [this] { OnBrowse(IDC_FRAME_PATH, IDC_FRAME_X, IDC_FRAME_Y); });
    OnCommand(IDC_INTERSECT_BROWSE, [this] { OnBrowse(IDC_INTERSECT_PATH, IDC_INTERSECT_X, IDC_INTERSECT_Y); });
    OnCommand(IDC_INTERSECT_USE, [this] { OnIntersect(); });
}

bool CBoxanneDlg::OnInitDialog() {
    const std::vector<std::string> items = tess::columnPickerItems(m_columnLine);
    // The lists are filled before UpdateData(false), so the member texts are put into pickers that
    // already have their items.
    for (int id : {IDC_TRACK_X, IDC_TRACK_Y, IDC_TRACK_MARK}) fillPicker(*this, id, items);
    UpdateData(false);
    return true;
}

// Column choices travel as text, not as a list index, so a typed entry survives that matches no
// item.
void CBoxanneDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_FRAME_PATH, m_strFrame);
    dx.text(IDC_FRAME_X, m_strFrameX);
    dx.text(IDC_FRAME_Y, m_strFrameY);
    dx.check(IDC_INTERSECT_USE, m_bIntersect);
    dx.text(IDC_INTERSECT_PATH, m_strIntersect);
    dx.text(IDC_INTERSECT_X, m_strIntersectX);
    dx.text(IDC_INTERSECT_Y, m_strIntersectY);
    dx.text(IDC_TRACK_X, m_strX);
    dx.text(IDC_TRACK_Y, m_strY);
    dx.text(IDC_TRACK_MARK, m_strMark);
}

// The frame files are listed through the reader, which knows their
// column-name line; the run itself reads them as plain text.
void CBoxanneDlg::OnBrowse(int pathId, int xId, int yId) {
    const std::string chosen = plat::BrowseDataFile(this);
    // An empty choice leaves the path and both pickers as they were.
    if (chosen.empty()) return;
    SetDlgItemText(pathId, chosen);
    plat::withDataFileReader(chosen, this, [&](IDataReader& reader) {
        const std::vector<std::string> items = tess::columnPickerItems(reader.GetColumnLine());
        fillPicker(*this, xId, items);
        fillPicker(*this, yId, items);
    });
}

// Unchecking disables the four controls but does not clear them, so their texts return to use when
// the box is checked again.
void CBoxanneDlg::OnIntersect() {
    const bool use = IsDlgButtonChecked(IDC_INTERSECT_USE) != 0;
    for (int id : {IDC_INTERSECT_PATH, IDC_INTERSECT_BROWSE, IDC_INTERSECT_X, IDC_INTERSECT_Y}) EnableItem(id, use);
}

FrameParams CBoxanneDlg::params(const std::string& trackPath) const {
    FrameParams p;
    p.trackPath = trackPath;
    p.frame = {m_strFrame, column(m_strFrameX), column(m_strFrameY)};
    p.useIntersect = m_bIntersect != 0;
    // Filled whether or not the box is checked; useIntersect is what tells if these values are
    // meant to be used.
    p.intersect = {m_strIntersect, column(m_strIntersectX), column(m_strIntersectY)};
    p.xColumn = column(m_strX);
    p.yColumn = column(m_strY);
    p.markColumn = column(m_strMark);
    return p;
}

}  // namespace boxanne
