// Splitting and joining without a window.
#include <sys/resource.h>

#include <functional>
#include <string>
#include <vector>

#include "joins_fixture.h"
#include "libs/common/command.h"
#include "named_pipe.h"
#include "plugins/joins/col_oper.h"
#include "plugins/joins/split_join.h"
#include "plugins/joins/time_flag.h"

namespace {

using namespace jessamond;
using namespace joins_test;
using Texts = std::vector<std::string>;

class SplitJoinTest : public TempFolderTest {
protected:
    tess::RecordingFeedback feedback;
};

TEST_F(SplitJoinTest, BreakSharesOutLinesWithAndWithoutTheHeaderRule) {
    const std::string header = "% survey A\r\n% ship 7\r\n% t g\r\n";
    auto rows = [](int from, int to) {
        std::string s;
        for (int i = from; i <= to; ++i) s += std::to_string(i) + " " + std::to_string(i * 10) + "\r\n";
        return s;
    };
    struct Case {
        bool bodyOnly;
        Texts pieces;
    };
    const Case cases[] = {
        // 13 lines as 4, 4 and 5; the header is the start of piece 1.
        {false, {header + rows(1, 1), rows(2, 5), rows(6, 10)}},
        // 10 data lines as 3, 3 and 4, each after the whole header.
        {true, {header + rows(1, 3), header + rows(4, 6), header + rows(7, 10)}},
    };
    for (const Case& c : cases) {
        const std::string path = fixture("thirteen_lines_header3.dat");
        const BreakResult r = runBreak({path, 3, c.bodyOnly}, feedback);
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(r.outputs, (Texts{in("thirteen_lines_header3_Sub1.dat"), in("thirteen_lines_header3_Sub2.dat"),
                                    in("thirteen_lines_header3_Sub3.dat")}));
        for (size_t k = 0; k < 3; ++k) EXPECT_EQ(readAll(r.outputs[k]), c.pieces[k]) << c.bodyOnly << " piece " << k + 1;
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(SplitJoinTest, BreakRefusesWhatItCannotShareOut) {
    struct Case {
        std::string content;
        uint32_t pieces;
        bool bodyOnly;
        const char* text;
    };
    const Case cases[] = {
        {"", 0, false, kEmptySourceText},  // the empty check comes first
        {"% h\n", 1, true, kEmptySourceText},
        {"1\n2\n", 0, false, kPieceCountText},
        {"1\n2\n", 3, false, kPieceOverflowText},
    };
    for (const Case& c : cases) {
        tess::RecordingFeedback fb;
        const std::string path = write("in.dat", c.content);
        EXPECT_FALSE(runBreak({path, c.pieces, c.bodyOnly}, fb).ok);
        EXPECT_EQ(fb.failures, Texts{c.text});
        EXPECT_FALSE(fs::exists(dir / "in_Sub1.dat"));
    }
    tess::RecordingFeedback fb;
    EXPECT_FALSE(runBreak({in("missing.dat"), 2, false}, fb).ok);
    EXPECT_EQ(fb.failures, Texts{tess::kOpenFailedText});
}

TEST_F(SplitJoinTest, JoinRowPutsFilesAfterOneAnother) {
    const std::string a = fixture("two_rows_header.dat");
    const std::string b = fixture("five_rows_header_xy_crlf.dat");
    const std::string names = "% two_rows_header.dat\r\n% five_rows_header_xy_crlf.dat\r\n";
    const std::string first = "% first\r\n% t v\r\n1 x\r\n2 y\r\n";
    const std::string rowsB = "10 11\r\n20 21\r\n30 31\r\n40 41\r\n50 51\r\n";
    struct Case {
        bool keepAll;
        std::string expected;
    };
    const Case cases[] = {
        {true, names + first + "% X Y\r\n" + rowsB},
        {false, names + first + rowsB},
    };
    for (const Case& c : cases) {
        const JoinResult r = runJoinRow({{a, b}, c.keepAll}, feedback);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.outputPath, in("two_rows_header_JoinRow.dat"));
        EXPECT_EQ(readAll(r.outputPath), c.expected);
    }
    // A file of header lines only gives one empty line without its header.
    const std::string h = write("h.dat", "% only\n");
    ASSERT_TRUE(runJoinRow({{a, h}, false}, feedback).ok);
    EXPECT_EQ(readAll(in("two_rows_header_JoinRow.dat")), "% two_rows_header.dat\r\n% h.dat\r\n" + first + "\r\n");
    EXPECT_TRUE(feedback.failures.empty());

    EXPECT_FALSE(runJoinRow({{a, in("gone.dat")}, true}, feedback).ok);
    EXPECT_EQ(feedback.failures, Texts{kReadFailedText});

    // A named pipe is no input file: refused at once, never waited on.
    feedback.failures.clear();
    tess_test::NamedPipe pipe(in("pipe.dat"));
    ASSERT_TRUE(pipe.made());
    EXPECT_TRUE(pipe.runGuarded([&] { EXPECT_FALSE(runJoinRow({{a, pipe.path()}, true}, feedback).ok); }));
    EXPECT_EQ(feedback.failures, Texts{kReadFailedText});
}

TEST_F(SplitJoinTest, JoinColPutsUnequalFilesSideBySide) {
    const std::string a = fixture("three_rows_no_header.dat");
    const std::string b = fixture("five_rows_header_xy_crlf.dat");
    int asked = 0;
    JoinColParams p;
    p.inputs = {a, b};
    p.includeHeaders = true;
    p.continueWithUnequalRows = [&] { return ++asked, true; };
    const JoinResult r = runJoinCol(p, feedback);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(r.outputPath, in("three_rows_no_header_JoinCol.dat"));
    // The second file's column line alone: the mark, the joining blank and
    // the blank left after its own mark.
    EXPECT_EQ(readAll(r.outputPath),
              "% three_rows_no_header.dat\r\n% five_rows_header_xy_crlf.dat\r\n% \r\n"
              "% X Y\r\n"
              "%   X Y\r\n"
              "1 a 10 11\r\n2 b 20 21\r\n3 c 30 31\r\n  40 41\r\n  50 51\r\n");
    EXPECT_TRUE(feedback.failures.empty());

    // Declining writes nothing.
    fs::remove(r.outputPath);
    p.continueWithUnequalRows = [] { return false; };
    const JoinResult declined = runJoinCol(p, feedback);
    EXPECT_FALSE(declined.ok);
    EXPECT_TRUE(declined.cancelled);
    EXPECT_FALSE(fs::exists(r.outputPath));

    // An input that cannot be opened stops it before anything is written.
    p.inputs = {a, in("gone.dat")};
    EXPECT_FALSE(runJoinCol(p, feedback).ok);
    EXPECT_EQ(feedback.failures, Texts{kReadFailedText});
    EXPECT_FALSE(fs::exists(r.outputPath));
}

TEST_F(SplitJoinTest, JoinColOfMoreFilesThanMayBeOpenGivesTheSameRows) {
    // Files of different lengths, so that exhausted inputs inside a batch
    // still give their lone blank.
    std::vector<std::string> inputs;
    for (int i = 0; i < 23; ++i) {
        std::string text = "% c" + std::to_string(i) + "\n";
        for (int j = 0; j <= i % 5; ++j) text += std::to_string(i) + "." + std::to_string(j) + "\n";
        inputs.push_back(write("f" + std::to_string(100 + i) + ".dat", text));
    }
    JoinColParams p;
    p.inputs = inputs;
    p.maxOpenInputs = 0;
    ASSERT_TRUE(runJoinCol(p, feedback).ok);
    const std::string whole = readAll(in("f100_JoinCol.dat"));
    for (size_t budget : {2u, 3u, 7u}) {
        p.maxOpenInputs = budget;
        ASSERT_TRUE(runJoinCol(p, feedback).ok) << budget;
        EXPECT_EQ(readAll(in("f100_JoinCol.dat")), whole) << budget;
    }
    EXPECT_TRUE(feedback.failures.empty());
    // No temporary files stay behind.
    size_t files = 0;
    for (auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
    EXPECT_EQ(files, inputs.size() + 1);
}

TEST_F(SplitJoinTest, JoinColOfMoreFilesThanTheSoftLimitStillJoins) {
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    if (saved.rlim_max != RLIM_INFINITY && saved.rlim_max < 400) GTEST_SKIP() << "hard limit too low";
    std::vector<std::string> inputs;
    for (int i = 0; i < 300; ++i) inputs.push_back(write("g" + std::to_string(1000 + i) + ".dat", "1\n2\n"));
    rlimit low = saved;
    low.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    JoinColParams p;
    p.inputs = inputs;
    const bool ok = runJoinCol(p, feedback).ok;
    ::setrlimit(RLIMIT_NOFILE, &saved);
    ASSERT_TRUE(ok);
    const std::string out = readAll(in("g1000_JoinCol.dat"));
    std::string row1 = "1", row2 = "2";
    for (int i = 1; i < 300; ++i) row1 += " 1", row2 += " 2";
    EXPECT_NE(out.find("\r\n% \r\n" + row1 + "\r\n" + row2 + "\r\n"), std::string::npos);
}

TEST_F(SplitJoinTest, AMarkLineAfterTheFirstDataLineIsADataLine) {
    const std::string f = fixture("mark_line_after_first_data_line.dat");
    const std::string body = "1 a\r\n% not header\r\n2 b\r\n";

    // Three data lines shared out as 1 and 2, each piece after the one header line.
    const BreakResult pieces = runBreak({f, 2, true}, feedback);
    ASSERT_TRUE(pieces.ok);
    ASSERT_EQ(pieces.outputs.size(), 2u);
    EXPECT_EQ(readAll(pieces.outputs[0]), "% h\r\n1 a\r\n");
    EXPECT_EQ(readAll(pieces.outputs[1]), "% h\r\n% not header\r\n2 b\r\n");

    // Without the later headers the second copy still keeps its "%" data line.
    const std::string names = "% mark_line_after_first_data_line.dat\r\n% mark_line_after_first_data_line.dat\r\n";
    const JoinResult rows = runJoinRow({{f, f}, false}, feedback);
    ASSERT_TRUE(rows.ok);
    EXPECT_EQ(readAll(rows.outputPath), names + "% h\r\n" + body + body);

    // Both copies count three data lines, so nothing is asked.
    JoinColParams p;
    p.inputs = {f, f};
    p.includeHeaders = false;
    p.continueWithUnequalRows = [] { return ADD_FAILURE() << "row counts are equal", false; };
    const JoinResult cols = runJoinCol(p, feedback);
    ASSERT_TRUE(cols.ok);
    EXPECT_EQ(readAll(cols.outputPath),
              names + "% \r\n% h\r\n% h  h\r\n1 a 1 a\r\n% not header % not header\r\n2 b 2 b\r\n");
    EXPECT_TRUE(feedback.failures.empty());
}

}  // namespace

// A named pipe chosen where a file is read is refused with the command's text
// for a file it cannot open, at once: nothing ever writes to it, so an open
// that waited for a writer would never come back.
TEST_F(SplitJoinTest, NamedPipesAreRefusedAsInputs) {
    tess_test::NamedPipe pipe(in("pipe.dat"));
    ASSERT_TRUE(pipe.made());
    const std::string fifo = pipe.path();
    const std::string a = fixture("two_rows_header.dat");
    const std::string list = write("set.lst", fifo + "\n");
    struct Case {
        const char* what;
        std::function<bool()> run;
        Texts failures;
    };
    std::vector<std::string> items;
    MapSource source;
    const Case cases[] = {
        {"文件分割", [&] { return runBreak({fifo, 2, false}, feedback).ok; }, {tess::kOpenFailedText}},
        {"文件合并列", [&] { return runJoinCol({{a, fifo}, true, {}}, feedback).ok; }, {kReadFailedText}},
        {"时序提取 list", [&] { return runExtractTflag({fifo, 1}, feedback).ok; }, {tess::kOpenFailedText}},
        {"时序提取 listed file", [&] { return runExtractTflag({list, 1}, feedback).ok; }, {kSubFileFailedText}},
        {"时序提取 column items", [&] { return tflagColumnItems(fifo, items); }, {}},
        {"列运算 column map", [&] { return readMapSource(fifo, source); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        feedback.failures.clear();
        bool ok = true;
        EXPECT_TRUE(pipe.runGuarded([&] { ok = c.run(); })) << "waited on the pipe";
        EXPECT_FALSE(ok);
        EXPECT_EQ(feedback.failures, c.failures);
    }
}

// A UTF-8 byte-order mark in front of a header (a file saved by a Windows
// editor) hides none of it: line 1 begins after the mark, and an output that
// begins with the input's header or line 1 begins with the mark again.
TEST_F(SplitJoinTest, AByteOrderMarkIsNoPartOfLineOne) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string header = "% track saved by a Windows editor\r\n% lon lat\r\n";
    const std::string body = "120.0 30.0\r\n120.5 30.0\r\n120.5 30.5\r\n";
    fs::copy_file(fs::path(TESS_TEST_DATA) / "reader" / "utf8_bom_header.dat", in("a.dat"));
    fs::copy_file(in("a.dat"), in("b.dat"));
    const std::string a = in("a.dat"), b = in("b.dat");

    // Rows joined without the later headers: b's header is seen and left out.
    JoinResult r = runJoinRow({{a, b}, false}, feedback);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(readAll(r.outputPath), bom + "% a.dat\r\n% b.dat\r\n" + header + body + body);
    // With them: b's header is copied, its mark (inside the output) is not.
    r = runJoinRow({{a, b}, true}, feedback);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(readAll(r.outputPath), bom + "% a.dat\r\n% b.dat\r\n" + header + body + header + body);

    // Pieces of the body each begin with the header, mark and all.
    const BreakResult pieces = runBreak({a, 2, true}, feedback);
    ASSERT_TRUE(pieces.ok);
    ASSERT_EQ(pieces.outputs.size(), 2u);
    EXPECT_EQ(readAll(pieces.outputs[0]), bom + header + "120.0 30.0\r\n");
    EXPECT_EQ(readAll(pieces.outputs[1]), bom + header + "120.5 30.0\r\n120.5 30.5\r\n");
    // Pieces of all lines: only the first begins with line 1.
    const BreakResult lines = runBreak({a, 2, false}, feedback);
    ASSERT_TRUE(lines.ok);
    EXPECT_EQ(readAll(lines.outputs[0]), bom + header);
    EXPECT_EQ(readAll(lines.outputs[1]), body);

    // Columns side by side: a's header and column line are headers still.
    JoinColParams p;
    p.inputs = {a, b};
    p.includeHeaders = false;
    const JoinResult cols = runJoinCol(p, feedback);
    ASSERT_TRUE(cols.ok);
    EXPECT_EQ(readAll(cols.outputPath), bom + "% a.dat\r\n% b.dat\r\n% \r\n" + header + "% lon lat  lon lat\r\n" +
                                            "120.0 30.0 120.0 30.0\r\n120.5 30.0 120.5 30.0\r\n120.5 30.5 120.5 30.5\r\n");
    std::vector<std::string> items;
    ASSERT_TRUE(tflagColumnItems(a, items));
    EXPECT_EQ(items, (Texts{"1:lon", "2:lat"}));
    EXPECT_TRUE(feedback.failures.empty());
}
