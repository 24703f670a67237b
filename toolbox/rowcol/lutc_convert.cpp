/*
 * Converts between second counts and local calendar times, and appends the result to every row of
 * the input files. Both runs pass appendToEveryRow one callback for the header names and one for
 * the row's values. The pure conversions return nothing for input they cannot convert, and the row
 * callbacks turn that into "Invalid" texts and a count. Each run resets the caller's count first,
 * then adds up over all inputs.
 */
#include "toolbox/rowcol/lutc_convert.h"

#include <charconv>

#include "libs/common/command.h"
#include "libs/common/number.h"
#include "toolbox/rowcol/row_append.h"

namespace brackwell {
namespace {

// 1601-01-01 00:00:00 and 30827-12-31 23:59:59.
const int64_t kFirstLocal = tess::secondsFromCivil({kLutcFirstYear, 1, 1, 0, 0, 0});
// Both bounds are local seconds, so they are compared with a value that already includes the zone
// offset.
const int64_t kLastLocal = tess::secondsFromCivil({kLutcLastYear, 12, 31, 23, 59, 59});

// The zone's offset in seconds; none for a zone no clock has.
std::optional<int64_t> zoneSeconds(int64_t zoneHours) {
    int64_t s;
    // The zone may be any 64-bit number, and signed overflow is undefined in C++, so the product
    // is tested as it is formed.
    if (__builtin_mul_overflow(zoneHours, int64_t{3600}, &s)) return std::nullopt;
    return s;
}

// Needs v from 0 to 99: 7 gives "07", but 100 would give ":0".
void appendTwoDigits(std::string& out, int v) {
    out += char('0' + v / 10);
    out += char('0' + v % 10);
}

// The date as "%ld<sep>%02ld<sep>%02ld" and the time likewise, written by
// hand: this runs on every row of files of millions.
void appendDate(std::string& out, const tess::CivilTime& t, char sep) {
    char year[24];
    // to_chars writes no terminating null, so the text ends at the returned pointer. The buffer
    // holds any 64-bit integer, which takes at most 20 characters.
    out.append(year, std::to_chars(year, year + sizeof year, t.year).ptr);
    out += sep;
    appendTwoDigits(out, t.month);
    out += sep;
    appendTwoDigits(out, t.day);
}
void appendTime(std::string& out, const tess::CivilTime& t, char sep) {
    appendTwoDigits(out, t.hour);
    out += sep;
    appendTwoDigits(out, t.minute);
    out += sep;
    appendTwoDigits(out, t.second);
}

// Must agree with the number of names in namesOf, so that an invalid row has as many columns as
// its header.
int valueCount(YmdLayout layout) {
    return layout == YmdLayout::OneColumn ? 1 : layout == YmdLayout::TwoColumns ? 2 : 6;
}

// Each name starts with a blank because the text is appended to an existing header line.
const char* namesOf(YmdLayout layout) {
    switch (layout) {
        case YmdLayout::TwoColumns: return " YMD HMS";
        case YmdLayout::SixColumns: return " year month day hour minute second";
        default: return " YMDHMS";
    }
}

void appendInvalid(std::string& out, int count) {
    for (int k = 0; k < count; ++k) out.append(" ").append(kInvalidValueText);
}

// Piece k of pieces read with atoi; a missing one counts `missing`.
int64_t piece(const std::vector<std::string>& pieces, size_t k, int64_t missing = 0) {
    // Pieces beyond those needed are never asked for, so extra text in a field is ignored.
    return k < pieces.size() ? tess::toInteger(pieces[k]) : missing;
}

// The pieces of the field at column, split at the separators with empty
// pieces skipped.
std::vector<std::string> piecesAt(IDataReader& row, int64_t column, const std::string& separators) {
    return tess::splitTokens(fieldAt(row, column), separators.c_str());
}

}  // namespace

// The zone is added first and the span checked on the local result: lutc 0 in zone 8 becomes
// 28800, which is 1970-01-01 08:00:00.
std::optional<tess::CivilTime> localTimeOfLutc(int64_t lutc, int64_t zoneHours) {
    const std::optional<int64_t> zone = zoneSeconds(zoneHours);
    int64_t local;
    if (!zone || __builtin_add_overflow(lutc, *zone, &local)) return std::nullopt;
    if (local < kFirstLocal || local > kLastLocal) return std::nullopt;
    return tess::civilFromSeconds(local);
}

std::optional<int64_t> lutcOfLocalTime(const DateFields& f, int64_t zoneHours) {
    const auto [year, month, day, hour, minute, second] = f;
    // The order matters: daysInMonth is reached only with a month from 1 to 12. Once all the tests
    // have passed, the narrowing casts to int below cannot lose anything.
    if (year < kLutcFirstYear || year > kLutcLastYear || month < 1 || month > 12 || day < 1 ||
        day > tess::daysInMonth(year, int(month)) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59)
        return std::nullopt;
    const int64_t local =
        tess::secondsFromCivil({year, int(month), int(day), int(hour), int(minute), int(second)});
    const std::optional<int64_t> zone = zoneSeconds(zoneHours);
    int64_t lutc;
    // Reverses localTimeOfLutc: 1970-01-01 08:00:00 is 28800 local seconds, and zone 8 takes off
    // 28800, leaving 0.
    if (!zone || __builtin_sub_overflow(local, *zone, &lutc)) return std::nullopt;
    return lutc;
}

std::string invalidRowsText(int64_t rows) {
    return tess::formatC("%lld行的时间无法转换,已写为Invalid.", static_cast<long long>(rows));
}

YmdLayout ymdLayoutOf(int64_t value) {
    if (value == 2) return YmdLayout::TwoColumns;
    if (value == 3) return YmdLayout::SixColumns;
    return YmdLayout::OneColumn;
}

bool runLutcToYmd(const LutcToYmdParams& p, tess::Feedback& feedback, int64_t& invalidRows) {
    invalidRows = 0;
    Operation op("Fun_LUTCToYMD", feedback);
    return appendToEveryRow(op, p.path, p.inputs, "_YMD", [&](IDataReader&) { return namesOf(p.layout); },
                       [&](IDataReader& r, std::string& line) {
                           const std::optional<tess::CivilTime> t =
                               localTimeOfLutc(tess::toInteger(fieldAt(r, p.column)), p.zoneHours);
                           if (!t) {
                               appendInvalid(line, valueCount(p.layout));
                               ++invalidRows;
                               // The line already holds one "Invalid" for each value, so nothing
                               // more may be added.
                               return;
                           }
                           line += ' ';
                           switch (p.layout) {
                               case YmdLayout::OneColumn:
                                   // The ';' joins date and time into one column without a blank,
                                   // as in 2020.05.17;12:30:45.
                                   appendDate(line, *t, '.');
                                   line += ';';
                                   appendTime(line, *t, ':');
                                   break;
                               case YmdLayout::TwoColumns:
                                   appendDate(line, *t, '.');
                                   line += ' ';
                                   appendTime(line, *t, ':');
                                   break;
                               case YmdLayout::SixColumns:
                                   // With a blank as separator the same helpers yield six columns
                                   // instead of two.
                                   appendDate(line, *t, ' ');
                                   line += ' ';
                                   appendTime(line, *t, ' ');
                                   break;
                           }
                       });
}

DateFields dateFieldsOf(IDataReader& row, const YmdToLutcParams& p) {
    // Zeroed, so an unknown layout leaves year 0, which lutcOfLocalTime refuses.
    DateFields f{};
    // Copies count pieces into f from index first on; missing pieces become 0, which is a valid
    // hour, minute or second but not a valid month or day.
    auto take = [&f](const std::vector<std::string>& pieces, size_t first, size_t count) {
        for (size_t k = 0; k < count; ++k) f[first + k] = piece(pieces, k);
    };
    switch (p.layout) {
        case 1: {
            const std::vector<std::string> t = piecesAt(row, p.timeColumn, p.separators);
            // Year 2000 stands in only when the field has no pieces at all; the month is then 0,
            // so the row still ends up invalid. "2020.05.17" alone is valid and means midnight.
            f[0] = piece(t, 0, 2000);
            for (size_t k = 1; k < 6; ++k) f[k] = piece(t, k);
            break;
        }
        case 2: {
            const std::vector<std::string> d = piecesAt(row, p.dateColumn, p.separators);
            f[0] = piece(d, 0, 2000);
            f[1] = piece(d, 1);
            f[2] = piece(d, 2);
            take(piecesAt(row, p.hmsColumn, p.separators), 3, 3);
            break;
        }
        case 3:
            for (size_t k = 0; k < 6; ++k) {
                const DateSource& s = p.sources[k];
                // s.value has two roles: the number itself when fixed, otherwise the column to
                // read.
                f[k] = s.fixed ? s.value : tess::toInteger(fieldAt(row, s.value));
            }
            break;
        case 4:
            f[0] = p.year;
            // The year is fixed, so the field starts at the month: "05.17;12:30:45" fills f[1] to
            // f[5].
            take(piecesAt(row, p.timeColumn, p.separators), 1, 5);
            break;
        case 5:
            f[0] = p.year;
            f[1] = p.month;
            take(piecesAt(row, p.timeColumn, p.separators), 2, 4);
            break;
        case 6:
            f[0] = p.year;
            take(piecesAt(row, p.dateColumn, p.separators), 1, 2);
            take(piecesAt(row, p.hmsColumn, p.separators), 3, 3);
            break;
        case 7:
            f[0] = p.year;
            f[1] = p.month;
            // Only the first piece is used, as the day.
            take(piecesAt(row, p.dateColumn, p.separators), 2, 1);
            take(piecesAt(row, p.hmsColumn, p.separators), 3, 3);
            break;
        default: break;  // no date: every row is invalid
    }
    return f;
}

bool runYmdToLutc(const YmdToLutcParams& p, tess::Feedback& feedback, int64_t& invalidRows) {
    invalidRows = 0;
    Operation op("Fun_YMDToLUTC", feedback);
    return appendToEveryRow(op, p.path, p.inputs, "_LUTC", [](IDataReader&) { return " LUTC"; },
                       [&](IDataReader& r, std::string& line) {
                           const std::optional<int64_t> lutc = lutcOfLocalTime(dateFieldsOf(r, p), p.zoneHours);
                           if (!lutc) {
                               appendInvalid(line, 1);
                               ++invalidRows;
                               return;
                           }
                           char text[24];
                           line += ' ';
                           // Unlike the date parts, the number may be negative, for times before
                           // 1970; to_chars writes the sign itself.
                           line.append(text, std::to_chars(text, text + sizeof text, *lutc).ptr);
                       });
}

}  // namespace brackwell
