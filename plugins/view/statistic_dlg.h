#pragma once
// The modeless STATISTIC window: 27 read-only fields that the command filled
// before the window was made. It owns itself: made with new, it deletes
// itself when closed or when 关闭 is pressed.
#include "libs/platform/dialog.h"
#include "plugins/view/statistics.h"

namespace lumaret {

// The fields' edits, by member.
enum StatisticItem {
    IDC_STAT_COUNT = 1017,
    IDC_STAT_LINEAR_FIT = 1015,
    IDC_STAT_LINEAR_RESIDUAL = 1016,
    IDC_STAT_X_MEAN = 1022,
    IDC_STAT_X_DEVIATION = 1024,
    IDC_STAT_Y_MEAN = 1023,
    IDC_STAT_Y_DEVIATION = 1025,
    IDC_STAT_LINEAR_MIN = 1026,
    IDC_STAT_LINEAR_MAX = 1027,
    IDC_STAT_QUADRATIC_FIT = 1028,
    IDC_STAT_QUADRATIC_MAX = 1031,
    IDC_STAT_QUADRATIC_MIN = 1030,
    IDC_STAT_QUADRATIC_RESIDUAL = 1029,
    IDC_STAT_X_RMS = 1032,
    IDC_STAT_Y_RMS = 1033,
    IDC_STAT_X_MIN = 1018,
    IDC_STAT_X_MAX = 1020,
    IDC_STAT_Y_MIN = 1019,
    IDC_STAT_Y_MAX = 1021,
    IDC_STAT_X_SUM = 1034,
    IDC_STAT_Y_SUM = 1035,
    IDC_STAT_X_SPAN = 1036,
    IDC_STAT_Y_SPAN = 1037,
    IDC_STAT_PLANE_FIT = 1038,
    IDC_STAT_PLANE_MIN = 1039,
    IDC_STAT_PLANE_MAX = 1040,
    IDC_STAT_PLANE_RESIDUAL = 1041,
};

class CStatisticDlg : public plat::Dialog {
public:
    explicit CStatisticDlg(StatisticFields fields);

    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;
    void OnOK() override { DestroyWindow(); }
    void OnCancel() override { DestroyWindow(); }
    void PostNcDestroy() override { delete this; }

private:
    StatisticFields m_fields;
};

// A new window with the fields, shown and centred on the screen; it lives on
// after the call. False when it could not be made.
bool openStatisticWindow(StatisticFields fields);

}  // namespace lumaret
