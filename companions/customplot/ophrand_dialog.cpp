/*
 * Builds the main window, whose menu starts the two plot commands and the grid conversion, and the
 * about box it can open. Each dialog passes its layout to the base class on construction; the main
 * window's constructor then fills the menu and ties each command id to a handler. The about box
 * has two ways in, a command id and the right-click menu, and both end in the same method.
 */
#include "companions/customplot/ophrand_dialog.h"

#include "companions/customplot/grid_to_text.h"
#include "companions/customplot/run_plots.h"
#include "libs/platform/icon.h"

namespace ophrand {

// The layout is built on the first call and kept in a function-local static, so the returned
// reference stays valid while dialogs use it.
const plat::DialogSpec& COphrandDlg::Template() {
    static const plat::DialogSpec spec = [] {
        plat::DialogSpec s;
        s.caption = "Ophrand";
        s.w = 202;
        s.h = 98;
        s.style = plat::DS_TASKBAR;
        s.controls = {
            {-1, plat::Ctl::Picture, kProgramIcon, 14, 14, 21, 20, plat::SS_ICON},
            {plat::IDOK, plat::Ctl::DefButton, "确定", 145, 7, 50, 14, plat::WS_HIDDEN | plat::WS_TABSTOP},
            {plat::IDCANCEL, plat::Ctl::Button, "关闭", 145, 24, 50, 14, plat::WS_HIDDEN | plat::WS_TABSTOP},
        };
        return s;
    }();
    return spec;
}

namespace {

plat::MenuItem item(const char* text, int id) {
    plat::MenuItem m;
    m.text = text;
    m.id = id;
    return m;
}

}  // namespace

COphrandDlg::COphrandDlg() : plat::Dialog(Template()) {
    plat::MenuItem separator;
    separator.separator = true;
    plat::MenuItem start;
    start.text = "Start";
    start.children = {item("惯导仿真作图", ID_INS_SIMULATION), item("水下匹配系统作图", ID_MATCH_SYSTEM), separator,
                      item("Grd文本化", ID_GRID_TO_TEXT)};
    // The ids placed in the menu above have to match those registered below, since the id is the
    // only link between an entry and its handler.
    SetMenu({start});
    OnCommand(ID_INS_SIMULATION, [] { InsSimulationPlots(); });
    OnCommand(ID_MATCH_SYSTEM, [] { MatchSystemPlots(); });
    OnCommand(ID_GRID_TO_TEXT, [] { GridToText(); });
    OnCommand(IDM_ABOUTBOX, [this] { ShowAbout(); });
    // Window managers differ in their window menus: the about item is on the
    // window's own right-click menu instead, as in the other companions.
    OnContextMenu([this](int, plat::Point at) {
        // The popup returns the chosen id, so any other result opens nothing.
        if (plat::TrackPopupMenu({item("关于 Ophrand(&A)...", IDM_ABOUTBOX)}, at, this) == IDM_ABOUTBOX) ShowAbout();
    });
}

bool COphrandDlg::OnInitDialog() {
    // This method owns the icon handle and gives it back only after SetIcon has used it.
    plat::HICON icon = plat::LoadIconImage(kProgramIcon);
    SetIcon(icon);
    plat::DestroyIcon(icon);
    return true;
}

void COphrandDlg::ShowAbout() {
    CAboutDlg about(this);
    about.DoModal();
}

const plat::DialogSpec& CAboutDlg::Template() {
    static const plat::DialogSpec spec = [] {
        plat::DialogSpec s;
        s.caption = "关于 Ophrand";
        s.w = 235;
        s.h = 100;
        s.controls = {
            {-1, plat::Ctl::Picture, kProgramIcon, 14, 14, 21, 20, plat::SS_ICON},
            {-1, plat::Ctl::Static, "Ophrand 1.0 版", 42, 14, 120, 8},
            {-1, plat::Ctl::Static,
             "用户定制功能,用于特定场景下的作图,计算,文件处理:\r\n(1)参数固定;\r\n(2)数据协议固定;\r\n(3)目标确切;\r\n(4)经常使用.",
             42, 28, 186, 50},
            {plat::IDOK, plat::Ctl::DefButton, "确定", 178, 7, 50, 14, plat::WS_GROUP},
        };
        return s;
    }();
    return spec;
}

CAboutDlg::CAboutDlg(plat::Dialog* parent) : plat::Dialog(Template(), parent) {}

}  // namespace ophrand
