/*
 * Turns a spreadsheet number format code and a cell's value into the text the cell shows. The
 * constructor splits the code at its semicolons, and parseSection makes each piece a token list
 * plus the facts the writers need: condition, scaling, and where the point, exponent or slash
 * stands. Whatever depends on neighbouring tokens, such as month or minute, grouping or scaling,
 * is settled in that parse, so the writers mostly walk the tokens in order. formatNumber picks a
 * section by condition or sign, scales the magnitude and hands it to the date, general, exponent,
 * fraction or plain writer; formatText does the same job for text cells. The table at the end
 * links built-in format ids to codes, and a chosen few codes back to ids.
 */
#include "libs/workbook/number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace wb {

namespace {

// The order of the first eight values matters: parseSection uses them as indexes into kText to
// turn number syntax inside a date back into characters. A kind added or moved among them needs
// the same change there.
enum class Tok : uint8_t {
    Literal,
    Zero, Hash, Question,  // digit placeholders
    Point, Comma, Percent, Slash,
    Exponent,  // text "+" or "-"
    General, At,
    Year, Month, Day, Hour, Minute, Second, SubSecond, AmPm,
    ElapsedHours, ElapsedMinutes, ElapsedSeconds,
};

// width is the length of a letter run ("yyyy" is 4) or the number of digits of a SubSecond. text
// holds a literal's characters, the sign of an Exponent or the marker of an AmPm as the code
// spells it, and stays empty for the other kinds.
struct Token {
    Tok kind;
    int width = 1;
    std::string text;
};

bool isPlaceholder(Tok t) { return t == Tok::Zero || t == Tok::Hash || t == Tok::Question; }
// AmPm counts as a date part here so that the date pass keeps it, but parseSection does not let it
// make a section a date by itself.
bool isDatePart(Tok t) {
    return t == Tok::Year || t == Tok::Month || t == Tok::Day || t == Tok::Hour || t == Tok::Minute ||
           t == Tok::Second || t == Tok::SubSecond || t == Tok::AmPm || t == Tok::ElapsedHours ||
           t == Tok::ElapsedMinutes || t == Tok::ElapsedSeconds;
}

// Changes ASCII letters only, whatever the locale, so the bytes of a UTF-8 character pass through
// untouched.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Needs at <= s.size(): the subtraction is unsigned and would wrap round otherwise.
bool startsWithNoCase(std::string_view s, size_t at, std::string_view word) {
    if (s.size() - at < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (lower(s[at + i]) != lower(word[i])) return false;
    return true;
}

// Bytes of the UTF-8 character that starts with c (1 for anything else).
size_t charLength(unsigned char c) {
    // Looks at the lead byte only, so the result may reach past the end of a cut-off string;
    // callers rely on substr clamping or take the minimum themselves.
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

}  // namespace

// One semicolon-separated part of a code, filled by parseSection and only read afterwards. The
// positions are indexes into tokens and npos when that part is missing; npos is the largest
// size_t, so std::min with the token count gives a usable end.
struct FormatSection {
    std::vector<Token> tokens;
    bool date = false, general = false, text = false, ampm = false;
    bool hasCondition = false;
    std::string conditionOp;
    double conditionValue = 0;
    int subSecondDigits = 0;
    // Numbers: where the parts start, and how the digits are laid out.
    size_t point = std::string::npos, exponent = std::string::npos, slash = std::string::npos;
    // placeholders counts the whole section, exponent digits included. Each percent multiplies the
    // value by 100 and each scale divides it by 1000, both applied by formatNumber before a writer
    // sees the value.
    int placeholders = 0, percent = 0, scale = 0;
    bool grouping = false;

    // An operator that is none of the five tested, "=" among them, ends in the comparison for
    // equality. Callers check hasCondition first, as a section without a condition would otherwise
    // match 0.
    bool matches(double v) const {
        const std::string& op = conditionOp;
        if (op == "<") return v < conditionValue;
        if (op == "<=") return v <= conditionValue;
        if (op == ">") return v > conditionValue;
        if (op == ">=") return v >= conditionValue;
        if (op == "<>") return v != conditionValue;
        return v == conditionValue;
    }
};

namespace {

// Joining neighbouring text into one token matters beyond tidiness: the 1 and 6 of "?/16" arrive
// one at a time, and formatFraction reads its fixed denominator from a single literal.
void addLiteral(std::vector<Token>& out, std::string_view text) {
    if (!out.empty() && out.back().kind == Tok::Literal) {
        out.back().text.append(text);
    } else {
        out.push_back({Tok::Literal, 1, std::string(text)});
    }
}

// Runs of one letter ("yyyy") become one token whose width is the run.
size_t runOf(std::string_view s, size_t at, char letter) {
    // letter must be given in lower case, since only the characters of s are lowered. The result
    // is 0 when the run does not start at `at`.
    size_t end = at;
    while (end < s.size() && lower(s[end]) == letter) ++end;
    return end - at;
}

// Handles what stood between '[' and ']', brackets excluded. It may add a literal, set the
// section's condition, add an elapsed-time token, or do nothing.
void parseBracket(FormatSection& sec, std::string_view body) {
    if (body.empty()) return;
    if (body[0] == '$') {
        // [$USD-409]: a currency text before the locale tag.
        std::string_view currency = body.substr(1, body.find('-') == std::string_view::npos ? std::string_view::npos
                                                                                             : body.find('-') - 1);
        // "[$-409]" names a locale and no currency, so the text before the dash is empty and adds
        // nothing.
        if (!currency.empty()) addLiteral(sec.tokens, currency);
        return;
    }
    if (body[0] == '<' || body[0] == '>' || body[0] == '=') {
        // The operator is one or two characters: ">=100" gives ">=" and 100, "<5" gives "<" and 5.
        size_t opEnd = 1;
        if (opEnd < body.size() && (body[opEnd] == '=' || body[opEnd] == '>')) ++opEnd;
        sec.hasCondition = true;
        sec.conditionOp = std::string(body.substr(0, opEnd));
        std::string_view number = body.substr(opEnd);
        while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
        // from_chars leaves v alone when it finds no number, so the condition then compares with
        // 0.
        double v = 0;
        std::from_chars(number.data(), number.data() + number.size(), v);
        sec.conditionValue = v;
        return;
    }
    const char c = lower(body[0]);
    // The run has to fill the whole bracket: "[hh]" is elapsed hours of width 2, while "[Magenta]"
    // only begins with an m and is ignored as a colour.
    if ((c == 'h' || c == 'm' || c == 's') && runOf(body, 0, c) == body.size()) {
        const Tok kind = c == 'h' ? Tok::ElapsedHours : c == 'm' ? Tok::ElapsedMinutes : Tok::ElapsedSeconds;
        sec.tokens.push_back({kind, static_cast<int>(body.size()), {}});
    }
    // Colours, [DBNum1] and the like change nothing in the text.
}

// Works in two stages. The scan turns characters into tokens without judging their context; then a
// section with date parts is rewritten and returned early, and any other has its number layout
// worked out. The number fields of a date section therefore keep their defaults.
FormatSection parseSection(std::string_view s) {
    FormatSection sec;
    std::vector<Token>& out = sec.tokens;
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        const char lc = lower(c);
        if (c == '"') {
            size_t end = s.find('"', i + 1);
            // A quote that is never closed takes the rest of the section; i then lands beyond the
            // end and the loop stops. Brackets are treated the same way.
            if (end == std::string_view::npos) end = s.size();
            addLiteral(out, s.substr(i + 1, end - i - 1));
            i = end + 1;
        } else if (c == '\\' || c == '!') {
            // The escaped character is taken with all its UTF-8 bytes and never read as syntax. An
            // escape at the very end has nothing to protect and adds an empty text.
            const size_t n = i + 1 < s.size() ? charLength(static_cast<unsigned char>(s[i + 1])) : 0;
            addLiteral(out, s.substr(i + 1, n));
            i += 1 + n;
        } else if (c == '_') {
            // The code asks for a gap as wide as the next character. Plain text has no such
            // widths, so one blank stands for it and the character itself is skipped.
            addLiteral(out, " ");
            i += 1 + (i + 1 < s.size() ? charLength(static_cast<unsigned char>(s[i + 1])) : 0);
        } else if (c == '*') {
            // A fill character repeats to the width of the cell, which is unknown here, so both
            // the star and the character are dropped.
            i += 1 + (i + 1 < s.size() ? charLength(static_cast<unsigned char>(s[i + 1])) : 0);
        } else if (c == '[') {
            size_t end = s.find(']', i + 1);
            if (end == std::string_view::npos) end = s.size();
            parseBracket(sec, s.substr(i + 1, end - i - 1));
            i = end + 1;
        } else if (c == '0' || c == '#' || c == '?') {
            out.push_back({c == '0' ? Tok::Zero : c == '#' ? Tok::Hash : Tok::Question, 1, {}});
            ++i;
        } else if (c == '.') {
            out.push_back({Tok::Point, 1, {}});
            ++i;
        } else if (c == ',') {
            out.push_back({Tok::Comma, 1, {}});
            ++i;
        } else if (c == '%') {
            out.push_back({Tok::Percent, 1, {}});
            ++i;
        } else if (c == '/') {
            out.push_back({Tok::Slash, 1, {}});
            ++i;
        } else if (c == '@') {
            out.push_back({Tok::At, 1, {}});
            ++i;
        } else if (lc == 'e' && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-')) {
            // An e counts as an exponent only with a sign after it; without one it falls through
            // to the literal branch.
            out.push_back({Tok::Exponent, 1, std::string(1, s[i + 1])});
            i += 2;
        } else if (startsWithNoCase(s, i, "general")) {
            out.push_back({Tok::General, 1, {}});
            i += 7;
        } else if (startsWithNoCase(s, i, "am/pm")) {
            // Matched as a whole, because letter by letter its m's would be read as months. The
            // spelling is kept, as formatDate writes the halves out of it: "am/pm" shows "pm" in
            // the afternoon.
            out.push_back({Tok::AmPm, 1, std::string(s.substr(i, 5))});
            i += 5;
        } else if (startsWithNoCase(s, i, "a/p")) {
            out.push_back({Tok::AmPm, 1, std::string(s.substr(i, 3))});
            i += 3;
        } else if (s.substr(i).starts_with("上午/下午")) {
            out.push_back({Tok::AmPm, 1, "上午/下午"});
            i += std::strlen("上午/下午");
        } else if (lc == 'y' || lc == 'm' || lc == 'd' || lc == 'h' || lc == 's') {
            // Upper and lower case mean the same, so "MM" and "mm" both become Month here; which
            // of them are minutes is decided once all tokens are known.
            const size_t n = runOf(s, i, lc);
            const Tok kind = lc == 'y' ? Tok::Year : lc == 'm' ? Tok::Month : lc == 'd' ? Tok::Day
                           : lc == 'h' ? Tok::Hour : Tok::Second;
            out.push_back({kind, static_cast<int>(n), {}});
            i += n;
        } else if (lc == 'b' && i + 1 < s.size() && (s[i + 1] == '1' || s[i + 1] == '2')) {
            i += 2;  // calendar choice
        } else {
            // Everything else is shown as it stands, one whole character at a time. The minimum
            // keeps a character cut off at the end from moving i past the section.
            const size_t n = std::min(charLength(static_cast<unsigned char>(c)), s.size() - i);
            addLiteral(out, s.substr(i, n));
            i += n;
        }
    }

    for (const Token& t : out) {
        // An AM/PM marker alone does not make a date: without a year, day, hour or the like there
        // is nothing for it to qualify.
        if (isDatePart(t.kind) && t.kind != Tok::AmPm) sec.date = true;
        if (t.kind == Tok::AmPm) sec.ampm = true;
        if (t.kind == Tok::General) sec.general = true;
        if (t.kind == Tok::At) sec.text = true;
    }
    if (sec.date) {
        // An m right after hours or right before seconds is minutes; a point
        // and zeros after seconds are fractions of a second; everything else
        // of the number syntax is plain text in a date.
        std::vector<Token> dated;
        // Reads from out and writes to dated, so looking back and ahead sees the tokens as
        // scanned, with every m still a Month.
        for (size_t k = 0; k < out.size(); ++k) {
            Token t = out[k];
            if (t.kind == Tok::Month) {
                bool minute = false;
                // The nearest token that is no literal decides. In "h:mm" the colon is skipped and
                // the hour found, so mm is minutes; in "yyyy-mm" the year is found and it stays a
                // month.
                for (size_t b = k; b-- > 0;) {
                    if (out[b].kind == Tok::Literal) continue;
                    minute = out[b].kind == Tok::Hour || out[b].kind == Tok::ElapsedHours;
                    break;
                }
                // Looks ahead only when the look back did not settle it: the mm of "mm:ss" has
                // nothing before it but is followed by seconds.
                for (size_t a = k + 1; !minute && a < out.size(); ++a) {
                    if (out[a].kind == Tok::Literal) continue;
                    minute = out[a].kind == Tok::Second || out[a].kind == Tok::ElapsedSeconds;
                    break;
                }
                if (minute) t.kind = Tok::Minute;
                dated.push_back(t);
            } else if (t.kind == Tok::Point && k + 1 < out.size() && out[k + 1].kind == Tok::Zero && !dated.empty() &&
                       (dated.back().kind == Tok::Second || dated.back().kind == Tok::ElapsedSeconds)) {
                // Moves k over the zeros as it counts them, so the outer loop does not see them
                // again as text. "ss.00" becomes Second and a SubSecond of width 2.
                int n = 0;
                while (k + 1 < out.size() && out[k + 1].kind == Tok::Zero) {
                    ++n;
                    ++k;
                }
                // Fractions go no finer than a thousandth of a second; further zeros are swallowed
                // without showing.
                n = std::min(n, 3);
                // formatDate rounds the time once for the whole section, so it needs the finest
                // fraction any token asks for.
                sec.subSecondDigits = std::max(sec.subSecondDigits, n);
                dated.push_back({Tok::SubSecond, n, {}});
            } else if (isDatePart(t.kind) || t.kind == Tok::Literal) {
                dated.push_back(t);
            } else {
                // Indexed by the value of Tok, in the order the enum declares. The entry for
                // Literal is only a filler, since literals were handled above; General and @ have
                // no entry and vanish from a date.
                static const char* const kText[] = {"", "0", "#", "?", ".", ",", "%", "/"};
                const auto idx = static_cast<size_t>(t.kind);
                if (idx < std::size(kText)) {
                    Token lit{Tok::Literal, 1, kText[idx]};
                    if (!dated.empty() && dated.back().kind == Tok::Literal) dated.back().text += lit.text;
                    else dated.push_back(lit);
                } else if (t.kind == Tok::Exponent) {
                    addLiteral(dated, "E" + t.text);
                }
            }
        }
        // The number analysis below must not run on a date, whose remaining tokens are date parts
        // and literals only.
        out.swap(dated);
        return sec;
    }

    // Numbers: the point, the exponent and a fraction's slash divide the
    // placeholders into their parts.
    for (size_t k = 0; k < out.size(); ++k) {
        // Only the first point counts, and only when it comes before the exponent; the exponent
        // too is the first one found.
        const Tok t = out[k].kind;
        if (t == Tok::Point && sec.point == std::string::npos && sec.exponent == std::string::npos) sec.point = k;
        if (t == Tok::Exponent && sec.exponent == std::string::npos) sec.exponent = k;
        if (t == Tok::Percent) ++sec.percent;
        if (isPlaceholder(t)) ++sec.placeholders;
    }
    // A slash makes a fraction only where neither a point nor an exponent has claimed the section.
    if (sec.exponent == std::string::npos && sec.point == std::string::npos) {
        for (size_t k = 0; k < out.size(); ++k) {
            if (out[k].kind != Tok::Slash) continue;
            // The slash needs a placeholder touching it on the left and, on the right, a
            // placeholder or a literal starting with 1 to 9. The digits 1 to 9 are no
            // placeholders, so the 8 of "# ?/8" arrives as a literal.
            bool before = k > 0 && isPlaceholder(out[k - 1].kind);
            bool after = k + 1 < out.size() &&
                         (isPlaceholder(out[k + 1].kind) ||
                          (out[k + 1].kind == Tok::Literal && !out[k + 1].text.empty() &&
                           out[k + 1].text[0] >= '1' && out[k + 1].text[0] <= '9'));
            if (before && after) {
                // The check above guarantees that tokens exist on both sides of this index, which
                // formatFraction relies on when it reads slash + 1 unchecked.
                sec.slash = k;
                break;
            }
        }
    }
    // Commas in the integer part: between placeholders they group
    // thousands, right after the last one each divides by 1000.
    const size_t intEnd = std::min({sec.point, sec.exponent, out.size()});
    // Both stay npos when the integer part has no placeholder, as in ".00"; the comparisons below
    // test for that before they use them.
    size_t lastPlaceholder = std::string::npos, firstPlaceholder = std::string::npos;
    for (size_t k = 0; k < intEnd; ++k) {
        if (!isPlaceholder(out[k].kind)) continue;
        if (firstPlaceholder == std::string::npos) firstPlaceholder = k;
        lastPlaceholder = k;
    }
    for (size_t k = 0; k < out.size(); ++k) {
        if (out[k].kind != Tok::Comma) continue;
        if (k < intEnd && firstPlaceholder != std::string::npos && k > firstPlaceholder && k < lastPlaceholder) {
            // In "#,##0" the comma lies between the first and the last placeholder, so it switches
            // grouping on. Its own place does not matter: group3 sets the separators by counting
            // digits.
            sec.grouping = true;
            out[k].kind = Tok::Literal;
            out[k].text.clear();  // the grouping is written with the digits
        } else if (k < intEnd && lastPlaceholder != std::string::npos && k > lastPlaceholder) {
            // Commas already counted have become empty literals, so those are let through as well.
            // That is how the second comma of "0,," still counts: scale becomes 2 and 1234567
            // shows as 1.
            bool onlyCommas = true;
            for (size_t b = lastPlaceholder + 1; b < k; ++b)
                if (out[b].kind != Tok::Comma && !(out[b].kind == Tok::Literal && out[b].text.empty())) onlyCommas = false;
            if (onlyCommas) {
                ++sec.scale;
                out[k].kind = Tok::Literal;
                out[k].text.clear();
            } else {
                // Some other text stands between the last digit and this comma, so it is
                // punctuation to be shown.
                out[k] = {Tok::Literal, 1, ","};
            }
        } else if (sec.point != std::string::npos && k > sec.point) {
            // Commas after the point: scaling as well when they follow
            // the last placeholder, otherwise text.
            bool placeholderAfter = false;
            for (size_t a = k + 1; a < out.size() && a < sec.exponent; ++a)
                if (isPlaceholder(out[a].kind)) placeholderAfter = true;
            // In "0.0," no digit follows the comma, so it divides by 1000 and 1234 shows as 1.2.
            // exponent may be npos in the scan above, which is why it is bounded by the token
            // count too.
            if (!placeholderAfter) {
                ++sec.scale;
                out[k].kind = Tok::Literal;
                out[k].text.clear();
            } else {
                out[k] = {Tok::Literal, 1, ","};
            }
        } else {
            out[k] = {Tok::Literal, 1, ","};
        }
    }
    return sec;
}

// Semicolons inside quotes or brackets, or right after a backslash, '_' or '*', do not split.
// There is always at least one section, and "0;-0;" gives three with the last one empty. The views
// point into code and live no longer than it does.
std::vector<std::string_view> splitSections(std::string_view code) {
    std::vector<std::string_view> out;
    size_t start = 0;
    bool quoted = false, bracket = false;
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (quoted) {
            if (c == '"') quoted = false;
        } else if (bracket) {
            if (c == ']') bracket = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '[') {
            bracket = true;
        } else if (c == '\\' || c == '_' || c == '*') {
            // Skips the character that belongs to this sign, so that "\;" or an escaped quote is
            // not taken for syntax.
            ++i;
        } else if (c == ';') {
            out.push_back(code.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(code.substr(start));
    return out;
}

// |v| rounded half away from zero at `decimals` places, done on its 15
// significant digits as the spreadsheet rounds what it shows (2.675 under
// "0.00" is 2.68 although the double lies below it). intDigits has no
// leading zeros ("" for 0); fracDigits has exactly `decimals` digits.
void roundDecimal(double av, int decimals, std::string& intDigits, std::string& fracDigits) {
    // av must be finite and not negative, as the first character is taken for a digit. Precision
    // 14 in scientific form gives one digit before the point and 14 after it: the 15 significant
    // digits on which the rounding works.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, av, std::chars_format::scientific, 14);
    std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
    std::string digits;
    digits.push_back(sci[0]);
    const size_t e = sci.find('e');
    digits.append(sci.substr(2, e - 2));
    int exp10 = 0;
    // from_chars accepts a minus but no plus, so the plus of "e+00" is stepped over.
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+'), sci.data() + sci.size(), exp10);
    // The value is 0.<digits> x 10^point.
    int point = exp10 + 1;
    if (av == 0) point = 1;
    // keep is how many digits survive. For 2.675 at two places, point is 1 and keep is 3; the
    // digit after them is a 5, so 267 becomes 268, which is laid out as "2" and "68".
    const int keep = point + decimals;
    if (keep < 0) {
        // The first digit lies more than one place beyond the last decimal shown, so it cannot
        // round up: 0.001 at one place is 0.
        digits = "0";
        point = 1;
    } else if (keep < static_cast<int>(digits.size())) {
        const bool up = digits[static_cast<size_t>(keep)] >= '5';
        digits.resize(static_cast<size_t>(keep));
        if (up) {
            // Carries through trailing nines. 9.99 at one place keeps "99", which turns to "00"
            // and runs out on the left; a 1 goes in front and point moves to 2, giving 10.0.
            int k = keep - 1;
            while (k >= 0 && digits[static_cast<size_t>(k)] == '9') digits[static_cast<size_t>(k--)] = '0';
            if (k >= 0) {
                ++digits[static_cast<size_t>(k)];
            } else {
                digits.insert(digits.begin(), '1');
                ++point;
            }
        }
        // Happens when keep is 0 and the first digit is below 5. When it is 5 or more the carry
        // has put a 1 there instead: 0.06 at one place becomes 0.1.
        if (digits.empty()) {
            digits = "0";
            point = 1;
        }
    }
    // Lay the digits out around the point.
    intDigits.clear();
    fracDigits.clear();
    // Large numbers have more integer places than the 15 known digits; the rest are filled with
    // zeros.
    for (int k = 0; k < point; ++k)
        intDigits.push_back(k < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(k)] : '0');
    for (int k = 0; k < decimals; ++k) {
        // at is negative for the zeros right after the point: for 0.05 point is -1, so the first
        // decimal is a filler 0 and the second is the 5.
        const int at = point + k;
        fracDigits.push_back(at >= 0 && at < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(at)] : '0');
    }
    // Leading zeros go, so that the placeholders alone decide whether one shows: 0.5 leaves ""
    // here, which '0' writes as 0 and '#' as nothing.
    const size_t nz = intDigits.find_first_not_of('0');
    intDigits.erase(0, nz == std::string::npos ? intDigits.size() : nz);
}

std::string group3(const std::string& digits) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes before each digit that has a multiple of three digits from itself to the
        // end: "1234567" gets them before the 2 and the 5.
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

// The integer placeholders filled from the right with digits; extra digits
// go in front of the first placeholder.
void writeInteger(const std::vector<Token>& t, size_t begin, size_t end, const std::string& digits, bool grouping,
                  std::string& out) {
    // Grouped digits are written in one go at the first placeholder, because the separators depend
    // on the number's length and not on the places in the code. Literals and percent signs keep
    // their order around them.
    if (grouping) {
        int minWidth = 0;
        bool counting = false;
        for (size_t k = begin; k < end; ++k) {
            // The least width counts every placeholder from the first 0 or ? on: "#,##0" needs 1
            // digit, "0,000" needs 4, so 12 is padded to 0012 and shows as "0,012".
            if (t[k].kind == Tok::Zero || t[k].kind == Tok::Question) counting = true;
            if (counting && isPlaceholder(t[k].kind)) ++minWidth;
        }
        std::string padded = digits;
        if (static_cast<int>(padded.size()) < minWidth) padded.insert(0, static_cast<size_t>(minWidth) - padded.size(), '0');
        bool written = false;
        for (size_t k = begin; k < end; ++k) {
            if (isPlaceholder(t[k].kind)) {
                if (!written) out += group3(padded);
                written = true;
            } else if (t[k].kind == Tok::Literal) {
                out += t[k].text;
            } else if (t[k].kind == Tok::Percent) {
                out.push_back('%');
            }
        }
        return;
    }
    // Built from right to left and turned round at the end, since digits fill the places from the
    // units upwards. Under "000-0000", 5551234 puts 1234 in the last four places, then the dash,
    // then 555.
    std::string rev;
    size_t used = 0;
    size_t firstPh = end;
    for (size_t k = begin; k < end; ++k)
        if (isPlaceholder(t[k].kind)) {
            firstPh = k;
            break;
        }
    for (size_t k = end; k-- > begin;) {
        const Token& tok = t[k];
        if (isPlaceholder(tok.kind)) {
            if (k == firstPh) {
                // The leftmost placeholder takes every digit left over.
                if (used < digits.size()) {
                    // Without this, digits beyond the number of placeholders would be lost: 123
                    // under "0" still shows in full.
                    for (size_t d = digits.size() - used; d-- > 0;) rev.push_back(digits[d]);
                    used = digits.size();
                } else if (tok.kind == Tok::Zero) {
                    rev.push_back('0');
                } else if (tok.kind == Tok::Question) {
                    rev.push_back(' ');
                }
            } else if (used < digits.size()) {
                rev.push_back(digits[digits.size() - 1 - used]);
                ++used;
            } else if (tok.kind == Tok::Zero) {
                rev.push_back('0');
            } else if (tok.kind == Tok::Question) {
                rev.push_back(' ');
            }
        } else if (tok.kind == Tok::Literal) {
            // Pushed byte by byte from the end, so the final reversal restores multi-byte
            // characters too.
            for (size_t c = tok.text.size(); c-- > 0;) rev.push_back(tok.text[c]);
        } else if (tok.kind == Tok::Percent) {
            rev.push_back('%');
        }
    }
    out.append(rev.rbegin(), rev.rend());
}

// Decimal placeholders left to right; zeros after the last significant
// digit show as 0 under '0', a blank under '?' and nothing under '#'.
void writeFraction(const std::vector<Token>& t, size_t begin, size_t end, const std::string& digits, std::string& out) {
    // last stays -1 when all decimals are zero, so every place then follows its placeholder. 1.5
    // under "0.0#" has the digits "50" and last 0: the 5 is written and '#' adds nothing.
    int last = -1;
    for (int k = 0; k < static_cast<int>(digits.size()); ++k)
        if (digits[static_cast<size_t>(k)] != '0') last = k;
    int index = 0;
    for (size_t k = begin; k < end; ++k) {
        const Token& tok = t[k];
        if (isPlaceholder(tok.kind)) {
            if (index <= last) out.push_back(digits[static_cast<size_t>(index)]);
            else if (tok.kind == Tok::Zero) out.push_back('0');
            else if (tok.kind == Tok::Question) out.push_back(' ');
            ++index;
        } else if (tok.kind == Tok::Literal) {
            out += tok.text;
        } else if (tok.kind == Tok::Percent) {
            out.push_back('%');
        }
    }
}

int countPlaceholders(const std::vector<Token>& t, size_t begin, size_t end) {
    int n = 0;
    for (size_t k = begin; k < end && k < t.size(); ++k)
        if (isPlaceholder(t[k].kind)) ++n;
    return n;
}

// Rounds first and lays out the two halves afterwards, so that a carry reaches the integer part:
// 9.99 under "0.0" is "10.0".
std::string formatPlain(const FormatSection& sec, double av) {
    const auto& t = sec.tokens;
    const size_t intEnd = std::min(sec.point, t.size());
    const int decimals = sec.point == std::string::npos ? 0 : countPlaceholders(t, sec.point + 1, t.size());
    std::string intDigits, fracDigits;
    roundDecimal(av, decimals, intDigits, fracDigits);
    std::string out;
    writeInteger(t, 0, intEnd, intDigits, sec.grouping, out);
    if (sec.point != std::string::npos) {
        // The point is written even when no decimal follows: 5 under "0.#" shows as "5.".
        out.push_back('.');
        writeFraction(t, sec.point + 1, t.size(), fracDigits, out);
    }
    return out;
}

// Finds the exponent that leaves the mantissa as many integer digits as the code has places, then
// writes mantissa, sign and exponent. Needs sec.exponent to be set.
std::string formatExponent(const FormatSection& sec, double av) {
    const auto& t = sec.tokens;
    const size_t mantEnd = sec.exponent;
    const size_t intEnd = std::min(sec.point, mantEnd);
    // A code such as ".00E+0" has no integer place, but the mantissa still counts as having one.
    int intPlaces = std::max(1, countPlaceholders(t, 0, intEnd));
    const int decimals = sec.point < mantEnd ? countPlaceholders(t, sec.point + 1, mantEnd) : 0;
    // "##0.0E+0": a leading '#' among several integer places steps the
    // exponent by their count (engineering notation).
    bool engineering = false;
    for (size_t k = 0; k < intEnd; ++k)
        if (isPlaceholder(t[k].kind)) {
            engineering = intPlaces > 1 && t[k].kind == Tok::Hash;
            break;
        }
    int exp10 = 0;
    if (av != 0) {
        // With "0.00E+00", 12345 gives exponent 4 and mantissa 1.2345. With "##0.0E+0" the 4 is
        // floored to 3, the next lower multiple of three, and it shows as "12.3E+3". Flooring, not
        // cutting, keeps this right for negatives: -4 goes to -6.
        exp10 = static_cast<int>(std::floor(std::log10(av)));
        exp10 = engineering ? static_cast<int>(std::floor(exp10 / double(intPlaces))) * intPlaces
                            : exp10 - (intPlaces - 1);
    }
    std::string intDigits, fracDigits;
    // 9.999 under "0.00E+00" rounds to 10.00, a digit too many. The exponent is raised to 1 and
    // the second pass rounds 0.9999 to 1.00, giving "1.00E+01".
    for (int pass = 0; pass < 2; ++pass) {
        const double mant = av == 0 ? 0.0 : av / std::pow(10.0, exp10);
        roundDecimal(mant, decimals, intDigits, fracDigits);
        if (static_cast<int>(intDigits.size()) <= intPlaces) break;
        exp10 += engineering ? intPlaces : 1;  // rounding carried into another digit
    }
    std::string out;
    writeInteger(t, 0, intEnd, intDigits, false, out);
    if (sec.point < mantEnd) {
        out.push_back('.');
        writeFraction(t, sec.point + 1, mantEnd, fracDigits, out);
    }
    out.push_back('E');
    // A minus shows whatever the code says; a plus only for "E+", not for "E-".
    if (exp10 < 0) out.push_back('-');
    else if (t[mantEnd].text == "+") out.push_back('+');
    std::string e = std::to_string(std::abs(exp10));
    const int width = countPlaceholders(t, mantEnd + 1, t.size());
    if (static_cast<int>(e.size()) < width) e.insert(0, static_cast<size_t>(width) - e.size(), '0');
    // Literals after the exponent's digits.
    bool digitsDone = false;
    for (size_t k = mantEnd + 1; k < t.size(); ++k) {
        if (isPlaceholder(t[k].kind)) {
            // The exponent goes out whole at its first placeholder, already padded to their
            // number: 4 under "E+00" is "04".
            if (!digitsDone) out += e;
            digitsDone = true;
        } else if (t[k].kind == Tok::Literal) {
            out += t[k].text;
        }
    }
    // A code with no placeholder after the E still gets its exponent, since the mantissa alone
    // would show a wrong value.
    if (!digitsDone) out += e;
    return out;
}

// Shows av as a fraction, with a whole part in front when the code has places for one: 1.5 is "1
// 1/2" under "# ?/?" and "3/2" under "?/?". Needs sec.slash as parseSection set it.
std::string formatFraction(const FormatSection& sec, double av) {
    const auto& t = sec.tokens;
    const size_t slash = sec.slash;
    // The numerator is the run of placeholders right before the slash; any
    // placeholders before that run (across a literal) are the whole part.
    size_t numBegin = slash;
    while (numBegin > 0 && isPlaceholder(t[numBegin - 1].kind)) --numBegin;
    const bool whole = countPlaceholders(t, 0, numBegin) > 0;
    int64_t wholePart = 0;
    double f = av;
    if (whole) {
        wholePart = static_cast<int64_t>(std::floor(av));
        f = av - static_cast<double>(wholePart);
    }
    int64_t num = 0, den = 1;
    size_t denEnd = slash + 1;
    if (t[slash + 1].kind == Tok::Literal) {
        // A fixed denominator ("# ?/8").
        std::from_chars(t[slash + 1].text.data(), t[slash + 1].text.data() + t[slash + 1].text.size(), den);
        if (den < 1) den = 1;
        // A fixed denominator is never reduced: 2.5 under "# ?/8" shows as "2 4/8".
        num = std::llround(f * static_cast<double>(den));
        denEnd = slash + 2;
    } else {
        while (denEnd < t.size() && isPlaceholder(t[denEnd].kind)) ++denEnd;
        const int width = std::min<int>(static_cast<int>(denEnd - slash - 1), 4);
        int64_t maxDen = 1;
        for (int k = 0; k < width; ++k) maxDen *= 10;
        --maxDen;
        // Larger than any possible error, since the rounded numerator is at most half a unit off;
        // the first denominator is therefore always accepted.
        double best = 2.0;
        for (int64_t d = 1; d <= maxDen; ++d) {
            const int64_t n = std::llround(f * static_cast<double>(d));
            const double err = std::fabs(f - static_cast<double>(n) / static_cast<double>(d));
            // A later denominator has to be clearly better, so the smallest wins and the fraction
            // comes out in lowest terms: 0.5 stays 1/2 when 2/4 gives the same error. The margin
            // absorbs floating-point noise.
            if (err < best - 1e-12) {
                best = err;
                num = n;
                den = d;
            }
        }
    }
    // The fraction rounded up to a full unit: 2.99 under "# ?/?" finds 1/1, which becomes 3 and no
    // fraction.
    if (whole && num == den) {
        ++wholePart;
        num = 0;
    }
    if (whole && num == 0) return std::to_string(wholePart);
    std::string out;
    bool wholeWritten = false;
    for (size_t k = 0; k < numBegin; ++k) {
        if (isPlaceholder(t[k].kind)) {
            // A whole part of 0 is left out, but the literal after its place is not: 0.5 under "#
            // ?/?" is " 1/2".
            if (!wholeWritten && wholePart != 0) out += std::to_string(wholePart);
            wholeWritten = true;
        } else if (t[k].kind == Tok::Literal) {
            out += t[k].text;
        }
    }
    std::string n = std::to_string(num), d = std::to_string(den);
    const size_t numWidth = slash - numBegin;
    if (n.size() < numWidth) n.insert(0, numWidth - n.size(), ' ');
    const size_t denWidth = denEnd - slash - 1;
    if (t[slash + 1].kind != Tok::Literal && d.size() < denWidth) d.append(denWidth - d.size(), ' ');
    out += n;
    out += '/';
    out += d;
    for (size_t k = denEnd; k < t.size(); ++k)
        if (t[k].kind == Tok::Literal) out += t[k].text;
    return out;
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civilFromDays(int64_t z, int64_t& y, int64_t& m, int64_t& d) {
    // Counts from 0000-03-01, so that the leap day ends a year and the month lengths follow one
    // formula. Eras are the 400-year cycles of 146097 days.
    z += 719468;
    // Division cuts towards zero, so negative day counts are first moved down to get the floor.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March as 0, so 10 and 11 are January and February, which belong to the
    // next civil year.
    m = mp + (mp < 10 ? 3 : -9);
    if (m <= 2) ++y;
}

// Indexed by month less one, and kDays by weekday with Sunday as 0. formatDate cuts the
// three-letter forms from these names, so they have to stay plain ASCII.
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Fills up with zeros to at least width characters and never cuts, so a longer number shows in
// full.
std::string padded(int64_t v, int width) {
    std::string s = std::to_string(v);
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), '0');
    return s;
}

// The latest day the format can show: 9999-12-31.
constexpr double kLastSerial = 2958465.0;

// Splits a serial day number into calendar date and time of day, then writes the tokens. date1904
// chooses which day serial 0 is. Values outside the calendar are shown as plain numbers.
std::string formatDate(const FormatSection& sec, double value, bool date1904) {
    if (value < 0 || value >= kLastSerial + 1) return generalText(value);
    int64_t unitsPerSecond = 1;
    for (int k = 0; k < sec.subSecondDigits; ++k) unitsPerSecond *= 10;
    const int64_t unitsPerDay = 86400 * unitsPerSecond;
    // Rounds once, in the smallest unit the section shows, so a carry runs through all parts:
    // 0.999999 under "h:mm:ss" becomes 86400 seconds, which is day 1 at 0:00:00 and not 23:59:60.
    const int64_t total = std::llround(value * static_cast<double>(unitsPerDay));
    const int64_t days = total / unitsPerDay;
    const int64_t rest = total % unitsPerDay;
    const int64_t seconds = rest / unitsPerSecond;
    const int64_t sub = rest % unitsPerSecond;
    int64_t hour = seconds / 3600, minute = seconds / 60 % 60, second = seconds % 60;

    // These defaults serve serial 0 of the 1900 calendar, which a pure time such as 0.5 also has:
    // it shows as day 0 of January 1900, a Saturday.
    int64_t y = 1900, mo = 1, d = 0, weekday = 6;
    if (date1904) {
        // 1904-01-01, serial 0 of this calendar, lies 24107 days before 1970-01-01.
        civilFromDays(days - 24107, y, mo, d);
        // 1970-01-01 was a Thursday, hence the 4; adding 7 keeps the remainder from being negative
        // for earlier days.
        weekday = ((days - 24107) % 7 + 7 + 4) % 7;
    } else if (days == 60) {
        // The day the spreadsheet's 1900 calendar invented.
        y = 1900, mo = 2, d = 29, weekday = 3;
    } else if (days > 0) {
        // The invented day 60 pushes all later serials one further from the real calendar: 59 is
        // 1900-02-28 and 61 is 1900-03-01, so the offset grows by one between them.
        const int64_t unixDays = days < 60 ? days - 25568 : days - 25569;
        civilFromDays(unixDays, y, mo, d);
        weekday = ((unixDays % 7) + 7 + 4) % 7;
    }

    std::string out;
    for (const Token& t : sec.tokens) {
        switch (t.kind) {
        case Tok::Literal: out += t.text; break;
        // One or two letters show the last two digits of the year, three or more all four.
        case Tok::Year: out += t.width <= 2 ? padded(y % 100, 2) : padded(y, 4); break;
        // Width 5 is the initial alone, "J" for January; 4 and any greater width give the full
        // name.
        case Tok::Month:
            if (t.width == 1) out += std::to_string(mo);
            else if (t.width == 2) out += padded(mo, 2);
            else if (t.width == 3) out += std::string(kMonths[mo - 1]).substr(0, 3);
            else if (t.width == 5) out += kMonths[mo - 1][0];
            else out += kMonths[mo - 1];
            break;
        case Tok::Day:
            if (t.width == 1) out += std::to_string(d);
            else if (t.width == 2) out += padded(d, 2);
            else if (t.width == 3) out += std::string(kDays[weekday]).substr(0, 3);
            else out += kDays[weekday];
            break;
        case Tok::Hour: {
            int64_t h = hour;
            // Hours 0 and 12 both show as 12. An AM/PM marker anywhere in the section switches
            // this on, even one after the hour.
            if (sec.ampm) h = h % 12 == 0 ? 12 : h % 12;
            out += t.width >= 2 ? padded(h, 2) : std::to_string(h);
            break;
        }
        case Tok::Minute: out += t.width >= 2 ? padded(minute, 2) : std::to_string(minute); break;
        case Tok::Second: out += t.width >= 2 ? padded(second, 2) : std::to_string(second); break;
        // sub counts in the finest unit of the section, so it is padded to that many digits before
        // the token's own width is cut from it: 45 thousandths under "ss.000" gives ".045".
        case Tok::SubSecond: out += "." + padded(sub, sec.subSecondDigits).substr(0, static_cast<size_t>(t.width)); break;
        // Elapsed units take in the whole days: 1.5 shows as 36 under "[h]". The same sum goes on
        // into minutes and seconds below.
        case Tok::ElapsedHours: out += padded(days * 24 + hour, t.width); break;
        case Tok::ElapsedMinutes: out += padded((days * 24 + hour) * 60 + minute, t.width); break;
        case Tok::ElapsedSeconds: out += padded(((days * 24 + hour) * 60 + minute) * 60 + second, t.width); break;
        case Tok::AmPm: {
            const bool pm = hour >= 12;
            if (t.text == "上午/下午") {
                out += pm ? "下午" : "上午";
            } else if (t.text.size() == 3) {  // A/P
                // The marker is "A/P" in the code's own case, so its first or third character is
                // the one to show.
                out += pm ? t.text[2] : t.text[0];
            } else {
                out += pm ? t.text.substr(3, 2) : t.text.substr(0, 2);
            }
            break;
        }
        default: break;
        }
    }
    return out;
}

// Puts the number where General stands and keeps the text around it: 5 under "General\" kg\"" is
// "5 kg". Other tokens show nothing.
std::string formatGeneralSection(const FormatSection& sec, double av) {
    std::string out;
    for (const Token& t : sec.tokens) {
        if (t.kind == Tok::General) out += generalText(av);
        else if (t.kind == Tok::Literal) out += t.text;
    }
    return out;
}

}  // namespace

NumberFormat::NumberFormat(std::string_view code) : m_code(code) {
    std::vector<std::string_view> parts = splitSections(code);
    // A format has at most four sections, and further ones are ignored. splitSections returns at
    // least one, so m_sections[0] can be used without a check.
    m_count = static_cast<int>(std::min<size_t>(parts.size(), 4));
    m_sections.reset(new FormatSection[static_cast<size_t>(m_count)]);
    for (int i = 0; i < m_count; ++i) m_sections[static_cast<size_t>(i)] = parseSection(parts[static_cast<size_t>(i)]);
}

// Defaulted here and not earlier, since destroying the section array needs the complete
// FormatSection.
NumberFormat::~NumberFormat() = default;
NumberFormat::NumberFormat(NumberFormat&&) noexcept = default;
NumberFormat& NumberFormat::operator=(NumberFormat&&) noexcept = default;

// Chooses the section, then formats the magnitude with it. autoSign records whether a minus has to
// be added, which is so when the chosen section does not itself stand for negative values.
std::string NumberFormat::formatNumber(double value, bool date1904) const {
    if (!std::isfinite(value)) return "#NUM!";
    const FormatSection* s = m_sections.get();
    int chosen = 0;
    bool autoSign = false;
    // With conditions the sections are tried in order: the first, the second, then the third as
    // the catch-all, or an unconditional second. A value none of them takes is shown as General.
    if (s[0].hasCondition || (m_count > 1 && s[1].hasCondition)) {
        if (s[0].hasCondition && s[0].matches(value)) chosen = 0;
        else if (m_count > 1 && s[1].hasCondition && s[1].matches(value)) chosen = 1;
        else if (m_count > 2) chosen = 2;
        else if (m_count > 1 && !s[1].hasCondition) chosen = 1;
        else return generalText(value);
        // A condition says nothing about the sign, so it must be added: -5 under "[<100]0.0;0" is
        // "-5.0".
        autoSign = value < 0;
    } else if (m_count == 1) {
        autoSign = value < 0;
    } else if (value < 0) {
        // The second section shows negative values in its own way, so no minus is added: -5 under
        // "0;(0)" is "(5)".
        chosen = 1;
    } else if (value == 0 && m_count > 2) {
        // Zero has a section of its own only from three sections on; with two it uses the first.
        chosen = 2;
    }
    const FormatSection& sec = s[chosen];
    // Tested before the magnitude is taken, because formatDate needs the sign to turn a negative
    // value away. Only the second section gets it without the sign.
    if (sec.date) {
        // Dates have no sign; a negative one cannot be shown as a date.
        return formatDate(sec, chosen == 1 ? std::fabs(value) : value, date1904);
    }
    const double av = std::fabs(value);
    std::string body;
    // General wins over placeholders and @ in the same section. The two tests after it both need a
    // section without any placeholder.
    if (sec.general) {
        body = formatGeneralSection(sec, av);
    } else if (sec.placeholders == 0 && sec.text) {
        return generalText(value);  // "@" on a number
    } else if (sec.placeholders == 0) {
        for (const Token& t : sec.tokens)
            if (t.kind == Tok::Literal) body += t.text;
        return body;  // only text: no digits, so no sign either
    } else {
        // The percent signs are written by the writers; only their effect on the value is applied
        // here: 0.25 under "0%" is formatted as 25.
        double v = av;
        for (int k = 0; k < sec.percent; ++k) v *= 100.0;
        for (int k = 0; k < sec.scale; ++k) v /= 1000.0;
        if (sec.exponent != std::string::npos) body = formatExponent(sec, v);
        else if (sec.slash != std::string::npos) body = formatFraction(sec, v);
        else body = formatPlain(sec, v);
    }
    // The minus goes before everything, literals included: -5 under "\"$\"0" is "-$5".
    return autoSign ? "-" + body : body;
}

// A fourth section is always the one for text, so an empty one hides it. Otherwise the first
// section is used if it has an @, and without one the text comes back unchanged.
std::string NumberFormat::formatText(std::string_view text) const {
    const FormatSection* sec = nullptr;
    if (m_count == 4) sec = &m_sections[3];
    else if (m_sections[0].text) sec = &m_sections[0];
    if (!sec) return std::string(text);
    std::string out;
    for (const Token& t : sec->tokens) {
        if (t.kind == Tok::At) out += text;
        else if (t.kind == Tok::Literal) out += t.text;
    }
    return out;
}

// Up to 15 significant digits without trailing zeros, so 0.1 + 0.2 shows as 0.3. Zero is handled
// apart, as negative zero would come out as "-0".
std::string generalText(double value) {
    if (!std::isfinite(value)) return "#NUM!";
    if (value == 0) return "0";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string out(buf, res.ptr);
    // to_chars writes "1e+20"; the spreadsheet writes "1E+20".
    const size_t e = out.find('e');
    if (e != std::string::npos) out[e] = 'E';
    return out;
}

namespace {

struct Builtin {
    int id;
    const char* code;
};

constexpr Builtin kBuiltins[] = {
    {0, "General"}, {1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"},
    {5, "#,##0;-#,##0"}, {6, "#,##0;[Red]-#,##0"}, {7, "#,##0.00;-#,##0.00"}, {8, "#,##0.00;[Red]-#,##0.00"},
    {9, "0%"}, {10, "0.00%"}, {11, "0.00E+00"}, {12, "# ?/?"}, {13, "# ?\?/?\?"},
    {14, "yyyy-mm-dd"}, {15, "d-mmm-yy"}, {16, "d-mmm"}, {17, "mmm-yy"}, {18, "h:mm AM/PM"},
    {19, "h:mm:ss AM/PM"}, {20, "h:mm"}, {21, "h:mm:ss"}, {22, "yyyy-mm-dd hh:mm"},
    {27, "yyyy\"年\"m\"月\""}, {28, "m\"月\"d\"日\""}, {29, "m\"月\"d\"日\""}, {30, "m-d-yy"},
    {31, "yyyy\"年\"m\"月\"d\"日\""}, {32, "h\"时\"mm\"分\""}, {33, "h\"时\"mm\"分\"ss\"秒\""},
    {34, "上午/下午h\"时\"mm\"分\""}, {35, "上午/下午h\"时\"mm\"分\"ss\"秒\""}, {36, "yyyy\"年\"m\"月\""},
    {37, "#,##0 ;(#,##0)"}, {38, "#,##0 ;[Red](#,##0)"}, {39, "#,##0.00;(#,##0.00)"},
    {40, "#,##0.00;[Red](#,##0.00)"},
    {41, "_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)"},
    {42, "_(\"$\"* #,##0_);_(\"$\"* \\(#,##0\\);_(\"$\"* \"-\"_);_(@_)"},
    {43, "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"?\?_);_(@_)"},
    {44, "_(\"$\"* #,##0.00_);_(\"$\"* \\(#,##0.00\\);_(\"$\"* \"-\"?\?_);_(@_)"},
    {45, "mm:ss"}, {46, "[h]:mm:ss"}, {47, "mmss.0"}, {48, "##0.0E+0"}, {49, "@"},
    {50, "yyyy\"年\"m\"月\""}, {51, "m\"月\"d\"日\""}, {52, "yyyy\"年\"m\"月\""}, {53, "m\"月\"d\"日\""},
    {54, "m\"月\"d\"日\""}, {55, "上午/下午h\"时\"mm\"分\""}, {56, "上午/下午h\"时\"mm\"分\"ss\"秒\""},
    {57, "yyyy\"年\"m\"月\""}, {58, "m\"月\"d\"日\""},
};

}  // namespace

// An id outside the table gives an empty view. The others point at string literals, so they stay
// valid for good.
std::string_view builtinFormatCode(int id) {
    for (const Builtin& b : kBuiltins)
        if (b.id == id) return b.code;
    return {};
}

int builtinFormatId(std::string_view code) {
    // Only ids that every reader shows alike: the others (dates, currency)
    // follow the reader's locale, so a code of ours must not turn into one.
    static constexpr int kInvariant[] = {0, 1, 2, 3, 4, 9, 10, 11, 12, 13, 20, 21, 45, 46, 47, 48, 49};
    // The comparison is exact, case included. Every id listed must be in kBuiltins: a missing one
    // would yield an empty code and so match an empty argument.
    for (int id : kInvariant)
        if (code == builtinFormatCode(id)) return id;
    return -1;
}

}  // namespace wb
