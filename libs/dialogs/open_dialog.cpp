// The one-file parameter dialog on the template OPEN.
#include "libs/dialogs/row_dialog.h"

namespace {

using plat::Ctl;
using quesmer::RowPlace;

// Rows 1 to 9, three to a line.
constexpr RowPlace kRows[] = {
    {18015, 18014, 18060, 41, 29, 4, 31},   {18016, 18017, 18061, 146, 29, 106, 31},
    {18018, 18022, 18062, 248, 29, 210, 31}, {18019, 18023, 18063, 41, 48, 4, 50},
    {18020, 18024, 18064, 146, 48, 106, 50}, {18021, 18025, 18065, 248, 48, 210, 50},
    {18026, 18029, 18066, 41, 66, 4, 68},   {18027, 18030, 18067, 146, 66, 107, 68},
    {18028, 18031, 18068, 248, 66, 211, 68},
};

const plat::DialogSpec& openSpec() {
    static const plat::DialogSpec spec = [] {
        plat::DialogSpec s{"OPEN", 315, 127, "新宋体", 12, 0, {}};
        s.controls.push_back({18033, Ctl::Static, "文件", 1, 10, 34, 12, plat::SS_RIGHT});
        s.controls.push_back({1000, Ctl::Edit, "", 41, 8, 165, 12, plat::ES_AUTOHSCROLL | plat::WS_TABSTOP});
        s.controls.push_back({1001, Ctl::Button, "浏览", 212, 7, 32, 14, plat::WS_TABSTOP});
        for (const RowPlace& r : kRows) quesmer::addRowControls(s, r);
        s.controls.push_back({18032, Ctl::Edit, "", 7, 84, 300, 21, plat::ES_MULTILINE | plat::ES_READONLY | plat::WS_DISABLED});
        // The lock marks come after the combo boxes so that they lie on top of
        // the arrow buttons they cover.
        for (const RowPlace& r : kRows) quesmer::addLockControl(s, r, 12);
        s.controls.push_back({plat::IDOK, Ctl::DefButton, "确定", 94, 106, 50, 14, plat::WS_TABSTOP});
        s.controls.push_back({plat::IDCANCEL, Ctl::Button, "取消", 171, 106, 50, 14, plat::WS_TABSTOP});
        return s;
    }();
    return spec;
}

quesmer::RowDialogLayout openLayout() {
    quesmer::RowDialogLayout l;
    l.files.push_back({18033, 1000, 1001, 0, 9, 11});
    quesmer::addRowIds(l, kRows);
    l.note = 18032;
    l.noteTarget = 10;
    return l;
}

}  // namespace

COpenDlg::COpenDlg() : CRowDialog(openSpec(), openLayout()) {}
