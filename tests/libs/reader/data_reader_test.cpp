// Opening, the header block, splitting and the setters of Penwold's reader.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "libs/common/output.h"
#include "tests/libs/reader/reader_fixture.h"

namespace {

TEST_F(ReaderTest, ExportsByNameGiveMarkSepsAndANewReader) {
    LibHolder lib("Penwold.dll");
    ASSERT_NE(lib.handle(), nullptr);
    auto getMark = lib.find<PenwoldGetMarkFn>("Fun_GetMark");
    auto getSeps = lib.find<PenwoldGetSepsFn>("Fun_GetSeps");
    auto createFn = lib.find<PenwoldCreateFn>("Fun_Create");
    ASSERT_TRUE(getMark && getSeps && createFn);
    EXPECT_EQ(getMark(), '%');
    EXPECT_STREQ(getSeps(), " ,\r\t");

    ReaderHolder<IDataReader> r(createFn());
    ASSERT_TRUE(r);
    EXPECT_STREQ(r->GetPath(), "");
    EXPECT_STREQ(r->GetLine(), "");
    EXPECT_EQ(r->GetLineNo(), 0);
    EXPECT_EQ(r->GetHeaderCount(), 0);
    EXPECT_EQ(r->GetFieldCount(), 0);
    EXPECT_STREQ(r->GetField(0), "");
    EXPECT_EQ(r->GetMark(), '%');
    EXPECT_STREQ(r->GetSeps(), " ,\r\t");
}

TEST_F(ReaderTest, FourLinesWithTwoHeaderLines) {
    ReaderHolder<IDataReader> r(create());
    const std::string path = fixture("two_header_lines.dat");
    ASSERT_TRUE(r->Open(path.c_str()));
    EXPECT_STREQ(r->GetPath(), path.c_str());
    EXPECT_EQ(r->GetHeaderCount(), 2);
    EXPECT_EQ(r->GetColumnCount(), 3);
    EXPECT_STREQ(r->GetHeader(), "%\r\n%x y\r\n");
    EXPECT_STREQ(r->GetHeaderWithoutColumnLine(), "%\r\n");
    EXPECT_STREQ(r->GetColumnLine(), "%x y");
    EXPECT_STREQ(r->GetFirstLine(), "1 2 3");
    EXPECT_STREQ(r->GetSecondLine(), "4 5");
    EXPECT_STREQ(r->GetThirdLine(), "");
    EXPECT_EQ(r->GetLineNo(), 0);
    EXPECT_EQ(r->GetRowCount(), 2);

    ASSERT_EQ(r->MoveFirst(), 1);
    EXPECT_EQ(r->GetLineNo(), 3);
    EXPECT_TRUE(r->SplitLine());
    EXPECT_EQ(r->GetFieldCount(), 3);
    const std::vector<std::string> expected = {"1", "1", "2", "3"};
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(r->GetField(i), expected[i].c_str()) << i;
    EXPECT_STREQ(r->GetField(4), "0_4");
    EXPECT_STREQ(r->GetField(-1), "0_-1");

    // Field texts outlive the move to the next line; only a split replaces them.
    const char* third = r->GetField(3);
    ASSERT_EQ(r->MoveNext(), 1);
    EXPECT_STREQ(third, "3");
    r->SplitLine();
    EXPECT_STREQ(r->GetField(0), "2");
    EXPECT_STREQ(r->GetField(2), "5");
    EXPECT_STREQ(r->GetField(3), "0_3");

    EXPECT_STREQ(r->GetColumnLineEx(" z"), "%x y z\r\n");
    EXPECT_STREQ(r->GetColumnLineEx(nullptr), "%x y\r\n");
}

TEST_F(ReaderTest, CrlfLinesHandOutNoCrExceptTheRawLine) {
    ReaderHolder<IDataReader> r(create());
    ASSERT_TRUE(r->Open(fixture("header_crlf.dat").c_str()));
    EXPECT_STREQ(r->GetHeader(), "% run 7\r\n% t v\r\n");
    EXPECT_STREQ(r->GetHeaderWithoutColumnLine(), "% run 7\r\n");
    EXPECT_STREQ(r->GetColumnLine(), "% t v");
    EXPECT_STREQ(r->GetFirstLine(), "10 1.5");
    EXPECT_STREQ(r->GetSecondLine(), "11 2.5");  // the whole run of CRs goes
    EXPECT_STREQ(r->GetThirdLine(), "12\r3.5");  // a CR inside a line stays
    EXPECT_EQ(r->GetColumnCount(), 2);

    struct Row { const char* line; const char* raw; const char* f1; const char* f2; };
    const Row rows[] = {
        {"10 1.5", "10 1.5\r", "10", "1.5"},
        {"11 2.5", "11 2.5\r\r", "11", "2.5"},
        {"12\r3.5", "12\r3.5\r", "12", "3.5"},
        {"13 4.5", "13 4.5\r", "13", "4.5"},
    };
    ASSERT_EQ(r->MoveFirst(), 1);
    for (const Row& row : rows) {
        EXPECT_STREQ(r->GetLine(), row.line);
        EXPECT_STREQ(r->GetRawLine(), row.raw);
        r->SplitLine();
        EXPECT_EQ(r->GetFieldCount(), 2);
        EXPECT_STREQ(r->GetField(1), row.f1);
        EXPECT_STREQ(r->GetField(2), row.f2);
        r->MoveNext();
    }
    EXPECT_EQ(r->GetRowCount(), 4);
}

TEST_F(ReaderTest, LineBytesKeepZeroBytesAndDropTrailingCrs) {
    ReaderHolder<IDataReader> r(create());
    ASSERT_TRUE(r->Open(write("zero.dat", std::string("4\0 5 6 7\r\n\0\n", 12)).c_str()));
    ASSERT_EQ(r->MoveFirst(), 1);
    EXPECT_EQ(lineBytes(*r.get()), std::string_view("4\0 5 6 7", 8));
    ASSERT_EQ(r->MoveNext(), 1);
    EXPECT_EQ(lineBytes(*r.get()), std::string_view("\0", 1));
}

TEST_F(ReaderTest, HeaderBlockAndFirstDataLine) {
    struct Case {
        const char* content;
        int64_t headerCount;
        const char* header;
        const char* columnLine;
        const char* firstLine;
        int columnCount;
    };
    const Case cases[] = {
        {"%a\n\n1 2\n", 1, "%a\r\n", "%a", "", 0},            // empty line ends the header
        {"%a\r\n\r\n1 2\r\n", 1, "%a\r\n", "%a", "", 0},      // so does a lone CR
        {"1 2 3\n", 0, "", "", "1 2 3", 3},                   // no header
        {" %a\n1\n", 0, "", "", " %a", 1},                    // the mark must come first
        {"%a\n%b\n", 2, "%a\r\n%b\r\n", "%b", "", 0},         // header only
        {"", 0, "", "", "", 0},                               // empty file
        {"%a\n,1,,2\t \t3 ,\n", 1, "%a\r\n", "%a", ",1,,2\t \t3 ,", 3},
        {"%a\n1 2\n%b\n", 1, "%a\r\n", "%a", "1 2", 2},       // later mark lines are data
        {"%a\n1 2", 1, "%a\r\n", "%a", "1 2", 2},             // first data line without LF
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.content)));
        ReaderHolder<IDataReader> r(create());
        ASSERT_TRUE(r->Open(write("case.dat", c.content).c_str()));
        EXPECT_EQ(r->GetHeaderCount(), c.headerCount);
        EXPECT_STREQ(r->GetHeader(), c.header);
        EXPECT_STREQ(r->GetColumnLine(), c.columnLine);
        EXPECT_STREQ(r->GetFirstLine(), c.firstLine);
        EXPECT_EQ(r->GetColumnCount(), c.columnCount);
    }
}

TEST_F(ReaderTest, EmptyLineAfterHeaderIsDataRowOne) {
    ReaderHolder<IDataReader> r(create());
    ASSERT_TRUE(r->Open(fixture("empty_first_data_line.dat").c_str()));
    EXPECT_EQ(r->GetColumnCount(), 0);
    EXPECT_STREQ(r->GetFirstLine(), "");
    EXPECT_STREQ(r->GetSecondLine(), "1 2");
    EXPECT_EQ(r->GetRowCount(), 3);
    ASSERT_EQ(r->MoveFirst(), 1);
    EXPECT_EQ(r->GetLineNo(), 2);
    EXPECT_STREQ(r->GetLine(), "");
    r->SplitLine();
    EXPECT_STREQ(r->GetField(0), "1");
    EXPECT_EQ(r->GetFieldCount(), 0);
    ASSERT_EQ(r->MoveNext(), 1);
    r->SplitLine();
    EXPECT_STREQ(r->GetField(0), "2");
    EXPECT_STREQ(r->GetField(2), "2");
}

TEST_F(ReaderTest, FileWithoutHeader) {
    ReaderHolder<IDataReader> r(create());
    ASSERT_TRUE(r->Open(fixture("no_header.dat").c_str()));
    EXPECT_EQ(r->GetHeaderCount(), 0);
    EXPECT_STREQ(r->GetHeader(), "");
    EXPECT_STREQ(r->GetColumnLine(), "");
    EXPECT_STREQ(r->GetColumnLineEx(" extra"), "");
    EXPECT_EQ(r->GetHeaderFieldCount(), 0);
    ASSERT_EQ(r->MoveFirst(), 1);
    EXPECT_EQ(r->GetLineNo(), 1);
    EXPECT_STREQ(r->GetLine(), "1 2");
    r->SplitLine();
    EXPECT_STREQ(r->GetField(0), "1");
}

TEST_F(ReaderTest, SplitHeaderKeepsTheLeadingMarksAsFieldZero) {
    ReaderHolder<IDataReader> r(create());
    ASSERT_TRUE(r->Open(fixture("triple_mark_column_line.dat").c_str()));
    EXPECT_TRUE(r->SplitHeader());
    EXPECT_EQ(r->GetFieldCount(), 2);
    EXPECT_STREQ(r->GetField(0), "%%%");
    EXPECT_STREQ(r->GetField(1), "a");
    EXPECT_STREQ(r->GetField(2), "b");
    // It replaces the fields of a data line split before it.
    r->MoveFirst();
    r->SplitLine();
    EXPECT_EQ(r->GetHeaderFieldCount(), 2);
    EXPECT_STREQ(r->GetField(0), "%%%");
    EXPECT_STREQ(r->GetColumnLineEx(" c"), "%%%a,b c\r\n");
}

TEST_F(ReaderTest, SlotsGrowForALongRowAndEveryFieldIsReturned) {
    std::string wide;
    for (int i = 1; i <= 250; ++i) wide += (i > 1 ? " v" : "v") + std::to_string(i);
    ReaderHolder<IDataReader> r(create());
    ASSERT_TRUE(r->Open(write("wide.dat", "%a b c\n1 2 3\n" + wide + "\n7 8 9\n").c_str()));
    EXPECT_EQ(r->GetColumnCount(), 3);
    r->MoveFirst();
    ASSERT_EQ(r->MoveNext(), 1);
    r->SplitLine();
    ASSERT_EQ(r->GetFieldCount(), 250);
    for (int i = 1; i <= 250; ++i) EXPECT_EQ(r->GetField(i), "v" + std::to_string(i)) << i;
    EXPECT_STREQ(r->GetField(251), "0_251");
    EXPECT_STREQ(r->GetField(-3), "0_-3");
    EXPECT_STREQ(r->GetField(INT32_MIN), "0_-2147483648");
    // A shorter row after it: the older texts above the field count stay hidden.
    ASSERT_EQ(r->MoveNext(), 1);
    r->SplitLine();
    EXPECT_EQ(r->GetFieldCount(), 3);
    EXPECT_STREQ(r->GetField(3), "9");
    EXPECT_STREQ(r->GetField(4), "0_4");
    EXPECT_STREQ(r->GetField(250), "0_250");
}

TEST_F(ReaderTest, SetLineSplitsAnyTextWithoutTouchingTheFile) {
    ReaderHolder<IDataReader> r(create());
    ASSERT_TRUE(r->Open(fixture("two_header_lines.dat").c_str()));
    r->MoveFirst();
    EXPECT_EQ(r->SetLine("x;y;;z\r\r", ";"), 1);
    EXPECT_STREQ(r->GetSeps(), ";");
    EXPECT_STREQ(r->GetLine(), "x;y;;z");
    EXPECT_STREQ(r->GetRawLine(), "x;y;;z\r\r");
    EXPECT_EQ(r->GetLineNo(), 1);
    r->SplitLine();
    EXPECT_EQ(r->GetFieldCount(), 3);
    EXPECT_STREQ(r->GetField(0), "-1");  // 1 minus the header count
    EXPECT_STREQ(r->GetField(3), "z");
    // The file position is untouched: the next line of the file follows.
    ASSERT_EQ(r->MoveNext(), 1);
    EXPECT_STREQ(r->GetLine(), "4 5");

    // Without separators it keeps the ones in use.
    r->SetLine("p;q r", nullptr);
    r->SplitLine();
    EXPECT_STREQ(r->GetField(2), "q r");
}

TEST_F(ReaderTest, SplitLineCutsAtAnyRunOfSeparators) {
    const std::string longField(70, 'x');
    struct Case { std::string text; const char* seps; std::vector<std::string> fields; };
    const Case cases[] = {
        {"  a,,b\t c \r", nullptr, {"a", "b", "c"}},
        {"", nullptr, {}},
        {" , \t\r", nullptr, {}},
        {"x", nullptr, {"x"}},
        {"1\r2", nullptr, {"1", "2"}},
        {longField + " y", nullptr, {longField, "y"}},    // a field across 64 bytes
        {std::string(63, ' ') + "z", nullptr, {"z"}},
        {"1a2bb3j", "abcdefghij", {"1", "2", "3"}},       // a long separator set
        {"a;b c", ";", {"a", "b c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        ReaderHolder<IDataReader> r(create());
        r->SetLine(c.text.c_str(), c.seps);
        EXPECT_TRUE(r->SplitLine());
        EXPECT_STREQ(r->GetField(0), "1");
        ASSERT_EQ(r->GetFieldCount(), static_cast<int>(c.fields.size()));
        for (size_t i = 0; i < c.fields.size(); ++i)
            EXPECT_EQ(r->GetField(static_cast<int>(i + 1)), c.fields[i]) << i + 1;
    }
}

// Separator sets of every size split as the plain rule says, on texts of
// every length around the 64-byte blocks the reader cuts them in: up to four
// and up to eight separators (compared as vectors) and more (a table), split
// from a line (SetLine) and from the column-name line (SplitHeader).
TEST_F(ReaderTest, EverySeparatorSetSplitsAsThePlainRule) {
    const char* const sets[] = {",", " ,\r\t", " ,\r\t;:|", " ,\r\t;:|#!/"};
    const std::string alphabet = "ab1.-_x ,\r\t;:|#!/";
    std::mt19937 random(20240611);
    for (const char* seps : sets) {
        const std::string sepText = seps;
        for (int round = 0; round < 400; ++round) {
            std::string text(random() % 200, ' ');
            for (char& c : text) c = alphabet[random() % alphabet.size()];
            // The line split is the text without its trailing CRs.
            std::string line = text;
            while (!line.empty() && line.back() == '\r') line.pop_back();
            std::vector<std::string> expected;
            for (size_t at = 0; at < line.size();) {
                at = line.find_first_not_of(sepText, at);
                if (at == std::string::npos) break;
                const size_t end = std::min(line.find_first_of(sepText, at), line.size());
                expected.push_back(line.substr(at, end - at));
                at = end;
            }
            SCOPED_TRACE(testing::PrintToString(sepText) + " " + testing::PrintToString(text));
            ReaderHolder<IDataReader> r(create());
            r->SetLine(text.c_str(), seps);
            r->SplitLine();
            ASSERT_EQ(r->GetFieldCount(), static_cast<int>(expected.size()));
            for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(r->GetField(static_cast<int>(i + 1)), expected[i]);
            if (round % 20 != 0 || text.find('\r') != std::string::npos) continue;
            // The same text as a column-name line behind two marks.
            r->SetMarkSeps('%', seps);
            ASSERT_TRUE(r->Open(write("names.dat", "%%" + text + "\n1\n").c_str()));
            ASSERT_EQ(r->GetHeaderFieldCount(), static_cast<int>(expected.size()));
            EXPECT_STREQ(r->GetField(0), "%%");
            for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(r->GetField(static_cast<int>(i + 1)), expected[i]);
        }
    }
}

// A UTF-8 byte-order mark, as Windows editors write it, belongs to no line:
// the header behind it is a header and a first row's first field reads as
// its number. Only the header keeps it, since outputs begin with it.
TEST_F(ReaderTest, AByteOrderMarkIsNoPartOfLineOneAndStaysInTheHeader) {
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        const char* what;
        std::string content;
        std::string header, headerNoColumn, columnLine;
        int64_t headerCount;
        int columnCount;
        std::string firstLine, field1;
        int64_t rows;
    };
    const Case cases[] = {
        {"two header lines, CRLF", bom + "% survey\r\n% x y\r\n1.5 2\r\n3 4\r\n", bom + "% survey\r\n% x y\r\n",
         bom + "% survey\r\n", "% x y", 2, 2, "1.5 2", "1.5", 2},
        {"one header line", bom + "% x y\n5 6\n", bom + "% x y\r\n", bom, "% x y", 1, 2, "5 6", "5", 1},
        {"no header", bom + "12.5 3\n7 8\n", "", "", "", 0, 2, "12.5 3", "12.5", 2},
        {"a separator after it", bom + " 1 2\n", "", "", "", 0, 2, " 1 2", "1", 1},
        {"an empty line 1", bom + "\n% x\n", "", "", "", 0, 0, "", "0_1", 2},
        {"only the mark", bom, "", "", "", 0, 0, "", "0_1", 1},
        // Not the whole mark, or not at the start: bytes like any other.
        {"two of its bytes", "\xEF\xBB% x\n1\n", "", "", "", 0, 2, "\xEF\xBB% x", "\xEF\xBB%", 2},
        {"on line 2", "% x\n" + bom + "1\n", "% x\r\n", "", "% x", 1, 1, bom + "1", bom + "1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReaderHolder<IDataReader> r(create());
        ASSERT_TRUE(r->Open(write("bom.dat", c.content).c_str()));
        EXPECT_EQ(r->GetHeader(), c.header);
        EXPECT_EQ(r->GetHeaderWithoutColumnLine(), c.headerNoColumn);
        EXPECT_EQ(r->GetColumnLine(), c.columnLine);
        EXPECT_EQ(r->GetHeaderCount(), c.headerCount);
        EXPECT_EQ(r->GetColumnCount(), c.columnCount);
        EXPECT_EQ(r->GetFirstLine(), c.firstLine);
        r->MoveFirst();
        EXPECT_EQ(r->GetLine(), c.firstLine);
        EXPECT_EQ(r->GetLineLength(), static_cast<int64_t>(c.firstLine.size()));
        r->SplitLine();
        EXPECT_EQ(r->GetField(1), c.field1);
        EXPECT_EQ(r->GetRowCount(), c.rows);
    }
    // Every way back to line 1 reads it without the mark.
    ReaderHolder<IDataReader> r(create());
    ASSERT_TRUE(r->Open(write("bom.dat", bom + "% x y\n1 2\n3 4\n").c_str()));
    EXPECT_STREQ(r->GetColumnLineEx(" d"), "% x y d\r\n");
    r->SplitHeader();
    EXPECT_STREQ(r->GetField(0), "%");
    EXPECT_STREQ(r->GetField(1), "x");
    ASSERT_EQ(r->MoveToTop(), 1);
    EXPECT_STREQ(r->GetLine(), "% x y");
    ASSERT_EQ(r->GoToLine(2), 1);
    ASSERT_EQ(r->MovePrev(), 1);
    EXPECT_STREQ(r->GetLine(), "% x y");
    ASSERT_EQ(r->SkipLines(0), 1);
    EXPECT_STREQ(r->GetRawLine(), "% x y");
}

TEST_F(ReaderTest, MarkAndSeparatorsSetBeforeOpenStayForLaterOpens) {
    const std::string path = write("hash.dat", "#a;b\n1;2;3\n%x\n");
    ReaderHolder<IDataReader> r(create());
    r->SetMarkSeps('#', ";");
    EXPECT_EQ(r->GetMark(), '#');
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(r->Open(path.c_str()));
        EXPECT_EQ(r->GetHeaderCount(), 1);
        EXPECT_EQ(r->GetColumnCount(), 3);
        EXPECT_EQ(r->GetHeaderFieldCount(), 2);
        EXPECT_STREQ(r->GetField(0), "#");
        EXPECT_STREQ(r->GetField(2), "b");
    }
    r->SetMarkSeps('%', nullptr);
    EXPECT_STREQ(r->GetSeps(), ";");
    ASSERT_EQ(r->MoveFirst(), 1);
    EXPECT_STREQ(r->GetLine(), "#a;b");  // the new mark: no header line any more
}

TEST_F(ReaderTest, SetHeaderCountMovesRowNumbersAndRowCount) {
    ReaderHolder<IDataReader> r(create());
    ASSERT_TRUE(r->Open(fixture("two_header_lines.dat").c_str()));
    r->SetHeaderCount(1);
    EXPECT_EQ(r->GetHeaderCount(), 1);
    EXPECT_EQ(r->GetRowCount(), 3);
    EXPECT_STREQ(r->GetHeader(), "%\r\n%x y\r\n");
    ASSERT_EQ(r->MoveToHeaderEnd(), 1);
    EXPECT_STREQ(r->GetLine(), "%");
    ASSERT_EQ(r->GoToLine(3), 1);
    r->SplitLine();
    EXPECT_STREQ(r->GetField(0), "2");
    ASSERT_EQ(r->MoveLast(), 1);
    EXPECT_EQ(r->GetLineNo(), 4);
    EXPECT_STREQ(r->GetLine(), "4 5");
}

TEST_F(ReaderTest, OpenFailsOnFolderAndMissingFile) {
    struct Case { const char* what; std::string path; };
    const Case cases[] = {
        {"folder", m_dir.string()},
        {"missing", (m_dir / "missing.dat").string()},
        {"empty path", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReaderHolder<IDataReader> r(create());
        EXPECT_FALSE(r->Open(c.path.c_str()));
        EXPECT_STREQ(r->GetPath(), c.path.c_str());
        // Nothing left to read, and nothing that breaks when touched anyway.
        EXPECT_EQ(r->MoveFirst(), 0);
        EXPECT_EQ(r->MoveNext(), 0);
        EXPECT_EQ(r->MoveLast(), 0);
        EXPECT_EQ(r->MovePrev(), 0);
        EXPECT_STREQ(r->GetField(0), "");
        r->Close();
    }
    ReaderHolder<IDataReader> r(create());
    EXPECT_FALSE(r->Open(nullptr));
}

TEST_F(ReaderTest, AnOpenFileIsNotWrittenOverByTheSystemsOutputs) {
    const std::string path = write("run_AntiOrder.dat", "1\n2\n");
    {
        ReaderHolder<IDataReader> r(create());
        ASSERT_TRUE(r->Open(path.c_str()));
        tess::OutputFile out;
        EXPECT_FALSE(out.create(path, {}));
        EXPECT_EQ(tess_test::readAll(path), "1\n2\n");
    }
    tess::OutputFile out;  // the reader is gone: the file may be written
    EXPECT_TRUE(out.create(path, {}));
}

// The sanitizers keep their own reserve of address space, so a limit on it
// stops them rather than the reader.
#if defined(__SANITIZE_ADDRESS__)
#define TESS_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESS_ADDRESS_SANITIZER 1
#endif
#endif

TEST_F(ReaderTest, ALineTooLongForTheMemoryLeftFailsTheOpenOrTheMove) {
#ifdef TESS_ADDRESS_SANITIZER
    GTEST_SKIP() << "address space limits do not work under the address sanitizer";
#endif
    const std::string huge(32 << 20, 'x');
    const std::string first = write("huge_first.dat", huge + "\n");
    const std::string fifth = write("huge_fifth.dat", "1\n2\n3\n4\n" + huge + "\n");
    ReaderHolder<IDataReader> r(create());
    // In a child whose address space has 16 MB left: running out there must
    // not end the process.
    auto openAndWalk = [&] {
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        struct rlimit limit{};
        limit.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (16 << 20);
        limit.rlim_max = RLIM_INFINITY;
        if (::setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(10);
        if (r->Open(first.c_str())) std::_Exit(2);
        if (!r->Open(fifth.c_str())) std::_Exit(3);
        if (!r->MoveFirst()) std::_Exit(4);
        for (int i = 0; i < 3; ++i)
            if (!r->MoveNext()) std::_Exit(5);
        if (r->MoveNext()) std::_Exit(6);
        std::_Exit(0);
    };
    EXPECT_EXIT(openAndWalk(), ::testing::ExitedWithCode(0), "");
}

TEST_F(ReaderTest, ReopenResetsTheRowCountAndTheTexts) {
    ReaderHolder<IDataReader> r(create());
    const std::string path = write("grow.dat", "%a\n1\n2\n");
    ASSERT_TRUE(r->Open(path.c_str()));
    EXPECT_EQ(r->GetRowCount(), 2);
    write("grow.dat", "1 2\n3\n4\n5\n6\n");
    ASSERT_TRUE(r->Open(path.c_str()));
    EXPECT_EQ(r->GetRowCount(), 5);
    EXPECT_EQ(r->GetHeaderCount(), 0);
    EXPECT_STREQ(r->GetHeader(), "");
    EXPECT_EQ(r->GetColumnCount(), 2);
    EXPECT_EQ(r->GetLineNo(), 0);
    EXPECT_STREQ(r->GetLine(), "");
}

}  // namespace
