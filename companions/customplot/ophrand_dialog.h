#pragma once
// Ophrand's window: a menu of fixed-purpose commands and nothing else.
#include "libs/platform/dialog.h"

namespace ophrand {

constexpr int ID_INS_SIMULATION = 32771;  // Start > 惯导仿真作图
constexpr int ID_MATCH_SYSTEM = 32772;    // Start > 水下匹配系统作图
constexpr int ID_GRID_TO_TEXT = 32773;    // Start > Grd文本化
constexpr int IDM_ABOUTBOX = 16;
// The program's icon: the application's, the main window's and the about box's.
constexpr const char* kProgramIcon = ":/ophrand/ophrand.png";

class COphrandDlg : public plat::Dialog {
public:
    COphrandDlg();
    static const plat::DialogSpec& Template();
    // The menu's commands run modally; Enter does nothing, Escape and the
    // close box end the program.
    void OnOK() override {}
    bool OnInitDialog() override;

private:
    void ShowAbout();
};

class CAboutDlg : public plat::Dialog {
public:
    explicit CAboutDlg(plat::Dialog* parent = nullptr);
    static const plat::DialogSpec& Template();
};

}  // namespace ophrand
