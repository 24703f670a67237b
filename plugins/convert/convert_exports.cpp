// The exports of Varnesk that the host's 转化 menu calls with the shown
// file's path; true when the output file was written.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/app.h"
#include "libs/platform/feedback.h"
#include "plugins/convert/angle_dialogs.h"
#include "plugins/convert/gauss_dialog.h"
#include "plugins/convert/rotation_dialogs.h"
#include "plugins/convert/time_dialogs.h"

using namespace varnesk;

namespace {

// What a conversion's dialog is opened on.
enum class DialogSource { ColumnLine, Path };

// The whole command: the dialog of type Dlg, opened on the reader's column
// line or on the path, gives the parameters that conversion reads.
template <typename Dlg, typename Params>
bool runWithDialog(const char* path, Conversion (*conversion)(const Params&), DialogSource source) {
    plat::EnsureApplication();
    plat::MessageBoxFeedback feedback;
    // Shared by reference between ask, which fills it, and the conversion, which reads it for
    // every row, so it has to stay alive until runConversion returns.
    Params params;
    auto ask = [&](tess::CommandContext& c) {
        // The dialog is built only once the command has its reader, because the column line comes
        // from there.
        Dlg dlg(source == DialogSource::Path ? c.inputPath : std::string(c.reader.GetColumnLine()));
        // Leaving the dialog by anything but OK returns false, which refuses the command before
        // the conversion's check is made.
        if (dlg.DoModal() != plat::IDOK) return false;
        params = dlg.params();
        return true;
    };
    // conversion(params) runs while params still holds its defaults. A conversion may therefore
    // only keep the reference at this point and read the fields in check, prepare or the row
    // converter, which come after ask. A null path becomes an empty one, since a std::string must
    // not be built from null.
    return runConversion(path ? path : "", conversion(params), ask, feedback).ok;
}

}  // namespace

// The function-level try keeps C++ exceptions from crossing the C boundary into the host; whatever
// is thrown, the caller gets the result of reportThrown(false). The other exports follow the same
// pattern.
TESS_C_EXPORT bool Fun_GPStoUTC(const char* path) try {
    // Only the dialog type is named; Params is deduced from the conversion's signature, so the
    // dialog's params() has to return something assignable to that type.
    return runWithDialog<CGpsToUtcDlg>(path, gpsToUtc, DialogSource::ColumnLine);
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_UTCtoGPS(const char* path) try {
    return runWithDialog<CUtcToGpsDlg>(path, utcToGps, DialogSource::ColumnLine);
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_UTCtoHMS(const char* path) try {
    return runWithDialog<CUtcToHmsDlg>(path, utcToHms, DialogSource::ColumnLine);
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_HMStoUTC(const char* path) try {
    // Opened on the path, not the column line, because the columns are picked as a set in the
    // column dialog, which reads the file itself.
    return runWithDialog<CHmsToUtcDlg>(path, hmsToUtc, DialogSource::Path);
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_YearDaytoUTC(const char* path) try {
    return runWithDialog<CYearDayToUtcDlg>(path, yearDayToUtc, DialogSource::Path);
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_UTCtoYearDay(const char* path) try {
    return runWithDialog<CUtcToYearDayDlg>(path, utcToYearDay, DialogSource::ColumnLine);
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_DtoDMS(const char* path) try {
    return runWithDialog<CDegToDmsDlg>(path, degToDms, DialogSource::ColumnLine);
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_DMStoD(const char* path) try {
    return runWithDialog<CDmsToDegDlg>(path, dmsToDeg, DialogSource::Path);
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_Period(const char* path) try {
    return runWithDialog<CPeriodDlg>(path, period, DialogSource::ColumnLine);
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_Normalize(const char* path) try {
    return runWithDialog<CNormalizeDlg>(path, normalize, DialogSource::ColumnLine);
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_Orthogo(const char* path) try {
    return runWithDialog<COrthogoDlg>(path, orthogo, DialogSource::ColumnLine);
} catch (...) {
    return tess::reportThrown(false);
}

// Runs the Gauss projection. The spelling Guess also appears in the output suffix and in the added
// column names.
TESS_C_EXPORT bool Fun_Guess(const char* path) try {
    return runWithDialog<CGaussDlg>(path, gauss, DialogSource::ColumnLine);
} catch (...) {
    return tess::reportThrown(false);
}
