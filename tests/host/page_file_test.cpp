#include "host/page_file.h"

#include "host/temp_files.h"
#include "libs/common/output.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tess::host::PageFile;
using tess::host::PageMove;
using tess::host::ScanStatus;
using tess::host::testing::TempDir;
using tess::host::testing::numberedLines;

namespace {

const std::string kData = std::string(TESS_TEST_DATA) + "/host/";
constexpr const char* kPenwoldSeps = " ,\r\t";
constexpr const char* kFallbackSeps = " \r\t";

std::vector<std::string> expectedPage(uint64_t page, uint64_t rowsPerPage, uint64_t lineCount) {
    std::vector<std::string> lines;
    for (uint64_t i = (page - 1) * rowsPerPage + 1; i <= std::min(page * rowsPerPage, lineCount); ++i)
        lines.push_back("line " + std::to_string(i));
    return lines;
}

TEST(SizeText, FollowsTheUnitSteps) {
    struct Case { uint64_t bytes; const char* text; };
    const Case cases[] = {
        {0, "0.00KB"},
        {1500, "1.46KB"},
        {1024000, "0.98MB"},       // 1000 KB switches to MB
        {2097152, "2.00MB"},
        {1048576000, "0.98GB"},    // 1000 MB switches to GB
        {3ULL << 30, "3.00GB"},
        {5ULL << 40, "5120.00GB"}, // beyond 32 bits
    };
    for (const Case& c : cases) EXPECT_EQ(tess::host::FormatSizeText(c.bytes), c.text) << c.bytes;
}

TEST(Scan, CountsLinesHeaderAndColumns) {
    struct Case {
        const char* file;
        const char* seps;
        uint64_t lines, header, columns;
        const char* firstDataLine;
    };
    const Case cases[] = {
        {"header3_data10.dat", kPenwoldSeps, 13, 3, 4, "1600000001 116.001 39.002 979.003"},
        {"commas_and_blanks.dat", kPenwoldSeps, 3, 1, 5, "1.0, 2.0 3.0,4.0  5.0"},
        // Without the comma "1.0," and "3.0,4.0" are single fields.
        {"commas_and_blanks.dat", kFallbackSeps, 3, 1, 4, "1.0, 2.0 3.0,4.0  5.0"},
        {"header_crlf.dat", kPenwoldSeps, 4, 2, 2, "1 2"},
        {"empty_line_after_header.dat", kPenwoldSeps, 3, 1, 0, ""},
        {"empty.dat", kPenwoldSeps, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " seps \"" + c.seps + "\"");
        PageFile file;
        ASSERT_TRUE(file.Open(kData + c.file));
        ASSERT_EQ(file.Scan('%', c.seps), ScanStatus::Ok);
        EXPECT_EQ(file.LineCount(), c.lines);
        EXPECT_EQ(file.HeaderCount(), c.header);
        EXPECT_EQ(file.DataRowCount(), c.lines - c.header);
        EXPECT_EQ(file.ColumnCount(), c.columns);
        EXPECT_EQ(file.FirstDataLine(), c.firstDataLine);
        EXPECT_EQ(file.Position(), 0u);
    }
}

TEST(Scan, LineLengthLimit) {
    TempDir dir;
    struct Case { std::string text; ScanStatus status; };
    const Case cases[] = {
        {"1 2\n" + std::string(PageFile::kMaxLineLength, 'x') + "\n3 4\n", ScanStatus::Ok},
        {"1 2\n" + std::string(PageFile::kMaxLineLength + 1, 'x') + "\n3 4\n", ScanStatus::LineTooLong},
        // The last line, without LF, is checked too.
        {"1 2\n" + std::string(PageFile::kMaxLineLength + 1, 'x'), ScanStatus::LineTooLong},
    };
    for (const Case& c : cases) {
        PageFile file;
        ASSERT_TRUE(file.Open(dir.write("long.dat", c.text)));
        EXPECT_EQ(file.Scan('%', kPenwoldSeps), c.status) << c.text.size();
        if (c.status != ScanStatus::Ok) EXPECT_EQ(file.LineCount(), 0u);
    }
}

TEST(Scan, ReportsProgressInSmallSteps) {
    TempDir dir;
    PageFile file;
    ASSERT_TRUE(file.Open(dir.write("progress.dat", numberedLines(5000, "\n", "\n"))));
    std::vector<int> seen;
    ASSERT_EQ(file.Scan('%', kPenwoldSeps, [&](int percent) { seen.push_back(percent); }), ScanStatus::Ok);
    ASSERT_GE(seen.size(), 80u);
    EXPECT_LE(seen.size(), 101u);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i - 1], seen[i]);
    EXPECT_LE(seen.back(), 100);
    EXPECT_GE(seen.back(), 85);  // the LFs are not counted as progress
}

TEST(Open, TheShownFileIsNotWrittenOverByTheSystemsOutputs) {
    TempDir dir;
    const std::string path = tess_test::writeFile(dir.path(), "run_AntiOrder.dat", "1\n2\n");
    PageFile file;
    ASSERT_TRUE(file.Open(path));
    tess::OutputFile out;
    EXPECT_FALSE(out.create(path, {}));
    EXPECT_EQ(tess_test::readAll(path), "1\n2\n");
    file.Close();
    EXPECT_TRUE(out.create(path, {}));
}

TEST(Open, RefusesWhatIsNoReadableFile) {
    TempDir dir;
    PageFile file;
    EXPECT_FALSE(file.Open(dir.path() + "/missing.dat"));
    EXPECT_FALSE(file.Open(dir.path()));
    EXPECT_FALSE(file.IsOpen());
    std::vector<std::string> lines;
    EXPECT_EQ(file.FirstPage(100, lines), PageMove::NoFile);
    EXPECT_EQ(file.NextPage(100, lines), PageMove::NoFile);
    EXPECT_EQ(file.PreviousPage(100, 0, 100, lines), PageMove::NoFile);
    EXPECT_EQ(file.LastPage(100, lines), PageMove::NoFile);
    EXPECT_EQ(file.GoToPage(1, 100, lines), PageMove::NoFile);
}

// The file variants every paging walk runs on: line count, line end, end of
// the last line, and how often a line start is noted (7 makes every jump go
// through the noted starts).
struct PagingVariant {
    const char* name;
    uint64_t lines;
    const char* eol;
    const char* lastEol;
    uint64_t indexStep;
};
void PrintTo(const PagingVariant& v, std::ostream* os) { *os << v.name; }

class Paging : public ::testing::TestWithParam<PagingVariant> {};

TEST_P(Paging, WalksPagesOfHundredRows) {
    const PagingVariant v = GetParam();
    TempDir dir;
    PageFile file(v.indexStep);
    ASSERT_TRUE(file.Open(dir.write("pages.dat", numberedLines(v.lines, v.eol, v.lastEol))));
    ASSERT_EQ(file.Scan('%', kPenwoldSeps), ScanStatus::Ok);
    ASSERT_EQ(file.LineCount(), v.lines);

    enum Kind { First, Next, Prev, Last, GoTo };
    struct Step { Kind kind; uint64_t arg; PageMove result; uint64_t page; };
    const Step steps[] = {
        {First, 0, PageMove::Shown, 1},        {Next, 0, PageMove::Shown, 2},
        {Next, 0, PageMove::Shown, 3},         {Next, 0, PageMove::AtLastPage, 3},
        {Prev, 0, PageMove::Shown, 2},         {Prev, 0, PageMove::Shown, 1},
        {Prev, 0, PageMove::AtFirstPage, 1},   {GoTo, 0, PageMove::BadPage, 1},
        {GoTo, 4, PageMove::BadPage, 1},       {GoTo, 3, PageMove::Shown, 3},
        {Prev, 0, PageMove::Shown, 2},         {Last, 0, PageMove::Shown, 3},
        {Prev, 0, PageMove::Shown, 2},         {GoTo, 2, PageMove::Shown, 2},
        {Next, 0, PageMove::Shown, 3},         {First, 0, PageMove::Shown, 1},
    };
    const uint64_t rows = 100;
    std::vector<std::string> shown, lines;
    int index = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(index++));
        PageMove got = PageMove::NoFile;
        switch (s.kind) {
            case First: got = file.FirstPage(rows, lines); break;
            case Next: got = file.NextPage(rows, lines); break;
            case Prev: got = file.PreviousPage(rows, shown.size(), rows, lines); break;
            case Last: got = file.LastPage(rows, lines); break;
            case GoTo: got = file.GoToPage(s.arg, rows, lines); break;
        }
        ASSERT_EQ(got, s.result);
        EXPECT_EQ(file.PageCount(), 3u);
        EXPECT_EQ(file.CurrentPage(), s.page);
        if (got == PageMove::Shown) {
            shown = lines;
            EXPECT_EQ(shown, expectedPage(s.page, rows, v.lines));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Variants, Paging,
    ::testing::Values(PagingVariant{"Lf250", 250, "\n", "\n", 4096},
                      PagingVariant{"NoLastLf250", 250, "\n", "", 4096},
                      PagingVariant{"CrLf250", 250, "\r\n", "\r\n", 4096},
                      PagingVariant{"NoLastLf300", 300, "\n", "", 4096},
                      PagingVariant{"Lf300Indexed", 300, "\n", "\n", 7},
                      PagingVariant{"CrLfNoLastLf250Indexed", 250, "\r\n", "", 7},
                      PagingVariant{"NoLastLf201Indexed", 201, "\n", "", 7}),
    [](const ::testing::TestParamInfo<PagingVariant>& info) { return std::string(info.param.name); });

TEST(Paging, EmptyFileHasOneEmptyPage) {
    PageFile file;
    ASSERT_TRUE(file.Open(kData + "empty.dat"));
    ASSERT_EQ(file.Scan('%', kPenwoldSeps), ScanStatus::Ok);
    std::vector<std::string> lines{"stale"};
    EXPECT_EQ(file.FirstPage(100, lines), PageMove::Shown);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(file.PageCount(), 1u);
    EXPECT_EQ(file.NextPage(100, lines), PageMove::AtLastPage);
    EXPECT_EQ(file.PreviousPage(100, 0, 100, lines), PageMove::AtFirstPage);
    EXPECT_EQ(file.LastPage(100, lines), PageMove::Shown);
    EXPECT_TRUE(lines.empty());
}

TEST(Paging, ZeroRowsPerPageShowsOneRow) {
    TempDir dir;
    PageFile file;
    ASSERT_TRUE(file.Open(dir.write("three.dat", numberedLines(3, "\n", "\n"))));
    ASSERT_EQ(file.Scan('%', kPenwoldSeps), ScanStatus::Ok);
    std::vector<std::string> lines;
    ASSERT_EQ(file.FirstPage(0, lines), PageMove::Shown);
    EXPECT_EQ(file.PageCount(), 3u);
    EXPECT_EQ(lines, expectedPage(1, 1, 3));
}

TEST(SeekBackLines, CountsLineEndsBackwards) {
    struct Case {
        const char* text;
        uint64_t n;
        uint64_t result;
        uint64_t position;
    };
    // Every case first reads the whole file, so the last read ran into the end.
    const Case cases[] = {
        {"a\nb\nc\n", 2, 2, 4},   // stops just after the 2nd LF from the end
        {"a\nb\nc", 2, 2, 4},     // a last line without LF counts as a line end
        {"a\nb\nc", 1, 4, 0},     // ... so its count starts at 1 and never meets n = 1
        {"a\nb\n", 5, 3, 0},      // the start of the file counts one more
        {"", 3, 0, 0},            // empty file
        {"\n\n\n", 3, 3, 1},      // the 3rd LF is the first byte
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" n=" + std::to_string(c.n));
        PageFile file;
        ASSERT_TRUE(file.Open(dir.write("back.dat", c.text)));
        ASSERT_EQ(file.Scan('%', kPenwoldSeps), ScanStatus::Ok);
        file.ReadLines(100);
        ASSERT_TRUE(file.HitEnd());
        EXPECT_EQ(file.SeekBackLines(c.n), c.result);
        EXPECT_EQ(file.Position(), c.position);
    }
}

TEST(SeekBackLines, CrossesReadBlocks) {
    // Lines long enough that going back a page spans several read blocks.
    TempDir dir;
    std::string text;
    for (int i = 1; i <= 40; ++i) text += std::to_string(i) + std::string(20000, ' ') + "\n";
    PageFile file;
    ASSERT_TRUE(file.Open(dir.write("wide.dat", text)));
    ASSERT_EQ(file.Scan('%', kPenwoldSeps), ScanStatus::Ok);
    std::vector<std::string> lines;
    ASSERT_EQ(file.FirstPage(15, lines), PageMove::Shown);
    ASSERT_EQ(file.NextPage(15, lines), PageMove::Shown);
    ASSERT_EQ(file.NextPage(15, lines), PageMove::Shown);
    ASSERT_EQ(lines.size(), 10u);
    ASSERT_EQ(file.PreviousPage(15, lines.size(), 15, lines), PageMove::Shown);
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines.front().substr(0, 3), "16 ");
    EXPECT_EQ(lines.back().substr(0, 3), "30 ");
}

}  // namespace

namespace {

// A find started after a line gives what a scan of every line from the top
// would give, whatever block or noted line start it begins in.
TEST(FindLine, SameAsTestingEveryLineFromTheTop) {
    TempDir dir;
    // Lines of 50 bytes, over two read blocks, so matches fall across a block
    // end; the second-last line has no match, the last one no LF.
    std::vector<std::string> lines;
    for (int i = 1; i <= 30000; ++i) {
        std::string line = "row " + std::to_string(i) + (i % 997 == 0 ? " needle" : " hay");
        line.resize(50, '.');
        lines.push_back(line);
    }
    lines.back() = "last needle";
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) text += lines[i] + (i + 1 < lines.size() ? "\r\n" : "");
    const std::string path = dir.write("hay.dat", text);

    PageFile file(7);  // small index steps: finds start inside a step
    ASSERT_TRUE(file.Open(path));
    ASSERT_EQ(file.Scan('%', kFallbackSeps), ScanStatus::Ok);
    auto expected = [&](const std::string& what, uint64_t after) -> uint64_t {
        for (uint64_t n = after + 1; n <= lines.size(); ++n)
            if (lines[n - 1].find(what) != std::string::npos) return n;
        return 0;
    };
    struct Case {
        std::string what;
        uint64_t after;
    };
    const Case cases[] = {
        {"needle", 0}, {"needle", 997}, {"needle", 998}, {"needle", 29910}, {"needle", 29999}, {"needle", 30000},
        {"row 20165 hay", 0},   // the line that spans the first block end
        {"", 0}, {"", 29999}, {"", 30000},
        {"no such text", 0}, {"needle\r\nrow", 0}, {"\n", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(file.FindLine(c.what, c.after), expected(c.what, c.after)) << c.what << " after " << c.after;
    }
    // Finding leaves the paging where it was.
    std::vector<std::string> page;
    ASSERT_EQ(file.FirstPage(10, page), PageMove::Shown);
    file.FindLine("needle", 0);
    ASSERT_EQ(file.NextPage(10, page), PageMove::Shown);
    EXPECT_EQ(page.front(), lines[10]);
}


TEST(ByteOrderMark, BelongsToNoLineAndIsKeptApart) {
    // What the reader every command reads through sees in the same files.
    const std::string kMark = "\xEF\xBB\xBF";
    struct Case {
        const char* name;
        std::string text;
        uint64_t lines, header, columns;
        std::string firstDataLine;
        std::vector<std::string> shown;  // the first page, 3 rows
        std::string mark;                // what goes before line 1
        uint64_t found;                  // the first line with the mark's first byte
    };
    const Case cases[] = {
        {"header lines after the mark", tess_test::readAll(std::string(TESS_TEST_DATA) + "/reader/utf8_bom_header.dat"), 5,
         2, 2, "120.0 30.0", {"% track saved by a Windows editor", "% lon lat", "120.0 30.0"}, kMark, 0},
        {"no header", kMark + "1,2\n3 4", 2, 0, 2, "1,2", {"1,2", "3 4"}, kMark, 0},
        {"a mark alone", kMark, 0, 0, 0, "", {}, kMark, 0},
        // Not the mark: the first two of its bytes, or the mark after the start.
        {"half a mark", "\xEF\xBB% x\n1\n", 2, 0, 2, "\xEF\xBB% x", {"\xEF\xBB% x", "1"}, "", 1},
        {"a mark on line 2", "% x\n" + kMark + "% y\n", 2, 1, 2, kMark + "% y", {"% x", kMark + "% y"}, "", 2},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageFile file;
        ASSERT_TRUE(file.Open(dir.write("bom.dat", c.text)));
        EXPECT_EQ(file.ByteOrderMark(), c.mark);
        ASSERT_EQ(file.Scan('%', kPenwoldSeps), ScanStatus::Ok);
        EXPECT_EQ(file.LineCount(), c.lines);
        EXPECT_EQ(file.HeaderCount(), c.header);
        EXPECT_EQ(file.ColumnCount(), c.columns);
        EXPECT_EQ(file.FirstDataLine(), c.firstDataLine);
        EXPECT_EQ(file.Position(), c.mark.size());
        std::vector<std::string> page;
        ASSERT_EQ(file.FirstPage(3, page), PageMove::Shown);
        EXPECT_EQ(page, c.shown);
        // Back to the start of the file is back to the start of line 1.
        file.ReadLines(100);
        file.SeekBackLines(1000);
        EXPECT_EQ(file.Position(), c.mark.size());
        EXPECT_EQ(file.ReadLines(3), c.shown);
        std::vector<std::string> walked;
        EXPECT_TRUE(file.ForEachLine(1, [&](uint64_t, std::string_view line) {
            walked.emplace_back(line.substr(0, line.find('\r')));
            return walked.size() < 3;
        }));
        EXPECT_EQ(walked, c.shown);
        // A find never matches the mark's bytes.
        EXPECT_EQ(file.FindLine("\xEF", 0), c.found);
    }
}

}  // namespace
