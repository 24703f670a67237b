// The exports of 线段切割 and 线段切割合并: the dialog asked on the opened
// track, then the operation; failures are shown in message boxes.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/app.h"
#include "libs/platform/feedback.h"
#include "plugins/rows/segment_cut.h"
#include "plugins/rows/segment_cut_dialog.h"

using namespace tollivar;

// A null path goes on as an empty string. The function-level try also covers the dialog and the
// operation, so an exception ends as a false result and doesn't cross the C boundary.
TESS_C_EXPORT bool Fun_SegmentCutJoin(const char* path) try {
    plat::EnsureApplication();
    plat::MessageBoxFeedback feedback;
    // The dialog needs the opened track's column line to be built. If it is closed without OK,
    // params keeps what the operation passed in.
    auto ask = [](IDataReader& track, SegmentCutParams& params) {
        CSegmentCutJoinDlg dlg(track.GetColumnLine());
        if (dlg.DoModal() != plat::IDOK) return false;
        params = dlg.params();
        return true;
    };
    return runSegmentCutJoin(path ? path : "", ask, feedback);
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_SegmentCut(const char* path) try {
    plat::EnsureApplication();
    plat::MessageBoxFeedback feedback;
    auto ask = [](IDataReader& track, SegmentCutParams& params) {
        CSegmentCutDlg dlg(track.GetColumnLine());
        if (dlg.DoModal() != plat::IDOK) return false;
        // params() is not virtual, so it has to be called on the concrete dialog type.
        params = dlg.params();
        return true;
    };
    return runSegmentCut(path ? path : "", ask, feedback);
} catch (...) {
    return tess::reportThrown(false);
}
