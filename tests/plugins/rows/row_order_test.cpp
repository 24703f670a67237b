/*
 * Runs the reversal, the two sorts and the shuffle directly on files in a temp folder, without
 * dialogs, and compares the bytes written with what is expected. The parameters go straight into
 * the run functions, failures are collected by a recording feedback, and the output is read back
 * from the path in the result. Small cases are spelled out by hand. Generated ones are checked
 * against slow but simple references built here: rows held whole for the reversal, a list
 * insertion and repeated exchange passes for the sorts. The generators have fixed seeds, so a
 * failing round comes again on the next run.
 */
#include "plugins/rows/row_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <list>
#include <random>

#include "libs/common/library.h"
#include "libs/reader/data_reader.h"
#include "libs/common/row_order.h"
#include "rows_test_util.h"

namespace fs = std::filesystem;
using tollivar::AntiOrderParams;
using namespace rows_test;

namespace {

// Splits an output into lines and insists that each ends in CR LF. An unfinished last line fails
// the test and is left out of the result. A CR or LF standing alone stays inside its line, and an
// empty line gives an empty string.
std::vector<std::string> splitCrLf(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "line without CRLF";
        if (end == std::string::npos) break;
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

struct RowOrderTest : TempDirTest {
    // Runs one reversal that is expected to succeed and returns the whole output. It uses EXPECT
    // because ASSERT can only be used in functions returning void, so a failed run still goes on
    // to the read.
    std::string reverse(const AntiOrderParams& p) {
        tess::RecordingFeedback fb;
        auto r = tollivar::runAntiOrder(p, fb);
        EXPECT_TRUE(r.ok);
        EXPECT_TRUE(fb.failures.empty());
        return readAll(r.outputPath);
    }
};

const char kTenHeader[] = "% line 7\r\n% idx name\r\n";

// Expected output for the ten-row fixture with its rows in the given order: {7, 8} gives the
// header, then "7 r7" and "8 r8", each ended by CR LF.
std::string tenRows(std::initializer_list<int> order) {
    std::string s = kTenHeader;
    for (int i : order) s += std::to_string(i) + " r" + std::to_string(i) + "\r\n";
    return s;
}

TEST_F(RowOrderTest, ReversalInBlocksAlignedToEitherEnd) {
    struct Case { uint64_t block; bool alignFirst; std::string expected; };
    // Ten rows in blocks of 3 leave one row over. Without alignFirst the blocks are counted from
    // the end (7-9, 4-6, 1-3) and row 0 is the short block, written last. With it they are counted
    // from the start (0-2, 3-5, 6-8) and row 9 is the short block, written first. Rows keep their
    // order inside a block, so a block of ten or more leaves the file as it was; 4000000000 also
    // lies beyond a signed 32-bit number.
    const Case cases[] = {
        {3, false, tenRows({7, 8, 9, 4, 5, 6, 1, 2, 3, 0})},
        {3, true, tenRows({9, 6, 7, 8, 3, 4, 5, 0, 1, 2})},
        {1, false, tenRows({9, 8, 7, 6, 5, 4, 3, 2, 1, 0})},
        {1, true, tenRows({9, 8, 7, 6, 5, 4, 3, 2, 1, 0})},
        {5, false, tenRows({5, 6, 7, 8, 9, 0, 1, 2, 3, 4})},
        {10, true, tenRows({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
        {4000000000ull, false, tenRows({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
    };
    for (const auto& c : cases) {
        // The two modes have to agree here, as none of the ten data rows begins with the mark that
        // large-file mode leaves out.
        for (bool large : {false, true}) {
            AntiOrderParams p;
            p.path = fixture("ten_rows.dat");
            p.blockSize = c.block;
            p.alignFirst = c.alignFirst;
            p.largeFile = large;
            EXPECT_EQ(reverse(p), c.expected) << "block " << c.block << " alignFirst " << c.alignFirst
                                              << " large " << large;
        }
    }
}

// The rows as the reader hands them out, held whole and put in reversed
// block order: what the reversal in memory must write, whichever way it
// reads the file.
std::string heldReversal(const std::string& path, uint64_t block, bool alignFirst) {
    // Declared before the reader, so that the reader is released while the library that made it is
    // still loaded.
    LibHolder penwold("Penwold.dll");
    ReaderHolder<IDataReader> reader(penwold.find<PenwoldCreateFn>("Fun_Create")());
    // This text stands in for an output, so a file that does not open shows up as a mismatch in
    // the comparison.
    if (!reader->Open(path.c_str())) return "cannot open";
    std::string out = reader->GetHeader();
    std::vector<std::string> rows;
    // MoveFirst already stands on the first row, so the row is taken before the next move. It
    // returns false when there is no row, and then nothing is collected.
    if (reader->MoveFirst()) {
        do rows.emplace_back(lineBytes(*reader.get()));
        while (reader->MoveNext());
    }
    const int64_t n = static_cast<int64_t>(rows.size());
    // Leaves before the clamp below, which would otherwise make a block of 0 rows.
    if (n == 0) return out;
    // A block larger than the file becomes the whole file: 4000000000 with 30 rows gives 30. The
    // smaller value is picked while both are unsigned, so the cast to a signed number cannot
    // overflow.
    const int64_t h = static_cast<int64_t>(std::min<uint64_t>(block, static_cast<uint64_t>(n)));
    tess::forEachReversedBlock(n, h, alignFirst, [&](int64_t r) { out += rows[static_cast<size_t>(r)] + "\r\n"; });
    return out;
}

// Generated files of every kind of line (CRs alone and in runs, zero bytes,
// empty lines, "%" lines after the header, no line feed at the end, lines
// longer than a piece read) reversed in blocks, read in pieces of several
// sizes, against the rows held whole.
TEST_F(RowOrderTest, ReversalFromTheEndGivesWhatTheHeldRowsGive) {
    std::mt19937 random(20261218);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    // CR and the space are in it twice, so each is drawn two times in ten and runs of CRs do
    // occur.
    const std::string alphabet("ab %\r\r\0 19", 10);
    // 1 is listed twice to be drawn more often. The last value puts all rows into one block.
    const uint64_t blocks[] = {1, 1, 2, 3, 5, 4000000000ull};
    const size_t pieces[] = {16, 23, 64, 0};
    for (int round = 0; round < 400; ++round) {
        std::string text;
        for (int k = uniform(0, 3); k > 0; --k) text += "% head\n";
        if (uniform(0, 4) == 0) text += "\n";
        if (uniform(0, 5) == 0) text.insert(0, "\xEF\xBB\xBF");  // a byte-order mark first
        for (int k = uniform(0, 30); k > 0; --k) {
            // One line in six is 20 to 70 bytes long and so does not fit into a 16-byte piece. The
            // others have 0 to 8 bytes, which gives empty lines too.
            const int length = uniform(0, 5) == 0 ? uniform(20, 70) : uniform(0, 8);
            for (int i = 0; i < length; ++i) text += alphabet[static_cast<size_t>(uniform(0, 9))];
            text += '\n';
        }
        // The check for an empty text matters, since pop_back on an empty string is undefined and
        // a round may generate nothing at all.
        if (uniform(0, 2) == 0 && !text.empty()) text.pop_back();  // no line feed at the end
        const std::string path = (dir / "gen.dat").string();
        writeAll(path, text);
        AntiOrderParams p;
        p.path = path;
        p.blockSize = blocks[uniform(0, 5)];
        p.alignFirst = uniform(0, 1) == 1;
        p.pieceBytes = pieces[uniform(0, 3)];
        // Names the round and its settings when the comparison fails; the text itself is built
        // again by the same seed.
        SCOPED_TRACE(testing::Message() << "round " << round << " block " << p.blockSize << " alignFirst "
                                        << p.alignFirst << " piece " << p.pieceBytes);
        ASSERT_EQ(reverse(p), heldReversal(path, p.blockSize, p.alignFirst));
    }
}

TEST_F(RowOrderTest, RowsHoldingZeroBytesAreWrittenWhole) {
    // The lengths 8 and 4 count the zero bytes. Without them the strings would be cut to "4" and
    // "8 9", and the test would no longer cover such rows.
    const std::string row1("4\0 5 6 7", 8), row2("8 9\0", 4);
    writeAll(dir / "zero.dat", row1 + "\n" + row2 + "\n");
    for (bool large : {false, true}) {
        AntiOrderParams p;
        p.path = (dir / "zero.dat").string();
        p.largeFile = large;
        EXPECT_EQ(reverse(p), row2 + "\r\n" + row1 + "\r\n") << "large " << large;
    }
}

TEST_F(RowOrderTest, KeepOriginalPutsFileOrderOnTheLeft) {
    AntiOrderParams p;
    p.path = fixture("three_rows_abc.dat");
    p.keepOriginal = true;
    // Each output line is the row of that place in the file, a space, and the row of that place in
    // the reversed order: a with c, b with b, c with a.
    EXPECT_EQ(reverse(p), "a c\r\nb b\r\nc a\r\n");
    // Large-file mode does not hold the rows it would need for it.
    p.largeFile = true;
    EXPECT_EQ(reverse(p), "c\r\nb\r\na\r\n");
}

TEST_F(RowOrderTest, LargeFileModeMatchesInMemoryExceptMarkLines) {
    const char* files[] = {"ten_rows.dat", "header_crlf.dat", "no_header_no_final_lf.dat",
                           "percent_and_empty_data_lines.dat", "three_rows_abc.dat"};
    for (const char* name : files) {
        for (uint64_t block : {1, 2, 3, 4, 7}) {
            for (bool alignFirst : {false, true}) {
                AntiOrderParams p;
                p.path = fixture(name);
                p.blockSize = block;
                p.alignFirst = alignFirst;
                // Taken before largeFile is set, so the same parameters serve for both runs and
                // differ in the mode alone.
                std::vector<std::string> memory = splitCrLf(reverse(p));
                p.largeFile = true;
                std::vector<std::string> large = splitCrLf(reverse(p));
                // The header comes first in both; among the rows only those
                // beginning with the mark are left out by large-file mode.
                tess::RecordingFeedback fb;
                // Counts the leading mark lines that both outputs share. Comparing with the
                // large-file output keeps a marked data row that the reversal brought to the top
                // from being taken for header: it stands in the memory output only, so the count
                // stops there.
                size_t headerLines = 0;
                while (headerLines < memory.size() && headerLines < large.size() &&
                       memory[headerLines] == large[headerLines] && !memory[headerLines].empty() &&
                       memory[headerLines][0] == '%')
                    ++headerLines;
                // What large-file mode should give, derived from the memory output: the header
                // unchanged, then the rows without those that begin with the mark. Empty rows are
                // kept.
                std::vector<std::string> expected(memory.begin(), memory.begin() + headerLines);
                for (size_t i = headerLines; i < memory.size(); ++i)
                    if (memory[i].empty() || memory[i][0] != '%') expected.push_back(memory[i]);
                EXPECT_EQ(large, expected) << name << " block " << block << " alignFirst " << alignFirst;
            }
        }
    }
    AntiOrderParams p;
    p.path = fixture("percent_and_empty_data_lines.dat");
    // One file written out in full, because the comparison above would also pass if both modes
    // were wrong in the same way. Only "%note 6" is gone in the second result; both empty rows
    // stay.
    EXPECT_EQ(reverse(p), "% t x\r\n\r\n3 7\r\n\r\n%note 6\r\n1 5\r\n");
    p.largeFile = true;
    EXPECT_EQ(reverse(p), "% t x\r\n\r\n3 7\r\n\r\n1 5\r\n");
}

TEST_F(RowOrderTest, BlockSizeZeroIsRefusedWithoutAnOutput) {
    AntiOrderParams p;
    p.path = fixture("ten_rows.dat");
    // The command refuses 0 by itself here, with no dialog in front of it to turn the value back.
    p.blockSize = 0;
    tess::RecordingFeedback fb;
    auto r = tollivar::runAntiOrder(p, fb);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(fb.failures, std::vector<std::string>{tollivar::kBlockSizeZeroText});
    EXPECT_FALSE(fs::exists(dir / "ten_rows_AntiOrder.dat"));
}

TEST_F(RowOrderTest, AnInputWithoutDataRowsGivesTheHeaderAlone) {
    const std::string header = "% first\r\n% t x\r\n";
    tess::RecordingFeedback fb;
    const std::string path = fixture("header_only.dat");
    std::vector<tess::CommandResult> results;
    for (bool large : {false, true}) {
        AntiOrderParams p;
        p.path = path;
        p.largeFile = large;
        results.push_back(tollivar::runAntiOrder(p, fb));
        // Read straight after its run, before another run can write to the same path.
        EXPECT_EQ(readAll(results.back().outputPath), header);
    }
    results.push_back(tollivar::runRandom(path, fb));
    EXPECT_EQ(readAll(results.back().outputPath), header);
    results.push_back(tollivar::runAscend(path, 1, fb));
    EXPECT_EQ(readAll(results.back().outputPath), header);
    // The braces hold the column of the first key, the column of the second key and the tolerance.
    // Neither sort may fail for want of keys when there are no rows.
    results.push_back(tollivar::runAscend2D(path, {1, 2, 0.5}, fb));
    EXPECT_EQ(readAll(results.back().outputPath), header);
    for (const auto& r : results) EXPECT_TRUE(r.ok);
    EXPECT_TRUE(fb.failures.empty());
}

TEST_F(RowOrderTest, AscendingSortKeepsFileOrderOfEqualKeys) {
    tess::RecordingFeedback fb;
    const std::string path = fixture("keys_2_1_2_1.dat");
    auto r = tollivar::runAscend(path, 2, fb);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.outputPath, (dir / "keys_2_1_2_1_Ascend.dat").string());
    // Column 2 holds the keys 2, 1, 2, 1. Rows 2 and 4 share key 1 and come first in file order,
    // then rows 1 and 3 with key 2.
    EXPECT_EQ(readAll(r.outputPath), "% t key\r\n2 1\r\n4 1\r\n1 2\r\n3 2\r\n");
    // Column 0 is the row number: the rows stay as they are.
    r = tollivar::runAscend(path, 0, fb);
    EXPECT_EQ(readAll(r.outputPath), "% t key\r\n1 2\r\n2 1\r\n3 2\r\n4 1\r\n");
    EXPECT_TRUE(fb.failures.empty());
}

TEST_F(RowOrderTest, TwoKeySortByToleranceOnTheFirstKey) {
    const std::string path = (dir / "pairs.dat").string();
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the command opens it. The first keys are out of order on purpose, to give the first
    // sort something to do.
    std::ofstream(path, std::ios::binary) << "% a b\n0.30 1\n0.00 4\n0.10 3\n5.00 0\n0.20 2\n";
    struct Case { double tolerance; const char* rows; };
    // With tolerance 0 no two rows count as close and the first key alone decides; with 1000 all
    // do and the second key decides. With 0.15 the sorted rows 0.00 and 0.10 change places, as do
    // 0.20 and 0.30, because the second key falls within each pair. After that 0.00 stands beside
    // 0.30, which is too far away, and the exchanges end.
    const Case cases[] = {
        {0, "0.00 4\r\n0.10 3\r\n0.20 2\r\n0.30 1\r\n5.00 0\r\n"},
        {1000, "5.00 0\r\n0.30 1\r\n0.20 2\r\n0.10 3\r\n0.00 4\r\n"},
        // Each row is close to its neighbours only: pairs are exchanged, but
        // no row passes one that is too far from it in the first key.
        {0.15, "0.10 3\r\n0.00 4\r\n0.30 1\r\n0.20 2\r\n5.00 0\r\n"},
    };
    for (const auto& c : cases) {
        tess::RecordingFeedback fb;
        auto r = tollivar::runAscend2D(path, {1, 2, c.tolerance}, fb);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(readAll(r.outputPath), std::string("% a b\r\n") + c.rows) << c.tolerance;
    }
}

TEST_F(RowOrderTest, ShuffleWritesEveryRowOnce) {
    const std::string path = (dir / "many.dat").string();
    std::vector<std::string> rows;
    {
        // The inner block closes the stream, so all 5000 rows are on disk before the shuffle reads
        // them.
        std::ofstream f(path, std::ios::binary);
        f << "% n\n";
        for (int i = 0; i < 5000; ++i) {
            rows.push_back("row " + std::to_string(i));
            f << rows.back() << "\n";
        }
    }
    tess::RecordingFeedback fb;
    auto r = tollivar::runRandom(path, fb);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.outputPath, (dir / "many_Random.dat").string());
    std::vector<std::string> out = splitCrLf(readAll(r.outputPath));
    // front and erase below need at least one line, so the test stops here on an empty output.
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.front(), "% n");
    out.erase(out.begin());
    EXPECT_NE(out, rows);  // 1 in 5000! to fail by chance
    // Once both lists are sorted, equality means that no row was lost, doubled or changed.
    std::sort(out.begin(), out.end());
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(out, rows);
}

TEST_F(RowOrderTest, AnOutputThatIsTheInputIsRefused) {
    const std::string path = fixture("ten_rows.dat");
    // Gives the input a second name, the very one the sort would write to. The two paths differ as
    // text, so only a check of the file itself can notice; opening that name for writing would
    // empty the input before it was read.
    fs::create_hard_link(path, dir / "ten_rows_Ascend.dat");
    const std::string before = readAll(path);
    tess::RecordingFeedback fb;
    auto r = tollivar::runAscend(path, 1, fb);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(fb.failures, std::vector<std::string>{tess::kWriteFailedText});
    EXPECT_EQ(readAll(path), before);
}

// The orders as the list insertion and the exchange passes give them, row by
// row: the reference the fast orders must match exactly.
std::vector<int64_t> listInsertionOrder(const std::vector<double>& keys) {
    std::list<int64_t> list;
    for (int64_t i = 0; i < static_cast<int64_t>(keys.size()); ++i) {
        auto at = std::find_if(list.begin(), list.end(), [&](int64_t j) { return keys[j] > keys[i]; });
        list.insert(at, i);
    }
    return {list.begin(), list.end()};
}

// Starts from the order by k1 and exchanges neighbours whose first keys are closer than tol and
// whose second keys fall, until a pass changes nothing. Each exchange removes one falling pair of
// k2 and adds none, so the loop ends. Rows with equal k2 are not exchanged and keep their order.
std::vector<int64_t> exchangePassOrder(const std::vector<double>& k1, const std::vector<double>& k2, double tol) {
    std::vector<int64_t> v = listInsertionOrder(k1);
    bool swapped = true;
    while (swapped) {
        swapped = false;
        // Written as i + 1 < size, because size() - 1 would wrap to a huge number for an empty
        // list.
        for (size_t i = 0; i + 1 < v.size(); ++i) {
            int64_t a = v[i], b = v[i + 1];
            // The comparison is strict and false for NaN, so a tolerance of 0, -1 or NaN exchanges
            // nothing. An infinite first key is close to no row, even with an infinite tolerance:
            // the difference is infinite or NaN, and neither is less than tol.
            if (std::fabs(k1[a] - k1[b]) < tol && k2[a] > k2[b]) {
                std::swap(v[i], v[i + 1]);
                swapped = true;
            }
        }
    }
    return v;
}

TEST(RowOrderAlgorithmTest, FastOrdersMatchTheRowByRowReference) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::mt19937_64 rng(20261217);
    // k1 on a grid of 0.25 so that tolerances above it chain rows together,
    // few distinct k2 so that ties are common; now and then a value that is
    // no number or infinite.
    auto value = [&](int distinct, double step) {
        int pick = static_cast<int>(rng() % 100);
        if (pick == 0) return nan;
        if (pick == 1) return inf;
        if (pick == 2) return -inf;
        return static_cast<double>(rng() % distinct) * step;
    };
    // The values lie on both sides of the grid steps: 0.1 and 0.25 join only equal first keys,
    // since the test is strict, 0.3 reaches one step, 0.6 two, 1.0 three, and 3.0 spans the whole
    // finite grid. Multiples of 0.25 are exact in binary, so rounding does not blur these borders.
    const double tolerances[] = {0, 0.1, 0.25, 0.3, 0.6, 1.0, 3.0, 1e9, inf, -1, nan};
    for (int round = 0; round < 3000; ++round) {
        // From 0 to 59 rows, the empty input included; the reference takes many passes, so the
        // lists are kept short.
        size_t n = rng() % 60;
        std::vector<double> k1(n), k2(n);
        for (size_t i = 0; i < n; ++i) {
            k1[i] = value(12, 0.25);
            k2[i] = value(5, 1.0);
        }
        // Checked first, as the two-key order starts from this one. Indexes are compared, not
        // keys, so a different order among equal keys counts as a failure.
        ASSERT_EQ(tess::ascendingOrder(k1), listInsertionOrder(k1)) << "round " << round;
        for (double tol : tolerances)
            ASSERT_EQ(tollivar::ascending2DOrder(k1, k2, tol), exchangePassOrder(k1, k2, tol))
                << "round " << round << " tolerance " << tol;
    }
}

}  // namespace
