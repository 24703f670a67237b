#pragma once
// 查询: the conversions of single values behind the rows of the value
// converter: seconds since 1970 and the calendar, normal gravity, text and
// the bytes of its Chinese ANSI code page (GBK), degrees in their
// sexagesimal forms, and the bytes of 64-bit integers, doubles and floats.
// Every function takes the texts of the fields it reads and gives the texts
// of the fields it fills; nothing (std::nullopt) means "Trans Failed!".
#include <optional>
#include <string>

namespace parlock {

inline constexpr char kTransFailedText[] = "Trans Failed!";

// 26001: seconds since 1970-01-01 00:00:00 to "YYYY:MM:DD", "hh:mm:ss" and
// days-hours-minutes-seconds "d:  h: m: s". Outside years 1 to 9999: nothing.
struct CalendarTexts {
    std::string date, time, dayTime;
};
std::optional<CalendarTexts> calendarFromSeconds(const std::string& seconds);
// 26004: date ("2000:01:01") and time ("00:00:00") to seconds; a date or time
// that is not one of the calendar (years 1 to 9999): nothing.
std::optional<std::string> secondsFromCalendar(const std::string& date, const std::string& time);
// 26012: "d: h:m:s" to seconds; a count beyond 64 bits: nothing.
std::optional<std::string> secondsFromDayTime(const std::string& dayTime);

// 26005: normal gravity in mGal of a latitude in degrees, "%.3lf".
std::string normalGravityText(double latitude);

// 26008 and 26027: hexadecimal byte codes (blanks ignored) to text. With
// swappedPairs two bytes with the top bit set stand second byte first, as
// the ANSI column shows them. Bytes that are not GBK: nothing.
std::optional<std::string> textFromHex(const std::string& hex, bool swappedPairs);
// 26009: text to its GBK bytes, "%X" per byte and "%X%X" per double-byte
// pair, each followed by a blank: the ANSI form (pairs second byte first)
// and the memory form. Text with characters GBK lacks: nothing.
struct HexTexts {
    std::string ansi, bytes;
};
std::optional<HexTexts> hexFromText(const std::string& text);

// 26015 and 26021: degrees to " d^ m' s.ss\"" and " d^ m.mm'".
struct SexagesimalTexts {
    std::string dms, dm;
};
SexagesimalTexts sexagesimalFromDegrees(double degrees);
// 26017 and 26018: a degrees-minutes(-seconds) text, negative when it holds
// one of "-SsWw", to degrees "%.8lf" and radians "%.4le".
struct DegreeTexts {
    std::string degrees, radians;
};
DegreeTexts degreesFromDms(const std::string& text);
DegreeTexts degreesFromDm(const std::string& text);

// 26024 and 26031: a 64-bit integer or a double to its 8 bytes, most
// significant first and least significant first.
struct ByteTexts {
    std::string mostFirst, leastFirst;
};
ByteTexts bytesOfInteger(const std::string& integer);
ByteTexts bytesOfDouble(const std::string& number);
// 26025 and 26029: 16 hexadecimal digits (blanks ignored) to the integer
// "%lld" and the double "%.8lf" of those bytes; anything else: nothing.
struct NumberTexts {
    std::string integer, number;
};
std::optional<NumberTexts> numbersFromBytes(const std::string& hex, bool leastSignificantFirst);
// 26033 and 26035: a float and its 4 bytes, least significant first.
std::string bytesOfFloat(const std::string& number);
std::optional<std::string> floatFromBytes(const std::string& hex);

}  // namespace parlock
