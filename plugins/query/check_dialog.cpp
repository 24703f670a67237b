/*
 * Lays out a window of conversion rows and ties each converting button to one method. A press
 * reads every field into the members, runs that method on them and, if it succeeds, writes every
 * member back, so the members are the state all conversions share. The methods hand field contents
 * to conversion functions and store the texts that come back. Those that can fail test the result
 * before they assign, so a failed conversion leaves the members as they were read.
 */
#include "plugins/query/check_dialog.h"

#include "libs/common/number.h"
#include "libs/common/sexagesimal.h"
#include "libs/platform/message_box.h"
#include "plugins/query/earth_dialog.h"
#include "plugins/query/value_convert.h"

namespace parlock {
namespace {

using plat::Ctl;

constexpr uint32_t kEdit = plat::ES_AUTOHSCROLL;

plat::DialogSpec checkTemplate() {
    plat::DialogSpec s;
    s.caption = "CHECK";
    s.w = 387;
    s.h = 232;
    s.font = "新宋体";
    s.pointSize = 12;
    // The helpers take the y of a row and shift each kind of control to line up in it. For y = 8 a
    // label spans 10 to 20, an edit 8 to 20 and a button 7 to 21. Labels share the id -1 because
    // no code addresses them.
    auto label = [&s](const char* text, int x, int y, int w) { s.controls.push_back({-1, Ctl::Static, text, x, y + 2, w, 10}); };
    auto edit = [&s](int id, int x, int y, int w, uint32_t style = kEdit) {
        s.controls.push_back({id, Ctl::Edit, "", x, y, w, 12, style});
    };
    auto button = [&s](int id, const char* text, int x, int y) { s.controls.push_back({id, Ctl::Button, text, x, y - 1, 28, 14}); };

    label("LUTC(1970.1.1)", 7, 8, 58);
    edit(IDC_UTC, 66, 8, 70);
    button(IDC_UTC_TO_DATE, "==>>", 140, 8);
    label("年月日", 172, 8, 26);
    edit(IDC_DATE, 200, 8, 60);
    label("时分秒", 264, 8, 26);
    edit(IDC_TIME, 292, 8, 50);
    button(IDC_DATE_TO_UTC, "<<==", 346, 8);

    label("天时分秒", 164, 26, 34);
    edit(IDC_DAYTIME, 200, 26, 142);
    button(IDC_DAYTIME_TO_UTC, "<<==", 346, 26);

    label("Lat(o)", 7, 44, 58);
    edit(IDC_LAT, 66, 44, 70);
    button(IDC_GRAVITY_OF_LAT, "==>>", 140, 44);
    label("模型重力WGS84(mGal)", 172, 44, 80);
    // Read-only because gravity is purely a result: no button converts it back to a latitude.
    edit(IDC_GRAVITY, 256, 44, 86, kEdit | plat::ES_READONLY);

    label("ANSI码(H)", 7, 62, 58);
    edit(IDC_ANSI_HEX, 66, 62, 100);
    button(IDC_ANSI_TO_TEXT, "==>>", 170, 62);
    button(IDC_TEXT_TO_HEX, "<<==", 202, 62);
    label("字符串", 234, 62, 26);
    edit(IDC_TEXT, 262, 62, 112);
    label("低->高", 7, 80, 58);
    edit(IDC_BYTE_HEX, 66, 80, 100);
    button(IDC_BYTES_TO_TEXT, "==>>", 170, 80);

    label("度", 7, 100, 58);
    edit(IDC_DEG, 66, 100, 70);
    button(IDC_DEG_TO_DMS, "==>>", 140, 100);
    label("度分秒", 172, 100, 26);
    edit(IDC_DMS, 200, 100, 100);
    button(IDC_DMS_TO_DEG, "<<==", 304, 100);
    label("度分", 172, 118, 26);
    edit(IDC_DM, 200, 118, 100);
    button(IDC_DM_TO_DEG, "<<==", 304, 118);
    label("弧", 7, 136, 58);
    edit(IDC_RAD, 66, 136, 70);
    button(IDC_RAD_TO_DMS, "==>>", 140, 136);
    // Pushed directly because the hint has two lines and needs a height of 20, where label() gives
    // 10.
    s.controls.push_back({-1, Ctl::Static, "<<==: 度、分、秒取绝对值相加;\n含\"-SsWw\"中任一字符时结果为负", 172, 134, 210, 20});

    label("十进制", 7, 160, 58);
    edit(IDC_DEC, 66, 160, 100);
    button(IDC_DEC_TO_HEX, "==>>", 170, 160);
    label("十六进制", 202, 160, 36);
    edit(IDC_HEX, 240, 160, 110);
    button(IDC_HEX_TO_DEC, "<<==", 354, 160);
    label("双浮点", 7, 178, 58);
    edit(IDC_DOUBLE, 66, 178, 100);
    button(IDC_DOUBLE_TO_HEX, "==>>", 170, 178);
    label("低->高", 202, 178, 36);
    edit(IDC_DOUBLE_BYTES, 240, 178, 110);
    button(IDC_DOUBLE_BYTES_TO_DEC, "<<==", 354, 178);
    label("单浮点", 7, 196, 58);
    edit(IDC_FLOAT, 66, 196, 100);
    button(IDC_FLOAT_TO_BYTES, "==>>", 170, 196);
    label("低->高", 202, 196, 36);
    edit(IDC_FLOAT_BYTES, 240, 196, 110);
    button(IDC_BYTES_TO_FLOAT, "<<==", 354, 196);

    s.controls.push_back({plat::IDOK, Ctl::DefButton, "关闭", 330, 214, 50, 14});
    return s;
}

}  // namespace

CCheckDlg::CCheckDlg() : plat::Dialog(checkTemplate()) {
    plat::MenuItem earth;
    earth.text = "大地椭球";
    earth.id = ID_MORE_EARTH;
    plat::MenuItem more;
    more.text = "更多";
    // The initializer list copies the item, so its text and id must be set before this line.
    more.children = {earth};
    SetMenu({more});
    OnCommand(ID_MORE_EARTH, [] {
        // A new dialog for each opening, so its fields start afresh every time.
        CEarthDlg earth;
        earth.DoModal();
    });
    Converter(IDC_UTC_TO_DATE, &CCheckDlg::UtcToCalendar);
    Converter(IDC_DATE_TO_UTC, &CCheckDlg::CalendarToUtc);
    Converter(IDC_DAYTIME_TO_UTC, &CCheckDlg::DayTimeToUtc);
    Converter(IDC_GRAVITY_OF_LAT, &CCheckDlg::GravityOfLatitude);
    Converter(IDC_ANSI_TO_TEXT, &CCheckDlg::AnsiHexToText);
    Converter(IDC_BYTES_TO_TEXT, &CCheckDlg::ByteHexToText);
    Converter(IDC_TEXT_TO_HEX, &CCheckDlg::TextToHex);
    Converter(IDC_DEG_TO_DMS, &CCheckDlg::DegreesToSexagesimal);
    Converter(IDC_RAD_TO_DMS, &CCheckDlg::RadiansToSexagesimal);
    Converter(IDC_DMS_TO_DEG, &CCheckDlg::DmsToDegrees);
    Converter(IDC_DM_TO_DEG, &CCheckDlg::DmToDegrees);
    Converter(IDC_DEC_TO_HEX, &CCheckDlg::IntegerToBytes);
    Converter(IDC_DOUBLE_TO_HEX, &CCheckDlg::DoubleToBytes);
    Converter(IDC_HEX_TO_DEC, &CCheckDlg::HexToNumbers);
    Converter(IDC_DOUBLE_BYTES_TO_DEC, &CCheckDlg::DoubleBytesToNumbers);
    Converter(IDC_FLOAT_TO_BYTES, &CCheckDlg::FloatToBytes);
    Converter(IDC_BYTES_TO_FLOAT, &CCheckDlg::BytesToFloat);
}

CCheckDlg::~CCheckDlg() = default;

bool CCheckDlg::OnInitDialog() {
    // Puts the members' initial texts on screen, so patterns such as "xxx^xx.xx'" show the
    // expected form before anything is typed.
    UpdateData(false);
    return true;
}

// 关闭 closes whatever the fields hold: the dialog keeps nothing.
void CCheckDlg::OnOK() { EndDialog(plat::IDOK); }

void CCheckDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_DATE, m_strDate);
    // The one field exchanged as a number. Since every button reads all the fields, a latitude
    // that cannot be read holds up the other rows' conversions too. The remaining fields travel as
    // text, so their placeholder patterns do not stop a read.
    dx.dbl(IDC_LAT, m_dLat);
    dx.text(IDC_GRAVITY, m_strGravity);
    dx.text(IDC_TIME, m_strTime);
    dx.text(IDC_UTC, m_strUtc);
    dx.text(IDC_ANSI_HEX, m_strAnsiHex);
    dx.text(IDC_TEXT, m_strText);
    dx.text(IDC_DAYTIME, m_strDayTime);
    dx.text(IDC_DEG, m_strDeg);
    dx.text(IDC_DMS, m_strDms);
    dx.text(IDC_DM, m_strDm);
    dx.text(IDC_RAD, m_strRad);
    dx.text(IDC_DEC, m_strDec);
    dx.text(IDC_HEX, m_strHex);
    dx.text(IDC_BYTE_HEX, m_strByteHex);
    dx.text(IDC_DOUBLE_BYTES, m_strDoubleBytes);
    dx.text(IDC_DOUBLE, m_strDouble);
    dx.text(IDC_FLOAT, m_strFloat);
    dx.text(IDC_FLOAT_BYTES, m_strFloatBytes);
}

void CCheckDlg::Converter(int buttonId, bool (CCheckDlg::*convert)()) {
    OnCommand(buttonId, [this, convert] {
        // A field left half-read would be written back over what was typed.
        if (!UpdateData(true)) return;
        // On failure the write-back below is skipped, so the screen keeps the typed text. This
        // relies on each method assigning nothing before it returns false.
        if (!(this->*convert)()) {
            plat::MessageBox(kTransFailedText, "", plat::MB_OK, this);
            return;
        }
        UpdateData(false);
    });
}

// One count of seconds fills both calendar forms, the date and time pair and the single day-time
// field, so the two agree after a press. The reverse methods read just one form each and leave the
// other as it stands.
bool CCheckDlg::UtcToCalendar() {
    const std::optional<CalendarTexts> t = calendarFromSeconds(m_strUtc);
    if (!t) return false;
    m_strDate = t->date;
    m_strTime = t->time;
    m_strDayTime = t->dayTime;
    return true;
}

bool CCheckDlg::CalendarToUtc() {
    const std::optional<std::string> seconds = secondsFromCalendar(m_strDate, m_strTime);
    if (!seconds) return false;
    m_strUtc = *seconds;
    return true;
}

bool CCheckDlg::DayTimeToUtc() {
    const std::optional<std::string> seconds = secondsFromDayTime(m_strDayTime);
    if (!seconds) return false;
    m_strUtc = *seconds;
    return true;
}

bool CCheckDlg::GravityOfLatitude() {
    m_strGravity = normalGravityText(m_dLat);
    return true;
}

// This method and ByteHexToText write the same text field; the flag tells textFromHex which of the
// two hex notations it is given. Neither refreshes the other hex field, which keeps its old
// content until TextToHex fills both.
bool CCheckDlg::AnsiHexToText() {
    const std::optional<std::string> text = textFromHex(m_strAnsiHex, true);
    if (!text) return false;
    m_strText = *text;
    return true;
}

bool CCheckDlg::ByteHexToText() {
    const std::optional<std::string> text = textFromHex(m_strByteHex, false);
    if (!text) return false;
    m_strText = *text;
    return true;
}

bool CCheckDlg::TextToHex() {
    const std::optional<HexTexts> hex = hexFromText(m_strText);
    if (!hex) return false;
    m_strAnsiHex = hex->ansi;
    m_strByteHex = hex->bytes;
    return true;
}

bool CCheckDlg::DegreesToSexagesimal() {
    const SexagesimalTexts t = sexagesimalFromDegrees(tess::toDouble(m_strDeg));
    m_strDms = t.dms;
    m_strDm = t.dm;
    return true;
}

bool CCheckDlg::RadiansToSexagesimal() {
    // The formatter takes degrees, so radians are scaled first: 0.5 rad goes in as about 28.6479
    // degrees. The degree field itself is not updated here.
    const SexagesimalTexts t = sexagesimalFromDegrees(tess::toDouble(m_strRad) * tess::kDegreesPerRadian);
    m_strDms = t.dms;
    m_strDm = t.dm;
    return true;
}

// Fills degrees and radians together, as DmToDegrees does, so those two fields always describe the
// same angle after either press. The other sexagesimal field is left alone.
bool CCheckDlg::DmsToDegrees() {
    const DegreeTexts t = degreesFromDms(m_strDms);
    m_strDeg = t.degrees;
    m_strRad = t.radians;
    return true;
}

bool CCheckDlg::DmToDegrees() {
    const DegreeTexts t = degreesFromDm(m_strDm);
    m_strDeg = t.degrees;
    m_strRad = t.radians;
    return true;
}

// Writes the same bytes in both orders: most significant first into the hex field, least
// significant first into the byte field of the double row. DoubleToBytes targets the same two
// fields, so each press replaces the other's result, while the decimal and double fields keep
// their own text.
bool CCheckDlg::IntegerToBytes() {
    const ByteTexts t = bytesOfInteger(m_strDec);
    m_strHex = t.mostFirst;
    m_strDoubleBytes = t.leastFirst;
    return true;
}

bool CCheckDlg::DoubleToBytes() {
    const ByteTexts t = bytesOfDouble(m_strDouble);
    m_strHex = t.mostFirst;
    m_strDoubleBytes = t.leastFirst;
    return true;
}

// Reads one byte pattern in two ways, as an integer and as a double. The pattern 3FF0000000000000,
// for example, is 4607182418800017408 as an integer and 1.0 as a double. The false says that the
// most significant byte comes first.
bool CCheckDlg::HexToNumbers() {
    const std::optional<NumberTexts> t = numbersFromBytes(m_strHex, false);
    if (!t) return false;
    m_strDec = t->integer;
    m_strDouble = t->number;
    return true;
}

bool CCheckDlg::DoubleBytesToNumbers() {
    // The true marks the least significant byte as first; otherwise this matches HexToNumbers and
    // fills the same two fields.
    const std::optional<NumberTexts> t = numbersFromBytes(m_strDoubleBytes, true);
    if (!t) return false;
    m_strDec = t->integer;
    m_strDouble = t->number;
    return true;
}

// The float row stands apart from the integer and double rows: it has a single byte field of its
// own, and neither direction touches theirs.
bool CCheckDlg::FloatToBytes() {
    m_strFloatBytes = bytesOfFloat(m_strFloat);
    return true;
}

bool CCheckDlg::BytesToFloat() {
    const std::optional<std::string> t = floatFromBytes(m_strFloatBytes);
    if (!t) return false;
    m_strFloat = *t;
    return true;
}

}  // namespace parlock
