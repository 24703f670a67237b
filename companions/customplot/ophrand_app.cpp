// Ophrand, the custom-plot program: one window, which ends the program when
// it closes; the chart windows it opened go with it.
#include "companions/customplot/ophrand_dialog.h"
#include "libs/platform/app.h"

int main(int argc, char** argv) {
    plat::InitApplication(argc, argv);
    plat::SetAppTitle("Ophrand");
    plat::SetAppIcon(ophrand::kProgramIcon);
    ophrand::COphrandDlg dlg;
    dlg.DoModal();
    return 0;
}
