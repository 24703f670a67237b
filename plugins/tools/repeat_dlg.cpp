/*
 * Shows the dialog for the repeat-line run and starts it. A static spec lays out the controls, and
 * check box handlers enable the boxes that depend on them. The exchange moves texts and ticks
 * between the controls and the members, params turns the members into a RepeatParams, and OnOK
 * fetches the input, runs the computation and announces success. The exchange has to come before
 * params, which reads the members alone.
 */
#include "plugins/tools/repeat_dlg.h"

#include <ctime>

#include "libs/common/command.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "libs/reader/data_reader.h"
#include "plugins/tools/tool_browse.h"
#include "plugins/tools/tool_icon.h"

namespace gristane {
namespace {

using plat::Ctl;

// For controls that start disabled. Those tied to a check box must also be listed in its handler
// in the constructor, or they would stay disabled.
constexpr uint32_t kOff = plat::WS_DISABLED;
constexpr uint32_t kEdit = plat::ES_AUTOHSCROLL;

// Built on the first call and kept, so later dialogs share one spec.
const plat::DialogSpec& repeatSpec() {
    static const plat::DialogSpec spec = [] {
        plat::DialogSpec s;
        s.caption = "REPEAT";
        s.font = "新宋体";
        s.w = 406;
        s.h = 156;
        // Labels carry the id -1, as nothing addresses them later. The file count is disabled for
        // good: it shows a number and takes no input.
        s.controls = {
            {-1, Ctl::Static, "文件集", 7, 11, 30, 10},
            {IDC_REPEAT_LIST, Ctl::Edit, "", 40, 9, 120, 13, kEdit},
            {IDC_REPEAT_BROWSE, Ctl::Button, "浏览", 164, 8, 36, 15},
            {-1, Ctl::Static, "文件数", 7, 29, 30, 10},
            {IDC_REPEAT_FILE_COUNT, Ctl::Edit, "", 40, 27, 40, 13, plat::ES_NUMBER | kOff},
            {-1, Ctl::Static, "重复性分组", 86, 29, 50, 10},
            {IDC_REPEAT_GROUPING, Ctl::Edit, "", 138, 27, 62, 13, kEdit},
            {-1, Ctl::Static, "基准", 7, 47, 30, 10},
            {IDC_REPEAT_BASE, Ctl::ComboBox, "", 40, 45, 84, 100, kColumnBoxStyle},
            {IDC_REPEAT_BASE_RAD, Ctl::CheckBox, "弧度化度", 130, 46, 56, 10},
            {-1, Ctl::Static, "值序", 7, 65, 30, 10},
            {IDC_REPEAT_VALUE, Ctl::ComboBox, "", 40, 63, 84, 100, kColumnBoxStyle},
            {-1, Ctl::Static, "插值间隔(m)", 7, 83, 48, 10},
            {IDC_REPEAT_INTERVAL, Ctl::Edit, "", 58, 81, 66, 13, kEdit},
            {IDC_REPEAT_TO_DEGREES, Ctl::CheckBox, "转化为度", 130, 82, 56, 10},
            {-1, Ctl::Static, "图名", 7, 101, 30, 10},
            {IDC_REPEAT_CHART, Ctl::Edit, "", 40, 99, 120, 13, kEdit},
            {plat::IDOK, Ctl::DefButton, "确定", 7, 130, 50, 15},
            {plat::IDCANCEL, Ctl::Button, "关闭", 63, 130, 50, 15},
            {IDC_REPEAT_USE_BACKUP, Ctl::CheckBox, "启用备份基准", 212, 9, 72, 10},
            {-1, Ctl::Static, "备份基准", 212, 29, 40, 10},
            {IDC_REPEAT_BACKUP, Ctl::ComboBox, "", 254, 27, 84, 100, kColumnBoxStyle | kOff},
            {IDC_REPEAT_BACKUP_RAD, Ctl::CheckBox, "弧度化度", 344, 28, 56, 10, kOff},
            {-1, Ctl::Static, "备份图名", 212, 47, 40, 10},
            {IDC_REPEAT_BACKUP_CHART, Ctl::Edit, "", 254, 45, 120, 13, kEdit | kOff},
            {IDC_REPEAT_POSITIONS, Ctl::CheckBox, "是否含位置坐标", 212, 65, 80, 10},
            {-1, Ctl::Static, "Lon", 212, 83, 16, 10},
            {IDC_REPEAT_LON, Ctl::ComboBox, "", 230, 81, 66, 100, kColumnBoxStyle | kOff},
            {-1, Ctl::Static, "Lat", 302, 83, 16, 10},
            {IDC_REPEAT_LAT, Ctl::ComboBox, "", 320, 81, 66, 100, kColumnBoxStyle | kOff},
            {IDC_REPEAT_POS_RAD, Ctl::CheckBox, "弧度化度", 212, 100, 56, 10, kOff},
            {IDC_REPEAT_TRACK, Ctl::CheckBox, "是否作轨迹图", 212, 118, 68, 10, kOff},
            {-1, Ctl::Static, "轨迹图名", 284, 120, 36, 10},
            {IDC_REPEAT_TRACK_NAME, Ctl::Edit, "", 322, 118, 78, 13, kEdit | kOff},
            {IDC_REPEAT_STORE, Ctl::CheckBox, "存储成果文件", 212, 136, 68, 10},
            {IDC_REPEAT_CURVES, Ctl::CheckBox, "曲线图", 290, 136, 50, 10},
        };
        return s;
    }();
    return spec;
}

// The pickers hold text, while the run wants column numbers.
int column(const std::string& text) { return tess::columnFromPickerText(text); }
// Only a plain tick counts; an indeterminate box would read as off.
bool on(int check) { return check == plat::BST_CHECKED; }

}  // namespace

CRepeatDlg::CRepeatDlg() : plat::Dialog(repeatSpec()) {
    // Browsing also supplies the column pickers and the file count. That count is the reader's row
    // count and is for display: runRepeat counts the list entries itself and checks the grouping
    // against those.
    OnCommand(IDC_REPEAT_BROWSE, [this] {
        browseToolFile(*this, IDC_REPEAT_LIST, m_list,
                       {IDC_REPEAT_BASE, IDC_REPEAT_VALUE, IDC_REPEAT_BACKUP, IDC_REPEAT_LON, IDC_REPEAT_LAT},
                       [this](IDataReader& reader) { m_fileCount = reader.GetRowCount(); });
    });
    OnCommand(IDC_REPEAT_USE_BACKUP, [this] {
        enableWithCheck(*this, IDC_REPEAT_USE_BACKUP, {IDC_REPEAT_BACKUP, IDC_REPEAT_BACKUP_RAD, IDC_REPEAT_BACKUP_CHART});
    });
    // The track name is left to the track box's own handler below. The run draws a track only when
    // both the positions and the track box are ticked.
    OnCommand(IDC_REPEAT_POSITIONS, [this] {
        enableWithCheck(*this, IDC_REPEAT_POSITIONS, {IDC_REPEAT_LON, IDC_REPEAT_LAT, IDC_REPEAT_POS_RAD, IDC_REPEAT_TRACK});
    });
    OnCommand(IDC_REPEAT_TRACK, [this] { enableWithCheck(*this, IDC_REPEAT_TRACK, {IDC_REPEAT_TRACK_NAME}); });
}

// Passing false copies the members' starting values into the controls.
bool CRepeatDlg::OnInitDialog() {
    CenterWindow();
    UpdateData(false);
    return true;
}

// One list serves both directions, filling the controls on opening and reading them on OK. A
// control left out here would never reach params.
void CRepeatDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_REPEAT_LIST, m_list);
    dx.int64(IDC_REPEAT_FILE_COUNT, m_fileCount);
    dx.text(IDC_REPEAT_GROUPING, m_grouping);
    dx.text(IDC_REPEAT_BASE, m_base);
    dx.check(IDC_REPEAT_BASE_RAD, m_baseRad);
    dx.text(IDC_REPEAT_VALUE, m_value);
    dx.dbl(IDC_REPEAT_INTERVAL, m_interval);
    dx.check(IDC_REPEAT_TO_DEGREES, m_toDegrees);
    dx.text(IDC_REPEAT_CHART, m_chartName);
    dx.check(IDC_REPEAT_USE_BACKUP, m_useBackup);
    dx.text(IDC_REPEAT_BACKUP, m_backup);
    dx.check(IDC_REPEAT_BACKUP_RAD, m_backupRad);
    dx.text(IDC_REPEAT_BACKUP_CHART, m_backupChartName);
    dx.check(IDC_REPEAT_POSITIONS, m_positions);
    dx.text(IDC_REPEAT_LON, m_lon);
    dx.text(IDC_REPEAT_LAT, m_lat);
    dx.check(IDC_REPEAT_POS_RAD, m_posRad);
    dx.check(IDC_REPEAT_TRACK, m_track);
    dx.text(IDC_REPEAT_TRACK_NAME, m_trackName);
    dx.check(IDC_REPEAT_STORE, m_store);
    dx.check(IDC_REPEAT_CURVES, m_curves);
}

// Reads the members, not the controls, so UpdateData(true) must have succeeded first. The icon is
// left null for OnOK to fill in.
RepeatParams CRepeatDlg::params() const {
    RepeatParams p;
    p.listPath = m_list;
    p.grouping = m_grouping;
    p.base = column(m_base);
    p.value = column(m_value);
    p.backupBase = column(m_backup);
    p.longitude = column(m_lon);
    p.latitude = column(m_lat);
    p.baseInRadians = on(m_baseRad);
    p.backupInRadians = on(m_backupRad);
    p.positionInRadians = on(m_posRad);
    p.interval = m_interval;
    p.intervalToDegrees = on(m_toDegrees);
    p.chartName = m_chartName;
    p.useBackupBase = on(m_useBackup);
    p.backupChartName = m_backupChartName;
    p.withPositions = on(m_positions);
    p.trackChart = on(m_track);
    p.trackChartName = m_trackName;
    p.storeResults = on(m_store);
    p.curveChart = on(m_curves);
    // The clock counts in seconds, so two runs within the same second draw the same random
    // colours. The first eight lines of a group keep their fixed ones.
    p.colourSeed = static_cast<uint64_t>(std::time(nullptr));
    // The charts get the desktop as parent, so they aren't child windows of this dialog.
    p.chartParent = plat::GetDesktopWindow();
    return p;
}

// An interval box without a number is refused by the exchange, and the run
// waits for one rather than going on with the last value taken.
void CRepeatDlg::OnOK() {
    if (!UpdateData(true)) return;
    RepeatParams p = params();
    plat::MessageBoxFeedback feedback;
    // The icon is handed over inside the callback, so the whole run takes place there, and its
    // result comes back as done.
    const bool done = withToolIcon([&](plat::HICON icon) {
        p.icon = icon;
        return runRepeat(p, feedback);
    });
    // A failed run has already shown its message through feedback, so only success is announced
    // here. Nothing closes the dialog, which stays ready for another run.
    if (done) plat::MessageBox(kRepeatDoneText, "", plat::MB_OK, this);
}

}  // namespace gristane
