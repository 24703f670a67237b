// The value converter's rows without a window. References: GNU date -u,
// Python datetime, struct and iconv (GBK), computed once.
#include "plugins/query/value_convert.h"

#include <gtest/gtest.h>

namespace {

using namespace parlock;

// Runs each row from seconds to texts and back. The return must give the same digits, so the texts
// of a moment have to lose nothing, before 1970 as well as after.
TEST(ValueConvertTest, SecondsAndTheCalendar) {
    struct Case {
        const char* seconds;
        const char* date;
        const char* time;
        const char* dayTime;
    };
    // Before 1970 the two forms differ. For -1 the calendar steps back to the last second of 1969,
    // while the day form divides toward zero and leaves 0 days and -1 second. The last two rows
    // are the ends of the accepted range, the first second of year 1 and the last of year 9999.
    const Case cases[] = {
        {"1707350382", "2024:02:07", "23:59:42", "19760: 23:59:42"},
        {"0", "1970:01:01", "00:00:00", "0:  0: 0: 0"},
        {"90061", "1970:01:02", "01:01:01", "1:  1: 1: 1"},
        {"-1", "1969:12:31", "23:59:59", "0:  0: 0:-1"},
        {"-62135596800", "0001:01:01", "00:00:00", "-719162:  0: 0: 0"},
        {"253402300799", "9999:12:31", "23:59:59", "2932896: 23:59:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        const std::optional<CalendarTexts> t = calendarFromSeconds(c.seconds);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->date, c.date);
        EXPECT_EQ(t->time, c.time);
        EXPECT_EQ(t->dayTime, c.dayTime);
        EXPECT_EQ(secondsFromCalendar(t->date, t->time), std::optional<std::string>(c.seconds));
    }
    EXPECT_EQ(secondsFromCalendar("2000:01:01", "00:00:00"), std::optional<std::string>("946684800"));
    EXPECT_EQ(secondsFromCalendar("2000 1 1", "12"), std::optional<std::string>("946728000"));  // missing parts are 0
    // Outside years 1 to 9999, or not a date or time of the calendar.
    for (const char* seconds : {"253402300800", "-62135596801", "99999999999999999999"})
        EXPECT_FALSE(calendarFromSeconds(seconds)) << seconds;
    // Near misses, with one part out of range in each: 29 February in a common year, month 13, day
    // 0, years 0 and 10000, hour 24, minute 60. The last pair is the placeholder text the dialog
    // starts with.
    const std::pair<const char*, const char*> invalid[] = {
        {"2023:02:29", "00:00:00"}, {"2024:13:01", "00:00:00"}, {"2024:01:00", "00:00:00"}, {"0:01:01", "00:00:00"},
        {"10000:01:01", "00:00:00"}, {"2024:01:01", "24:00:00"}, {"2024:01:01", "00:60:00"}, {"xxxx:xx:xx", "xx:xx:xx"},
    };
    for (const auto& [date, time] : invalid) EXPECT_FALSE(secondsFromCalendar(date, time)) << date << " " << time;

    // 86400 + 3600 + 60 + 1 = 90061; the padding spaces are skipped.
    EXPECT_EQ(secondsFromDayTime("1:  1: 1: 1"), std::optional<std::string>("90061"));
    EXPECT_EQ(secondsFromDayTime("19760: 23:59:42"), std::optional<std::string>("1707350382"));
    EXPECT_EQ(secondsFromDayTime("2"), std::optional<std::string>("172800"));
    // 2e14 days are 1.728e19 s. That would still fit an unsigned 64-bit number, so the limit
    // tested is the signed one, about 9.22e18.
    EXPECT_FALSE(secondsFromDayTime("200000000000000: 0:0:0"));  // past 64 bits
}

// The texts are compared whole, so the third decimal has to be right. The sign of the latitude
// does not matter: -45 gives the same as 45.
TEST(ValueConvertTest, NormalGravityInMilligal) {
    const std::pair<double, const char*> cases[] = {
        {0, "978032.534"}, {30, "979324.727"}, {45, "980619.777"}, {60, "981917.695"}, {90, "983218.494"}, {-45, "980619.777"},
    };
    for (const auto& [lat, text] : cases) EXPECT_EQ(normalGravityText(lat), text) << lat;
}

TEST(ValueConvertTest, TextAndItsGbkBytes) {
    // iconv -f UTF-8 -t GBK: 中 is D6 D0.
    const std::optional<HexTexts> hex = hexFromText("a中");
    ASSERT_TRUE(hex);
    // A single byte stands alone and a two-byte character forms one group; each group ends in a
    // space, the last one too. The two forms differ in the order within a pair, and the flag of
    // textFromHex says which order to read: true for the swapped one.
    EXPECT_EQ(hex->ansi, "61 D0D6 ");
    EXPECT_EQ(hex->bytes, "61 D6D0 ");
    EXPECT_EQ(textFromHex("D0D6 ", true), std::optional<std::string>("中"));
    EXPECT_EQ(textFromHex("D6D0 ", false), std::optional<std::string>("中"));
    EXPECT_EQ(textFromHex("61 D0D6", true), std::optional<std::string>("a中"));
    // The digits need no spaces between the bytes, nor the closing space that hexFromText writes.
    EXPECT_EQ(textFromHex("6162", false), std::optional<std::string>("ab"));
    EXPECT_EQ(textFromHex("61 00 62", false), std::optional<std::string>("a"));  // a zero byte ends the text
    EXPECT_EQ(textFromHex("616", false), std::optional<std::string>("a"));       // an odd digit is left over
    EXPECT_FALSE(textFromHex("FF", false));    // no GBK byte
    EXPECT_FALSE(textFromHex("D6", false));    // half a character
    EXPECT_FALSE(hexFromText("\xF0\x9F\x98\x80"));  // a character GBK does not have
    EXPECT_FALSE(hexFromText("\xD6\xD0"));          // not UTF-8
}

TEST(ValueConvertTest, DegreesAndTheirSexagesimalForms) {
    const SexagesimalTexts t = sexagesimalFromDegrees(30.5);
    EXPECT_EQ(t.dms, " 30^ 30' 0.00\"");
    EXPECT_EQ(t.dm, " 30^ 30.00'");
    const SexagesimalTexts negative = sexagesimalFromDegrees(-30.5);
    // The sign is repeated on the minutes, so the parts simply add up: -30 - 30/60 = -30.5. The
    // table below reads this form back to the same value.
    EXPECT_EQ(negative.dms, "-30^-30' 0.00\"");
    EXPECT_EQ(negative.dm, "-30^-30.00'");
    // Just below a whole minute the seconds carry: 2.3 is 8279.999999999999 s.
    EXPECT_EQ(sexagesimalFromDegrees(2.3).dms, " 2^ 18' 0.00\"");

    struct Case {
        const char* text;
        bool dms;
        const char* degrees;
        const char* radians;
    };
    // A minus on the parts and a letter S or W give the same negative value, while E leaves it
    // positive. Plain spaces separate the parts as well: 116 + 30/60 + 36.5/3600 = 116.51013889.
    // An empty text counts as 0 and is not refused.
    const Case cases[] = {
        {" 30^ 30' 0.00\"", true, "30.50000000", "5.3233e-01"},
        {" 30^ 30' 0.00\"S", true, "-30.50000000", "-5.3233e-01"},
        {"-30^-30' 0.00\"", true, "-30.50000000", "-5.3233e-01"},
        {"116 30 36.5 E", true, "116.51013889", "2.0335e+00"},
        {"30^30.00'W", false, "-30.50000000", "-5.3233e-01"},
        {"", true, "0.00000000", "0.0000e+00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DegreeTexts d = c.dms ? degreesFromDms(c.text) : degreesFromDm(c.text);
        EXPECT_EQ(d.degrees, c.degrees);
        EXPECT_EQ(d.radians, c.radians);
    }
}

TEST(ValueConvertTest, BytesOfIntegersDoublesAndFloats) {
    // Python struct.pack('>q', 1), ('>d', 1.0), ('<f', 1.5) and their reverses.
    EXPECT_EQ(bytesOfInteger("1").mostFirst, "00 00 00 00   00 00 00 01");
    EXPECT_EQ(bytesOfInteger("1").leastFirst, "01 00 00 00   00 00 00 00");
    EXPECT_EQ(bytesOfInteger("-2").mostFirst, "FF FF FF FF   FF FF FF FE");
    EXPECT_EQ(bytesOfDouble("1.0").mostFirst, "3F F0 00 00   00 00 00 00");
    // -2.5 is -1.25 * 2^1, so the sign bit and the exponent 1024 give C0 04 at the top, which
    // comes last in this order.
    EXPECT_EQ(bytesOfDouble("-2.5").leastFirst, "00 00 00 00   00 00 04 C0");
    EXPECT_EQ(bytesOfFloat("1.5"), "00 00 C0 3F");
    EXPECT_EQ(bytesOfFloat("1e300"), "00 00 80 7F");  // past the float range: infinity

    // The flag gives the byte order: false for the highest byte first, true for the lowest first.
    const std::optional<NumberTexts> one = numbersFromBytes("3F F0 00 00   00 00 00 00", false);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->integer, "4607182418800017408");
    EXPECT_EQ(one->number, "1.00000000");
    // Spaces may stand anywhere, even unevenly: what counts is that 16 digits remain.
    const std::optional<NumberTexts> same = numbersFromBytes("0000000000 00F03F", true);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->integer, "4607182418800017408");
    EXPECT_EQ(numbersFromBytes("FFFFFFFFFFFFFFFE", false)->integer, "-2");
    EXPECT_EQ(floatFromBytes("00 00 C0 3F"), std::optional<std::string>("1.50000000"));
    // In turn 14 digits, 18 digits, 16 characters of which two are not hexadecimal, and none at
    // all. Both a short and a long text are refused, not padded or cut.
    for (const char* wrong : {"3FF000000000 00", "3FF0000000000000 00", "3FF00000000000GG", ""})
        EXPECT_FALSE(numbersFromBytes(wrong, false)) << wrong;
    for (const char* wrong : {"00 00 C0", "00 00 C0 3F 00", "00 00 C0 3G"}) EXPECT_FALSE(floatFromBytes(wrong)) << wrong;
}

}  // namespace
