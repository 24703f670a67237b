// Cobbrin's geometric exports and the track query dialog. The segment tests
// show nothing; the file searches show their failures in message boxes.
#include "plugins/fileops/cross_exports.h"

#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/app.h"
#include "libs/platform/feedback.h"
#include "plugins/fileops/cross.h"
#include "plugins/fileops/track_query_dialog.h"

using namespace cobbrin;

namespace {

// A caller may pass null for an output it does not want; the value is then dropped.
void setIfGiven(double* out, double value) {
    if (out) *out = value;
}

// Shared body of Fun_Closest and Fun_CrossFile: crossing picks the search and the rest is the
// same. A null path becomes an empty text, because a C++ string cannot be built from a null
// pointer.
bool trackPair(bool crossing, const char* path1, const char* path2, int x1, int y1, int x2, int y2, int64_t* row1,
               int64_t* row2) {
    // Cleared before the steps that can throw, so an exception caught by the export leaves 0 in
    // both rows and not the caller's old values.
    if (row1) *row1 = 0;
    if (row2) *row2 = 0;
    plat::EnsureApplication();
    plat::MessageBoxFeedback feedback;
    const TrackFileQuery query{path1 ? path1 : "", path2 ? path2 : "", x1, y1, x2, y2};
    const TrackFileResult r = crossing ? firstCrossingInFiles(query, feedback) : closestInFiles(query, feedback);
    if (row1) *row1 = r.rows.row1;
    if (row2) *row2 = r.rows.row2;
    return r.ok;
}

}  // namespace

TESS_C_EXPORT bool Fun_Cross(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                             double* t1, double* t2) try {
    // 0 is also the parameter of a segment's own start, so only the return value tells a meeting
    // there from no meeting.
    setIfGiven(t1, 0.0);
    setIfGiven(t2, 0.0);
    const tess::SegmentCrossing r = crossSegments(x1, y1, x2, y2, x3, y3, x4, y4);
    if (!r.meets) return false;
    setIfGiven(t1, r.t1);
    setIfGiven(t2, r.t2);
    return true;
} catch (...) {
    // The handler covers the whole function body, so an exception does not unwind into a caller
    // that knows only the C interface.
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_InSegment(double px, double py, double x1, double y1, double x2, double y2, double* t) try {
    setIfGiven(t, 0.0);
    const PointOnSegment r = pointOnSegment(px, py, x1, y1, x2, y2);
    // Handed over even when the point is off the segment, unlike Fun_Cross, which leaves its
    // parameters at 0.
    setIfGiven(t, r.t);
    return r.on;
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_Closest(const char* path1, const char* path2, int xColumn1, int yColumn1, int xColumn2,
                               int yColumn2, int64_t* row1, int64_t* row2) try {
    return trackPair(false, path1, path2, xColumn1, yColumn1, xColumn2, yColumn2, row1, row2);
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_CrossFile(const char* path1, const char* path2, int xColumn1, int yColumn1, int xColumn2,
                                 int yColumn2, int64_t* row1, int64_t* row2) try {
    return trackPair(true, path1, path2, xColumn1, yColumn1, xColumn2, yColumn2, row1, row2);
} catch (...) {
    return tess::reportThrown(false);
}

// 工具 > 精度分析 > 最近交叉: every query runs from the dialog's buttons until
// it is closed.
TESS_C_EXPORT bool Fun_ClosestDlg() try {
    plat::EnsureApplication();
    CTrackQueryDlg dlg;
    // The result is ignored: true says that the dialog has closed, not that a query found
    // something.
    dlg.DoModal();
    return true;
} catch (...) {
    return tess::reportThrown(false);
}
