// The two-file parameter dialog on the template PARM.
#include "libs/dialogs/row_dialog.h"

namespace {

using plat::Ctl;
using quesmer::RowPlace;

// Rows 1 to 3 under the first file, 4 to 6 under the second.
constexpr RowPlace kRows[] = {
    {18015, 18014, 18060, 41, 25, 3, 26},   {18016, 18017, 18061, 146, 25, 106, 27},
    {18018, 18022, 18062, 251, 25, 213, 27}, {18019, 18023, 18063, 41, 70, 3, 72},
    {18020, 18024, 18064, 146, 70, 106, 72}, {18021, 18025, 18065, 251, 70, 213, 72},
};

// Built once, on the first call. Each file row is pushed first and its three parameter rows after
// it, so the split of kRows at index 3 has to agree with the row ranges set in parmLayout.
const plat::DialogSpec& parmSpec() {
    static const plat::DialogSpec spec = [] {
        plat::DialogSpec s{"PARM", 318, 135, "新宋体", 12, 0, {}};
        s.controls.push_back({18036, Ctl::Static, "文件", 3, 9, 34, 12, plat::SS_RIGHT});
        s.controls.push_back({18034, Ctl::Edit, "", 41, 7, 165, 12, plat::ES_AUTOHSCROLL | plat::WS_TABSTOP});
        s.controls.push_back({18035, Ctl::Button, "浏览", 211, 6, 31, 14, plat::WS_TABSTOP});
        for (int i = 0; i < 3; ++i) quesmer::addRowControls(s, kRows[i]);
        s.controls.push_back({18037, Ctl::Static, "文件", 3, 54, 34, 12, plat::SS_RIGHT});
        s.controls.push_back({6021, Ctl::Edit, "", 41, 52, 165, 12, plat::ES_AUTOHSCROLL | plat::WS_TABSTOP});
        s.controls.push_back({18038, Ctl::Button, "浏览", 213, 51, 31, 14, plat::WS_TABSTOP});
        for (int i = 3; i < 6; ++i) quesmer::addRowControls(s, kRows[i]);
        s.controls.push_back({18032, Ctl::Edit, "", 9, 89, 302, 22, plat::ES_MULTILINE | plat::ES_READONLY | plat::WS_DISABLED});
        // Pushed after all six combo boxes so that the marks lie on top of the pickers they cover.
        for (const RowPlace& r : kRows) quesmer::addLockControl(s, r, 10);
        s.controls.push_back({plat::IDOK, Ctl::DefButton, "确定", 85, 115, 50, 14, plat::WS_TABSTOP});
        s.controls.push_back({plat::IDCANCEL, Ctl::Button, "取消", 184, 115, 50, 14, plat::WS_TABSTOP});
        return s;
    }();
    return spec;
}

quesmer::RowDialogLayout parmLayout() {
    quesmer::RowDialogLayout l;
    // The first file row cannot be hidden by a rule; the second is target 7.
    l.files.push_back({18036, 18034, 18035, 0, 3, 0});
    // firstRow counts from 0, so 3 with a count of 3 means rows 4 to 6. Target 7 is the first
    // number past the six rows; a number from 1 to 6 would be taken for a parameter row before the
    // file rows are looked at.
    l.files.push_back({18037, 6021, 18038, 3, 3, 7});
    quesmer::addRowIds(l, kRows);
    l.note = 18032;
    // Follows the second file row's 7, so that rows, file row and note each have a number of their
    // own.
    l.noteTarget = 8;
    return l;
}

}  // namespace

CParmDlg::CParmDlg() : CRowDialog(parmSpec(), parmLayout()) {}
