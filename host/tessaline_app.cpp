/*
 * Initialises the platform layer, then stays inside one modal dialog until the program ends.
 */
#include "host/tessaline_app.h"

#include "host/host_ids.h"
#include "host/tessaline_dialog.h"
#include "libs/platform/app.h"

namespace tess::host {

bool CTessalineApp::InitInstance() {
    plat::SetAppTitle("Tessaline");
    plat::SetAppIcon(kProgramIcon);
    CTessalineDlg dlg;
    dlg.DoModal();
    return false;
}

}  // namespace tess::host

int main(int argc, char** argv) {
    plat::InitApplication(argc, argv);
    static tess::host::CTessalineApp theApp;
    // Blocks until the dialog closes; its result is dropped, so the normal exit status is 0.
    theApp.InitInstance();
    return 0;
}
