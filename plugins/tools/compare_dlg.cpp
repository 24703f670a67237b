/*
 * Builds the COMPARE window from a fixed control table and turns what is entered there into one
 * comparison run. The constructor binds the handlers; OnInitDialog then collapses the window,
 * fills the mode list and shows the member defaults. On 确定 the values go from the controls through
 * DoDataExchange into the members, from there through params() into a CompareParams, and on to
 * runComparison. The option boxes and the mode box merely enable or disable the controls that
 * depend on them: values of disabled controls are still passed on, together with the flags.
 */
#include "plugins/tools/compare_dlg.h"

#include "libs/common/number.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "plugins/tools/tool_browse.h"
#include "plugins/tools/tool_icon.h"

namespace gristane {
namespace {

using plat::Ctl;

// Controls that depend on a check box or on the mode start disabled, matching the member defaults
// of 0 and mode 1. The enabling handlers are not called from OnInitDialog, so a default changed to
// checked would leave its dependents grey.
constexpr uint32_t kOff = plat::WS_DISABLED;
// Without automatic scrolling an edit box takes no more text than fits its width, too little for a
// long path.
constexpr uint32_t kEdit = plat::ES_AUTOHSCROLL;

const plat::DialogSpec& compareSpec() {
    static const plat::DialogSpec spec = [] {
        plat::DialogSpec s;
        s.caption = "COMPARE";
        s.font = "新宋体";
        s.w = 522;
        s.h = 232;
        // The edge line ends at x 250 + 1 = 251: controls of the collapsed window must end left of
        // it, as the browse buttons do at 208 + 36 = 244, while the others start at 258. The 更多
        // button begins with the caption of the expanded state because OnInitDialog toggles it
        // once.
        s.controls = {
            {-1, Ctl::Static, "文件一 (目标)", 7, 11, 54, 10},
            {IDC_COMPARE_PATH_A, Ctl::Edit, "", 62, 9, 142, 13, kEdit},
            {IDC_COMPARE_BROWSE_A, Ctl::Button, "浏览", 208, 8, 36, 15},
            {-1, Ctl::Static, "文件二 (参考)", 7, 29, 54, 10},
            {IDC_COMPARE_PATH_B, Ctl::Edit, "", 62, 27, 142, 13, kEdit},
            {IDC_COMPARE_BROWSE_B, Ctl::Button, "浏览", 208, 26, 36, 15},
            {IDC_COMPARE_BATCH, Ctl::CheckBox, "批处理", 62, 45, 50, 10},
            {-1, Ctl::Static, "A基准", 7, 64, 34, 10},
            {IDC_COMPARE_BASE_A, Ctl::ComboBox, "", 44, 62, 84, 100, kColumnBoxStyle},
            {IDC_COMPARE_BASE_RAD_A, Ctl::CheckBox, "弧度转化度", 134, 63, 62, 10},
            {-1, Ctl::Static, "B基准", 7, 82, 34, 10},
            {IDC_COMPARE_BASE_B, Ctl::ComboBox, "", 44, 80, 84, 100, kColumnBoxStyle},
            {IDC_COMPARE_BASE_RAD_B, Ctl::CheckBox, "弧度转化度", 134, 81, 62, 10},
            {-1, Ctl::Static, "A值序", 7, 100, 34, 10},
            {IDC_COMPARE_VALUE_A, Ctl::ComboBox, "", 44, 98, 84, 100, kColumnBoxStyle},
            {-1, Ctl::Static, "B值序", 7, 118, 34, 10},
            {IDC_COMPARE_VALUE_B, Ctl::ComboBox, "", 44, 116, 84, 100, kColumnBoxStyle},
            {-1, Ctl::Static, "时间基准", 7, 136, 36, 10},
            {IDC_COMPARE_MODE, Ctl::ComboBox, "", 44, 134, 84, 80, plat::CBS_DROPDOWNLIST | plat::WS_VSCROLL},
            {-1, Ctl::Static, "插值间隔(m)", 7, 154, 48, 10},
            {IDC_COMPARE_INTERVAL, Ctl::Edit, "", 58, 152, 70, 13, kEdit | kOff},
            {IDC_COMPARE_TO_DEGREES, Ctl::CheckBox, "转化为度", 134, 153, 56, 10, kOff},
            {-1, Ctl::Static, "图名", 7, 172, 34, 10},
            {IDC_COMPARE_CHART, Ctl::Edit, "", 44, 170, 120, 13, kEdit},
            {-1, Ctl::Static, "A曲线名", 7, 190, 34, 10},
            {IDC_COMPARE_CURVE_A, Ctl::Edit, "", 44, 188, 60, 13, kEdit},
            {-1, Ctl::Static, "B曲线名", 112, 190, 34, 10},
            {IDC_COMPARE_CURVE_B, Ctl::Edit, "", 148, 188, 60, 13, kEdit},
            {plat::IDOK, Ctl::DefButton, "确定", 7, 210, 50, 15},
            {plat::IDCANCEL, Ctl::Button, "关闭", 63, 210, 50, 15},
            {IDC_COMPARE_MORE, Ctl::Button, "更多<<", 194, 210, 50, 15},
            {IDC_COMPARE_EDGE, Ctl::Static, "", 250, 4, 1, 224, plat::SS_SUNKEN},
            {IDC_COMPARE_USE_BACKUP, Ctl::CheckBox, "启用备份基准", 258, 9, 72, 10},
            {-1, Ctl::Static, "A备份基准", 258, 28, 44, 10},
            {IDC_COMPARE_BACKUP_A, Ctl::ComboBox, "", 304, 26, 84, 100, kColumnBoxStyle | kOff},
            {IDC_COMPARE_BACKUP_RAD_A, Ctl::CheckBox, "弧度转化度", 394, 27, 62, 10, kOff},
            {-1, Ctl::Static, "B备份基准", 258, 46, 44, 10},
            {IDC_COMPARE_BACKUP_B, Ctl::ComboBox, "", 304, 44, 84, 100, kColumnBoxStyle | kOff},
            {IDC_COMPARE_BACKUP_RAD_B, Ctl::CheckBox, "弧度转化度", 394, 45, 62, 10, kOff},
            {-1, Ctl::Static, "备份图名", 258, 64, 44, 10},
            {IDC_COMPARE_BACKUP_CHART, Ctl::Edit, "", 304, 62, 120, 13, kEdit | kOff},
            {IDC_COMPARE_POSITIONS, Ctl::CheckBox, "是否含位置坐标", 258, 84, 80, 10},
            {-1, Ctl::Static, "ALon", 258, 102, 22, 10},
            {IDC_COMPARE_LON_A, Ctl::ComboBox, "", 282, 100, 68, 100, kColumnBoxStyle | kOff},
            {-1, Ctl::Static, "ALat", 356, 102, 22, 10},
            {IDC_COMPARE_LAT_A, Ctl::ComboBox, "", 380, 100, 68, 100, kColumnBoxStyle | kOff},
            {IDC_COMPARE_POS_RAD_A, Ctl::CheckBox, "弧度转化度", 454, 101, 62, 10, kOff},
            {-1, Ctl::Static, "BLon", 258, 120, 22, 10},
            {IDC_COMPARE_LON_B, Ctl::ComboBox, "", 282, 118, 68, 100, kColumnBoxStyle | kOff},
            {-1, Ctl::Static, "BLat", 356, 120, 22, 10},
            {IDC_COMPARE_LAT_B, Ctl::ComboBox, "", 380, 118, 68, 100, kColumnBoxStyle | kOff},
            {IDC_COMPARE_POS_RAD_B, Ctl::CheckBox, "弧度转化度", 454, 119, 62, 10, kOff},
            {IDC_COMPARE_TRACK, Ctl::CheckBox, "是否作轨迹图", 258, 140, 68, 10},
            {-1, Ctl::Static, "轨迹图名", 332, 142, 36, 10},
            {IDC_COMPARE_TRACK_NAME, Ctl::Edit, "", 370, 140, 100, 13, kEdit | kOff},
            {IDC_COMPARE_STORE, Ctl::CheckBox, "存储成果文件", 258, 160, 68, 10},
            {IDC_COMPARE_CURVES, Ctl::CheckBox, "曲线图", 340, 160, 50, 10},
        };
        return s;
    }();
    return spec;
}

// The four base modes; a mode's number leads its text.
const char* const kModeItems[] = {"1:以A为准", "2:以B为准", "3:以AB为准", "4:等距插值"};

int column(const std::string& text) { return tess::columnFromPickerText(text); }
bool on(int check) { return check == plat::BST_CHECKED; }

}  // namespace

CCompareDlg::CCompareDlg() : plat::Dialog(compareSpec()) {
    OnCommand(IDC_COMPARE_BROWSE_A, [this] {
        // Each side hands over its own path member and its five column boxes; a column box added
        // to one side belongs in that side's list too.
        browseToolFile(*this, IDC_COMPARE_PATH_A, m_pathA,
                       {IDC_COMPARE_BASE_A, IDC_COMPARE_VALUE_A, IDC_COMPARE_BACKUP_A, IDC_COMPARE_LON_A,
                        IDC_COMPARE_LAT_A});
    });
    OnCommand(IDC_COMPARE_BROWSE_B, [this] {
        browseToolFile(*this, IDC_COMPARE_PATH_B, m_pathB,
                       {IDC_COMPARE_BASE_B, IDC_COMPARE_VALUE_B, IDC_COMPARE_BACKUP_B, IDC_COMPARE_LON_B,
                        IDC_COMPARE_LAT_B});
    });
    OnCommand(IDC_COMPARE_MORE, [this] { toggleMore(); });
    OnNotify(IDC_COMPARE_MODE, plat::Notify::SelChange, [this] { onModeChange(); });
    OnCommand(IDC_COMPARE_USE_BACKUP, [this] {
        enableWithCheck(*this, IDC_COMPARE_USE_BACKUP, {IDC_COMPARE_BACKUP_A, IDC_COMPARE_BACKUP_B, IDC_COMPARE_BACKUP_RAD_A,
                                                 IDC_COMPARE_BACKUP_RAD_B, IDC_COMPARE_BACKUP_CHART});
    });
    OnCommand(IDC_COMPARE_POSITIONS, [this] {
        enableWithCheck(*this, IDC_COMPARE_POSITIONS, {IDC_COMPARE_LON_A, IDC_COMPARE_LAT_A, IDC_COMPARE_LON_B,
                                                IDC_COMPARE_LAT_B, IDC_COMPARE_POS_RAD_A, IDC_COMPARE_POS_RAD_B});
    });
    OnCommand(IDC_COMPARE_TRACK, [this] { enableWithCheck(*this, IDC_COMPARE_TRACK, {IDC_COMPARE_TRACK_NAME}); });
}

bool CCompareDlg::OnInitDialog() {
    CenterWindow();
    // Must run while the window still has its full size, since the first call in the process
    // measures it; the caption then flips from 更多<< to 更多>>.
    toggleMore();
    plat::ComboBox modes = ComboBoxAt(IDC_COMPARE_MODE);
    for (const char* item : kModeItems) modes.AddString(item);
    // Comes after the items are added, so that the default mode text finds its entry in the
    // drop-down list, which can show no other text.
    UpdateData(false);
    return true;
}

// Serves both directions: UpdateData(false) shows the members, UpdateData(true) reads the controls
// back. Column picks, mode and interval stay text here and become numbers in params(), so a
// control added here needs its counterpart there.
void CCompareDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_COMPARE_PATH_A, m_pathA);
    dx.text(IDC_COMPARE_PATH_B, m_pathB);
    dx.check(IDC_COMPARE_BATCH, m_batch);
    dx.text(IDC_COMPARE_BASE_A, m_baseA);
    dx.text(IDC_COMPARE_BASE_B, m_baseB);
    dx.check(IDC_COMPARE_BASE_RAD_A, m_baseRadA);
    dx.check(IDC_COMPARE_BASE_RAD_B, m_baseRadB);
    dx.text(IDC_COMPARE_VALUE_A, m_valueA);
    dx.text(IDC_COMPARE_VALUE_B, m_valueB);
    dx.text(IDC_COMPARE_MODE, m_mode);
    dx.text(IDC_COMPARE_INTERVAL, m_interval);
    dx.check(IDC_COMPARE_TO_DEGREES, m_toDegrees);
    dx.text(IDC_COMPARE_CHART, m_chartName);
    dx.text(IDC_COMPARE_CURVE_A, m_curveA);
    dx.text(IDC_COMPARE_CURVE_B, m_curveB);
    dx.check(IDC_COMPARE_USE_BACKUP, m_useBackup);
    dx.text(IDC_COMPARE_BACKUP_A, m_backupA);
    dx.text(IDC_COMPARE_BACKUP_B, m_backupB);
    dx.check(IDC_COMPARE_BACKUP_RAD_A, m_backupRadA);
    dx.check(IDC_COMPARE_BACKUP_RAD_B, m_backupRadB);
    dx.text(IDC_COMPARE_BACKUP_CHART, m_backupChartName);
    dx.check(IDC_COMPARE_POSITIONS, m_positions);
    dx.text(IDC_COMPARE_LON_A, m_lonA);
    dx.text(IDC_COMPARE_LON_B, m_lonB);
    dx.check(IDC_COMPARE_POS_RAD_A, m_posRadA);
    dx.check(IDC_COMPARE_POS_RAD_B, m_posRadB);
    dx.text(IDC_COMPARE_LAT_A, m_latA);
    dx.text(IDC_COMPARE_LAT_B, m_latB);
    dx.check(IDC_COMPARE_TRACK, m_track);
    dx.text(IDC_COMPARE_TRACK_NAME, m_trackName);
    dx.check(IDC_COMPARE_STORE, m_store);
    dx.check(IDC_COMPARE_CURVES, m_curves);
}

// Reads the members, not the controls, so UpdateData(true) must have succeeded first, as OnOK sees
// to.
CompareParams CCompareDlg::params() const {
    CompareParams p;
    p.pathA = m_pathA;
    p.pathB = m_pathB;
    p.batch = on(m_batch);
    // Filled by position in the order of SideColumns: five column numbers, then three radian
    // flags. Swapping two fields of one type there would still compile and mix up the columns
    // here.
    p.a = {column(m_baseA), column(m_valueA), column(m_backupA), column(m_lonA), column(m_latA),
           on(m_baseRadA),  on(m_backupRadA), on(m_posRadA)};
    p.b = {column(m_baseB), column(m_valueB), column(m_backupB), column(m_lonB), column(m_latB),
           on(m_baseRadB),  on(m_backupRadB), on(m_posRadB)};
    // The number leading the item text is the mode: "4:等距插值" stands for 4, which must agree with
    // the values of BaseMode.
    p.mode = static_cast<BaseMode>(tess::toInteger(m_mode));
    // Passed on in every mode; the interval mode is the one that needs it, and there runComparison
    // refuses a value that is not positive.
    p.interval = tess::toDouble(m_interval);
    p.intervalToDegrees = on(m_toDegrees);
    p.chartName = m_chartName;
    p.curveA = m_curveA;
    p.curveB = m_curveB;
    p.useBackupBase = on(m_useBackup);
    p.backupChartName = m_backupChartName;
    p.withPositions = on(m_positions);
    p.trackChart = on(m_track);
    p.trackChartName = m_trackName;
    p.storeResults = on(m_store);
    p.curveChart = on(m_curves);
    // The desktop rather than this window is the charts' parent, since this window is destroyed on
    // closing and would take its child windows with it.
    p.chartParent = plat::GetDesktopWindow();
    return p;
}

void CCompareDlg::OnOK() {
    if (!UpdateData(true)) return;
    CompareParams p = params();
    plat::MessageBoxFeedback feedback;
    const bool done = withToolIcon([&](plat::HICON icon) {
        // The icon is handed in by withToolIcon, so the run takes place inside this call and its
        // result comes back through it.
        p.icon = icon;
        return runComparison(p, feedback);
    });
    // A failed run has already been reported through feedback, so only success gets a message
    // here.
    if (done) plat::MessageBox(kCompareDoneText, "", plat::MB_OK, this);
}

// The window's full size and its collapsed size are taken once, from the
// first window, and kept for every comparison window of the process.
void CCompareDlg::toggleMore() {
    static bool kept = false;
    static plat::Size full, compact;
    // The caption is the only record of the state: 更多>> means collapsed, so this call expands. The
    // strings here must match the one in the control table.
    const bool expand = GetDlgItemText(IDC_COMPARE_MORE) == "更多>>";
    SetDlgItemText(IDC_COMPARE_MORE, expand ? "更多<<" : "更多>>");
    if (!kept) {
        full = GetClientSize();
        compact = {GetItemRect(IDC_COMPARE_EDGE).right, full.cy};
        kept = true;
    }
    const plat::Size size = expand ? full : compact;
    SetClientSize(size.cx, size.cy);
}

void CCompareDlg::onModeChange() {
    // GetCurSel counts from 0, so the fourth item, mode 4, has index 3. Reordering kModeItems
    // would change this index.
    const bool interval = ComboBoxAt(IDC_COMPARE_MODE).GetCurSel() == 3;
    EnableItem(IDC_COMPARE_INTERVAL, interval);
    EnableItem(IDC_COMPARE_TO_DEGREES, interval);
}

}  // namespace gristane
