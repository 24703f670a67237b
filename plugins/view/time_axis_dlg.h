#pragma once
// CTimeAxisDlg: the recording interval (or frequency), the unit of the time
// axis and the names of a time plot. On OK it holds the time axis; a choice
// that gives no axis is refused with its message and the dialog stays.
#include <string>

#include "libs/platform/dialog.h"
#include "plugins/view/column_plots.h"

namespace lumaret {

// Controls of the time-axis dialog, shared with the edit plot's template.
enum TimeAxisItem {
    IDC_AXIS_BY_INTERVAL = 1025,   // radio "时间间隔(ms)"
    IDC_AXIS_BY_FREQUENCY = 1026,  // radio "时间频率(Hz)"
    IDC_AXIS_SECONDS = 1027,       // radios 秒 分 时 天: 1027..1030
    IDC_AXIS_INTERVAL = 1031,
    IDC_AXIS_FREQUENCY = 1032,
    IDC_AXIS_LABEL = 1033,
    IDC_AXIS_CURVE = 1034,
};

// The two radios of the interval kind enable the edit of their own number
// and disable the other's.
void bindIntervalKindRadios(plat::Dialog& dialog);

class CTimeAxisDlg : public plat::Dialog {
public:
    CTimeAxisDlg();
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;
    void OnOK() override;

    // The result, after OK.
    const TimeAxis& axis() const { return m_axis; }

private:
    TimeAxis m_axis;
    TimeAxisChoice m_choice;
};

}  // namespace lumaret
