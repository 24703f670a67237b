#include "libs/common/number.h"

#include <locale.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <system_error>

namespace tess {
namespace {

bool isCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Case-insensitive: does text at pos begin with word (given in lower case)?
bool startsWithWord(std::string_view text, std::size_t pos, std::string_view word) {
    if (text.size() - pos < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (lower(text[pos + i]) != word[i]) return false;
    return true;
}

// Exponents far beyond any double are clamped before they reach the
// converter, so an absurdly long exponent cannot wrap around.
constexpr std::int64_t kExponentClamp = 100000000;

std::int64_t readExponent(std::string_view digits) {
    std::int64_t e = 0;
    for (char c : digits) {
        e = e * 10 + (c - '0');
        if (e > kExponentClamp) return kExponentClamp;
    }
    return e;
}

// The pieces of one number as they stand in the text.
struct NumberShape {
    bool negative = false;
    bool hex = false;
    std::string_view intDigits;   // before the point
    std::string_view fracDigits;  // after the point
    bool hasExponent = false;
    bool exponentNegative = false;
    std::string_view exponentDigits;
};

// Powers of ten a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::int64_t kLargestExactPower = 22;
// The operations below are done in double precision, not in a wider format
// that would round twice.
static_assert(FLT_EVAL_METHOD == 0);

// Most fields of a data file are short decimals: their digits make an
// integer below 2^53 and their point and exponent a power of ten up to
// 10^22. Both are exact doubles, and one multiplication or division of two
// exact doubles is rounded correctly, so the value is the one the general
// converter gives, without assembling the text for it. False for every other
// shape, which then goes the general way.
bool shortDecimal(const NumberShape& s, double& value) {
    std::uint64_t digits = 0;
    int significant = 0;  // 19 digits always fit 64 bits
    for (std::string_view part : {s.intDigits, s.fracDigits}) {
        for (char c : part) {
            if (significant == 0 && c == '0') continue;
            if (++significant > 19) return false;
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        }
    }
    if (digits == 0) {
        value = s.negative ? -0.0 : 0.0;
        return true;
    }
    if (digits > (std::uint64_t{1} << 53)) return false;
    std::int64_t exponent = 0;
    if (s.hasExponent) {
        exponent = readExponent(s.exponentDigits);
        if (s.exponentNegative) exponent = -exponent;
    }
    exponent -= static_cast<std::int64_t>(s.fracDigits.size());
    if (exponent < -kLargestExactPower || exponent > kLargestExactPower) return false;
    const double m = static_cast<double>(digits);
    value = exponent >= 0 ? m * kExactPowersOfTen[exponent] : m / kExactPowersOfTen[-exponent];
    if (s.negative) value = -value;
    return true;
}

// Hands the shape to std::from_chars in the form it accepts: no '+', 'e' (or
// 'p') as the exponent letter, the exponent clamped.
double convert(const NumberShape& s) {
    double fast;
    if (!s.hex && shortDecimal(s, fast)) return fast;
    // Most fields are short: they are assembled on the stack.
    char small[128];
    std::string large;
    std::size_t need = s.intDigits.size() + s.fracDigits.size() + 16;
    char* buf = small;
    if (need > sizeof small) {
        large.resize(need);
        buf = large.data();
    }
    char* p = buf;
    auto put = [&p](std::string_view part) {
        for (char c : part) *p++ = c;
    };
    if (s.negative) *p++ = '-';
    put(s.intDigits);
    if (!s.fracDigits.empty()) {
        *p++ = '.';
        put(s.fracDigits);
    }
    std::int64_t exponent = 0;
    if (s.hasExponent) {
        exponent = readExponent(s.exponentDigits);
        if (s.exponentNegative) exponent = -exponent;
        *p++ = s.hex ? 'p' : 'e';
        p = std::to_chars(p, buf + need, exponent).ptr;
    }
    double value = 0.0;
    auto fmt = s.hex ? std::chars_format::hex : std::chars_format::general;
    auto res = std::from_chars(buf, p, value, fmt);
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone when the result does not fit;
        // strtod gives an infinity for overflow and a zero for underflow.
        // Which one it is follows from where the first significant digit sits.
        const std::int64_t digitWeight = s.hex ? 4 : 1;
        std::int64_t magnitude = 0;
        std::size_t firstNonZero = s.intDigits.find_first_not_of('0');
        if (firstNonZero != std::string_view::npos) {
            magnitude = static_cast<std::int64_t>(s.intDigits.size() - firstNonZero) * digitWeight;
        } else {
            std::size_t z = s.fracDigits.find_first_not_of('0');
            if (z == std::string_view::npos) z = s.fracDigits.size();
            magnitude = -static_cast<std::int64_t>(z) * digitWeight;
        }
        magnitude += exponent;
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        if (s.negative) value = -value;
    }
    return value;
}

// The signed decimal exponent after its letter at text[i] (e, d or p); taken,
// and i moved past it, only when it has digits: an exponent letter without
// digits is not part of the number.
void scanExponent(std::string_view text, std::size_t& i, NumberShape& s) {
    std::size_t j = i + 1;
    bool negExp = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) negExp = text[j++] == '-';
    std::size_t expStart = j;
    while (j < text.size() && isDigit(text[j])) ++j;
    if (j > expStart) {
        s.hasExponent = true;
        s.exponentNegative = negExp;
        s.exponentDigits = text.substr(expStart, j - expStart);
        i = j;
    }
}

// The spellings Windows' C library prints for the special values: "1.#INF"
// (infinity), "1.#QNAN" and "1.#SNAN" (NaN) and "1.#IND" (the indefinite NaN,
// printed with its sign as "-1.#IND"), each padded with zeros to the precision
// asked for ("1.#INF00", "-1.#IND00"; "%e" adds an exponent: "1.#INF00e+000").
// That library read them back as 1, so files written by Windows programs turned
// missing values into plausible numbers. pos is just past the sign; the length
// of the spelling from pos, 0 when there is none.
std::size_t windowsSpecialLength(std::string_view text, std::size_t pos, bool& infinite) {
    if (!startsWithWord(text, pos, "1.#")) return 0;
    std::size_t i = pos + 3;
    if (startsWithWord(text, i, "inf")) {
        infinite = true;
        i += 3;
    } else if (startsWithWord(text, i, "ind")) {
        infinite = false;
        i += 3;
    } else if (startsWithWord(text, i, "qnan") || startsWithWord(text, i, "snan")) {
        infinite = false;
        i += 4;
    } else {
        return 0;
    }
    while (i < text.size() && isDigit(text[i])) ++i;
    if (i < text.size() && lower(text[i]) == 'e') {
        NumberShape unused;
        scanExponent(text, i, unused);
    }
    return i - pos;
}

// Hexadecimal significand after "0x" at pos; true and the shape filled when
// there is at least one hex digit.
bool scanHex(std::string_view text, std::size_t& pos, NumberShape& s) {
    std::size_t i = pos;
    std::size_t intStart = i;
    while (i < text.size() && isHexDigit(text[i])) ++i;
    s.intDigits = text.substr(intStart, i - intStart);
    if (i < text.size() && text[i] == '.') {
        std::size_t fracStart = i + 1;
        std::size_t j = fracStart;
        while (j < text.size() && isHexDigit(text[j])) ++j;
        if (s.intDigits.empty() && j == fracStart) return false;
        s.fracDigits = text.substr(fracStart, j - fracStart);
        i = j;
    } else if (s.intDigits.empty()) {
        return false;
    }
    if (i < text.size() && (text[i] == 'p' || text[i] == 'P')) scanExponent(text, i, s);
    s.hex = true;
    pos = i;
    return true;
}

}  // namespace

ParsedNumber parseNumber(std::string_view text, NumberSyntax syntax) {
    ParsedNumber out;
    std::size_t i = 0;
    while (i < text.size() && isCSpace(text[i])) ++i;
    NumberShape s;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) s.negative = text[i++] == '-';

    // A special value in Windows' spelling is one, never the 1 in front of
    // it: where inf and nan are no numbers, neither is it.
    bool infinite = false;
    if (const std::size_t len = windowsSpecialLength(text, i, infinite)) {
        if (syntax != NumberSyntax::C) return out;
        const double magnitude =
            infinite ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
        out.value = std::copysign(magnitude, s.negative ? -1.0 : 1.0);
        out.length = i + len;
        return out;
    }

    if (syntax == NumberSyntax::C) {
        if (i + 1 < text.size() && text[i] == '0' && lower(text[i + 1]) == 'x') {
            std::size_t pos = i + 2;
            NumberShape h = s;
            if (scanHex(text, pos, h)) {
                out.value = convert(h);
                out.length = pos;
                return out;
            }
            // "0x" without hex digits: strtod takes the "0" alone.
        }
        if (startsWithWord(text, i, "inf")) {
            std::size_t len = startsWithWord(text, i, "infinity") ? 8 : 3;
            out.value = s.negative ? -std::numeric_limits<double>::infinity()
                                   : std::numeric_limits<double>::infinity();
            out.length = i + len;
            return out;
        }
        if (startsWithWord(text, i, "nan")) {
            std::size_t end = i + 3;
            if (end < text.size() && text[end] == '(') {
                std::size_t j = end + 1;
                while (j < text.size() &&
                       (isDigit(text[j]) || text[j] == '_' ||
                        (lower(text[j]) >= 'a' && lower(text[j]) <= 'z')))
                    ++j;
                if (j < text.size() && text[j] == ')') end = j + 1;
            }
            out.value = std::copysign(std::numeric_limits<double>::quiet_NaN(), s.negative ? -1.0 : 1.0);
            out.length = end;
            return out;
        }
    }

    std::size_t intStart = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    s.intDigits = text.substr(intStart, i - intStart);
    if (i < text.size() && text[i] == '.') {
        std::size_t fracStart = i + 1;
        std::size_t j = fracStart;
        while (j < text.size() && isDigit(text[j])) ++j;
        s.fracDigits = text.substr(fracStart, j - fracStart);
        if (s.intDigits.empty() && s.fracDigits.empty()) return out;
        i = j;
    } else if (s.intDigits.empty()) {
        return out;
    }
    if (i < text.size()) {
        char c = lower(text[i]);
        if (c == 'e' || c == 'd') scanExponent(text, i, s);
    }
    if (s.intDigits.empty()) s.intDigits = "0";
    out.value = convert(s);
    out.length = i;
    return out;
}

double parseDouble(const char* text, const char** end) {
    if (!text) {
        if (end) *end = text;
        return 0.0;
    }
    ParsedNumber n = parseNumber(text);
    if (end) *end = text + n.length;
    return n.value;
}

double toDouble(const char* text) { return text ? parseNumber(text).value : 0.0; }
double toDouble(std::string_view text) { return parseNumber(text).value; }

ParsedInteger parseInteger(std::string_view text) {
    ParsedInteger out;
    std::size_t i = 0;
    while (i < text.size() && isCSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::size_t start = i;
    // Accumulated as a negative number so that INT64_MIN itself fits.
    std::int64_t acc = 0;
    bool overflow = false;
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    while (i < text.size() && isDigit(text[i])) {
        int d = text[i] - '0';
        if (!overflow) {
            if (acc < (kMin + d) / 10) overflow = true;
            else acc = acc * 10 - d;
        }
        ++i;
    }
    if (i == start) return out;
    if (overflow) out.value = negative ? kMin : std::numeric_limits<std::int64_t>::max();
    else if (negative) out.value = acc;
    else out.value = acc == kMin ? std::numeric_limits<std::int64_t>::max() : -acc;
    out.length = i;
    return out;
}

std::int64_t toInteger(const char* text) { return text ? parseInteger(text).value : 0; }
std::int64_t toInteger(std::string_view text) { return parseInteger(text).value; }

namespace {

locale_t cLocale() {
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

// Switches this thread to the C locale for the lifetime of the object; other
// threads keep theirs.
class CLocaleScope {
public:
    CLocaleScope() : m_previous(cLocale() ? uselocale(cLocale()) : nullptr) {}
    ~CLocaleScope() {
        if (m_previous) uselocale(m_previous);
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_previous;
};

std::string formatList(const char* format, va_list args) {
    if (!format) return {};
    CLocaleScope scope;
    char small[256];
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(small, sizeof small, format, args);
    if (n < 0) {
        va_end(again);
        return {};
    }
    if (static_cast<std::size_t>(n) < sizeof small) {
        va_end(again);
        return std::string(small, static_cast<std::size_t>(n));
    }
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, again);
    va_end(again);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

}  // namespace

std::string formatC(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = formatList(format, args);
    va_end(args);
    return out;
}

std::string formatNumber(const char* format, double value) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    return formatC(format, value);
#pragma GCC diagnostic pop
}

void appendFixed(std::string& out, double value, int decimals, bool blankSign) {
    const int precision = std::clamp(decimals, 0, kMostDecimals);
    // The longest text: a sign, 309 integer digits, the point, the decimals.
    const std::size_t start = out.size();
    out.resize(start + 1 + 312 + static_cast<std::size_t>(precision));
    char* at = out.data() + start;
    if (blankSign && !std::signbit(value)) *at++ = ' ';
    // to_chars with a precision writes what printf's %.*f writes in the C
    // locale (nan and inf included), without printf's multiple-precision
    // digit loop.
    const std::to_chars_result r =
        std::to_chars(at, out.data() + out.size(), value, std::chars_format::fixed, precision);
    out.resize(r.ec == std::errc() ? static_cast<std::size_t>(r.ptr - out.data()) : start);
}

std::size_t lengthCutAfterDecimals(std::string_view text, int decimals) {
    const std::size_t point = text.find('.');
    const std::size_t keep = decimals > 0 ? static_cast<std::size_t>(decimals) : 0;
    if (point != std::string_view::npos && text.size() > point + 1 + keep) return point + 1 + keep;
    return text.size();
}

std::string cutAfterDecimals(std::string text, int decimals) {
    text.resize(lengthCutAfterDecimals(text, decimals));
    return text;
}

std::int64_t decimalsOf(std::string_view field) {
    const size_t point = field.find('.');
    return point == std::string_view::npos ? 0 : static_cast<std::int64_t>(field.size() - point - 1);
}

std::string fixedFormat(std::int64_t decimals) {
    const long d = static_cast<long>(std::clamp<std::int64_t>(decimals, 0, kMostDecimals));
    return formatC("%%.%ldlf", d);
}

double roundAsPrinted(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    return toDouble(formatC("%.*lf", decimals < 0 ? 0 : decimals > 30 ? 30 : decimals, value));
}

std::int64_t truncToInt64(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 is the first double past the range; -2^63 itself is in it.
    if (value >= 9223372036854775808.0) return INT64_MAX;
    if (value <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<std::int64_t>(value);
}

}  // namespace tess
