#include "libs/common/number.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cstring>
#include <random>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(NumberTest, ParsesLikeStrtodWithTheDExponent) {
    struct Case {
        const char* text;
        double value;
        std::size_t length;  // characters strtod would take
    };
    const Case cases[] = {
        {"1.5d3", 1500.0, 5},
        {"1.5D-1", 0.15, 6},
        {"  -2.5E-3xyz", -0.0025, 9},
        {".5", 0.5, 2},
        {"5.", 5.0, 2},
        {"+7", 7.0, 2},
        {"\t\n 12abc", 12.0, 5},
        {"1e", 1.0, 1},
        {"1e+", 1.0, 1},
        {"2d", 2.0, 1},
        {"1e400", kInf, 5},
        {"-1e400", -kInf, 6},
        {"1e-400", 0.0, 6},
        {"abc", 0.0, 0},
        {"", 0.0, 0},
        {"   ", 0.0, 0},
        {"-", 0.0, 0},
        {".", 0.0, 0},
        {"-.e5", 0.0, 0},
        // C99 strtod reads hexadecimal, infinities and NaN.
        {"0x10", 16.0, 4},
        {"0x1.8p3", 12.0, 7},
        {"0x", 0.0, 1},
        {"0xg", 0.0, 1},
        {"-INFINITY", -kInf, 9},
        {"inf5", kInf, 3},
        {"1,5", 1.0, 1},
        // Correct rounding: the double nearest to 0.1 and the smallest denormal.
        {"0.1000000000000000055511151231257827", 0.1, 36},
        {"4.9406564584124654e-324", 4.9406564584124654e-324, 23},
        {"1e00000000000000000000000000002", 100.0, 31},
        {"0.00000000000000000000000000001e99999999999999999999", kInf, 52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        tess::ParsedNumber n = tess::parseNumber(c.text);
        EXPECT_EQ(n.value, c.value);
        EXPECT_EQ(n.length, c.length);
        const char* end = nullptr;
        EXPECT_EQ(tess::parseDouble(c.text, &end), c.value);
        EXPECT_EQ(end, c.text + c.length);
        EXPECT_EQ(tess::toDouble(c.text), c.value);
    }
}

TEST(NumberTest, NanAndNegativeZeroKeepTheirSign) {
    EXPECT_TRUE(std::isnan(tess::toDouble("nan(0x1f)")));
    EXPECT_EQ(tess::parseNumber("nan(abc)").length, 8u);
    EXPECT_EQ(tess::parseNumber("nan(abc").length, 3u);
    EXPECT_TRUE(std::signbit(tess::toDouble("-nan")));
    EXPECT_TRUE(std::signbit(tess::toDouble("-0")));
}

// Files written by Windows programs carry its C library's spellings of the
// special values; each is an infinity or a NaN with its sign, never 1.
TEST(NumberTest, WindowsSpellingsOfSpecialValuesAreInfinityAndNan) {
    enum Kind { Inf, Nan };
    struct Case {
        const char* text;
        Kind kind;
        bool negative;
        std::size_t length;
    };
    const Case cases[] = {
        {"1.#INF", Inf, false, 6},
        {"-1.#INF", Inf, true, 7},
        {"+1.#INF", Inf, false, 7},
        {"1.#QNAN", Nan, false, 7},
        {"-1.#QNAN", Nan, true, 8},
        {"1.#SNAN", Nan, false, 7},
        {"-1.#SNAN", Nan, true, 8},
        {"-1.#IND", Nan, true, 7},
        {"1.#IND", Nan, false, 6},
        // Padded to the precision printf was asked for, and "%e"'s exponent.
        {"1.#INF00", Inf, false, 8},
        {"-1.#IND00", Nan, true, 9},
        {"1.#QNAN0", Nan, false, 8},
        {"1.#INF00e+000", Inf, false, 13},
        {"  -1.#INF\r", Inf, true, 9},
        {"1.#qnan", Nan, false, 7},
        // Only the digits and an exponent continue the spelling.
        {"1.#INF,2", Inf, false, 6},
        {"1.#QNANx", Nan, false, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const tess::ParsedNumber n = tess::parseNumber(c.text);
        EXPECT_EQ(n.length, c.length);
        for (double v : {n.value, tess::toDouble(c.text), tess::parseDouble(c.text)}) {
            EXPECT_EQ(c.kind == Inf, std::isinf(v));
            EXPECT_EQ(c.kind == Nan, std::isnan(v));
            EXPECT_EQ(c.negative, std::signbit(v));
        }
    }
    // Near misses are read as before: the number in front of them.
    struct Plain {
        const char* text;
        double value;
        std::size_t length;
    };
    const Plain plain[] = {
        {"1.#", 1.0, 2}, {"1.#IN", 1.0, 2}, {"1.#NAN", 1.0, 2}, {"2.#INF", 2.0, 2},
        {"1.5#INF", 1.5, 3}, {"1#INF", 1.0, 1}, {"#INF", 0.0, 0}, {"01.#INF", 1.0, 3},
    };
    for (const Plain& c : plain) {
        SCOPED_TRACE(c.text);
        const tess::ParsedNumber n = tess::parseNumber(c.text);
        EXPECT_EQ(n.value, c.value);
        EXPECT_EQ(n.length, c.length);
    }
}

// Short decimals take a shortcut of their own; every decimal must still get
// the bits std::from_chars gives (the general way), in every spelling of the
// same number: leading blanks, '+', the d exponent letter, leading and
// trailing zeros, no digits on one side of the point. Digit counts run past
// the 2^53 and 19-digit edges, exponents past the exact powers of ten.
TEST(NumberTest, DecimalsGetTheBitsOfTheGeneralConverter) {
    std::mt19937_64 random(20240611);
    auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    auto digits = [&](int n) {
        std::string d;
        for (int k = 0; k < n; ++k) d.push_back(static_cast<char>('0' + pick(0, 9)));
        return d;
    };
    auto bits = [](double v) {
        std::uint64_t b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    for (int round = 0; round < 300000; ++round) {
        std::string intPart = std::string(static_cast<size_t>(pick(0, 1) ? 0 : pick(0, 3)), '0') + digits(pick(0, 18));
        std::string fracPart = pick(0, 3) == 0 ? "" : std::string(static_cast<size_t>(pick(0, 4)), '0') + digits(pick(0, 20));
        if (pick(0, 3) == 0) fracPart += std::string(static_cast<size_t>(pick(1, 6)), '0');
        if (intPart.empty() && fracPart.empty()) intPart = digits(1);
        const bool point = !fracPart.empty() || pick(0, 1);
        const bool negative = pick(0, 1);
        const int exponentKind = pick(0, 4);  // none, small, around 22, large, absurd
        const int exponent = exponentKind == 1   ? pick(-9, 9)
                             : exponentKind == 2 ? pick(-40, 40)
                             : exponentKind == 3 ? pick(-330, 310)
                                                 : pick(-100000, 100000);
        const bool plusExponent = pick(0, 1);
        std::string body = intPart + (point ? "." : "") + fracPart;
        std::string canonical = (negative ? "-" : "") + body;
        std::string spelled = std::string(static_cast<size_t>(pick(0, 2)), ' ') + (negative ? "-" : pick(0, 1) ? "+" : "") + body;
        if (exponentKind > 0) {
            canonical += "e" + std::to_string(exponent);
            spelled += std::string(1, "eEdD"[pick(0, 3)]) + (exponent >= 0 && plusExponent ? "+" : "") +
                       std::to_string(exponent);
        }
        double expected = 0;
        const auto res = std::from_chars(canonical.data(), canonical.data() + canonical.size(), expected);
        ASSERT_EQ(res.ptr, canonical.data() + canonical.size()) << canonical;
        if (res.ec == std::errc::result_out_of_range) continue;  // the general way's own cases, tested above
        spelled += pick(0, 1) ? " 12" : "";
        const tess::ParsedNumber n = tess::parseNumber(spelled);
        ASSERT_EQ(bits(n.value), bits(expected)) << spelled << " (" << canonical << ")";
        ASSERT_EQ(n.length, spelled.size() - (spelled.ends_with(" 12") ? 3 : 0)) << spelled;
        ASSERT_EQ(bits(tess::toDouble(spelled.c_str())), bits(expected)) << spelled;
    }
    // The edges by hand: 2^53 and one past it, 19 and 20 digits, 10^22 and
    // 10^23, the signed zeros.
    for (const char* text : {"9007199254740992", "9007199254740993", "9007199254740993e-5", "1234567890123456789",
                             "12345678901234567890", "1e22", "1e23", "1e-22", "1e-23", "9007199254740991e22",
                             "0.0000000000000000000000001", "-0.0", "0e999", "-0e-999", "123456789012345.6789"}) {
        SCOPED_TRACE(text);
        double expected = 0;
        std::from_chars(text, text + std::strlen(text), expected);
        EXPECT_EQ(bits(tess::toDouble(text)), bits(expected));
    }
}

TEST(NumberTest, DecimalSyntaxRefusesHexInfAndNan) {
    struct Case { const char* text; double value; std::size_t length; };
    const Case cases[] = {
        {"0x10", 0.0, 1},
        {"inf", 0.0, 0},
        {"nan", 0.0, 0},
        {"1.#QNAN", 0.0, 0},
        {"-1.#INF00", 0.0, 0},
        {"1.#", 1.0, 2},
        {"-2d2", -200.0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        tess::ParsedNumber n = tess::parseNumber(c.text, tess::NumberSyntax::Decimal);
        EXPECT_EQ(n.value, c.value);
        EXPECT_EQ(n.length, c.length);
    }
}

TEST(NumberTest, ParsesIntegersLikeAtol) {
    struct Case { const char* text; std::int64_t value; std::size_t length; };
    const Case cases[] = {
        {"42", 42, 2},
        {"  -17x", -17, 5},
        {"+3", 3, 2},
        {"0x10", 0, 1},
        {"abc", 0, 0},
        {"-", 0, 0},
        {"12.9", 12, 2},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max(), 19},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min(), 20},
        {"99999999999999999999", std::numeric_limits<std::int64_t>::max(), 20},
        {"-99999999999999999999", std::numeric_limits<std::int64_t>::min(), 21},
        {"4294967296", 4294967296LL, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        tess::ParsedInteger n = tess::parseInteger(c.text);
        EXPECT_EQ(n.value, c.value);
        EXPECT_EQ(n.length, c.length);
        EXPECT_EQ(tess::toInteger(c.text), c.value);
    }
    EXPECT_EQ(tess::toInteger(static_cast<const char*>(nullptr)), 0);
}

TEST(NumberTest, IgnoresTheProgramLocale) {
    // A decimal-comma locale, when this machine has one; without it the test
    // still checks the plain C behaviour.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(tess::toDouble("1.25"), 1.25);
    EXPECT_EQ(tess::formatNumber("%+.3lf", 1.25), "+1.250");
    EXPECT_EQ(tess::formatC("%c%ld|%.2f", 'X', 12L, -0.5), "X12|-0.50");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(NumberTest, FormatsLongTexts) {
    std::string wide = tess::formatNumber("%400.1f", 2.0);
    EXPECT_EQ(wide.size(), 400u);
    EXPECT_EQ(wide.substr(397), "2.0");
}

TEST(NumberTest, AppendsFixedPointTextAsPrintfWritesIt) {
    // printf itself is the reference, on the values whose text is easy to
    // get wrong and on values of every size.
    std::vector<double> values = {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.125, 979800.4567, 1e22, 5e-324, -1e-310,
                                  1e308, -1e308, std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(), std::nan(""), -std::nan("")};
    uint64_t bits = 0x9e3779b97f4a7c15u;
    for (int i = 0; i < 2000; ++i) {
        bits = bits * 6364136223846793005u + 1442695040888963407u;
        values.push_back(std::ldexp(static_cast<double>(bits >> 11), static_cast<int>(bits % 120) - 90) *
                         (bits & 1 ? -1 : 1));
    }
    for (double v : values) {
        for (int decimals : {0, 4, 8, 15}) {
            std::string out = "x";
            tess::appendFixed(out, v, decimals);
            EXPECT_EQ(out, "x" + tess::formatC("% .*lf", decimals, v)) << v << " " << decimals;
            out.clear();
            tess::appendFixed(out, v, decimals, false);
            EXPECT_EQ(out, tess::formatC("%.*lf", decimals, v)) << v << " " << decimals;
        }
    }
}

TEST(NumberTest, CutsAfterDecimalsWithoutRounding) {
    struct Case {
        const char* text;
        int decimals;
        const char* cut;
    };
    const Case cases[] = {
        {" 0.999990000000000", 4, " 0.9999"}, {"-12.345678900000000", 4, "-12.3456"},
        {" 3.500000000000000", 0, " 3."},     {" 3.5", 15, " 3.5"},
        {" 3.25", -2, " 3."},                 {" inf", 4, " inf"},
    };
    for (const Case& c : cases) EXPECT_EQ(tess::cutAfterDecimals(c.text, c.decimals), c.cut) << c.text;
}

TEST(NumberTest, DecimalsOfAFieldTextAndTheirFormat) {
    struct Case {
        const char* field;
        int64_t decimals;
        const char* format;
        const char* printed;  // 2.0/3 in that format
    };
    const Case cases[] = {
        {"120.123456", 6, "%.6lf", "0.666667"}, {"30.25", 2, "%.2lf", "0.67"}, {"15", 0, "%.0lf", "1"},
        {"15.", 0, "%.0lf", "1"},               {"1.2.3", 3, "%.3lf", "0.667"}, {"-.5e3", 3, "%.3lf", "0.667"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tess::decimalsOf(c.field), c.decimals) << c.field;
        EXPECT_EQ(tess::fixedFormat(c.decimals), c.format) << c.field;
        EXPECT_EQ(tess::formatNumber(tess::fixedFormat(c.decimals).c_str(), 2.0 / 3), c.printed) << c.field;
    }
    EXPECT_EQ(tess::fixedFormat(-3), "%.0lf");
    // A double has no digit past the 1074th: typed counts beyond write that many.
    for (int64_t typed : {int64_t{1} << 40, int64_t{1000000000000}, int64_t{INT32_MAX}, int64_t{1075}})
        EXPECT_EQ(tess::fixedFormat(typed), "%.1074lf") << typed;
    EXPECT_EQ(tess::fixedFormat(1074), "%.1074lf");
}

// printf writes the exact value of a double with 1074 decimals (2^-1074 has
// its last digit there: Python's '%.1074f' % 5e-324 ends in 65625) and only
// zeros after them; appendFixed writes the same up to that bound, however
// many more are asked, instead of a text as long as the count.
TEST(NumberTest, DecimalsBeyondTheLastDigitOfADoubleAreLeftOut) {
    static_assert(tess::kMostDecimals == 1074);
    const double values[] = {5e-324, -2.2250738585072014e-308, 0.1, 2.0 / 3, -979800.4567, 1e308};
    for (double v : values) {
        const std::string exact = tess::formatC("%.1074lf", v);
        EXPECT_EQ(tess::formatC("%.1080lf", v), exact + "000000") << v;
        for (int decimals : {1074, 1075, 100000, INT32_MAX}) {
            std::string out;
            tess::appendFixed(out, v, decimals, false);
            EXPECT_EQ(out, exact) << v << " " << decimals;
            out = "x";
            tess::appendFixed(out, v, decimals);
            EXPECT_EQ(out, "x" + tess::formatC("% .1074lf", v)) << v << " " << decimals;
        }
    }
    std::string smallest;
    tess::appendFixed(smallest, 5e-324, INT32_MAX, false);
    EXPECT_EQ(smallest.size(), 2u + 1074u);
    EXPECT_EQ(smallest.substr(smallest.size() - 5), "65625");
}

TEST(NumberTest, RoundsAsPrintedAndTruncatesWithoutUndefinedCasts) {
    struct Round {
        double value;
        int decimals;
        double rounded;
    };
    const Round rounds[] = {
        {8279.999999999999, 4, 8280.0},  // 2.3 degrees in seconds
        {59.996, 2, 60.0},
        {-1.23456, 3, -1.235},
        {0.125, 2, 0.12},  // printf's ties: the binary value is exactly half way
        {2.5, 0, 2.0},
    };
    for (const Round& c : rounds) EXPECT_EQ(tess::roundAsPrinted(c.value, c.decimals), c.rounded) << c.value;
    EXPECT_TRUE(std::isinf(tess::roundAsPrinted(kInf, 2)));

    struct Trunc {
        double value;
        int64_t integer;
    };
    const Trunc truncs[] = {
        {2.9, 2},
        {-2.9, -2},
        {-0.5, 0},
        {1e300, INT64_MAX},
        {-1e300, INT64_MIN},
        {kInf, INT64_MAX},
        {std::nan(""), 0},
        {-9223372036854775808.0, INT64_MIN},
        {9223372036854774784.0, 9223372036854774784},  // the largest double below 2^63
    };
    for (const Trunc& c : truncs) EXPECT_EQ(tess::truncToInt64(c.value), c.integer) << c.value;
}

}  // namespace
