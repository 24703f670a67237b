#pragma once
// FieldList: the typed field list that describes binary records and
// protocol frames. The user enters it as a table of three columns (name,
// type, Len/Pot); each row is one field, read from or written to the file in
// row order, every value of more than one byte little-endian.
//
//   type      width            binary -> text                 text -> binary
//   "CHAR"    |Len/Pot|        bytes up to the first zero     bytes cut, or padded with zeros
//   "UCHAR"   |Len/Pot|        "0X" and "%02X" per byte       hex pairs ("0X"/"0x" dropped)
//   "char"    1                "%d"                           atoi, low 8 bits
//   "byte"    1                "%u"                           atoi, low 8 bits
//   "short"   2                "%d"                           atoi, low 16 bits
//   "WORD"    2                "%u"                           atoi, low 16 bits
//   "int"     4                "%ld"                          atoi
//   "DWORD"   4                "%lu"                          64-bit integer, low 32 bits
//   "float"   4                fixed, |Len/Pot| decimals      atof, rounded to single
//   "double"  8                fixed, |Len/Pot| decimals      atof
//
// Type names match exactly: "Char" or "DOUBLE" is no type. Nothing here
// checks a value's range: what does not fit is cut to the field's width.
// Plain C++; the decoding walks over hostile bytes, so nothing trusts a
// width or a length read from the table or the file.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "libs/common/read_only_file.h"

namespace brackwell {

inline constexpr char kTypeErrorText[] = "Type Error!";

// The ten types, numbered as the table's type list offers them.
enum class FieldType { Char = 1, UChar, SignedChar, Byte, Short, Word, Int, DWord, Float, Double };

// The type list of the tables' type column.
inline constexpr char kFieldTypeNames[] = "CHAR UCHAR char byte short WORD int DWORD float double";

struct Field {
    std::string name;  // the table's first column, as typed ("" when not asked)
    FieldType type = FieldType::Byte;
    int64_t width = 1;   // bytes
    std::string format;  // float and double: "%.<decimals>lf"
};

using FieldList = std::vector<Field>;

// The table as the string-table dialog returns it: names (or source rows
// and columns), type names, Len/Pot; the shortest column sets the rows.
using FieldTable = std::array<std::vector<std::string>, 3>;

// One field per table row; nothing when a row's type is none of the ten.
std::optional<FieldList> fieldListOf(const FieldTable& table);

// The type named exactly so; nothing for any other text.
std::optional<FieldType> fieldTypeOf(std::string_view name);

// Appends the text of one field's bytes (exactly field.width of them).
void appendDecoded(const Field& field, std::string_view bytes, std::string& out);

// Appends the field.width bytes of one field's text.
void appendEncoded(const Field& field, std::string_view text, std::string& out);

// Reads one record of fields into row, each value followed by one blank and
// the blanks at the end of the row then removed. False when a field cannot
// be read whole (the end of the file, or a field of width 0): the record is
// then dropped. A list without fields is an empty record read from no byte,
// so callers that repeat it must see that the input moved on.
bool readRecord(tess::ByteInput& in, const FieldList& fields, std::string& row);

// Reads field k of a head part on its own: false, as for a record, when the
// field cannot be read whole.
bool readField(tess::ByteInput& in, const Field& field, std::string& value);

// The bytes written by a text of hexadecimal digit pairs ("FFEF", "ffef"):
// nothing when its length is odd or any character is no hexadecimal digit.
std::optional<std::string> hexBytes(std::string_view text);

}  // namespace brackwell
