// Number format codes: what text each makes of a value.
#include <gtest/gtest.h>

#include "libs/workbook/number_format.h"

namespace {

struct Case {
    const char* code;
    double value;
    const char* expected;
};

// Expected texts are what the spreadsheet shows for the same code and value
// (dates checked against a calendar: 2024-01-05 was a Friday).
const Case kNumbers[] = {
    {"General", 0.30000000000000004, "0.3"},
    {"General", -2.5, "-2.5"},
    {"General", 1e20, "1E+20"},
    {"General", 123456789012345678.0, "1.23456789012346E+17"},
    {"General", 0, "0"},
    {"0.00", 1.5, "1.50"},
    {"0.00", 2.675, "2.68"},  // rounded on 15 digits, not on the double below it
    {"0.00", -1.005, "-1.01"},
    {"0", 0.4, "0"},
    {"#", 0, ""},
    {"#,##0.00", 1234567.891, "1,234,567.89"},
    {"#,##0", 0, "0"},
    {"0,000", 5, "0,005"},
    {"#,##0,", 1234567, "1,235"},
    {"0%", 0.256, "26%"},
    {"0.00%", 0.5, "50.00%"},
    {"0.00E+00", 12345, "1.23E+04"},
    {"0.00E+00", 0.00012, "1.20E-04"},
    {"##0.0E+0", 12345, "12.3E+3"},
    {"# ?/?", 1.5, "1 1/2"},
    {"0.00\" m\"", 3, "3.00 m"},
    {"\\$#,##0", 1234, "$1,234"},
    {"[$USD-409]0", 5, "USD5"},
    {"_(0_)", 5, " 5 "},
    {"000-0000", 5551234, "555-1234"},
    {"0.##", 5, "5."},
    {"0.0#", 5.25, "5.25"},
    {"0.00;(0.00)", -1.5, "(1.50)"},
    {"0;-0;\"zero\"", 0, "zero"},
    {"0;;", -5, ""},
    {"[>=100]\"big\";0", 150, "big"},
    {"[>=100]\"big\";0", 5, "5"},
    {"[Red]0.0", -2, "-2.0"},
    {"@", 5, "5"},
    {"yyyy-mm-dd", 45296, "2024-01-05"},
    {"yyyy-mm-dd hh:mm:ss", 45296.5, "2024-01-05 12:00:00"},
    {"d-mmm-yy", 45296, "5-Jan-24"},
    {"dddd mmmm", 45296, "Friday January"},
    {"yy/m/d", 45296, "24/1/5"},
    {"h:mm AM/PM", 0.75, "6:00 PM"},
    {"h:mm", (12 * 3600 + 34 * 60 + 59.6) / 86400, "12:35"},  // rounded to the second first
    {"[h]:mm:ss", 1.5, "36:00:00"},
    {"mm:ss.0", 1.5 / 86400, "00:01.5"},
    {"yyyy\"年\"m\"月\"d\"日\"", 45296, "2024年1月5日"},
    {"上午/下午h\"时\"mm\"分\"", 0.75, "下午6时00分"},
    {"yyyy-mm-dd", 1, "1900-01-01"},
    {"yyyy-mm-dd", 60, "1900-02-29"},  // the day the 1900 calendar invented
    {"yyyy-mm-dd", 61, "1900-03-01"},
};

TEST(NumberFormat, NumbersDatesAndTimes) {
    for (const Case& c : kNumbers) {
        SCOPED_TRACE(std::string(c.code) + " / " + std::to_string(c.value));
        EXPECT_EQ(wb::NumberFormat(c.code).formatNumber(c.value, false), c.expected);
    }
    EXPECT_EQ(wb::NumberFormat("yyyy-mm-dd").formatNumber(0, true), "1904-01-01");
    EXPECT_EQ(wb::NumberFormat("yyyy-mm-dd").formatNumber(45296 - 1462, true), "2024-01-05");
}

TEST(NumberFormat, TextsAndBuiltins) {
    EXPECT_EQ(wb::NumberFormat("@").formatText("007"), "007");
    EXPECT_EQ(wb::NumberFormat("\"pre\"@").formatText("x"), "prex");
    EXPECT_EQ(wb::NumberFormat("0.00").formatText("abc"), "abc");
    EXPECT_EQ(wb::NumberFormat("0;-0;0;\"<\"@\">\"").formatText("t"), "<t>");

    EXPECT_EQ(wb::builtinFormatCode(14), "yyyy-mm-dd");
    EXPECT_EQ(wb::builtinFormatCode(22), "yyyy-mm-dd hh:mm");
    EXPECT_EQ(wb::builtinFormatCode(49), "@");
    EXPECT_EQ(wb::builtinFormatCode(23), "");
    // Codes of ours only become ids that read the same everywhere.
    EXPECT_EQ(wb::builtinFormatId("0.00"), 2);
    EXPECT_EQ(wb::builtinFormatId("@"), 49);
    EXPECT_EQ(wb::builtinFormatId("yyyy-mm-dd"), -1);
}

}  // namespace
