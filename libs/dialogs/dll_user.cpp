// DllUser: the function-call tool. It loads the library the user names and
// calls a function of it that takes and returns nothing.
//
// Which library a name loads: a bare name ("Foo.dll", "Foo") is looked for
// only in the program's folder, as every library of the system is; a full
// path is taken only when it is the very path the user picked with the row's
// Browse button in this run of the dialog. A typed path, or a picked one
// edited afterwards, is refused like a missing library, so text pasted into
// the row can never pull in a library from elsewhere.
#include <dlfcn.h>

#include <string>

#include "libs/common/export_guard.h"
#include "libs/common/library.h"
#include "libs/dialogs/dialogs.h"
#include "libs/dialogs/row_dialog.h"
#include "libs/platform/message_box.h"

namespace {

constexpr int IDC_PARM_FILE1 = 18034;
constexpr int IDC_PARM_BROWSE1 = 18035;

class CDllUserDlg : public CParmDlg {
public:
    CDllUserDlg() {
        OnCommand(IDC_PARM_BROWSE1, [this] {
            // The file dialog never hands back an empty path, so an empty row
            // afterwards means it was cancelled.
            std::string before = GetDlgItemText(IDC_PARM_FILE1);
            SetDlgItemText(IDC_PARM_FILE1, "");
            OnBrowse1();
            std::string after = GetDlgItemText(IDC_PARM_FILE1);
            if (after.empty()) {
                SetDlgItemText(IDC_PARM_FILE1, before);
                return;
            }
            m_strPicked = after;
        });
    }

    std::string m_strPicked;  // the last path the file dialog gave
};

tess::LibHandle loadNamedLibrary(const std::string& name, const std::string& picked) {
    if (!picked.empty() && name == picked && name.front() == '/') return ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    return tess::loadLibrary(name.c_str());
}

}  // namespace

TESS_C_EXPORT void DllUser() try {
    CDllUserDlg dlg;
    dlg.m_fileText[0] = "1 动态库";
    dlg.m_fileText[1] = "-1 函数名";
    dlg.m_note = "注:只支持无形参无返回\"void FunName()\"的函数";
    if (dlg.DoModal() != plat::IDOK) return;
    const std::string& library = dlg.m_fileText[0];
    const std::string& function = dlg.m_fileText[1];
    // Never freed: what the function leaves behind (a window, a menu) must
    // keep its code.
    tess::LibHandle handle = loadNamedLibrary(library, dlg.m_strPicked);
    auto call = tess::findExportAs<void (*)()>(handle, function.c_str());
    if (!call) {
        plat::MessageBox("Load " + function + " failed!", "", plat::MB_OK);
        return;
    }
    call();
} catch (...) {
    tess::reportThrown();
}
