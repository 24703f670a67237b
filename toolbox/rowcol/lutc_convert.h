#pragma once
// 列操作 > LUTC->年月日 (Fun_LUTCToYMD) and 年月日->LUTC (Fun_YMDToLUTC):
// whole seconds since 1970-01-01 00:00:00 UTC (LUTC, 64-bit, so years past
// 9999 have a value too) turned into a local date and time of a zone of
// whole hours, and back, appended to every data row.
//
// The convertible span is the local time 1601-01-01 00:00:00 to
// 30827-12-31 23:59:59. A row outside it, or whose pieces form no real date
// and time (month 0, 31 April, hour 24), gets "Invalid" in place of each
// value; the runs count those rows so the user hears of them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "libs/common/calendar.h"
#include "toolbox/frame/operation.h"

namespace brackwell {

inline constexpr char kLutcToYmdDoneText[] = "LUTC->年月日完成!";
inline constexpr char kYmdToLutcDoneText[] = "年月日->LUTC完成!";
inline constexpr char kDateSelectErrorText[] = "Date Select Error!";
inline constexpr char kInvalidValueText[] = "Invalid";

// The span of local times the conversions take.
inline constexpr int64_t kLutcFirstYear = 1601;
inline constexpr int64_t kLutcLastYear = 30827;

// The local date and time of lutc in a zone zoneHours east of UTC; none when
// it falls outside the span.
std::optional<tess::CivilTime> localTimeOfLutc(int64_t lutc, int64_t zoneHours);

// year, month, day, hour, minute, second as read from a row (any size).
using DateFields = std::array<int64_t, 6>;
// The LUTC of a local date and time of zone zoneHours; none when the fields
// form no real date and time of the span.
std::optional<int64_t> lutcOfLocalTime(const DateFields& local, int64_t zoneHours);

// The text shown before the completion text when rows could not be converted.
std::string invalidRowsText(int64_t rows);

enum class YmdLayout {
    OneColumn = 1,   // 2020.05.17;12:30:45
    TwoColumns = 2,  // 2020.05.17 12:30:45
    SixColumns = 3,  // 2020 05 17 12 30 45
};
// The layout row's value; anything else writes one column.
YmdLayout ymdLayoutOf(int64_t value);

struct LutcToYmdParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    int64_t column = 1;
    int64_t zoneHours = 0;
    YmdLayout layout = YmdLayout::OneColumn;
};

// Writes "<input>_YMD" for every input. False when a failure was reported;
// invalidRows counts the rows of all inputs written with "Invalid".
bool runLutcToYmd(const LutcToYmdParams& params, tess::Feedback& feedback, int64_t& invalidRows);

// Where one of the six fields of the six-column layout comes from.
struct DateSource {
    bool fixed = false;  // a value typed in for every row
    int64_t value = 0;   // the fixed value, or the column it is read from
};

struct YmdToLutcParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    // 1 one field, 2 date and time fields, 3 six columns, 4 a fixed year and
    // one field, 5 a fixed year and month and one field, 6 a fixed year and
    // two fields, 7 a fixed year and month and two fields.
    int64_t layout = 1;
    int64_t zoneHours = 0;
    int64_t year = 2020, month = 1;  // the fixed ones
    std::string separators = ".:;";  // inside a date or time field
    int64_t timeColumn = 1;          // the one field of layouts 1, 4, 5
    int64_t dateColumn = 1;          // the date field of layouts 2, 6, 7
    int64_t hmsColumn = 2;           // the hour-minute-second field of those
    std::array<DateSource, 6> sources;  // layout 3, year first
};

// The six fields of the current (split) row by the layout.
DateFields dateFieldsOf(IDataReader& row, const YmdToLutcParams& params);

// Writes "<input>_LUTC" for every input; as runLutcToYmd.
bool runYmdToLutc(const YmdToLutcParams& params, tess::Feedback& feedback, int64_t& invalidRows);

}  // namespace brackwell
