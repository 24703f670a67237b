/*
 * Turns the rows of a field table into typed fields with a byte width and, for the floating types,
 * a text format, then uses those fields to convert between little-endian bytes and text. Reading
 * takes a field's bytes whole before decoding them, and a record joins the decoded values with
 * blanks. Encoding goes the other way one field at a time, cutting or padding to the type's width.
 * Decoding and encoding both append to the caller's string, so a caller can build a row or a frame
 * by going through the list in order. A separate strict parser turns plain hexadecimal text into
 * bytes.
 */
#include "toolbox/files/binary/field_list.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

#include "libs/common/number.h"

namespace brackwell {
namespace {

// A Len/Pot as the table gives it: its sign is dropped.
int64_t magnitude(const std::string& text) {
    const int64_t v = tess::toInteger(text);
    // INT64_MIN has no positive counterpart, so negating it would overflow; it becomes INT64_MAX
    // instead.
    return v == INT64_MIN ? INT64_MAX : (v < 0 ? -v : v);
}

// atoi: a value past the 32-bit range stops at its end.
int64_t atoi32(std::string_view text) {
    return std::clamp<int64_t>(tess::toInteger(text), INT32_MIN, INT32_MAX);
}

uint64_t littleEndian(std::string_view bytes, size_t count) {
    uint64_t v = 0;
    // Starts at the last byte, the most significant: 34 12 gives 0x12, then 0x1234. Without the
    // cast to uint8_t a negative char would sign-extend over the bytes already gathered. The
    // caller must supply at least count bytes.
    for (size_t i = count; i-- > 0;) v = v << 8 | static_cast<uint8_t>(bytes[i]);
    return v;
}

void appendLittleEndian(uint64_t v, size_t count, std::string& out) {
    for (size_t i = 0; i < count; ++i, v >>= 8) out += static_cast<char>(v & 0xFF);
}

template <typename T>
void appendInteger(T v, std::string& out) {
    char text[24];
    // to_chars writes no terminating zero, hence the append up to r.ptr. The 8-bit types come out
    // as numbers, not as characters.
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, v);
    out.append(text, r.ptr);
}

// atof's value rounded to single precision, as the assignment to a float
// does on IEEE hardware: beyond the largest float it becomes an infinity,
// which C++ leaves undefined for the plain cast.
float toFloat(double v) {
    constexpr double kRoundsToInfinity = 0x1.ffffffp127;  // half an ulp past FLT_MAX
    constexpr float kLargest = std::numeric_limits<float>::max();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    if (std::isfinite(v) && std::fabs(v) >= kRoundsToInfinity) return v < 0 ? -kInfinity : kInfinity;
    // Between the largest float and the halfway point the nearest float is still the largest one.
    // NaN and the infinities skip both tests and go through the plain cast.
    if (std::isfinite(v) && std::fabs(v) > kLargest) return v < 0 ? -kLargest : kLargest;
    return static_cast<float>(v);
}

// "0X" and then "0x" taken out, each left to right.
std::string withoutHexPrefixes(std::string_view text) {
    std::string s(text);
    // The order of the passes shows when a removal joins its neighbours: "00Xx12" becomes "0x12"
    // in the first pass and "12" in the second, while "00XX" keeps the "0X" it forms, as no later
    // pass looks for it.
    for (const char* prefix : {"0X", "0x"}) {
        std::string kept;
        for (size_t i = 0; i < s.size();) {
            if (s.compare(i, 2, prefix) == 0) {
                i += 2;
            } else {
                kept += s[i++];
            }
        }
        s.swap(kept);
    }
    return s;
}

}  // namespace

std::optional<FieldType> fieldTypeOf(std::string_view name) {
    static constexpr std::pair<std::string_view, FieldType> kTypes[] = {
        {"CHAR", FieldType::Char},   {"UCHAR", FieldType::UChar}, {"char", FieldType::SignedChar},
        {"byte", FieldType::Byte},   {"short", FieldType::Short}, {"WORD", FieldType::Word},
        {"int", FieldType::Int},     {"DWORD", FieldType::DWord}, {"float", FieldType::Float},
        {"double", FieldType::Double}};
    for (const auto& [text, type] : kTypes)
        if (text == name) return type;
    return std::nullopt;
}

std::optional<FieldList> fieldListOf(const FieldTable& table) {
    const size_t rows = std::min({table[0].size(), table[1].size(), table[2].size()});
    FieldList fields;
    fields.reserve(rows);
    for (size_t i = 0; i < rows; ++i) {
        const std::optional<FieldType> type = fieldTypeOf(table[1][i]);
        // One unknown type rejects the whole table, including the fields already built.
        if (!type) return std::nullopt;
        Field f;
        f.name = table[0][i];
        f.type = *type;
        // Only some types use this number: as the width for CHAR and UCHAR, as the decimals for
        // float and double. The other types ignore it. A CHAR or UCHAR row with 0 is accepted
        // here, but reading such a field later fails.
        const int64_t len = magnitude(table[2][i]);
        switch (f.type) {
            case FieldType::Char:
            case FieldType::UChar: f.width = len; break;
            case FieldType::SignedChar:
            case FieldType::Byte: f.width = 1; break;
            case FieldType::Short:
            case FieldType::Word: f.width = 2; break;
            case FieldType::Int:
            case FieldType::DWord: f.width = 4; break;
            case FieldType::Float: f.width = 4; break;
            case FieldType::Double: f.width = 8; break;
        }
        if (f.type == FieldType::Float || f.type == FieldType::Double) f.format = tess::fixedFormat(len);
        fields.push_back(std::move(f));
    }
    return fields;
}

void appendDecoded(const Field& field, std::string_view bytes, std::string& out) {
    switch (field.type) {
        // Bytes 41 42 00 43 give "AB". Without a zero byte find returns npos and the minimum takes
        // them all.
        case FieldType::Char: out.append(bytes.substr(0, std::min(bytes.find('\0'), bytes.size()))); return;
        case FieldType::UChar: {
            static constexpr char kDigits[] = "0123456789ABCDEF";
            out += "0X";
            for (char c : bytes) {
                // Unsigned, because a byte from 80 up could be a negative char and would index
                // before the digit table.
                const uint8_t b = static_cast<uint8_t>(c);
                out += kDigits[b >> 4];
                out += kDigits[b & 15];
            }
            return;
        }
        // The cast to the field's own type decides the sign: byte FF reads -1 here and 255 as
        // "byte".
        case FieldType::SignedChar: appendInteger(static_cast<int8_t>(littleEndian(bytes, 1)), out); return;
        case FieldType::Byte: appendInteger(static_cast<uint8_t>(littleEndian(bytes, 1)), out); return;
        case FieldType::Short: appendInteger(static_cast<int16_t>(littleEndian(bytes, 2)), out); return;
        case FieldType::Word: appendInteger(static_cast<uint16_t>(littleEndian(bytes, 2)), out); return;
        case FieldType::Int: appendInteger(static_cast<int32_t>(littleEndian(bytes, 4)), out); return;
        case FieldType::DWord: appendInteger(static_cast<uint32_t>(littleEndian(bytes, 4)), out); return;
        case FieldType::Float: {
            const float v = std::bit_cast<float>(static_cast<uint32_t>(littleEndian(bytes, 4)));
            out += tess::formatNumber(field.format.c_str(), static_cast<double>(v));
            return;
        }
        case FieldType::Double:
            out += tess::formatNumber(field.format.c_str(), std::bit_cast<double>(littleEndian(bytes, 8)));
            return;
    }
}

void appendEncoded(const Field& field, std::string_view text, std::string& out) {
    switch (field.type) {
        case FieldType::Char: {
            const size_t width = static_cast<size_t>(field.width);
            // In a field of width 4 "AB" becomes 41 42 00 00. A text that fills the width gets no
            // terminating zero.
            const size_t kept = std::min(text.size(), width);
            out.append(text.substr(0, kept));
            out.append(width - kept, '\0');
            return;
        }
        case FieldType::UChar: {
            const std::string digits = withoutHexPrefixes(text);
            // Byte k from the characters 2k and 2k+1: reading stops at the
            // first one that is no hexadecimal digit, and a pair the text
            // cuts off gives 0, as do the bytes past its end.
            const uint64_t pairs = std::min<uint64_t>(static_cast<uint64_t>(field.width), digits.size() / 2);
            for (uint64_t k = 0; k < pairs; ++k) {
                int value = 0;
                // A bad character ends its own pair only: "1G" gives 01, "G1" gives 00, and the
                // next pair is read as usual.
                for (uint64_t j = 2 * k; j < 2 * k + 2 && tess::isHexDigit(digits[j]); ++j)
                    value = value * 16 + tess::hexDigitValue(digits[j]);
                out += static_cast<char>(value);
            }
            out.append(static_cast<uint64_t>(field.width) - pairs, '\0');
            return;
        }
        case FieldType::SignedChar:
        case FieldType::Byte: appendLittleEndian(static_cast<uint64_t>(atoi32(text)), 1, out); return;
        case FieldType::Short:
        // The text is limited to 32 bits first and cut afterwards, so 70000 (0x11170) is stored as
        // 70 11, which a "short" reads back as 4464.
        case FieldType::Word: appendLittleEndian(static_cast<uint64_t>(atoi32(text)), 2, out); return;
        case FieldType::Int: appendLittleEndian(static_cast<uint64_t>(atoi32(text)), 4, out); return;
        // Parsed 64 bits wide, so the whole unsigned range is accepted.
        case FieldType::DWord: appendLittleEndian(static_cast<uint64_t>(tess::toInteger(text)), 4, out); return;
        case FieldType::Float: appendLittleEndian(std::bit_cast<uint32_t>(toFloat(tess::toDouble(text))), 4, out); return;
        case FieldType::Double: appendLittleEndian(std::bit_cast<uint64_t>(tess::toDouble(text)), 8, out); return;
    }
}

namespace {

// Exactly the field's bytes into bytes. A field of width 0 reads nothing and
// counts as short, so no record can be read without taking bytes from the
// file.
bool readWhole(tess::ByteInput& in, const Field& field, std::string& bytes) {
    bytes.clear();
    // The width is tested first, so the input is never asked for zero or fewer bytes.
    return field.width > 0 && in.read(field.width, bytes) == field.width;
}

}  // namespace

bool readField(tess::ByteInput& in, const Field& field, std::string& value) {
    std::string bytes;
    if (!readWhole(in, field, bytes)) return false;
    // Cleared only after the read succeeded, so a failed read leaves the caller's value as it was.
    value.clear();
    appendDecoded(field, bytes, value);
    return true;
}

bool readRecord(tess::ByteInput& in, const FieldList& fields, std::string& row) {
    row.clear();
    std::string bytes;
    for (const Field& f : fields) {
        // On failure row still holds the fields decoded so far and their bytes stay consumed, so
        // callers must go by the result, not by row.
        if (!readWhole(in, f, bytes)) return false;
        appendDecoded(f, bytes, row);
        // An empty CHAR value still gets its blank, so 1, empty, 2 gives two blanks between the
        // numbers. The trimming below also takes blanks that belong to the last value.
        row += ' ';
    }
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return true;
}

std::optional<std::string> hexBytes(std::string_view text) {
    // An empty text passes and gives an empty string of bytes, which differs from nothing.
    if (text.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (size_t i = 0; i < text.size(); i += 2) {
        // Stricter than the UCHAR encoding: one bad character refuses the whole text, and a "0x"
        // prefix is refused too.
        if (!tess::isHexDigit(text[i]) || !tess::isHexDigit(text[i + 1])) return std::nullopt;
        bytes += static_cast<char>(tess::hexDigitValue(text[i]) * 16 + tess::hexDigitValue(text[i + 1]));
    }
    return bytes;
}

}  // namespace brackwell
