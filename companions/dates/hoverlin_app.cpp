// Hoverlin, the calendar program: its main window ends the program when it
// closes.
#include "companions/dates/hoverlin_dialog.h"
#include "libs/platform/app.h"

namespace hoverlin {

class CHoverlinApp {
public:
    bool InitInstance() {
        plat::SetAppTitle("Hoverlin");
        plat::SetAppIcon(kProgramIcon);
        CHoverlinDlg dlg;
        dlg.DoModal();
        return false;
    }
};

}  // namespace hoverlin

int main(int argc, char** argv) {
    plat::InitApplication(argc, argv);
    static hoverlin::CHoverlinApp theApp;
    theApp.InitInstance();
    return 0;
}
