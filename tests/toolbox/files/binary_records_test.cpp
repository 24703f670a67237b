// 二进制解析, 二进制制作 and 协议解析: their cores over small byte files and the
// 1000 records packed by Python's struct (tests/data/toolbox/files), and
// their exports with the field tables answered.
#include <filesystem>
#include <string>
#include <vector>

#include "files_fixture.h"
#include "toolbox/files/binary_records.h"
#include "toolbox/frame/program_folder.h"

namespace files_test {
namespace {

namespace fs = std::filesystem;
using brackwell::FieldList;

// Drives the parsing, making and frame operations, first through their parameter structs and then
// through the exported functions. The fixture's helpers wrap a run in an Operation and return
// whether it succeeded; the texts of failures are read from feedback. Results are read back from
// beside the input, under its name with _BinBreak, _BinMake or _ProtBreak before the extension.
// The export tests queue their dialog answers first, in the order the page and the tables ask for
// them, and then make the call.
std::string fixture(const std::string& name) { return std::string(TESS_TEST_DATA) + "/toolbox/files/" + name; }

// Fields from rows of "name type Len/Pot".
FieldList fields(const std::vector<TableRow>& rows) {
    // fieldListOf wants three columns (names, types, Len/Pot), so the rows are turned on their
    // side here.
    brackwell::FieldTable table;
    for (const TableRow& r : rows)
        for (int k = 0; k < 3; ++k) table[k].push_back(r[k]);
    // value() throws when a type name is not known, so a mistyped row stops the test instead of
    // running it with no fields.
    return brackwell::fieldListOf(table).value();
}

// The fields of records.bin: make_records.py lists them.
const std::vector<TableRow> kRecordFields = {
    {"Call", "CHAR", "6"}, {"Code", "UCHAR", "3"}, {"Ch", "char", ""},       {"By", "byte", ""},
    {"Sh", "short", ""},   {"Wo", "WORD", ""},     {"In", "int", ""},         {"Dw", "DWORD", ""},
    {"Fl", "float", "10"}, {"Db", "double", "16"}};

// Each helper gives its run an Operation of its own but passes the same feedback. The parameters
// are taken by value, so a test can change its struct and run it again.
class BinaryRecords : public FilesTest {
protected:
    bool breakFile(brackwell::BinaryBreakParams p) {
        brackwell::Operation op("Fun_BinaryBreak", feedback);
        return brackwell::runBinaryBreak(op, p);
    }
    bool makeFile(brackwell::BinaryMakeParams p) {
        brackwell::Operation op("Fun_BinaryMake", feedback);
        return brackwell::runBinaryMake(op, p);
    }
    bool breakFrames(brackwell::ProtocolBreakParams p) {
        brackwell::Operation op("Fun_ProtocolBreak", feedback);
        return brackwell::runProtocolBreak(op, p);
    }
};

TEST_F(BinaryRecords, AThousandRecordsOfEveryTypeRoundTripAsPythonsStructPacksThem) {
    // The outputs land beside their inputs, so the fixtures are copied into the temporary folder
    // first and the data folder stays as it is.
    fs::copy_file(fixture("records.bin"), dir.path() + "/records.bin");
    fs::copy_file(fixture("records.txt"), dir.path() + "/records.txt");
    brackwell::BinaryBreakParams decode;
    decode.path = dir.path() + "/records.bin";
    decode.mode = 3;
    decode.body = fields(kRecordFields);
    ASSERT_TRUE(breakFile(decode));
    EXPECT_EQ(tess_test::readAll(dir.path() + "/records_BinBreak.bin"), tess_test::readAll(fixture("records.txt")));

    brackwell::BinaryMakeParams encode;
    // Encoding starts from the packed fixture's own text, not from what was decoded above, so an
    // error that both directions share cannot cancel itself out.
    encode.path = dir.path() + "/records.txt";
    encode.mode = 3;
    std::vector<TableRow> columns = kRecordFields;
    // When making, a body field's name is the number of the text column it reads, counted from 1,
    // so "Call" becomes "1" and "Db" becomes "10".
    for (size_t k = 0; k < columns.size(); ++k) columns[k][0] = std::to_string(k + 1);
    encode.body = fields(columns);
    ASSERT_TRUE(makeFile(encode));
    // Comparing inside EXPECT_TRUE reports a difference without printing the binary contents.
    EXPECT_TRUE(tess_test::readAll(dir.path() + "/records_BinMake.txt") == tess_test::readAll(fixture("records.bin")));
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(BinaryRecords, ModesChooseTheHeadTheBodyOrBoth) {
    // A short and a CHAR 2 as the head, records of two bytes after it.
    const std::string file = bytesOf("03 00 41 42 01 02 03 04 05");
    struct Case {
        const char* what;
        int64_t mode, headLength;
        bool headNames, nameRow;
        std::string bytes;
        const char* text;
    };
    // Mode 1 writes head and body, 2 the head, 3 the body. In mode 1 the body starts where the
    // head's fields end, here after 2 + 2 bytes, even with headLength 0. In mode 3 headLength says
    // how many bytes to skip, and -4 skips none, so the head's bytes are read as records: 41 42
    // becomes "65 66". The ninth byte, 05, never fills a record of two. One byte cannot fill the
    // short, so the last case has no head rows.
    const Case cases[] = {
        {"all", 1, 0, true, true, file, "% n=3\r\n% id=AB\r\n% a b\r\n1 2\r\n3 4\r\n"},
        {"all without names", 1, 0, false, false, file, "% 3\r\n% AB\r\n1 2\r\n3 4\r\n"},
        {"the head only", 2, 0, true, true, file, "% n=3\r\n% id=AB\r\n"},
        {"the body after the head's bytes", 3, 4, true, true, file, "% a b\r\n1 2\r\n3 4\r\n"},
        {"the body from the start", 3, -4, true, false, file, "3 0\r\n65 66\r\n1 2\r\n3 4\r\n"},
        {"a file shorter than the head: the name row still", 1, 0, true, true, bytesOf("03"), "% a b\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        brackwell::BinaryBreakParams p;
        p.path = dir.write("frame.dat", c.bytes);
        p.mode = c.mode;
        p.headLength = c.headLength;
        p.headNames = c.headNames;
        p.nameRow = c.nameRow;
        p.head = fields({{"n", "short", ""}, {"id", "CHAR", "2"}});
        p.body = fields({{"a", "byte", ""}, {"b", "byte", ""}});
        ASSERT_TRUE(breakFile(p));
        EXPECT_EQ(tess_test::readAll(dir.path() + "/frame_BinBreak.dat"), c.text);
    }
}

// A record of no bytes would never move the input forward, so the run has to stop by itself. The
// name row is still written, as its bare mark.
TEST_F(BinaryRecords, ABodyWithoutFieldsEndsTheFile) {
    brackwell::BinaryBreakParams p;
    p.path = dir.write("frame.dat", bytesOf("01 02"));
    p.mode = 3;
    ASSERT_TRUE(breakFile(p));
    EXPECT_EQ(tess_test::readAll(dir.path() + "/frame_BinBreak.dat"), "%\r\n");
}

TEST_F(BinaryRecords, MakingTakesHeadFieldKFromLineKAndTheBodyFromColumns) {
    // The first two lines feed the head fields, the other two are the body's rows. The "x" after
    // the 7 tests that the byte's number ends at the blank.
    const std::string text = dir.write("made.dat", "% AB\r\n%  7 x\r\n1 2\r\n3 4\r\n");
    brackwell::BinaryMakeParams p;
    p.path = text;
    p.mode = 1;
    p.head = fields({{"", "CHAR", "3"}, {"", "byte", ""}});
    // Row "1 2" gives column 2 as 02, the row number 1 as the short 01 00, and the first character
    // of "0_-1", 30. The second row gives 04, 02 00 and 30, so rows are counted from the first
    // body line, not from the top of the file.
    p.body = fields({{"2", "byte", ""}, {"0", "short", ""}, {"-1", "CHAR", "1"}});
    ASSERT_TRUE(makeFile(p));
    // Marks and blanks before a head line's text go; column 0 is the row
    // number, a column that is none reads "0_-1".
    EXPECT_EQ(hexOf(tess_test::readAll(dir.path() + "/made_BinMake.dat")), "41 42 00 07 02 01 00 30 04 02 00 30");

    // Three head fields on a file of two lines: two are written.
    p.path = dir.write("two.dat", "%AB\r\n9\r\n");
    p.mode = 2;
    // The second line has no mark and still supplies its field, 09.
    p.head = fields({{"", "CHAR", "2"}, {"", "byte", ""}, {"", "byte", ""}});
    ASSERT_TRUE(makeFile(p));
    EXPECT_EQ(hexOf(tess_test::readAll(dir.path() + "/two_BinMake.dat")), "41 42 09");
}

TEST_F(BinaryRecords, FramesAreFoundByTheirHeadInEveryFileOfASet) {
    dir.write("a.raw", bytesOf("AA BB 01 02 AA BB 03 04"));
    // The search has to pick the head out of AA AA BB, and the last frame holds one byte of the
    // two its record needs, so b.raw gives a single row.
    dir.write("b.raw", bytesOf("AA AA BB 05 06 AA BB 07"));
    brackwell::ProtocolBreakParams p;
    // The list's first line is a heading, and the names are found in the list's own folder.
    p.path = dir.write("runs.lst", "% raw\na.raw\nb.raw\n");
    p.head = bytesOf("AA BB");
    p.body = fields({{"x", "byte", ""}, {"y", "byte", ""}});
    ASSERT_TRUE(breakFrames(p));
    EXPECT_EQ(tess_test::readAll(dir.path() + "/a_ProtBreak.raw"), "% x y\r\n1 2\r\n3 4\r\n");
    EXPECT_EQ(tess_test::readAll(dir.path() + "/b_ProtBreak.raw"), "% x y\r\n5 6\r\n");

    dir.write("c.raw", bytesOf("01 02 03"));
    p.path = dir.path() + "/c.raw";
    // The body fields stay from the run above. With no head, records are read back to back from
    // the first byte, and 03 is left over without a row.
    p.head.clear();
    p.nameRow = false;
    ASSERT_TRUE(breakFrames(p));
    EXPECT_EQ(tess_test::readAll(dir.path() + "/c_ProtBreak.raw"), "1 2\r\n");
    EXPECT_TRUE(feedback.failures.empty());

    // One missing entry makes the whole run return false, with a single failure text, although the
    // entry before it exists.
    p.path = dir.write("gone.lst", "% raw\na.raw\nmissing.raw\n");
    EXPECT_FALSE(breakFrames(p));
    EXPECT_EQ(feedback.failures, std::vector<std::string>{"Open File Failed!"});
}

TEST_F(BinaryRecords, HeadRowsMustEachBeTwoHexadecimalDigits) {
    using Rows = std::vector<std::string>;
    // Either case is accepted, and no rows at all is a valid, empty head, which differs from the
    // missing value a bad row gives. One bad row rejects the list even after a good "AA".
    EXPECT_EQ(brackwell::headBytesOf(Rows{"ff", "Ff", "0A"}), bytesOf("FF FF 0A"));
    EXPECT_EQ(brackwell::headBytesOf(Rows{}), "");
    for (const char* bad : {"F", "0FF", "G1", ""}) EXPECT_FALSE(brackwell::headBytesOf(Rows{"AA", bad})) << bad;
}

// The exports, their pages and tables answered.

void answerFirstPage(plat::testing::ScriptedUi& ui, const std::string& path,
                     const std::vector<std::pair<int, int>>& choices) {
    // The answer runs later, inside the exported function, when the temporary list of choices is
    // gone, so the lambda has to copy what it uses.
    ui.OnDialog([=](DialogDriver& d) {
        d.Type(kFileEdit, path);
        // Rows count from 1 and items from 0: {2, 0} picks the first item of kCombo[1].
        for (const auto& [row, item] : choices) d.Choose(kCombo[row - 1], item);
        d.Ok();
    });
}

TEST_F(BinaryRecords, BinaryBreakAsksItsPageThenTheHeadAndBodyTables) {
    const std::string path = dir.write("frame.dat", bytesOf("03 00 01 02 03 04"));
    answerFirstPage(ui, path, {{2, 0}, {5, 0}, {8, 0}});
    answerFields({{"n", "short", ""}});
    // A Len/Pot of -1 counts as width 1, so b is a single raw character and shows as \x02 and \x04
    // in the rows.
    answerFields({{"a", "byte", ""}, {"b", "CHAR", "-1"}});
    Fun_BinaryBreak();
    EXPECT_EQ(tess_test::readAll(dir.path() + "/frame_BinBreak.dat"), "% n=3\r\n% a b\r\n1 \x02\r\n3 \x04\r\n");
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"文件解析完成!"});
    // The choice is saved as its number from 1 and its text, so item 0 is stored as "1:...".
    EXPECT_EQ(toolbox_test::ProgramFolder::setting("BinaryBreak", "Com2"), "1:全部");
}

TEST_F(BinaryRecords, BinaryMakeTakesTheBodyTableOnlyInBodyMode) {
    const std::string path = dir.write("rows.dat", "% a b\r\n1 258\r\n");
    // Item 2 is the third mode, the body alone, so one table is queued and not two.
    answerFirstPage(ui, path, {{2, 2}});
    answerFields({{"2", "WORD", ""}, {"1", "byte", ""}});
    Fun_BinaryMake();
    // The fields follow the table's order, not the text's: column 2 comes first, 258 = 0x0102 as
    // 02 01, then column 1 as 01. The name line gives no bytes.
    EXPECT_EQ(hexOf(tess_test::readAll(dir.path() + "/rows_BinMake.dat")), "02 01 01");
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"二进制制作完成!"});
}

TEST_F(BinaryRecords, ProtocolBreakRefusesAHeadRowThatIsNoByte) {
    const std::string path = dir.write("frame.raw", bytesOf("FF 01 FF 02"));
    answerFirstPage(ui, path, {{2, 1}});
    // Lower-case "ff" is a valid head byte, so both frames are found.
    answerTable({{"ff", "", ""}});
    answerFields({{"", "byte", ""}});
    Fun_ProtocolBreak();
    EXPECT_EQ(tess_test::readAll(dir.path() + "/frame_ProtBreak.raw"), "1\r\n2\r\n");
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"协议帧解析完成!"});

    answerFirstPage(ui, path, {{2, 1}});
    // "0FF" has three digits. No body table is queued after it, since the head is refused before
    // that table would be asked for.
    answerTable({{"FF", "", ""}, {"0FF", "", ""}});
    Fun_ProtocolBreak();
    EXPECT_EQ(ui.MessageTexts().back(), "Head Error!");
}

}  // namespace
}  // namespace files_test
