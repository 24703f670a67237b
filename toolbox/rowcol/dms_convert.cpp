/*
 * Converts angle columns between decimal values and degrees, minutes and seconds, appending the
 * results to the rows of each input. Both operations give appendToEveryRow one function for the
 * new column names and one for the values of a row; the two must walk the columns in the same
 * order and step, or names and values no longer line up. appendDms writes a single angle, while
 * degreesOfText reads one out of free text.
 */
#include "toolbox/rowcol/dms_convert.h"

#include <algorithm>
#include <cmath>

#include "libs/common/number.h"
#include "libs/common/sexagesimal.h"
#include "toolbox/compute/column_picks.h"
#include "toolbox/rowcol/column_choice.h"
#include "toolbox/rowcol/row_append.h"

namespace brackwell {
namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kDegreesPerMinute = 0.016666666666666666;
constexpr double kDegreesPerSecond = 0.0002777777777777778;

// The decimals a rounding and its printed width can take.
int decimalsOf(int64_t decimals) { return static_cast<int>(std::clamp<int64_t>(decimals, 0, 30)); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The extent of the decimal number at the start of text, as strtod reads
// it: a sign, digits with a point, an exponent in 'e' only (the 'd' of
// "120d30m" is a degree mark, not an exponent). 0 when there is none.
size_t numberLength(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // Counts digits on both sides of the point, so a lone sign or point is no number, while "5."
    // and "-.5" are.
    size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // Looks ahead without committing: the exponent belongs to the number only if a digit
        // follows. "2e5" has length 3, "2e+" only 1.
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) ++j;
            i = j;
        }
    }
    return i;
}

// " <name><suffix>" for each chosen column and each suffix.
std::string namesOf(IDataReader& reader, const std::vector<int64_t>& columns, size_t step,
                    std::initializer_list<const char*> suffixes) {
    // The header has to be split before fieldAt can deliver names from it.
    reader.SplitHeader();
    std::string names;
    // Only the first column of a group names its result: six columns with step 3 use entries 0 and
    // 3.
    for (size_t k = 0; k < columns.size(); k += step) {
        const std::string name = fieldAt(reader, columns[k]);
        for (const char* s : suffixes) names.append(" ").append(name).append(s);
    }
    return names;
}

// Unknown layouts count as single columns, so the result is never 0 and can serve as divisor and
// loop step.
size_t groupSize(int64_t layout) { return layout == 2 ? 2 : layout == 3 ? 3 : 1; }

}  // namespace

void appendDms(std::string& out, double v, const ToDmsParams& p) {
    if (p.radians) v *= kDegreesPerRadian;
    if (p.minutesOnly) {
        const int md = decimalsOf(p.minuteDecimals);
        const tess::DegreesMinutes dm = tess::toDegreesMinutes(v, md);
        // The width pads the minutes with zeros: md = 4 makes it 7, so 5.5 is written as 05.5000.
        // The split receives the same md as the print. Each format begins with a blank because it
        // continues a row.
        out += tess::formatC(p.withUnits ? " %ld^%0*.*lf'" : " %ld %0*.*lf", static_cast<long>(dm.degrees), md + 3,
                             md, dm.minutes);
        return;
    }
    const int sd = decimalsOf(p.secondDecimals);
    const tess::DegreesMinutesSeconds dms = tess::toDegreesMinutesSeconds(v, sd);
    out += tess::formatC(p.withUnits ? " %ld^%02ld'%0*.*lf\"" : " %ld %02ld %0*.*lf", static_cast<long>(dms.degrees),
                         static_cast<long>(dms.minutes), sd + 3, sd, dms.seconds);
}

bool runToDms(const ToDmsParams& p, tess::Feedback& feedback) {
    Operation op("Fun_ToDMS", feedback);
    auto names = [&p](IDataReader& r) {
        // The number of suffixes must equal the number of blank-separated fields appendDms writes:
        // one with units, otherwise two or three.
        if (p.withUnits) return namesOf(r, p.columns, 1, {p.minutesOnly ? "_DM" : "_DMS"});
        if (p.minutesOnly) return namesOf(r, p.columns, 1, {"_D", "_M"});
        return namesOf(r, p.columns, 1, {"_D", "_M", "_S"});
    };
    return appendToEveryRow(op, p.path, p.inputs, "_DMS", names, [&p](IDataReader& r, std::string& line) {
        for (int64_t c : p.columns) appendDms(line, tess::toDouble(fieldAt(r, c)), p);
    });
}

double degreesOfText(std::string_view text) {
    // One mark anywhere makes the whole angle negative, and the parts below count by magnitude
    // only. "W120d30m" reads 120 and 30 and gives -(120 + 0.5) = -120.5.
    const bool negative = text.find_first_of("-SsWw") != std::string_view::npos;
    double parts[3] = {0, 0, 0};
    size_t i = 0;
    for (double& part : parts) {
        while (i < text.size()) {
            const char c = text[i];
            if (isDigit(c) || c == '+' || c == '-') {
                const size_t n = numberLength(text.substr(i));
                if (n > 0) break;
            }
            ++i;  // a sign that starts no number is passed over too
        }
        // Parts the text does not have stay 0, so "45" is 45 degrees and a text without numbers
        // gives 0.
        if (i >= text.size()) break;
        const size_t n = numberLength(text.substr(i));
        part = tess::toDouble(text.substr(i, n));
        i += n;
    }
    const double v = std::fabs(parts[0]) + std::fabs(parts[1]) * kDegreesPerMinute +
                     std::fabs(parts[2]) * kDegreesPerSecond;
    return negative ? -v : v;
}

bool wholeGroups(const DmsToDegParams& p) { return p.columns.size() % groupSize(p.layout) == 0; }

bool runDmsToDeg(const DmsToDegParams& p, tess::Feedback& feedback) {
    Operation op("Fun_DMSToDeg", feedback);
    // Checked before any row is handled: the loop below reads entries k + 1 and k + 2 without a
    // bounds test. Five columns in groups of three leave 2 over and are refused.
    if (!wholeGroups(p)) {
        op.fail(kDmsGroupsErrorText);
        return false;
    }
    const size_t step = groupSize(p.layout);
    auto names = [&](IDataReader& r) { return namesOf(r, p.columns, step, {"_Deg"}); };
    return appendToEveryRow(op, p.path, p.inputs, "_Deg", names, [&](IDataReader& r, std::string& line) {
        for (size_t k = 0; k < p.columns.size(); k += step) {
            double v;
            if (step == 1) {
                v = degreesOfText(fieldAt(r, p.columns[k]));
            } else {
                // Fields 30, 15 and 36 give 30 + 0.25 + 0.01 = 30.26; with two columns the seconds
                // are left out.
                v = tess::toDouble(fieldAt(r, p.columns[k])) +
                    tess::toDouble(fieldAt(r, p.columns[k + 1])) * kDegreesPerMinute;
                if (step == 3) v += tess::toDouble(fieldAt(r, p.columns[k + 2])) * kDegreesPerSecond;
            }
            line += ' ';
            appendDecimals(line, v, p.decimals);
        }
    });
}

}  // namespace brackwell
