#pragma once
// Reading numbers out of data files and expressions, and writing them back.
//
// Every module reads fields the way the C library's atof/strtod/atoi would,
// but the C functions follow LC_NUMERIC, which a Qt program may have set to a
// locale with a decimal comma. These never look at the locale. They also
// accept "d"/"D" as the exponent letter (1.5d3), which the survey files of
// older tools still carry.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "libs/common/tess_export.h"

namespace tess {

enum class NumberSyntax {
    // What strtod reads: decimal, hexadecimal (0x1.8p3), inf/infinity, nan,
    // and the special values as Windows programs write them ("1.#INF",
    // "-1.#IND", "1.#QNAN", "1.#SNAN", zero-padded as "1.#INF00"): infinity
    // and NaN, never 1.
    C,
    // Decimal digits only: hexadecimal forms, inf and nan (in either
    // spelling: "1.#QNAN" is no 1) are not numbers.
    Decimal,
};

struct ParsedNumber {
    double value = 0.0;
    // Characters taken from the start of the text, leading blanks included;
    // 0 when the text does not begin with a number (value is then 0).
    std::size_t length = 0;
};

// The longest prefix of text that is a number, as strtod reads it: leading
// white space, an optional sign, digits with an optional '.', and an optional
// exponent ('e', 'E', 'd' or 'D', optional sign, digits). Correctly rounded;
// too large gives an infinity and too small a zero, as strtod does.
TESS_EXPORT ParsedNumber parseNumber(std::string_view text,
                                     NumberSyntax syntax = NumberSyntax::C);

// strtod: *end (when end is not null) is set just past the number, or to text
// when there is none. A null text reads as "".
TESS_EXPORT double parseDouble(const char* text, const char** end = nullptr);

// atof: the value of the longest number prefix, 0 when there is none.
TESS_EXPORT double toDouble(const char* text);
TESS_EXPORT double toDouble(std::string_view text);

struct ParsedInteger {
    std::int64_t value = 0;
    std::size_t length = 0;  // 0 when the text does not begin with digits
};

// strtoll in base 10: leading white space, an optional sign, digits. A value
// outside the 64-bit range saturates, as strtoll does.
TESS_EXPORT ParsedInteger parseInteger(std::string_view text);

// atoi/atol, 64 bits wide: 0 when there are no digits.
TESS_EXPORT std::int64_t toInteger(const char* text);
TESS_EXPORT std::int64_t toInteger(std::string_view text);

// A hexadecimal digit of either case, and the value of one (0 to 15).
inline bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
inline int hexDigitValue(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// printf-style formatting in the C locale, whatever LC_NUMERIC the program
// runs with ("%.3lf" always writes a '.').
TESS_EXPORT std::string formatC(const char* format, ...) __attribute__((format(printf, 1, 2)));
TESS_EXPORT std::string formatNumber(const char* format, double value);

// The most digits after the point that say anything of a double: the exact
// value of every double ends by then (2^-1074, the smallest, has 1074 of
// them), and printf writes only zeros after them. A count of decimals typed
// into a dialog is held to it wherever a value is written, so that the text
// of one value never grows with the number typed.
inline constexpr int kMostDecimals = 1074;

// printf's "% .<decimals>lf" appended to out: a blank before a value
// without a minus sign (when blankSign), then the value with that many
// digits after the point, correctly rounded, whatever the locale. The same
// text as formatC gives, at a fraction of its cost, for commands that write
// values on millions of rows. A count below 0 counts as 0, one beyond
// kMostDecimals as kMostDecimals (the zeros printf would add are left out).
TESS_EXPORT void appendFixed(std::string& out, double value, int decimals, bool blankSign = true);

// The text up to and including the d-th digit after its first '.' (cut, not
// rounded: "2.4999" with 2 decimals is "2.49"; with 0 the point stays); a
// text without a point (inf, nan) or with fewer digits is kept whole, and a
// count below 0 counts as 0.
TESS_EXPORT std::string cutAfterDecimals(std::string text, int decimals);
// The length cutAfterDecimals keeps of text.
TESS_EXPORT std::size_t lengthCutAfterDecimals(std::string_view text, int decimals);

// Characters after the first '.' of a field text ("2.50" has 2), 0 without
// one: the decimals a value read from that text showed, which outputs derived
// from it keep.
TESS_EXPORT std::int64_t decimalsOf(std::string_view field);

// The fixed-point format with `decimals` decimals, as "%%.%ldlf" builds it
// ("%.3lf"); a count below 0 gives "%.0lf", and counts beyond kMostDecimals
// (which a double has no digits for) kMostDecimals.
TESS_EXPORT std::string fixedFormat(std::int64_t decimals);

// value as "%.*lf" prints it with `decimals` decimals (0..30), read back: what
// a reader of the printed text gets.
TESS_EXPORT double roundAsPrinted(double value, int decimals);

// The integer part of value, toward zero, as a C cast gives it inside the
// 64-bit range; beyond it the nearest end, and 0 for NaN, where the cast
// itself would be undefined.
TESS_EXPORT std::int64_t truncToInt64(double value);

}  // namespace tess
