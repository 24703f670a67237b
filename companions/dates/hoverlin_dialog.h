/*
 * Declares two dialog classes and the numeric ids used with them. Each class has a static
 * Template() that hands out its layout by const reference, so the layout can be read without a
 * dialog object.
 */
#pragma once
// The calendar program's windows: the main window with its one menu command,
// and the day-count dialog it opens.
#include <cstdint>
#include <string>

#include "libs/platform/dialog.h"

namespace hoverlin {

// The program's icon: the application's and the main window's.
constexpr const char* kProgramIcon = ":/hoverlin/hoverlin.png";

// A command id, far from the control ids below, so no number here stands for both a command and a
// control.
constexpr int ID_DAY_COUNT = 32772;  // Start > 天数计算

// The control ids run from 1000 to 1017 without a gap or a repeat; a new control needs a number
// outside that range.
constexpr int IDC_FORWARD_FROM = 1000;
constexpr int IDC_FORWARD_RESULT = 1001;
constexpr int IDC_BACKWARD_FROM = 1002;
constexpr int IDC_BACKWARD_RESULT = 1003;
constexpr int IDC_BETWEEN_FIRST = 1004;
constexpr int IDC_BETWEEN_SECOND = 1005;
constexpr int IDC_FORWARD_DAYS = 1006;
constexpr int IDC_BACKWARD_DAYS = 1007;
constexpr int IDC_BETWEEN_DAYS = 1008;
constexpr int IDC_FORWARD = 1009;
constexpr int IDC_BACKWARD = 1010;
constexpr int IDC_COUNT_DAYS = 1011;
constexpr int IDC_YEAR_DATE = 1012;
constexpr int IDC_YEAR_INFO = 1013;
constexpr int IDC_YEAR_TEXT = 1014;
constexpr int IDC_LUNAR_DATE = 1015;
constexpr int IDC_LUNAR = 1016;
constexpr int IDC_LUNAR_TEXT = 1017;

class CHoverlinDlg : public plat::Dialog {
public:
    CHoverlinDlg();
    static const plat::DialogSpec& Template();
    bool OnInitDialog() override;
};

class CDayCountDlg : public plat::Dialog {
public:
    // The null default allows a dialog without a parent, and explicit stops a bare pointer from
    // converting into a dialog.
    explicit CDayCountDlg(plat::Dialog* parent = nullptr);
    static const plat::DialogSpec& Template();

    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;

    void OnForward();
    void OnBackward();
    void OnCountDays();
    void OnYearInfo();
    void OnLunar();

private:
    // Without these initialisers the three integers would be indeterminate in a new object; the
    // strings start empty by themselves.
    int32_t m_forwardDays = 1;
    int32_t m_backwardDays = 1;
    int32_t m_betweenDays = 1;
    std::string m_yearText;
    std::string m_lunarText;
};

}  // namespace hoverlin
