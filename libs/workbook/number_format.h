#pragma once
// Number format codes ("0.00", "yyyy-mm-dd hh:mm", "#,##0;[Red]-#,##0",
// "@") and the text they make of a cell's value.
//
//   wb::NumberFormat f("0.00");
//   f.formatNumber(1.5, false);   // "1.50"
//
// Sections (positive;negative;zero;text), conditions ([>=100]), quoted and
// escaped literals, digit placeholders 0 # ?, grouping and scaling commas,
// percent, exponents, fractions, "General", "@", and the date and time
// letters y m d h s with AM/PM (also 上午/下午), fractions of seconds and
// elapsed [h] [m] [s]. Colours, fill characters and locale tags are read and
// ignored. Month and day names are English.
#include <memory>
#include <string>
#include <string_view>

namespace wb {

struct FormatSection;

class NumberFormat {
public:
    explicit NumberFormat(std::string_view code);
    ~NumberFormat();
    NumberFormat(NumberFormat&&) noexcept;
    NumberFormat& operator=(NumberFormat&&) noexcept;

    // date1904: the workbook counts days from 1904-01-01 instead of 1900.
    std::string formatNumber(double value, bool date1904) const;
    std::string formatText(std::string_view text) const;
    const std::string& code() const { return m_code; }

private:
    std::string m_code;
    std::unique_ptr<FormatSection[]> m_sections;
    int m_count = 0;
};

// General: the shortest text of at most 15 significant digits, with an
// exponent ("1.5E+20", "1E-05") outside 1e-5 .. 1e15.
std::string generalText(double value);

// The code of a built-in format id, "" for ids without one (shown as
// General). Dates that depend on the reader's locale are given in ISO order
// (14 is "yyyy-mm-dd"); the East Asian ids follow the Chinese locale.
std::string_view builtinFormatCode(int id);
// The built-in id whose code is exactly code, among the ids every reader
// shows alike (not the locale's dates or currencies); -1 when none.
int builtinFormatId(std::string_view code);

}  // namespace wb
