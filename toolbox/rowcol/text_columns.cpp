/*
 * Rewrites the text of columns or whole rows, one output per input file: splitting by separators
 * or fixed lengths, extracting bit groups or character positions, joining, replacing, and padding
 * to equal display width. Each run function creates the output, writes the header lines, passes
 * the rows through forEachRow and lets closeOutput give the result. Splitting and padding need
 * figures over all rows in advance: the split receives them in an extent such as measureTargets
 * fills, while the padding reads each file twice. Fields are mostly handled as views of the
 * reader's text, to be used before the reader moves on.
 */
#include "toolbox/rowcol/text_columns.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cstdint>

#include "libs/common/command.h"
#include "libs/common/number.h"
#include "libs/common/utf8_text.h"
#include "toolbox/compute/column_picks.h"
#include "toolbox/rowcol/column_choice.h"

namespace brackwell {
namespace {

std::string_view fieldView(IDataReader& reader, int64_t column) { return fieldAt(reader, column); }

// A whole row is returned unsplit; a column target splits the row first, so only then may callers
// go on to read the other fields. The result is a view and does not own its bytes.
std::string_view targetOf(IDataReader& reader, const TargetText& target) {
    if (target.wholeRow) return lineBytes(reader);
    reader.SplitLine();
    return fieldView(reader, target.column);
}

// The characters of a separator set, each one UTF-8 sequence (or stray byte).
std::vector<std::string_view> charactersOf(std::string_view set) {
    std::vector<std::string_view> chars;
    // Steps by whole characters: "a中;" gives three entries of 1, 3 and 1 bytes. The entries are
    // views into set, which must outlive them.
    for (size_t i = 0; i < set.size();) {
        const size_t n = tess::charLength(set, i);
        chars.push_back(set.substr(i, n));
        i += n;
    }
    return chars;
}

// Bytes of the separator character at text[i]; 0 when it starts none.
size_t separatorAt(std::string_view text, size_t i, const std::vector<std::string_view>& chars) {
    // Comparing whole characters keeps a byte inside a multi-byte character from matching, and a
    // match returns the length the caller has to skip.
    const size_t n = tess::charLength(text, i);
    const std::string_view c = text.substr(i, n);
    for (std::string_view s : chars)
        if (s == c) return n;
    return 0;
}

void trimTrailing(std::string& text, char c) {
    // npos means the text is empty or holds nothing but c, so nothing remains.
    const size_t end = text.find_last_not_of(c);
    text.resize(end == std::string::npos ? 0 : end + 1);
}

// Walks the data rows of an input, each not yet split.
template <typename Each>
void forEachRow(IDataReader& reader, tess::OutputFile& out, Each&& each) {
    // Every call starts at the first data row, so a second call repeats the pass, as runSameWide
    // needs. The callback cannot end the walk; the last row or a failed output does.
    if (!reader.MoveFirst()) return;
    do {
        each();
    } while (reader.MoveNext() && !out.failed());
}

}  // namespace

// ------------------------------------------------------------ 列符分解

std::vector<std::string_view> separatorPieces(std::string_view text, std::string_view separators) {
    const std::vector<std::string_view> chars = charactersOf(separators);
    std::vector<std::string_view> pieces;
    // npos means no piece is open. Separators close an open piece but never add an empty one, so
    // ",a,,b," cut at "," gives "a" and "b". An empty separator set leaves a non-empty text as one
    // piece; an empty text gives none.
    size_t start = std::string_view::npos;
    for (size_t i = 0; i < text.size();) {
        const size_t sep = separatorAt(text, i, chars);
        if (sep) {
            if (start != std::string_view::npos) pieces.push_back(text.substr(start, i - start));
            start = std::string_view::npos;
            i += sep;
            continue;
        }
        if (start == std::string_view::npos) start = i;
        i += tess::charLength(text, i);
    }
    // The last piece has no separator behind it to close it.
    if (start != std::string_view::npos) pieces.push_back(text.substr(start));
    return pieces;
}

bool measureTargets(const std::string& path, Inputs inputs, const TargetText& target, const std::string* separators,
                    int64_t noRowMax, const char* operation, tess::Feedback& feedback, TargetExtent& extent) {
    // One extent gathers all files of the input. Without any row minLength stays at kNoRowMin and
    // maxLength at noRowMax, which is also the least that maxLength can be. Lengths are in bytes.
    extent = TargetExtent{kNoRowMin, noRowMax, 0};
    Operation op(operation, feedback);
    return op.forEachInput(path, inputs, [&](Input& in) {
        IDataReader& r = in.reader;
        // A file without rows is no failure and leaves extent as it was.
        if (!r.MoveFirst()) return true;
        do {
            const std::string_view text = targetOf(r, target);
            const int64_t length = static_cast<int64_t>(text.size());
            extent.minLength = std::min(extent.minLength, length);
            extent.maxLength = std::max(extent.maxLength, length);
            // With a null separators no pieces are counted, and maxPieces stays 0.
            if (separators)
                extent.maxPieces =
                    std::max(extent.maxPieces, static_cast<int64_t>(separatorPieces(text, *separators).size()));
        } while (r.MoveNext());
        return true;
    });
}

// Turns piece lengths into cut positions. Priority 1 keeps the first N-1 lengths and gives the
// last piece the rest; priority 2 keeps the last N-1 and gives the first piece the rest. Lengths
// 3, 4, 5 become 3, 7 from the start, or 9, 5 from the end. Another priority, no lengths, or
// priority 2 with a single length yields no cuts and no refusal.
FixedCuts fixedCuts(const std::vector<int64_t>& l, int64_t priority, int64_t minLength) {
    FixedCuts cuts;
    const size_t n = l.size();
    if (priority == 1 && n >= 1) {
        int64_t sum = 0;
        for (size_t k = 0; k < n; ++k) {
            // The last length is checked too, though it sets no cut.
            if (l[k] < 1) return FixedCuts{{}, false, "SubNumber Must >0!"};
            if (k + 1 < n) {
                sum += l[k];
                cuts.positions.push_back(sum);
                // k + 2 == n marks the last cut. It must fall before the end of the shortest row
                // so that the last piece keeps at least one byte: 3 + 4 = 7 needs a minLength of 8
                // or more.
                if (k + 2 == n && sum >= minLength) return FixedCuts{{}, false, "Sum of Front (N-1) Must < LenMin!"};
            }
        }
    } else if (priority == 2 && n >= 2) {
        // l[0] is neither checked nor summed, as the first piece takes what the others leave.
        int64_t sum = 0;
        for (size_t k = 1; k < n; ++k) {
            if (l[k] < 1) return FixedCuts{{}, false, "SubNumber Must >0!"};
            sum += l[k];
        }
        if (sum >= minLength) return FixedCuts{{}, false, "Sum of Back (N-1) Must < LenMin!"};
        // Offsets from the end: B, B - l2, ..., lN.
        cuts.fromEnd = true;
        // The largest offset goes first, so that cutText meets the cuts from left to right.
        for (size_t k = 1; k < n; ++k) {
            cuts.positions.push_back(sum);
            sum -= l[k];
        }
    }
    return cuts;
}

// Inserts separator at the cuts and keeps every byte of text: "abcdefghij" with cuts 3, 7 and ","
// gives "abc,defg,hij". The cuts must come in ascending order within the row, because from only
// moves forward.
std::string cutText(std::string_view text, const FixedCuts& cuts, std::string_view separator) {
    std::string out;
    out.reserve(text.size() + cuts.positions.size() * separator.size());
    const int64_t length = static_cast<int64_t>(text.size());
    size_t from = 0;
    for (int64_t p : cuts.positions) {
        // Offsets 9, 5 from the end put the cuts of a 12-byte row at 3 and 7. In a 7-byte row the
        // first would be at -2 and is passed over, leaving only the cut at 2.
        const int64_t at = cuts.fromEnd ? length - p : p;
        // Cuts beyond a row's own text (one shorter than the measured
        // shortest) are left out rather than padded.
        if (at < static_cast<int64_t>(from) || at > length) continue;
        out.append(text.substr(from, static_cast<size_t>(at) - from)).append(separator);
        from = static_cast<size_t>(at);
    }
    out.append(text.substr(from));
    return out;
}

namespace {

// The new columns of a separator break: the row's pieces, then copies of
// the last one ("NONE" without any) up to count, joined by separator.
std::string joinedPieces(const std::vector<std::string_view>& pieces, int64_t count, std::string_view separator) {
    std::string out;
    const std::string_view fill = pieces.empty() ? std::string_view("NONE") : pieces.back();
    // Filling up to count evens out the rows: pieces a, b with count 4 become a, b, b, b. A row
    // with more pieces than count keeps them all.
    const int64_t total = std::max<int64_t>(count, static_cast<int64_t>(pieces.size()));
    for (int64_t k = 0; k < total; ++k) {
        if (k) out.append(separator);
        out.append(k < static_cast<int64_t>(pieces.size()) ? pieces[static_cast<size_t>(k)] : fill);
    }
    return out;
}

}  // namespace

bool runCharBreak(const CharBreakParams& p, tess::Feedback& feedback) {
    Operation op("Fun_CharBreak", feedback);
    const bool fixed = p.mode == 1;
    FixedCuts cuts;
    if (fixed) {
        // The lengths are checked once, against the shortest measured row, before any output is
        // created.
        cuts = fixedCuts(p.lengths, p.priority, p.extent.minLength);
        if (cuts.refused) {
            op.fail(cuts.refused);
            return false;
        }
    }
    const int64_t count = p.extent.maxPieces;
    const int64_t c = p.target.column;
    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        IDataReader& r = in.reader;
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, "_CharBreak"), {in.path})) return false;
        const std::string header = r.GetHeader();
        out.write(header);
        const int64_t e = r.GetColumnCount();
        RowText line;
        if (!p.target.wholeRow) {
            if (!header.empty()) {
                r.SplitHeader();
                const std::string name = fieldView(r, c).data();
                // Field 0 of a split header holds its leading marks, so this loop starts at 0,
                // while the one for data rows starts at 1.
                for (int64_t i = 0; i < c; ++i) line.field(fieldView(r, i));
                if (fixed) {
                    line.field(p.names);
                } else {
                    for (int64_t k = 1; k <= count; ++k) line.field(tess::formatC("%s_Sub%ld", name.c_str(), static_cast<long>(k)));
                }
                for (int64_t i = c + 1; i <= e; ++i) line.field(fieldView(r, i));
                out.write(line.finish());
            }
        } else {
            std::string names(1, r.GetMark());
            names += ' ';
            if (fixed) {
                names += p.names;
            } else {
                // A blank already follows the mark, so only the names after the first bring their
                // own.
                for (int64_t k = 1; k <= count; ++k) names += tess::formatC(k > 1 ? " Sub%ld" : "Sub%ld", static_cast<long>(k));
            }
            out.writeLine(names);
        }

        forEachRow(r, out, [&] {
            // Must come before the other fields are read: for a column target this is the call
            // that splits the row.
            const std::string_view target = targetOf(r, p.target);
            const std::string broken = fixed ? cutText(target, cuts, p.separator)
                                             : joinedPieces(separatorPieces(target, p.separatorSet), count, p.separator);
            if (p.target.wholeRow) {
                out.writeLine(broken);
                return;
            }
            for (int64_t i = 1; i < c; ++i) line.field(fieldView(r, i));
            // A separator break is empty only when the row has no pieces and count is 0; no field
            // is added then. Fixed lengths add theirs even when it is empty.
            if (!broken.empty() || fixed) line.field(broken);
            for (int64_t i = c + 1; i <= e; ++i) line.field(fieldView(r, i));
            out.write(line.finish());
        });
        return op.closeOutput(out);
    });
}

// ------------------------------------------------------------ 位标志分解

bool parseBitGroups(const std::string& text, std::vector<BitGroup>& groups) {
    // Bits are numbered 1 to 32 from the lowest: "1-4 8" gives shift 0 with width 4, then shift 7
    // with width 1. A descending range such as "5-3", or a number outside 1 to 32, returns false,
    // and groups may then still hold the entries before it.
    groups.clear();
    auto bitOf = [](std::string_view digits, int& bit) {
        // Two digits are enough for 32 and keep bit from overflowing.
        if (digits.empty() || digits.size() > 2) return false;
        bit = 0;
        for (char ch : digits) {
            if (ch < '0' || ch > '9') return false;
            bit = bit * 10 + (ch - '0');
        }
        return bit >= 1 && bit <= 32;
    };
    for (const std::string& entry : tess::splitTokens(text, " ")) {
        const std::string_view e = entry;
        const size_t dash = e.find('-');
        int a = 0, b = 0;
        if (!bitOf(e.substr(0, dash), a)) return false;
        if (dash == std::string_view::npos) {
            groups.push_back({a - 1, 1});
            continue;
        }
        if (!bitOf(e.substr(dash + 1), b) || b < a) return false;
        groups.push_back({a - 1, b - a + 1});
    }
    return true;
}

int64_t bitGroupValue(std::string_view field, const BitGroup& g) {
    // Flag words up to 4294967295 are read whole; their low 32 bits are the
    // signed word the groups are taken from.
    const int32_t word = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(tess::toInteger(field))));
    // For a negative word the shift copies the sign bit down, and the mask below removes the
    // copies. For 180 and the bits 3-6, 180 >> 2 is 45 and 45 & 15 is 13.
    const int32_t shifted = word >> g.shift;
    // Shifting a 32-bit value by 32 is undefined, so the full width has its own mask. Only that
    // group can come out negative: 4294967295 gives -1.
    const uint32_t mask = g.width >= 32 ? 0xFFFFFFFFu : ((1u << g.width) - 1u);
    return static_cast<int32_t>(static_cast<uint32_t>(shifted) & mask);
}

bool runBitTagBreak(const BitTagBreakParams& p, tess::Feedback& feedback) {
    Operation op("Fun_BitTagBreak", feedback);
    std::vector<BitGroup> groups;
    if (!parseBitGroups(p.bits, groups)) {
        op.fail("Pos Error!");
        return false;
    }
    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        IDataReader& r = in.reader;
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, "_BitTagBreak"), {in.path})) return false;
        out.write(r.GetHeaderWithoutColumnLine());
        // Appended values extend the file's own column line; otherwise a new names line takes its
        // place, since the rows then hold nothing but the groups.
        if (p.appendToRow)
            out.write(r.GetColumnLineEx((" " + p.names).c_str()));
        else
            out.writeLine(std::string(1, r.GetMark()) + " " + p.names);
        std::string line;
        forEachRow(r, out, [&] {
            r.SplitLine();
            const std::string_view field = fieldView(r, p.column);
            line.clear();
            if (p.appendToRow) line.assign(lineBytes(r));
            for (const BitGroup& g : groups) {
                line += ' ';
                line += std::to_string(bitGroupValue(field, g));
            }
            // Each value brought a blank in front, which is dropped when the values start the row.
            // The empty line is set apart because substr(1) on an empty view throws.
            out.writeLine(p.appendToRow || line.empty() ? std::string_view(line) : std::string_view(line).substr(1));
        });
        return op.closeOutput(out);
    });
}

// ------------------------------------------------------------ 列符添加

bool runCharAdd(const CharAddParams& p, tess::Feedback& feedback) {
    Operation op("Fun_CharAdd", feedback);
    std::vector<int64_t> columns;
    // Column numbers are parsed once rather than per row. Text items store a 0 that is not read,
    // which keeps columns in step with p.items.
    for (const JoinItem& item : p.items) columns.push_back(item.column ? tess::toInteger(item.text) : 0);
    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        IDataReader& r = in.reader;
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, "_CharAdd"), {in.path})) return false;
        out.write(r.GetHeaderWithoutColumnLine());
        if (p.appendToRow)
            out.write(r.GetColumnLineEx((" " + p.name).c_str()));
        else
            out.writeLine(std::string(1, r.GetMark()) + " " + p.name);
        std::string line;
        forEachRow(r, out, [&] {
            r.SplitLine();
            line.clear();
            // The items follow each other with nothing between them; only this blank sets the new
            // column off from the row.
            if (p.appendToRow) line.assign(lineBytes(r)).append(" ");
            for (size_t k = 0; k < p.items.size(); ++k)
                line.append(p.items[k].column ? fieldView(r, columns[k]) : std::string_view(p.items[k].text));
            out.writeLine(line);
        });
        return op.closeOutput(out);
    });
}

// ------------------------------------------------------------ 位置抽取字符

bool runCharPosMake(const CharPosMakeParams& p, tess::Feedback& feedback) {
    Operation op("Fun_CharPosMake", feedback);
    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        IDataReader& r = in.reader;
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, "_CharPosMake"), {in.path})) return false;
        std::string head(1, r.GetMark());
        for (const PosCut& cut : p.cuts) {
            std::string name = cut.name;
            // A blank would break the name into several columns, so blanks are removed; a name
            // with nothing left becomes None.
            name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
            head.append(" ").append(name.empty() ? "None" : name);
        }
        out.writeLine(head);
        RowText line;
        std::string overflow;
        int64_t row = 0;
        forEachRow(r, out, [&] {
            // The walk cannot be stopped from here, so rows after an overflow are read but
            // ignored.
            if (!overflow.empty()) return;
            ++row;
            const std::string_view text = targetOf(r, p.target);
            const int64_t length = static_cast<int64_t>(text.size());
            for (size_t k = 0; k < p.cuts.size(); ++k) {
                // Positions are 1-based and inclusive. In a row of 7 bytes the cut 5 to 9 has
                // start 4 and size 5, and min(size, 7 - 4) leaves 3 bytes. Only a start outside a
                // non-empty row is an overflow; an end beyond it is shortened.
                const int64_t start = p.cuts[k].first - 1;
                if (length >= 1 && (start < 0 || start >= length)) {
                    overflow = tess::formatC("File:%s Row:%ld Length:%ld,But Colum:%ld Start:%ld,OverFlow!",
                                             in.path.c_str(), static_cast<long>(row), static_cast<long>(length),
                                             static_cast<long>(k + 1), static_cast<long>(p.cuts[k].first));
                    return;
                }
                const int64_t size = p.cuts[k].last - p.cuts[k].first + 1;
                // Reached by an empty row, or by a cut whose last position lies before its first;
                // both give an empty field.
                if (size <= 0 || start >= length || start < 0) {
                    line.field({});
                    continue;
                }
                line.field(text.substr(static_cast<size_t>(start), static_cast<size_t>(std::min(size, length - start))));
            }
            out.write(line.finish());
        });
        // Closed before the overflow is reported, so a failure to close takes precedence.
        if (!op.closeOutput(out)) return false;
        // The rows before the one that overflowed stay written.
        if (!overflow.empty()) {
            op.fail(overflow.c_str());
            return false;
        }
        return true;
    });
}

// ------------------------------------------------------------ 列符替换

void applyStringMap(std::string& text, const std::vector<StringPair>& map, bool whole) {
    std::string next;
    // Pairs apply in order, each to the result of the one before: a to b followed by b to c turns
    // "a" into "c".
    for (const StringPair& pair : map) {
        if (whole) {
            if (text == pair.search) text = pair.replacement;
            continue;
        }
        // An empty search would match without moving from forward, and the loop below would not
        // end.
        if (pair.search.empty()) continue;
        size_t at = text.find(pair.search);
        if (at == std::string::npos) continue;
        next.clear();
        size_t from = 0;
        // The search resumes behind the match in the old text, so a pair does not search its own
        // replacements: "aa" to "a" turns "aaaa" into "aa".
        for (; at != std::string::npos; at = text.find(pair.search, from)) {
            next.append(text, from, at - from).append(pair.replacement);
            from = at + pair.search.size();
        }
        next.append(text, from, std::string::npos);
        text.swap(next);
    }
}

bool runCharReplace(const CharReplaceParams& p, tess::Feedback& feedback) {
    Operation op("Fun_CharReplace", feedback);
    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        IDataReader& r = in.reader;
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, "_CharReplace"), {in.path})) return false;
        out.write(r.GetHeader());
        const int64_t columns = r.GetColumnCount();
        std::string text, line;
        forEachRow(r, out, [&] {
            r.SplitLine();
            if (p.wholeRow) {
                text.assign(lineBytes(r));
                applyStringMap(text, p.map, p.wholeText);
                out.writeLine(text);
                return;
            }
            // Up to the file's column count, but only the row's own fields:
            // a short row stays short instead of taking placeholders.
            const int64_t fields = std::min<int64_t>(columns, r.GetFieldCount());
            line.clear();
            // The row is rebuilt with one blank between fields; when p.column lies beyond them,
            // nothing is replaced.
            for (int64_t k = 1; k <= fields; ++k) {
                line += ' ';
                if (k == p.column) {
                    text.assign(fieldView(r, k));
                    applyStringMap(text, p.map, p.wholeText);
                    line += text;
                } else {
                    line += fieldView(r, k);
                }
            }
            // Drops the blank put before the first field, and the next one too if that field was
            // replaced by nothing. A row of blanks alone becomes an empty line.
            const size_t start = line.find_first_not_of(' ');
            out.writeLine(start == std::string::npos ? std::string_view() : std::string_view(line).substr(start));
        });
        return op.closeOutput(out);
    });
}

// ------------------------------------------------------------ 统一列宽

int64_t displayWidth(std::string_view text) {
    // Wide and fullwidth characters take two cells and all others one, so "A中" is 3.
    int64_t width = 0;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++width;
            ++i;
            continue;
        }
        const size_t n = tess::charLength(text, i);
        // Stays -1 for a single stray byte, which then counts as one cell.
        UChar32 cp = -1;
        if (n == 2) cp = ((lead & 0x1F) << 6) | (text[i + 1] & 0x3F);
        if (n == 3) cp = ((lead & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) | (text[i + 2] & 0x3F);
        if (n == 4)
            cp = ((lead & 0x07) << 18) | ((text[i + 1] & 0x3F) << 12) | ((text[i + 2] & 0x3F) << 6) | (text[i + 3] & 0x3F);
        const int eaw = cp >= 0 ? u_getIntPropertyValue(cp, UCHAR_EAST_ASIAN_WIDTH) : U_EA_NEUTRAL;
        width += (eaw == U_EA_WIDE || eaw == U_EA_FULLWIDTH) ? 2 : 1;
        i += n;
    }
    return width;
}

namespace {

// The fields of a row or of the column-name line, a lone run of comment
// marks first merged with the field after it when asked.
class WideFields {
public:
    void clear() {
        m_fields.clear();
        m_merged.clear();
    }
    void add(std::string_view field) { m_fields.push_back(field); }
    // Field 0 becomes "<field 0> <field 1>".
    void mergeFirstTwo() {
        if (m_fields.size() < 2) return;
        // Joined before the erase moves field 1 to the front. The fields are only views, so the
        // merged text needs storage here; the first view then points into m_merged, which is why
        // both are cleared together and the object is passed by reference.
        m_merged.assign(m_fields[0]).append(" ").append(m_fields[1]);
        m_fields.erase(m_fields.begin());
        m_fields[0] = m_merged;
    }
    const std::vector<std::string_view>& fields() const { return m_fields; }

private:
    std::vector<std::string_view> m_fields;
    std::string m_merged;
};

bool marksOnly(std::string_view field, char mark) {
    return !field.empty() && field.find_first_not_of(mark) == std::string_view::npos;
}

void rowFields(IDataReader& r, bool merge, char mark, WideFields& out) {
    out.clear();
    r.SplitLine();
    const int n = r.GetFieldCount();
    for (int i = 1; i <= n; ++i) out.add(r.GetField(i));
    // With the mark #, a row "# 12 3" becomes the fields "# 12" and "3", in line with a names line
    // whose marks are merged the same way.
    if (merge && n >= 2 && marksOnly(out.fields()[0], mark)) out.mergeFirstTwo();
}

// The column-name line's names, its leading marks before the first one.
void nameFields(IDataReader& r, WideFields& out) {
    out.clear();
    const int n = r.GetHeaderFieldCount();
    r.SplitHeader();
    // n names and the marks at index 0 make n + 1 fields; the merge brings them back to n,
    // matching the data columns.
    for (int i = 0; i <= n; ++i) out.add(r.GetField(i));
    out.mergeFirstTwo();
}

void widen(std::vector<int64_t>& widths, const WideFields& f) {
    const auto& fields = f.fields();
    // Rows may differ in field count, so widths grows to the longest one.
    if (widths.size() < fields.size()) widths.resize(fields.size(), 0);
    for (size_t i = 0; i < fields.size(); ++i) widths[i] = std::max(widths[i], displayWidth(fields[i]));
}

void alignedLine(std::string& line, const WideFields& f, const std::vector<int64_t>& widths, int64_t align) {
    line.clear();
    const auto& fields = f.fields();
    for (size_t i = 0; i < fields.size(); ++i) {
        // widths must already cover these fields, so a line has to go through widen before it
        // comes here.
        const int64_t pad = std::max<int64_t>(0, widths[i] - displayWidth(fields[i]));
        // 2 aligns right, 3 centres with the odd blank behind, anything else aligns left: centring
        // a pad of 5 puts 2 before and 3 after.
        const int64_t before = align == 2 ? pad : align == 3 ? pad / 2 : 0;
        line.append(static_cast<size_t>(before), ' ').append(fields[i]);
        line.append(static_cast<size_t>(pad - before), ' ').append(" ");
    }
    trimTrailing(line, ' ');
}

}  // namespace

bool runSameWide(const SameWideParams& p, tess::Feedback& feedback) {
    Operation op("Fun_SameWide", feedback);
    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        IDataReader& r = in.reader;
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, "_SameWide"), {in.path})) return false;
        out.write(r.GetHeaderWithoutColumnLine());
        const char mark = r.GetMark();
        const std::string columnLine = r.GetColumnLine();
        const bool names = !columnLine.empty();
        std::vector<int64_t> widths;
        WideFields fields;
        // The names count towards the widths only when marks are merged; otherwise the column line
        // is copied as it stands.
        if (p.mergeMarks && names) {
            nameFields(r, fields);
            widen(widths, fields);
        }
        forEachRow(r, out, [&] {
            rowFields(r, p.mergeMarks, mark, fields);
            widen(widths, fields);
        });
        std::string line;
        if (names && p.mergeMarks) {
            // Split again, because the measuring pass has refilled fields with data rows.
            nameFields(r, fields);
            alignedLine(line, fields, widths, p.align);
            out.writeLine(line);
        } else if (names) {
            out.writeLine(columnLine);
        }
        // The second pass writes, since no row can be padded until the widest field of every
        // column is known.
        forEachRow(r, out, [&] {
            rowFields(r, p.mergeMarks, mark, fields);
            alignedLine(line, fields, widths, p.align);
            out.writeLine(line);
        });
        return op.closeOutput(out);
    });
}

}  // namespace brackwell
