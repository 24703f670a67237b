// The export of frame extraction: the track's header is read before the
// dialog, which offers its columns.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/app.h"
#include "libs/platform/feedback.h"
#include "plugins/frames/frame.h"
#include "plugins/frames/frame_dialog.h"

using namespace boxanne;

TESS_C_EXPORT bool Fun_Boxanne(const char* path) try {
    plat::EnsureApplication();
    plat::MessageBoxFeedback feedback;
    const std::string trackPath = path ? path : "";
    std::string columnLine;
    if (!readTrackColumnLine(trackPath, columnLine, feedback)) return false;
    CBoxanneDlg dlg(columnLine);
    if (dlg.DoModal() != plat::IDOK) return false;
    return runFrameExtraction(dlg.params(trackPath), feedback).ok;
} catch (...) {
    return tess::reportThrown(false);
}
