#pragma once
// CCheckDlg: the value converter of 助手 > 查询. Each row converts between
// its left and right fields with its "==>>" or "<<==" button; the menu
// 更多 > 大地椭球 opens the ellipsoid calculator.
#include <string>

#include "libs/platform/dialog.h"

namespace parlock {

// Control ids of the template CHECK (26000), and its menu.
enum : int {
    IDC_UTC = 26000,            // LUTC(1970.1.1)
    IDC_UTC_TO_DATE = 26001,    // ==>>
    IDC_DATE = 26002,           // 年月日
    IDC_TIME = 26003,           // 时分秒
    IDC_DATE_TO_UTC = 26004,    // <<==
    IDC_GRAVITY_OF_LAT = 26005, // ==>>
    IDC_LAT = 26006,            // Lat(o)
    IDC_GRAVITY = 26007,        // 模型重力WGS84(mGal)
    IDC_ANSI_TO_TEXT = 26008,   // ==>>
    IDC_TEXT_TO_HEX = 26009,    // <<==
    IDC_ANSI_HEX = 26010,       // ANSI码(H)
    IDC_TEXT = 26011,           // 字符串
    IDC_DAYTIME_TO_UTC = 26012, // <<==
    IDC_DAYTIME = 26013,        // 天时分秒
    IDC_DEG = 26014,            // 度
    IDC_DEG_TO_DMS = 26015,     // ==>>
    IDC_DMS = 26016,            // 度分秒
    IDC_DMS_TO_DEG = 26017,     // <<==
    IDC_DM_TO_DEG = 26018,      // <<==
    IDC_DM = 26019,             // 度分
    IDC_RAD = 26020,            // 弧
    IDC_RAD_TO_DMS = 26021,     // ==>>
    IDC_DEC = 26022,            // 十进制
    IDC_HEX = 26023,            // 十六进制
    IDC_DEC_TO_HEX = 26024,     // ==>>
    IDC_HEX_TO_DEC = 26025,     // <<==
    IDC_BYTE_HEX = 26026,       // 低->高, the text's bytes
    IDC_BYTES_TO_TEXT = 26027,  // ==>>
    IDC_DOUBLE_BYTES = 26028,   // 低->高, 8 bytes
    IDC_DOUBLE_BYTES_TO_DEC = 26029,  // <<==
    IDC_DOUBLE = 26030,         // 双浮点
    IDC_DOUBLE_TO_HEX = 26031,  // ==>>
    IDC_FLOAT = 26032,          // 单浮点
    IDC_FLOAT_TO_BYTES = 26033, // ==>>
    IDC_FLOAT_BYTES = 26034,    // 低->高, 4 bytes
    IDC_BYTES_TO_FLOAT = 26035, // <<==
    ID_MORE_EARTH = 32771,      // 更多 > 大地椭球
};

class CCheckDlg : public plat::Dialog {
public:
    CCheckDlg();
    ~CCheckDlg() override;

    std::string m_strDate = "xxxx:xx:xx";
    double m_dLat = 0.0;
    std::string m_strGravity;
    std::string m_strTime = "xx:xx:xx";
    std::string m_strUtc = "0";
    std::string m_strAnsiHex;
    std::string m_strText;
    std::string m_strDayTime = "xxxxx: xx:xx:xx";
    std::string m_strDeg = "0";
    std::string m_strDms = "xxx^xx'xx.xx\"";
    std::string m_strDm = "xxx^xx.xx'";
    std::string m_strRad = "0";
    std::string m_strDec;
    std::string m_strHex;
    std::string m_strByteHex;
    std::string m_strDoubleBytes;
    std::string m_strDouble;
    std::string m_strFloat;
    std::string m_strFloatBytes;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(plat::DataExchange& dx) override;

private:
    // Binds a converter button: the fields are read first (a latitude that
    // is no number stops it there, after the platform's prompt), then
    // convert changes the members, which are written back; a convert that
    // returns false has shown "Trans Failed!" and changes nothing.
    void Converter(int buttonId, bool (CCheckDlg::*convert)());

    bool UtcToCalendar();
    bool CalendarToUtc();
    bool DayTimeToUtc();
    bool GravityOfLatitude();
    bool AnsiHexToText();
    bool ByteHexToText();
    bool TextToHex();
    bool DegreesToSexagesimal();
    bool RadiansToSexagesimal();
    bool DmsToDegrees();
    bool DmToDegrees();
    bool IntegerToBytes();
    bool DoubleToBytes();
    bool HexToNumbers();
    bool DoubleBytesToNumbers();
    bool FloatToBytes();
    bool BytesToFloat();
};

}  // namespace parlock
