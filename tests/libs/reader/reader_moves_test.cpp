// Moving through a file: forwards, backwards, to a line, to the end, and the
// row count's effect on the position.
#include <string>
#include <vector>

#include "tests/libs/reader/reader_fixture.h"

namespace {

// Lines of varying length, enough of them to span several read blocks.
std::string manyLines(int count, std::vector<std::string>& lines) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        std::string line = std::to_string(i) + " " + std::string(static_cast<size_t>(i % 97), 'x');
        if (i % 13 == 0) line.clear();
        lines.push_back(line);
        text += line + "\n";
    }
    return text;
}

TEST_F(ReaderTest, PositioningMoves) {
    enum Op { GoTo, Skip, Top, HeaderEnd, First };
    struct Case {
        const char* content;
        Op op;
        int64_t n;
        BOOL result;
        const char* line;
        int64_t lineNo;
    };
    const char* twoHeader = "%a\n%b\n1\n2\n";
    const Case cases[] = {
        {twoHeader, GoTo, 1, 1, "%a", 1},
        {twoHeader, GoTo, 3, 1, "1", 3},
        {twoHeader, GoTo, 4, 1, "2", 4},
        {twoHeader, GoTo, 5, 0, "", 5},     // past the end: one more than the lines
        {twoHeader, GoTo, 9, 0, "", 5},
        {twoHeader, GoTo, 0, 1, "", 0},     // only rewinds
        {twoHeader, Skip, 0, 1, "%a", 1},
        {twoHeader, Skip, 2, 1, "1", 3},    // skipping the header gives the first data line
        {twoHeader, Skip, 4, 0, "", 5},
        {twoHeader, Top, 0, 1, "%a", 1},
        {twoHeader, HeaderEnd, 0, 1, "%b", 2},
        {twoHeader, First, 0, 1, "1", 3},
        {"1\n2\n", HeaderEnd, 0, 1, "1", 1},
        {"%a\n%b\n", First, 0, 0, "", 3},
        {"", Top, 0, 0, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.content)) + " op " + std::to_string(c.op) +
                     " n " + std::to_string(c.n));
        ReaderHolder<IDataReader> r(create());
        ASSERT_TRUE(r->Open(write("moves.dat", c.content).c_str()));
        r->SetLine("stale", nullptr);
        BOOL result = 0;
        switch (c.op) {
            case GoTo: result = r->GoToLine(c.n); break;
            case Skip: result = r->SkipLines(c.n); break;
            case Top: result = r->MoveToTop(); break;
            case HeaderEnd: result = r->MoveToHeaderEnd(); break;
            case First: result = r->MoveFirst(); break;
        }
        EXPECT_EQ(result, c.result);
        EXPECT_STREQ(r->GetLine(), c.line);
        EXPECT_EQ(r->GetLineNo(), c.lineNo);
    }
}

TEST_F(ReaderTest, MoveNextAtEndKeepsTheLastLineAndRaisesTheLineNumber) {
    const std::string files[] = {fixture("last_line_no_lf.dat"), write("lf.dat", "% v\n1\n2\n3\n")};
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        ReaderHolder<IDataReader> r(create());
        ASSERT_TRUE(r->Open(path.c_str()));
        ASSERT_EQ(r->MoveFirst(), 1);
        std::vector<std::string> seen{r->GetLine()};
        while (r->MoveNext()) seen.push_back(r->GetLine());
        EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3"}));
        EXPECT_STREQ(r->GetLine(), "3");
        EXPECT_EQ(r->GetLineNo(), 5);
        EXPECT_EQ(r->MoveNext(), 0);
        EXPECT_EQ(r->GetLineNo(), 6);
        EXPECT_EQ(r->GetRowCount(), 3);
    }
}

// The reader takes a file in blocks of a power of two bytes and looks for
// line ends sixteen bytes at a time: line ends on, just before and just
// after every such edge up to 256 KB, a line longer than a block, and a last
// line without LF in the padding after the data all read as the bytes are.
TEST_F(ReaderTest, LineEndsAroundTheReadBlocksEdgesSplitWhereTheBytesSay) {
    for (size_t edge : {size_t{1} << 14, size_t{1} << 16, size_t{1} << 17, size_t{1} << 18}) {
        for (int shift = -17; shift <= 17; ++shift) {
            SCOPED_TRACE(std::to_string(edge) + " " + std::to_string(shift));
            // The first line's LF at edge + shift - 1, then short lines, a
            // long one and a last line without LF.
            std::vector<std::string> lines{std::string(edge + shift - 1, 'a'), "1 2", "", "3"};
            lines.push_back(std::string(300000, 'b') + " c");
            lines.push_back("4\n5" + std::string(static_cast<size_t>(17 + shift), 'd'));
            std::string text;
            for (const std::string& line : lines) text += line + "\n";
            text.pop_back();
            ReaderHolder<IDataReader> r(create());
            ASSERT_TRUE(r->Open(write("edges.dat", text).c_str()));
            std::vector<std::string> seen;
            if (r->MoveFirst()) {
                do seen.push_back(r->GetLine());
                while (r->MoveNext());
            }
            std::vector<std::string> expected(lines.begin(), lines.end() - 1);
            expected.push_back("4");
            expected.push_back("5" + std::string(static_cast<size_t>(17 + shift), 'd'));
            ASSERT_EQ(seen, expected);
            EXPECT_FALSE(r->ReadFailed());
            EXPECT_EQ(r->GetRowCount(), static_cast<int64_t>(expected.size()));
        }
    }
}

// After the last block of a file the read buffer still holds the line ends
// of the block before: none of them ends a last line without LF.
TEST_F(ReaderTest, ALastLineWithoutLfEndsAtTheEndOfTheFileNotInTheBlockBefore) {
    for (size_t edge : {size_t{1} << 14, size_t{1} << 16, size_t{1} << 18}) {
        std::string rows;
        for (size_t k = 0; k < edge; ++k) rows += "7\n";
        for (size_t last = 1; last <= 17; ++last) {
            SCOPED_TRACE(std::to_string(edge) + " " + std::to_string(last));
            ReaderHolder<IDataReader> r(create());
            ASSERT_TRUE(r->Open(write("tail.dat", rows + std::string(last, 'z')).c_str()));
            int64_t count = 0;
            if (r->MoveFirst()) {
                do ++count;
                while (r->MoveNext());
            }
            EXPECT_EQ(count, static_cast<int64_t>(edge) + 1);
            EXPECT_EQ(std::string(r->GetLine()), std::string(last, 'z'));
        }
    }
}

TEST_F(ReaderTest, MoveLastReachesTheLastLine) {
    struct Case { const char* content; BOOL result; const char* line; const char* raw; int64_t lineNo; };
    const Case cases[] = {
        {"", 0, "", "", 0},
        {"a\nb\nc\n", 1, "c", "c", 3},
        {"a\nb\nc", 1, "c", "c", 3},
        {"a\nb\n\n", 1, "", "", 3},      // two LFs at the end: an empty last line
        {"a", 1, "a", "a", 1},
        {"\n", 1, "", "", 1},
        {"%h\n1\n2\r\n", 1, "2", "2\r", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.content)));
        ReaderHolder<IDataReader> r(create());
        ASSERT_TRUE(r->Open(write("last.dat", c.content).c_str()));
        EXPECT_EQ(r->MoveLast(), c.result);
        EXPECT_STREQ(r->GetLine(), c.line);
        EXPECT_STREQ(r->GetRawLine(), c.raw);
        EXPECT_EQ(r->GetLineNo(), c.lineNo);
    }
}

TEST_F(ReaderTest, MovePrevWalksBackToLineOne) {
    std::vector<std::string> bigLines;
    const std::string big = manyLines(60000, bigLines);  // about 3 MB
    struct Case { const char* what; std::string content; std::vector<std::string> lines; };
    const Case cases[] = {
        {"lf", "a\nbb\n\nccc\n", {"a", "bb", "", "ccc"}},
        {"no final lf", "a\nbb\n\nccc", {"a", "bb", "", "ccc"}},
        {"crlf", "a\r\nbb\r\n\r\nccc\r\n", {"a", "bb", "", "ccc"}},
        {"one line", "only", {"only"}},
        {"blocks", big, bigLines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReaderHolder<IDataReader> r(create());
        ASSERT_TRUE(r->Open(write("prev.dat", c.content).c_str()));
        ASSERT_EQ(r->MoveLast(), 1);
        const int64_t count = static_cast<int64_t>(c.lines.size());
        for (int64_t no = count; no >= 1; --no) {
            ASSERT_EQ(r->GetLineNo(), no);
            ASSERT_EQ(r->GetLine(), c.lines[static_cast<size_t>(no - 1)]) << "line " << no;
            ASSERT_EQ(r->MovePrev(), no > 1 ? 1 : 0);
        }
        // On line 1 nothing changes.
        EXPECT_EQ(r->GetLineNo(), 1);
        EXPECT_EQ(r->GetLine(), c.lines[0]);
    }
}

TEST_F(ReaderTest, MovePrevFromLineTwoAfterForwardMoves) {
    ReaderHolder<IDataReader> r(create());
    ASSERT_TRUE(r->Open(fixture("two_header_lines.dat").c_str()));
    ASSERT_EQ(r->MoveToTop(), 1);
    EXPECT_EQ(r->MovePrev(), 0);
    EXPECT_STREQ(r->GetLine(), "%");
    EXPECT_EQ(r->GetLineNo(), 1);
    ASSERT_EQ(r->GoToLine(2), 1);
    ASSERT_EQ(r->MovePrev(), 1);
    EXPECT_STREQ(r->GetLine(), "%");
    EXPECT_EQ(r->GetLineNo(), 1);
    ASSERT_EQ(r->GoToLine(4), 1);
    ASSERT_EQ(r->MovePrev(), 1);
    EXPECT_STREQ(r->GetLine(), "1 2 3");
    ASSERT_EQ(r->MoveNext(), 1);
    EXPECT_STREQ(r->GetLine(), "4 5");
}

TEST_F(ReaderTest, StepBackCountsLineEndsAndTheEndOfFileRule) {
    struct Case {
        const char* content;
        int reads;       // MoveToTop, then MoveNext until this many reads were tried
        int64_t n;
        int64_t result;
        const char* next;  // the line a MoveNext reads afterwards
    };
    const Case cases[] = {
        // At the end of a file ending in LF the final LF is the first line end.
        {"a\nb\nc\n", 4, 1, 1, "c"},  // MoveNext fails; "c" stays current
        {"a\nb\nc\n", 4, 2, 2, "c"},
        {"a\nb\nc\n", 4, 3, 3, "b"},
        {"a\nb\nc\n", 4, 5, 4, "a"},  // the start of the file counts as one more
        // Without a final LF the end of the file counts as a line end.
        {"a\nb\nc", 4, 1, 2, "c"},
        {"a\nb\nc", 4, 3, 3, "b"},
        {"a\nb\nc", 3, 2, 2, "c"},    // reading "c" already ran into the end
        // Inside the file only LF bytes count.
        {"a\nb\nc\n", 1, 1, 1, "b"},
        {"a\nb\nc\n", 1, 2, 2, "a"},
        {"a\nb\nc\n", 2, 2, 2, "b"},
        {"", 1, 1, 0, ""},            // an empty file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.content)) + " reads " + std::to_string(c.reads) +
                     " n " + std::to_string(c.n));
        ReaderHolder<IDataReader> r(create());
        ASSERT_TRUE(r->Open(write("step.dat", c.content).c_str()));
        r->MoveToTop();
        for (int i = 1; i < c.reads; ++i) r->MoveNext();
        EXPECT_EQ(r->StepBack(c.n), c.result);
        r->MoveNext();
        EXPECT_STREQ(r->GetLine(), c.next);
    }
}

TEST_F(ReaderTest, RowCountIsCachedAndLeavesTheFileAtItsEnd) {
    ReaderHolder<IDataReader> r(create());
    ASSERT_TRUE(r->Open(fixture("two_header_lines.dat").c_str()));
    ASSERT_EQ(r->MoveFirst(), 1);
    EXPECT_EQ(r->GetRowCount(), 2);
    // The first count moved the file to its end; the current line stays.
    EXPECT_EQ(r->MoveNext(), 0);
    EXPECT_STREQ(r->GetLine(), "1 2 3");
    EXPECT_EQ(r->GetLineNo(), 4);
    // Counted once: later calls do not move the file.
    ASSERT_EQ(r->MoveFirst(), 1);
    EXPECT_EQ(r->GetRowCount(), 2);
    ASSERT_EQ(r->MoveNext(), 1);
    EXPECT_STREQ(r->GetLine(), "4 5");
}

TEST_F(ReaderTest, LastLineWithoutLfIsCountedAndReached) {
    ReaderHolder<IDataReader> r(create());
    ASSERT_TRUE(r->Open(fixture("last_line_no_lf.dat").c_str()));
    EXPECT_EQ(r->GetRowCount(), 3);
    ASSERT_EQ(r->MoveLast(), 1);
    EXPECT_STREQ(r->GetLine(), "3");
    EXPECT_EQ(r->GetLineNo(), 4);
    r->SplitLine();
    EXPECT_STREQ(r->GetField(0), "3");
}

TEST_F(ReaderTest, CopyPositionTakesOverAnotherReadersPlace) {
    std::vector<std::string> lines;
    const std::string path = write("copy.dat", manyLines(60000, lines));
    ReaderHolder<IDataReader> a(create());
    ReaderHolder<IDataReader> b(create());
    ASSERT_TRUE(a->Open(path.c_str()));
    ASSERT_TRUE(b->Open(path.c_str()));

    // Far beyond the first read block, and near the start.
    for (int64_t at : {int64_t{50000}, int64_t{5}}) {
        SCOPED_TRACE(at);
        ASSERT_EQ(a->GoToLine(at), 1);
        b->MoveFirst();
        EXPECT_EQ(b->CopyPosition(a.get()), 1);
        EXPECT_EQ(b->GetLineNo(), at);
        EXPECT_STREQ(b->GetLine(), a->GetLine());
        EXPECT_STREQ(b->GetRawLine(), a->GetRawLine());
        ASSERT_EQ(b->MoveNext(), 1);
        EXPECT_EQ(b->GetLine(), lines[static_cast<size_t>(at)]);
        ASSERT_EQ(b->MovePrev(), 1);
        EXPECT_EQ(b->GetLine(), lines[static_cast<size_t>(at - 1)]);
    }

    // The result is the other reader's last read.
    a->MoveLast();
    EXPECT_EQ(a->MoveNext(), 0);
    EXPECT_EQ(b->CopyPosition(a.get()), 0);
    EXPECT_EQ(b->MoveNext(), 0);
    EXPECT_EQ(b->CopyPosition(nullptr), 0);
}

}  // namespace
