// The exports of the row order commands: each asks its dialog on the shared
// command skeleton and runs its operation; failures are shown in message
// boxes.
#include "libs/common/command.h"
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/app.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "plugins/rows/row_order.h"
#include "plugins/rows/row_order_dialog.h"

namespace tollivar {
namespace {

// A std::string must not be built from a null pointer, so null becomes an empty path.
std::string pathArgument(const char* path) { return path ? path : ""; }

}  // namespace
}  // namespace tollivar

using namespace tollivar;

// The host passes the path it shows, like every path command; this one takes
// its file from its dialog instead and ignores the argument.
TESS_C_EXPORT bool Fun_AntiOrder(const char* /*ignored*/) try {
    // Comes before the dialog and any message box, which need the application to exist.
    plat::EnsureApplication();
    plat::MessageBoxFeedback feedback;
    // Shared by the two steps through their reference captures: ask fills it, writeRows reads it
    // afterwards. It is declared outside both so that it lives until runCommand has returned.
    AntiOrderParams params;
    tess::CommandSteps steps;
    steps.suffix = kAntiOrderSuffix;
    // The input is known only once the dialog is answered, so the question has to come before the
    // opening. The empty path given to runCommand is replaced through c.inputPath.
    steps.askBeforeOpen = true;
    steps.ask = [&](tess::CommandContext& c) {
        CAntiOrderDlg dlg;
        if (dlg.DoModal() != plat::IDOK) return false;
        params = dlg.params();
        c.inputPath = params.path;
        return true;
    };
    steps.writeRows = [&](tess::CommandContext& c, tess::OutputFile& out) { return writeReversedRows(c, out, params); };
    return tess::runCommand("", steps, feedback).ok;
} catch (...) {
    // The function try block covers the whole body, so no C++ exception crosses the C interface
    // into the host; the caller gets a bool in every case.
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_Random(const char* path) try {
    plat::EnsureApplication();
    plat::MessageBoxFeedback feedback;
    // There is nothing to ask here, so the ready-made command is run directly.
    return runRandom(pathArgument(path), feedback).ok;
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_Ascend(const char* path) try {
    plat::EnsureApplication();
    plat::MessageBoxFeedback feedback;
    int column = 0;
    tess::CommandSteps steps;
    steps.suffix = kAscendSuffix;
    steps.ask = [&](tess::CommandContext& c) {
        // askBeforeOpen is left alone here, as the dialog needs the opened file: its column line
        // fills the list.
        CAscendDlg dlg(c.reader.GetColumnLine());
        if (dlg.DoModal() != plat::IDOK) return false;
        column = dlg.column();
        return true;
    };
    steps.writeRows = [&](tess::CommandContext& c, tess::OutputFile& out) {
        // column holds the dialog's answer by now, since ask runs before the rows are written.
        return writeAscending(c.reader, out, column);
    };
    return tess::runCommand(pathArgument(path), steps, feedback).ok;
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_Ascend2D(const char* path) try {
    plat::EnsureApplication();
    plat::MessageBoxFeedback feedback;
    Ascend2DParams params;
    tess::CommandSteps steps;
    steps.suffix = kAscend2DSuffix;
    steps.ask = [&](tess::CommandContext& c) {
        CAscend2DDlg dlg(c.reader.GetColumnLine());
        if (dlg.DoModal() != plat::IDOK) return false;
        // Taken over only after OK; a cancelled dialog leaves params at its defaults and ends the
        // command.
        params = dlg.params();
        return true;
    };
    steps.writeRows = [&](tess::CommandContext& c, tess::OutputFile& out) {
        return writeAscending2D(c.reader, out, params);
    };
    return tess::runCommand(pathArgument(path), steps, feedback).ok;
} catch (...) {
    return tess::reportThrown(false);
}
