/*
 * Runs the calendar program's two dialogs: a main window with a single menu command, and the
 * day-count dialog that it opens. In the latter each button's handler copies the edit fields into
 * members, reads its dates straight from the pickers, calls the matching calendar function and
 * shows the answer. Text and number results travel through members and UpdateData, whereas date
 * results are set directly on a disabled picker. An empty answer from the calendar becomes the
 * overflow message.
 */
#include "companions/dates/hoverlin_dialog.h"

#include "companions/dates/day_count.h"
#include "libs/platform/icon.h"
#include "libs/platform/message_box.h"

namespace hoverlin {
namespace {

// Every date picker of the day-count dialog, inputs and results alike. A picker added to the
// layout has to be listed here too, or it misses the format and range set in OnInitDialog.
constexpr int kPickers[] = {IDC_FORWARD_FROM,   IDC_FORWARD_RESULT, IDC_BACKWARD_FROM, IDC_BACKWARD_RESULT,
                            IDC_BETWEEN_FIRST,  IDC_BETWEEN_SECOND, IDC_YEAR_DATE,     IDC_LUNAR_DATE};

// The pickers are read on demand and have no member variable. The casts are needed because
// chrono's month and day are constructed from unsigned values.
Date dateOf(plat::Dialog& dlg, int picker) {
    const plat::DateTime t = dlg.DateTimeAt(picker).GetTime();
    return Date{std::chrono::year{t.year}, std::chrono::month{static_cast<unsigned>(t.month)},
                std::chrono::day{static_cast<unsigned>(t.day)}};
}

void showDate(plat::Dialog& dlg, int picker, Date d) {
    dlg.DateTimeAt(picker).SetTime(plat::DateTime{static_cast<int>(d.year()), static_cast<int>(unsigned(d.month())),
                                                  static_cast<int>(unsigned(d.day()))});
}

void overflow(plat::Dialog* owner) { plat::MessageBox("OverFlow!", "", plat::MB_OK, owner); }

// A day count is taken as an unsigned 32-bit number: a negative entry is a
// huge count, which ends outside the calendar.
int64_t unsignedCount(int32_t entry) { return static_cast<int64_t>(static_cast<uint32_t>(entry)); }

}  // namespace

// The main window has no controls of its own; its work is reached through the menu set in the
// constructor.
const plat::DialogSpec& CHoverlinDlg::Template() {
    static const plat::DialogSpec spec = [] {
        plat::DialogSpec s;
        s.caption = "Hoverlin";
        s.w = 178;
        s.h = 144;
        s.style = plat::DS_TASKBAR;
        return s;
    }();
    return spec;
}

CHoverlinDlg::CHoverlinDlg() : plat::Dialog(Template()) {
    plat::MenuItem start;
    start.text = "Start";
    plat::MenuItem dayCount;
    dayCount.text = "天数计算";
    dayCount.id = ID_DAY_COUNT;
    start.children = {dayCount};
    SetMenu({start});
    // The dialog lives on the handler's stack and runs modally, so its members, including the
    // counts and result texts, start afresh each time the command is chosen.
    OnCommand(ID_DAY_COUNT, [this] {
        CDayCountDlg dlg(this);
        dlg.DoModal();
    });
}

bool CHoverlinDlg::OnInitDialog() {
    plat::HICON icon = plat::LoadIconImage(kProgramIcon);
    SetIcon(icon);
    plat::DestroyIcon(icon);
    return true;
}

// The two result pickers are disabled and the result edits read-only, so those values change
// through the handlers and not by typing.
const plat::DialogSpec& CDayCountDlg::Template() {
    static const plat::DialogSpec spec = [] {
        using plat::Ctl;
        plat::DialogSpec s;
        s.caption = "DayCount";
        s.w = 318;
        s.h = 138;
        s.controls = {
            {IDC_FORWARD_FROM, Ctl::DateTime, "", 10, 10, 80, 14},
            {-1, Ctl::Static, "天数", 94, 13, 18, 8},
            {IDC_FORWARD_DAYS, Ctl::Edit, "", 114, 10, 36, 14},
            {IDC_FORWARD, Ctl::Button, "顺推", 156, 10, 40, 14},
            {IDC_FORWARD_RESULT, Ctl::DateTime, "", 202, 10, 80, 14, plat::WS_DISABLED},
            {-1, Ctl::Static, "天数", 10, 35, 18, 8},
            {IDC_BACKWARD_DAYS, Ctl::Edit, "", 30, 32, 36, 14},
            {IDC_BACKWARD_FROM, Ctl::DateTime, "", 70, 32, 80, 14},
            {IDC_BACKWARD, Ctl::Button, "倒推", 156, 32, 40, 14},
            {IDC_BACKWARD_RESULT, Ctl::DateTime, "", 202, 32, 80, 14, plat::WS_DISABLED},
            {IDC_BETWEEN_FIRST, Ctl::DateTime, "", 10, 54, 70, 14},
            {IDC_BETWEEN_SECOND, Ctl::DateTime, "", 84, 54, 70, 14},
            {IDC_COUNT_DAYS, Ctl::Button, "天数", 156, 54, 40, 14},
            {IDC_BETWEEN_DAYS, Ctl::Edit, "", 202, 54, 80, 14, plat::ES_READONLY},
            {IDC_YEAR_DATE, Ctl::DateTime, "", 10, 76, 80, 14},
            {IDC_YEAR_INFO, Ctl::Button, "查询当年", 94, 76, 44, 14},
            {IDC_YEAR_TEXT, Ctl::Edit, "", 142, 76, 166, 14, plat::ES_READONLY},
            {IDC_LUNAR_DATE, Ctl::DateTime, "", 10, 98, 80, 14},
            {IDC_LUNAR, Ctl::Button, "查询农历", 94, 98, 44, 14},
            {IDC_LUNAR_TEXT, Ctl::Edit, "", 142, 98, 166, 14, plat::ES_READONLY},
            {-1, Ctl::Static, "注:适用于1600年-9999年,农历仅支持1901-2099年.", 10, 122, 298, 10},
        };
        return s;
    }();
    return spec;
}

// Binds each button to its handler; capturing this is sound because the handlers are registered on
// the same object.
CDayCountDlg::CDayCountDlg(plat::Dialog* parent) : plat::Dialog(Template(), parent) {
    OnCommand(IDC_FORWARD, [this] { OnForward(); });
    OnCommand(IDC_BACKWARD, [this] { OnBackward(); });
    OnCommand(IDC_COUNT_DAYS, [this] { OnCountDays(); });
    OnCommand(IDC_YEAR_INFO, [this] { OnYearInfo(); });
    OnCommand(IDC_LUNAR, [this] { OnLunar(); });
}

bool CDayCountDlg::OnInitDialog() {
    // The same limits as kFirstDate and kLastDate, written in the picker's own type; the two pairs
    // must be changed together, or a picker could offer dates that ShiftDays refuses or be asked
    // to show one outside its range.
    const plat::DateTime first{1601, 1, 1}, last{9999, 12, 31};
    for (int id : kPickers) {
        plat::DateTimePicker picker = DateTimeAt(id);
        picker.SetFormat("yyyy-MM-dd");
        picker.SetRange(first, last);
    }
    // Shows the members' starting values in the edit fields before the user sees the dialog.
    UpdateData(false);
    return true;
}

// Serves both directions: UpdateData(true) fills the members from the controls and
// UpdateData(false) writes them back. Result fields take part as well, so a handler must read
// first and assign its result afterwards, or the old text on screen would replace the new value.
void CDayCountDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.int32(IDC_FORWARD_DAYS, m_forwardDays);
    dx.int32(IDC_BACKWARD_DAYS, m_backwardDays);
    dx.int32(IDC_BETWEEN_DAYS, m_betweenDays);
    dx.text(IDC_YEAR_TEXT, m_yearText);
    dx.text(IDC_LUNAR_TEXT, m_lunarText);
}

// Each command reads the dialog first; a count that is no integer has been
// refused with the standard message by then, and the previous one is used.
// Results that leave the calendar say "OverFlow!" and leave the result
// showing what it showed.

void CDayCountDlg::OnForward() {
    UpdateData(true);
    // An entry of 30 moves the date 30 days on. An entry of -1 becomes 4294967295 days, which is
    // past 9999-12-31 from any start, so ShiftDays returns nothing and the message appears.
    if (std::optional<Date> d = ShiftDays(dateOf(*this, IDC_FORWARD_FROM), unsignedCount(m_forwardDays)))
        showDate(*this, IDC_FORWARD_RESULT, *d);
    else
        overflow(this);
    UpdateData(false);
}

void CDayCountDlg::OnBackward() {
    UpdateData(true);
    // The count is widened to 64 bits before the minus sign is applied, so even 4294967295 can be
    // negated without wrapping; the result then lies before 1601 and is refused.
    if (std::optional<Date> d = ShiftDays(dateOf(*this, IDC_BACKWARD_FROM), -unsignedCount(m_backwardDays)))
        showDate(*this, IDC_BACKWARD_RESULT, *d);
    else
        overflow(this);
    UpdateData(false);
}

void CDayCountDlg::OnCountDays() {
    UpdateData(true);
    // The order of the pickers matters: the same date twice gives 0, while a second date earlier
    // than the first gives the overflow message and keeps the previous count.
    if (std::optional<int64_t> n = DaysBetween(dateOf(*this, IDC_BETWEEN_FIRST), dateOf(*this, IDC_BETWEEN_SECOND)))
        m_betweenDays = static_cast<int32_t>(*n);  // at most the 3067670 days of the calendar
    else
        overflow(this);
    UpdateData(false);
}

void CDayCountDlg::OnYearInfo() {
    UpdateData(true);
    // Has no overflow branch, because YearInfoText returns a text for any valid date.
    m_yearText = YearInfoText(dateOf(*this, IDC_YEAR_DATE));
    UpdateData(false);
}

void CDayCountDlg::OnLunar() {
    UpdateData(true);
    // The picker accepts 1601 to 9999 but the lunar table covers far less, so a date such as
    // 2100-01-01 passes the picker and ends in the overflow message, with the earlier text kept.
    if (std::optional<LunarDate> lunar = ToLunar(dateOf(*this, IDC_LUNAR_DATE)))
        m_lunarText = LunarText(*lunar);
    else
        overflow(this);
    UpdateData(false);
}

}  // namespace hoverlin
