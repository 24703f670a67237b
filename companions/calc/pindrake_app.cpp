// Pindrake, the matrix calculator: one window, which ends the program when it
// closes.
#include "companions/calc/pindrake_dialog.h"
#include "libs/platform/app.h"

namespace pindrake {

class CPindrakeApp {
public:
    bool InitInstance() {
        plat::SetAppTitle("Pindrake");
        plat::SetAppIcon(kProgramIcon);
        CPindrakeDlg dlg;
        dlg.DoModal();
        return false;
    }
};

}  // namespace pindrake

int main(int argc, char** argv) {
    plat::InitApplication(argc, argv);
    static pindrake::CPindrakeApp theApp;
    theApp.InitInstance();
    return 0;
}
