// Lines copied with one CRLF at their ends, against the rule applied line by
// line, on texts whose lines end every way, small and across the blocks a
// file is read in.
#include "libs/common/crlf_lines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "test_files.h"

namespace {

using namespace std::string_literals;

// The rule itself: each line up to its LF, trailing CRs removed, "\r\n".
std::string lineByLine(const std::string& text) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        size_t lf = text.find('\n', at);
        const size_t end = lf == std::string::npos ? text.size() : lf;
        size_t t = end;
        while (t > at && text[t - 1] == '\r') --t;
        out += text.substr(at, t - at) + "\r\n";
        at = end + 1;
    }
    return out;
}

struct CrLfLinesTest : ::testing::Test {
    // text as a file, copied after a first line written through line().
    std::string copied(const std::string& text) {
        const std::string in = dir.write("in.dat", text);
        const std::string outPath = dir.path() + "/out.dat";
        tess::OutputFile out;
        EXPECT_TRUE(out.create(outPath));
        tess::ByteInput input;
        EXPECT_TRUE(input.open(in));
        tess::CrLfLines lines(out);
        lines.line("first\r\r");
        EXPECT_TRUE(lines.copyRest(input));
        lines.flush();
        EXPECT_TRUE(out.close());
        return tess_test::readAll(outPath);
    }
    tess_test::TempDir dir{"tess_crlf"};
};

TEST_F(CrLfLinesTest, EveryLineEndsInOneCrLf) {
    struct Case {
        const char* what;
        std::string text, expected;
    };
    const Case cases[] = {
        {"LF", "a\nb\n", "a\r\nb\r\n"},
        {"CRLF as it is", "a\r\nb c\r\n", "a\r\nb c\r\n"},
        {"runs of CRs", "a\r\r\r\nb\r", "a\r\nb\r\n"},
        {"lines of CRs and empty lines", "\r\n\n\r\r\n", "\r\n\r\n\r\n"},
        {"last line without LF", "x y", "x y\r\n"},
        {"a CR inside a line stays", "a\rb\n", "a\rb\r\n"},
        {"zero bytes", "a\0b\r\n\0\n"s, "a\0b\r\n\0\r\n"s},
        {"nothing", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(copied(c.text), "first\r\n" + c.expected) << c.what;
    // Lines of no CR, of every length from none to past two dozen, so line
    // feeds fall on every place of the pieces they are handled in.
    std::string lines;
    for (int i = 0; i < 300; ++i) lines += std::string(static_cast<size_t>(i * 7 % 37), static_cast<char>('a' + i % 26)) + "\n";
    EXPECT_EQ(copied(lines), "first\r\n" + lineByLine(lines));
}

// Lines of every ending, long ones among them, with CRs and line feeds
// falling on each side of the 1 MB blocks.
TEST_F(CrLfLinesTest, LinesAcrossBlocksAsLineByLine) {
    std::mt19937 random(20261218);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const size_t block = tess::ByteInput::kBlock;
    for (size_t shift : {size_t(0), size_t(1), size_t(2), size_t(3), size_t(4), size_t(5)}) {
        // The later blocks have CRs in them, or (from shift 4 on) none.
        const bool crs = shift < 4;
        std::string text(block - shift, 'x');
        text += crs ? "\r\r\n\r\nab\r" : "\n\nab";
        while (text.size() < 3 * block + 100) {
            const int kind = crs ? uniform(0, 3) : 3 * uniform(0, 1);
            text += std::string(static_cast<size_t>(kind == 3 ? uniform(1000, 300000) : uniform(0, 30)), 'y');
            text += kind == 0 ? "\n" : kind == 1 ? "\r\n" : kind == 2 ? "\r\r\n" : "\n\n";
        }
        if (shift % 2 == 1) text += "tail\r";
        SCOPED_TRACE(shift);
        EXPECT_TRUE(copied(text) == "first\r\n" + lineByLine(text));
    }
}

}  // namespace
