/*
 * Collects the time and value columns and a drift rate, which is either computed from two station
 * files or typed in as a numerator and a denominator. UpdateData(true) copies the boxes into the
 * public members and UpdateData(false) writes them back, so handlers refresh the members before
 * using them. The rate is not held as a number: params() derives it from the two rate texts,
 * whichever source is selected.
 */
#include "plugins/rows/drift_dialog.h"

#include <QLineEdit>

#include "libs/common/command.h"
#include "libs/common/number.h"
#include "libs/platform/feedback.h"
#include "libs/platform/file_dialog.h"
#include "libs/platform/message_box.h"
#include "plugins/rows/dialog_parts.h"

namespace tollivar {
namespace {

using plat::Ctl;

// Result boxes start read-only; ShowSource lifts this for the two rate boxes alone.
constexpr uint32_t kResultEdit = plat::ES_AUTOHSCROLL | plat::ES_READONLY;
constexpr uint32_t kPicker = plat::CBS_DROPDOWNLIST | plat::WS_VSCROLL;

// The two radios stand next to each other with WS_GROUP on the first, because m_nSource is
// exchanged as an index into that group.
plat::DialogSpec driftTemplate() {
    plat::DialogSpec s;
    s.caption = "Drift";
    s.w = 262;
    s.h = 176;
    s.controls = {
        {-1, Ctl::Static, "时序", 7, 10, 20, 10},
        {IDC_DRIFT_TIME, Ctl::ComboBox, "", 30, 8, 95, 120, kPicker},
        {-1, Ctl::Static, "值序", 135, 10, 20, 10},
        {IDC_DRIFT_VALUE, Ctl::ComboBox, "", 158, 8, 97, 120, kPicker},
        {IDC_DRIFT_FROM_FILES, Ctl::Radio, "从文件", 7, 28, 44, 10, plat::WS_GROUP},
        {IDC_DRIFT_TYPED, Ctl::Radio, "从输入", 60, 28, 44, 10},
        {-1, Ctl::Static, "起点文件", 7, 46, 36, 10},
        {IDC_DRIFT_START, Ctl::Edit, "", 45, 44, 166, 12, plat::ES_AUTOHSCROLL},
        {IDC_DRIFT_BROWSE_START, Ctl::Button, "浏览", 215, 43, 40, 14},
        {-1, Ctl::Static, "终点文件", 7, 64, 36, 10},
        {IDC_DRIFT_END, Ctl::Edit, "", 45, 62, 166, 12, plat::ES_AUTOHSCROLL},
        {IDC_DRIFT_BROWSE_END, Ctl::Button, "浏览", 215, 61, 40, 14},
        {-1, Ctl::Static, "Num", 7, 84, 20, 10},
        {IDC_DRIFT_NUM_START, Ctl::Edit, "", 30, 82, 88, 12, kResultEdit},
        {IDC_DRIFT_NUM_END, Ctl::Edit, "", 123, 82, 88, 12, kResultEdit},
        {IDC_DRIFT_COMPUTE, Ctl::Button, "计算", 215, 81, 40, 14},
        {-1, Ctl::Static, "T", 7, 100, 20, 10},
        {IDC_DRIFT_T_START, Ctl::Edit, "", 30, 98, 88, 12, kResultEdit},
        {IDC_DRIFT_T_END, Ctl::Edit, "", 123, 98, 88, 12, kResultEdit},
        {-1, Ctl::Static, "V", 7, 116, 20, 10},
        {IDC_DRIFT_V_START, Ctl::Edit, "", 30, 114, 88, 12, kResultEdit},
        {IDC_DRIFT_V_END, Ctl::Edit, "", 123, 114, 88, 12, kResultEdit},
        {-1, Ctl::Static, "漂移率", 7, 134, 26, 10},
        {IDC_DRIFT_RATE_VALUE, Ctl::Edit, "", 36, 132, 82, 12, kResultEdit},
        {-1, Ctl::Static, "/", 120, 134, 6, 10},
        {IDC_DRIFT_RATE_TIME, Ctl::Edit, "", 129, 132, 82, 12, kResultEdit},
        {plat::IDOK, Ctl::DefButton, "确定", 151, 155, 50, 14},
        {plat::IDCANCEL, Ctl::Button, "取消", 205, 155, 50, 14},
    };
    return s;
}

}  // namespace

// The column line is copied because the pickers are filled later, in OnInitDialog. The radio
// handlers pass the same 0 and 1 that m_nSource uses.
CDriftDlg::CDriftDlg(const std::string& columnLine) : plat::Dialog(driftTemplate()), m_columnLine(columnLine) {
    OnCommand(IDC_DRIFT_FROM_FILES, [this] { ShowSource(0); });
    OnCommand(IDC_DRIFT_TYPED, [this] { ShowSource(1); });
    OnCommand(IDC_DRIFT_BROWSE_START, [this] { OnBrowse(IDC_DRIFT_START); });
    OnCommand(IDC_DRIFT_BROWSE_END, [this] { OnBrowse(IDC_DRIFT_END); });
    OnCommand(IDC_DRIFT_COMPUTE, [this] { OnCompute(); });
}

bool CDriftDlg::OnInitDialog() {
    fillColumnPicker(*this, IDC_DRIFT_TIME, m_columnLine);
    fillColumnPicker(*this, IDC_DRIFT_VALUE, m_columnLine);
    UpdateData(false);
    // Brings the enabled controls in line with the initial source, before any radio has been
    // clicked.
    ShowSource(m_nSource);
    return true;
}

void CDriftDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_DRIFT_TIME, m_strTime);
    dx.text(IDC_DRIFT_VALUE, m_strValue);
    dx.radio(IDC_DRIFT_FROM_FILES, m_nSource);
    dx.text(IDC_DRIFT_START, m_strStart);
    dx.text(IDC_DRIFT_END, m_strEnd);
    dx.int64(IDC_DRIFT_NUM_START, m_nNumStart);
    dx.int64(IDC_DRIFT_NUM_END, m_nNumEnd);
    dx.text(IDC_DRIFT_T_START, m_strTStart);
    dx.text(IDC_DRIFT_T_END, m_strTEnd);
    dx.text(IDC_DRIFT_V_START, m_strVStart);
    dx.text(IDC_DRIFT_V_END, m_strVEnd);
    dx.text(IDC_DRIFT_RATE_VALUE, m_strRateValue);
    dx.text(IDC_DRIFT_RATE_TIME, m_strRateTime);
}

// From files the rate is what 计算 found; typed in, only the rate boxes count.
void CDriftDlg::ShowSource(int source) {
    // Only access changes here. The rate texts stay, so a computed rate can be adjusted by hand
    // after switching to typed input.
    const bool fromFiles = source == 0;
    for (int id : {IDC_DRIFT_START, IDC_DRIFT_END, IDC_DRIFT_BROWSE_START, IDC_DRIFT_BROWSE_END, IDC_DRIFT_COMPUTE})
        EnableItem(id, fromFiles);
    for (int id : {IDC_DRIFT_RATE_VALUE, IDC_DRIFT_RATE_TIME})
        if (auto* edit = qobject_cast<QLineEdit*>(itemWidget(id))) edit->setReadOnly(fromFiles);
}

void CDriftDlg::OnBrowse(int editId) {
    UpdateData(true);
    const std::string chosen = plat::BrowseDataFile(this);
    if (chosen.empty()) return;
    // Changes the box alone; the member follows at the next UpdateData(true), which OnCompute and
    // OnOK both run first. An empty choice leaves the box as it was.
    SetDlgItemText(editId, chosen);
}

void CDriftDlg::OnCompute() {
    UpdateData(true);
    // Only the columns are used from this; its rate still comes from the old box texts.
    const DriftParams columns = params();
    StationPair stations;
    plat::MessageBoxFeedback feedback;
    // The failure has already been reported, and returning before any member is set keeps the
    // earlier results on display.
    if (!measureStations(m_strStart, m_strEnd, columns.timeColumn, columns.valueColumn, stations, feedback)) return;
    m_nNumStart = stations.start.count;
    m_nNumEnd = stations.end.count;
    m_strTStart = tess::formatNumber("%.6lf", stations.start.time);
    m_strTEnd = tess::formatNumber("%.6lf", stations.end.time);
    m_strVStart = tess::formatNumber("%.6lf", stations.start.value);
    m_strVEnd = tess::formatNumber("%.6lf", stations.end.value);
    // With station means of 10 at time 100 and 10.5 at time 105, the boxes get 0.50000000 and
    // 5.00000000, a rate of 0.1. params() parses these rounded texts, so a time change that rounds
    // to zero becomes a zero denominator.
    m_strRateValue = tess::formatNumber("%.8lf", stations.valueChange());
    m_strRateTime = tess::formatNumber("%.8lf", stations.timeChange());
    UpdateData(false);
}

void CDriftDlg::OnOK() {
    if (!UpdateData(true)) return;
    // An unusable rate leaves the dialog open for correction, since EndDialog is not reached.
    if (!isUsableDriftRate(params().rate)) {
        plat::MessageBox(kDriftRateInvalidText, "", plat::MB_OK | plat::MB_ICONWARNING, this);
        return;
    }
    EndDialog(plat::IDOK);
}

// Reads members, not controls, so it also works after the dialog has closed, but shows only what
// the last UpdateData(true) fetched.
DriftParams CDriftDlg::params() const {
    DriftParams p;
    p.timeColumn = tess::columnFromPickerText(m_strTime);
    p.valueColumn = tess::columnFromPickerText(m_strValue);
    p.rate = driftRate(m_strRateValue, m_strRateTime);
    return p;
}

}  // namespace tollivar
