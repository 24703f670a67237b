/*
 * Asks for the recording interval or frequency, the time unit and the names of a plot, and turns
 * them into a time axis. DoDataExchange links the controls to m_choice in both directions; OnOK
 * reads them back and lets timeAxisOf judge the choice and fill m_axis. bindIntervalKindRadios
 * relies on control ids alone, so another dialog with the same ids can use it.
 */
#include "plugins/view/time_axis_dlg.h"

#include "libs/platform/message_box.h"

namespace lumaret {
namespace {

using plat::Ctl;

const plat::DialogSpec& timeAxisSpec() {
    static const plat::DialogSpec spec = [] {
        plat::DialogSpec s;
        s.caption = "Dialog";
        s.w = 262;
        s.h = 112;
        // WS_GROUP starts a new group and ends the one before, so the interval edit and the 曲线名
        // label carry it to close the radio groups above them. Without it, buttons of different
        // groups could clear each other. Both number edits start disabled until a radio is
        // clicked.
        s.controls = {
            {-1, Ctl::GroupBox, "录数时间", 7, 5, 142, 52},
            {IDC_AXIS_BY_INTERVAL, Ctl::Radio, "时间间隔(ms)", 14, 20, 64, 10, plat::WS_GROUP},
            {IDC_AXIS_BY_FREQUENCY, Ctl::Radio, "时间频率(Hz)", 14, 38, 64, 10},
            {IDC_AXIS_INTERVAL, Ctl::Edit, "", 82, 18, 60, 13, plat::WS_DISABLED | plat::WS_GROUP},
            {IDC_AXIS_FREQUENCY, Ctl::Edit, "", 82, 36, 60, 13, plat::WS_DISABLED},
            {-1, Ctl::GroupBox, "X时间坐标", 155, 5, 100, 52},
            {IDC_AXIS_SECONDS, Ctl::Radio, "秒", 163, 20, 36, 10, plat::WS_GROUP},
            {IDC_AXIS_SECONDS + 1, Ctl::Radio, "分", 207, 20, 36, 10},
            {IDC_AXIS_SECONDS + 2, Ctl::Radio, "时", 163, 38, 36, 10},
            {IDC_AXIS_SECONDS + 3, Ctl::Radio, "天", 207, 38, 36, 10},
            {-1, Ctl::Static, "曲线名", 7, 68, 30, 10, plat::WS_GROUP},
            {IDC_AXIS_CURVE, Ctl::Edit, "", 40, 66, 102, 13, plat::ES_AUTOHSCROLL},
            {-1, Ctl::Static, "Y轴坐标", 150, 68, 34, 10},
            {IDC_AXIS_LABEL, Ctl::Edit, "", 186, 66, 69, 13, plat::ES_AUTOHSCROLL},
            {plat::IDOK, Ctl::DefButton, "确定", 140, 90, 54, 15},
            {plat::IDCANCEL, Ctl::Button, "关闭", 201, 90, 54, 15},
        };
        return s;
    }();
    return spec;
}

}  // namespace

void bindIntervalKindRadios(plat::Dialog& dialog) {
    // The lambda holds the dialog by reference, and both handlers copy it, so they are valid only
    // as long as the dialog lives.
    auto enable = [&dialog](bool interval) {
        dialog.EnableItem(IDC_AXIS_INTERVAL, interval);
        dialog.EnableItem(IDC_AXIS_FREQUENCY, !interval);
    };
    dialog.OnCommand(IDC_AXIS_BY_INTERVAL, [enable] { enable(true); });
    dialog.OnCommand(IDC_AXIS_BY_FREQUENCY, [enable] { enable(false); });
}

CTimeAxisDlg::CTimeAxisDlg() : plat::Dialog(timeAxisSpec()) { bindIntervalKindRadios(*this); }

bool CTimeAxisDlg::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CTimeAxisDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.dbl(IDC_AXIS_INTERVAL, m_choice.intervalMs);
    dx.dbl(IDC_AXIS_FREQUENCY, m_choice.frequencyHz);
    dx.text(IDC_AXIS_CURVE, m_choice.curveName);
    dx.text(IDC_AXIS_LABEL, m_choice.label);
    // Each radio group is named by its first button, the one with WS_GROUP; the other buttons must
    // follow it in the template with consecutive ids.
    dx.radio(IDC_AXIS_BY_INTERVAL, m_choice.intervalKind);
    dx.radio(IDC_AXIS_SECONDS, m_choice.timeUnit);
}

void CTimeAxisDlg::OnOK() {
    // Input that cannot be read into the members leaves the dialog open, before the choice is
    // judged.
    if (!UpdateData(true)) return;
    // A null result means the choice was accepted; otherwise it is the message to show. EndDialog
    // comes last, so closing with IDOK implies that m_axis was accepted.
    if (const char* refused = timeAxisOf(m_choice, m_axis)) {
        plat::MessageBox(refused, "", plat::MB_OK, this);
        return;
    }
    EndDialog(plat::IDOK);
}

}  // namespace lumaret
