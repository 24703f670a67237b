// The FieldList codec: the table's rows as fields, each type's bytes as
// text and text as bytes, little-endian, without range checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "binary_fixture.h"
#include "toolbox/files/binary/field_list.h"

namespace {

using binary_test::bytesOf;
using binary_test::hexOf;
using brackwell::FieldList;

// A field list from rows of "type Len/Pot" (names empty).
FieldList fields(const std::vector<std::pair<std::string, std::string>>& rows) {
    brackwell::FieldTable table;
    for (const auto& [type, len] : rows) {
        table[0].push_back("");
        table[1].push_back(type);
        table[2].push_back(len);
    }
    std::optional<FieldList> list = brackwell::fieldListOf(table);
    EXPECT_TRUE(list.has_value());
    return list.value_or(FieldList{});
}

TEST(FieldList, RecordsDecodeToTheirTextRows) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> fields;
        const char* bytes;
        const char* row;
    };
    const Case cases[] = {
        {{{"CHAR", "4"}, {"short", "0"}, {"float", "2"}}, "41 42 00 43 FE FF 00 00 C0 3F", "AB -2 1.50"},
        {{{"UCHAR", "3"}}, "01 AB FF", "0X01ABFF"},
        {{{"char", "0"}, {"byte", "0"}}, "FF FF", "-1 255"},
        {{{"WORD", "0"}, {"int", "0"}, {"DWORD", "0"}}, "FF FF FF FF FF FF FF FF FF FF", "65535 -1 4294967295"},
        // A negative Len/Pot counts as its size.
        {{{"CHAR", "-3"}, {"double", "-3"}}, "41 42 43 00 00 00 00 00 00 F8 BF", "ABC -1.500"},
        // A CHAR without a zero byte is all its bytes; blanks at the row's end go.
        {{{"byte", "0"}, {"CHAR", "3"}}, "07 41 20 20", "7 A"},
        {{}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const std::string bytes = bytesOf(c.bytes);
        tess::ByteInput in;
        in.openBytes(bytes);
        std::string row = "stale";
        EXPECT_TRUE(brackwell::readRecord(in, fields(c.fields), row));
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(in.position(), static_cast<int64_t>(bytes.size()));
    }
}

TEST(FieldList, ARecordTheInputCutsShortOrAFieldOfNoWidthIsNoRecord) {
    const std::string bytes = bytesOf("01 02 03");
    for (const FieldList& list : {fields({{"int", "0"}}), fields({{"byte", "0"}, {"CHAR", "0"}})}) {
        tess::ByteInput in;
        in.openBytes(bytes);
        std::string row;
        EXPECT_FALSE(brackwell::readRecord(in, list, row));
    }
}

TEST(FieldList, TextsEncodeToTheirBytesCutToTheFieldsWidth) {
    struct Case {
        const char* type;
        const char* len;
        const char* text;
        const char* bytes;
    };
    const Case cases[] = {
        {"UCHAR", "3", "0X01ABFF", "01 AB FF"},
        {"UCHAR", "3", "0x01abff", "01 AB FF"},
        {"UCHAR", "3", "01ABFF", "01 AB FF"},
        {"UCHAR", "2", "01A", "01 00"},     // an incomplete pair is 0
        {"UCHAR", "3", "1G23", "01 23 00"},  // a pair stops at its first non-digit
        {"CHAR", "4", "AB", "41 42 00 00"},
        {"CHAR", "-2", "ABCD", "41 42"},
        {"char", "0", "-1", "FF"},
        {"byte", "0", "300", "2C"},
        {"WORD", "0", "-1", "FF FF"},
        {"short", "0", "70000", "70 11"},
        {"int", "0", "-2", "FE FF FF FF"},
        {"int", "0", "4294967295", "FF FF FF 7F"},  // atoi stops at the end of its range
        {"DWORD", "0", "4294967295", "FF FF FF FF"},
        {"DWORD", "0", "-1", "FF FF FF FF"},
        {"float", "2", "1.5", "00 00 C0 3F"},
        {"float", "2", "1e300", "00 00 80 7F"},  // past the largest float: infinity
        {"double", "2", "-2", "00 00 00 00 00 00 00 C0"},
        {"double", "2", "abc", "00 00 00 00 00 00 00 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.text);
        std::string out;
        brackwell::appendEncoded(fields({{c.type, c.len}}).at(0), c.text, out);
        EXPECT_EQ(hexOf(out), c.bytes);
    }
}

TEST(FieldList, TypeNamesMatchExactly) {
    for (const char* wrong : {"Char", "DOUBLE", "int ", ""}) {
        brackwell::FieldTable table{{{"a", "b"}, {"byte", wrong}, {"1", "1"}}};
        EXPECT_FALSE(brackwell::fieldListOf(table).has_value()) << wrong;
    }
    // The shortest column sets the rows.
    brackwell::FieldTable table{{{"a", "b"}, {"byte"}, {"1", "1"}}};
    EXPECT_EQ(brackwell::fieldListOf(table)->size(), 1u);
}

TEST(FieldList, HexadecimalTextsMustBeWholePairs) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"FFEF", bytesOf("FF EF")}, {"ffef", bytesOf("FF EF")}, {"", ""},
        {"FFE", std::nullopt},      {"FF EF", std::nullopt},     {"FFEG", std::nullopt},
    };
    for (const auto& [text, bytes] : cases) EXPECT_EQ(brackwell::hexBytes(text), bytes) << text;
}

}  // namespace
