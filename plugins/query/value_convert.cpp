/*
 * Each conversion goes from field texts to a 64-bit count, a double or a byte string, and from
 * there to the texts printed with tess::formatC. The functions share no state, so they can be
 * called in any order. Input is checked where a bad value would otherwise give a wrong result:
 * calendar range, 64-bit overflow, byte count, hexadecimal digits, code page. Such input gives
 * std::nullopt, while the functions that return plain texts have no failure result. The byte
 * conversions build an integer with shifts and reinterpret it with std::bit_cast, so the printed
 * byte order does not depend on the machine's own.
 */
#include "plugins/query/value_convert.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "libs/common/calendar.h"
#include "libs/common/codepage.h"
#include "libs/common/command.h"
#include "libs/common/ellipsoid.h"
#include "libs/common/number.h"
#include "libs/common/sexagesimal.h"

namespace parlock {
namespace {

// Part i of the tokens, "" when there are fewer.
std::string part(const std::vector<std::string>& tokens, size_t i) { return i < tokens.size() ? tokens[i] : std::string(); }

// Removes blanks and tabs only; other separators stay, so exactBytes refuses them as non-digits.
std::string withoutBlanks(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\t') out += c;
    return out;
}

// Exactly `count` bytes written as hexadecimal digits, blanks ignored, in
// the order written; nothing otherwise.
std::optional<std::vector<uint8_t>> exactBytes(const std::string& hex, size_t count) {
    const std::string digits = withoutBlanks(hex);
    // Checked before the loop: the length is then even, so digits[i + 1] below always exists.
    if (digits.size() != count * 2) return std::nullopt;
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < digits.size(); i += 2) {
        // Both characters are tested before their values are taken, so a prefix such as "0x" makes
        // the whole text fail.
        if (!tess::isHexDigit(digits[i]) || !tess::isHexDigit(digits[i + 1])) return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(tess::hexDigitValue(digits[i]) * 16 + tess::hexDigitValue(digits[i + 1])));
    }
    return bytes;
}

// The 8 bytes of bits as "%02X %02X %02X %02X   %02X %02X %02X %02X".
ByteTexts eightBytes(uint64_t bits) {
    uint8_t b[8];
    // For i = 0 the shift is 56, which brings the top byte down; for i = 7 it is 0. The cast drops
    // everything above the low 8 bits.
    for (int i = 0; i < 8; ++i) b[i] = static_cast<uint8_t>(bits >> (8 * (7 - i)));  // most significant first
    const char* format = "%02X %02X %02X %02X   %02X %02X %02X %02X";
    return ByteTexts{tess::formatC(format, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]),
                     tess::formatC(format, b[7], b[6], b[5], b[4], b[3], b[2], b[1], b[0])};
}

// Shared by both sexagesimal parsers. The radians are computed from the unrounded degrees, not
// from the eight decimals printed beside them.
DegreeTexts degreeTexts(double degrees) {
    return DegreeTexts{tess::formatC("%.8lf", degrees), tess::formatC("%.4le", degrees * tess::kRadiansPerDegree)};
}

// The sign of a sexagesimal text (negative when it names the south or the
// west, or holds a minus) and the text without those characters.
double signOf(std::string& text) {
    double sign = 1.0;
    std::string rest;
    for (char c : text) {
        // The sign is set, not flipped, so "-30 S" is negative and not positive again.
        if (std::string_view("-SsWw").find(c) != std::string_view::npos) sign = -1.0;
        else rest += c;
    }
    text = rest;
    return sign;
}

}  // namespace

std::optional<CalendarTexts> calendarFromSeconds(const std::string& seconds) {
    const int64_t v = tess::toInteger(seconds);
    // The range is tested before civilFromSeconds runs; it also keeps the products below far from
    // 64-bit overflow.
    if (v < tess::kCalendarFirstSecond || v > tess::kCalendarLastSecond) return std::nullopt;
    const tess::CivilTime t = tess::civilFromSeconds(v);
    // Days, hours, minutes and seconds by integer division: before 1970 each
    // part carries the minus sign.
    const int64_t d = v / 86400, h = (v - 86400 * d) / 3600, m = (v - 3600 * (24 * d + h)) / 60,
                  s = v - 60 * (60 * (24 * d + h) + m);
    // For v = -90061 the divisions give d = -1, h = -1, m = -1 and s = -1, since each one
    // truncates toward zero and the remainder keeps the sign.
    return CalendarTexts{
        tess::formatC("%04ld:%02ld:%02ld", static_cast<long>(t.year), static_cast<long>(t.month), static_cast<long>(t.day)),
        tess::formatC("%02ld:%02ld:%02ld", static_cast<long>(t.hour), static_cast<long>(t.minute), static_cast<long>(t.second)),
        tess::formatC("%lld: %2lld:%2lld:%2lld", static_cast<long long>(d), static_cast<long long>(h),
                      static_cast<long long>(m), static_cast<long long>(s))};
}

std::optional<std::string> secondsFromCalendar(const std::string& date, const std::string& time) {
    const std::vector<std::string> ymd = tess::splitTokens(date, " :");
    const std::vector<std::string> hms = tess::splitTokens(time, " :");
    auto field = [](const std::vector<std::string>& tokens, size_t i) {
        const int64_t v = tess::toInteger(part(tokens, i));
        // Clamped before narrowing to int: 4294967297 would otherwise wrap to 1 and pass as a
        // valid month, whereas INT32_MAX is refused by the calendar check.
        return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    };
    const tess::CivilTime t{tess::toInteger(part(ymd, 0)), field(ymd, 1), field(ymd, 2),
                            field(hms, 0), field(hms, 1), field(hms, 2)};
    if (!tess::isCalendarTime(t)) return std::nullopt;
    // Seconds within years 1 to 9999 stay far below 2^53, so the double holds them exactly and
    // "%.0lf" prints every digit.
    return tess::formatC("%.0lf", double(tess::secondsFromCivil(t)));
}

std::optional<std::string> secondsFromDayTime(const std::string& dayTime) {
    const std::vector<std::string> tokens = tess::splitTokens(dayTime, " :");
    int64_t total = tess::toInteger(part(tokens, 0));
    // Each step scales the total to the next smaller unit and adds that field: "1: 2:3:4" runs 1,
    // 26, 1563, 93784. The fields have no upper limit, so 25 hours simply count as 90000 seconds.
    const int64_t factors[] = {24, 60, 60};
    for (size_t i = 0; i < 3; ++i) {
        // The builtins report overflow instead of wrapping; the multiplication is tested first,
        // and the addition only runs when it succeeded.
        if (__builtin_mul_overflow(total, factors[i], &total) ||
            __builtin_add_overflow(total, tess::toInteger(part(tokens, i + 1)), &total))
            return std::nullopt;
    }
    return tess::formatC("%lld", static_cast<long long>(total));
}

// The latitude arrives in degrees and is turned into radians for normalGravityMgal.
std::string normalGravityText(double latitude) {
    return tess::formatC("%.3lf", tess::normalGravityMgal(latitude * tess::kRadiansPerDegree));
}

std::optional<std::string> textFromHex(const std::string& hex, bool swappedPairs) {
    const std::string digits = withoutBlanks(hex);
    std::vector<uint8_t> read;
    // Stops before an unpaired last digit, which is ignored.
    for (size_t i = 0; i + 1 < digits.size(); i += 2) {
        // Each pair read as "%X" reads it: its leading hexadecimal digits.
        int value = 0;
        // "4G" gives 4, and "G4" gives 0, which then ends the text in the loop below.
        for (size_t k = i; k < i + 2 && tess::isHexDigit(digits[k]); ++k) value = value * 16 + tess::hexDigitValue(digits[k]);
        read.push_back(static_cast<uint8_t>(value));
    }
    std::string bytes;
    for (size_t i = 0; i < read.size(); ++i) {
        // The text ends at a zero byte, as a C string does.
        if (read[i] == 0) break;
        // A pair needs the top bit in both bytes. A high byte followed by one below 0x80 keeps its
        // written order in both modes; hexFromText uses the same test, so the two agree on which
        // bytes are swapped.
        if (read[i] >= 0x80 && i + 1 < read.size() && read[i + 1] >= 0x80) {
            bytes += static_cast<char>(swappedPairs ? read[i + 1] : read[i]);
            bytes += static_cast<char>(swappedPairs ? read[i] : read[i + 1]);
            // Skips the second byte, which would otherwise be taken as the start of another pair.
            ++i;
        } else {
            bytes += static_cast<char>(read[i]);
        }
    }
    return tess::recode(bytes, tess::kAnsiCodePage, "UTF-8");
}

std::optional<HexTexts> hexFromText(const std::string& text) {
    const std::optional<std::string> ansi = tess::recode(text, "UTF-8", tess::kAnsiCodePage);
    // Recoding comes first because the codes shown are those of the ANSI bytes, not of the UTF-8
    // input.
    if (!ansi) return std::nullopt;
    HexTexts out;
    const std::string& b = *ansi;
    for (size_t i = 0; i < b.size(); ++i) {
        // Goes through uint8_t because char may be signed: 0xD6 would otherwise be extended and
        // print as FFFFFFD6.
        const unsigned first = static_cast<uint8_t>(b[i]);
        // The 0 after the last byte fails the pair test, so a lone high byte at the end is written
        // singly.
        const unsigned second = i + 1 < b.size() ? static_cast<uint8_t>(b[i + 1]) : 0;
        if (first >= 0x80 && second >= 0x80) {
            // Bytes 41 D6 D0 give "41 D0D6 " here and "41 D6D0 " in the memory form.
            out.ansi += tess::formatC("%X%X ", second, first);
            out.bytes += tess::formatC("%X%X ", first, second);
            ++i;
        } else {
            out.ansi += tess::formatC("%X ", first);
            out.bytes += tess::formatC("%X ", first);
        }
    }
    return out;
}

SexagesimalTexts sexagesimalFromDegrees(double degrees) {
    const tess::DegreesMinutesSeconds dms = tess::toDegreesMinutesSeconds(degrees, 2);
    const tess::DegreesMinutes dm = tess::toDegreesMinutes(degrees, 2);
    // The blank flag in "% ld" and "% .2lf" puts a blank where a minus would stand.
    return SexagesimalTexts{
        tess::formatC("% ld^% ld'% .2lf\"", static_cast<long>(dms.degrees), static_cast<long>(dms.minutes), dms.seconds),
        tess::formatC("% ld^% .2lf'", static_cast<long>(dm.degrees), dm.minutes)};
}

DegreeTexts degreesFromDms(const std::string& text) {
    std::string rest = text;
    // Must run before the split: it takes the sign characters out of the copy, so the tokens hold
    // magnitudes.
    const double sign = signOf(rest);
    const std::vector<std::string> parts = tess::splitTokens(rest, " ^'\"");
    const double d = double(tess::toInteger(part(parts, 0)));
    const double m = double(tess::toInteger(part(parts, 1)));
    const double s = tess::toDouble(part(parts, 2));
    // The factors are 1/60 and 1/3600. "30^15'36\"S" gives -(30 + 0.25 + 0.01) = -30.26.
    return degreeTexts(sign * (std::fabs(d) + std::fabs(m) * 0.016666666666666666 + std::fabs(s) * 0.0002777777777777778));
}

DegreeTexts degreesFromDm(const std::string& text) {
    std::string rest = text;
    const double sign = signOf(rest);
    const std::vector<std::string> parts = tess::splitTokens(rest, " ^'");
    const double d = double(tess::toInteger(part(parts, 0)));
    const double m = tess::toDouble(part(parts, 1));
    // Here the minutes carry the fraction: "30^15.6'S" also gives -30.26.
    return degreeTexts(sign * (std::fabs(d) + std::fabs(m) * 0.016666666666666666));
}

ByteTexts bytesOfInteger(const std::string& integer) {
    // The cast keeps the two's complement pattern, so -1 becomes eight FF bytes.
    return eightBytes(static_cast<uint64_t>(tess::toInteger(integer)));
}

// The bit pattern is copied, not the value: 1.0 starts with 3F F0 in the most significant first
// form.
ByteTexts bytesOfDouble(const std::string& number) { return eightBytes(std::bit_cast<uint64_t>(tess::toDouble(number))); }

std::optional<NumberTexts> numbersFromBytes(const std::string& hex, bool leastSignificantFirst) {
    const std::optional<std::vector<uint8_t>> bytes = exactBytes(hex, 8);
    if (!bytes) return std::nullopt;
    uint64_t bits = 0;
    // The byte taken first ends up highest. With leastSignificantFirst the index runs from 7 down
    // to 0, so "01 00 00 00 00 00 00 00" is the integer 1.
    for (int i = 0; i < 8; ++i) bits = bits << 8 | (*bytes)[size_t(leastSignificantFirst ? 7 - i : i)];
    return NumberTexts{tess::formatC("%lld", static_cast<long long>(bits)),
                       tess::formatC("%.8lf", std::bit_cast<double>(bits))};
}

std::string bytesOfFloat(const std::string& number) {
    const double v = tess::toDouble(number);
    // Beyond the float range the value is an infinity, as the processor
    // narrows it (the language leaves that conversion undefined).
    constexpr double kMax = std::numeric_limits<float>::max();
    // A NaN fails both comparisons and reaches the plain cast.
    const float f = v > kMax    ? std::numeric_limits<float>::infinity()
                    : v < -kMax ? -std::numeric_limits<float>::infinity()
                                : static_cast<float>(v);
    const uint32_t bits = std::bit_cast<uint32_t>(f);
    // 1.0 has the bits 3F800000 and prints as "00 00 80 3F".
    return tess::formatC("%02X %02X %02X %02X", bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF, bits >> 24);
}

std::optional<std::string> floatFromBytes(const std::string& hex) {
    const std::optional<std::vector<uint8_t>> bytes = exactBytes(hex, 4);
    if (!bytes) return std::nullopt;
    uint32_t bits = 0;
    // Starts at the last byte written, the most significant one, which reverses the order
    // bytesOfFloat prints.
    for (int i = 3; i >= 0; --i) bits = bits << 8 | (*bytes)[size_t(i)];
    return tess::formatC("%.8lf", double(std::bit_cast<float>(bits)));
}

}  // namespace parlock
