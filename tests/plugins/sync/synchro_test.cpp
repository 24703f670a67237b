// The synchronisation operation on small files, and the forward merge against
// the plain scan it replaces (the reference below), run on many generated
// files in and out of time order.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>

#include "libs/common/command.h"
#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/reader/data_reader.h"
#include "plugins/sync/synchro.h"
#include "read_failure.h"
#include "test_files.h"

namespace fs = std::filesystem;
using namespace tandril;

namespace {

using tess_test::readAll;

// Splits at CRLF and adds no empty entry after a final one. For "a\r\nb" the ends are found at 1
// and, by default, at the size 4, giving "a" and "b". A lone \n stays inside its line.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find("\r\n", at);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(at, end - at));
        // Steps over both characters of the line break. After an unterminated last line this lands
        // beyond the size, which ends the loop.
        at = end + 2;
    }
    return out;
}

// counters stays empty unless the run succeeds, and failures holds the texts in the form
// RecordingFeedback collects them, so the two can be compared directly.
struct ReferenceResult {
    bool ok = false;
    std::vector<std::string> failures;
    std::vector<int64_t> counters;
};

// The scan as the command has always done it: a cursor on the previous match,
// a third reader scanning forward from it for every target row.
ReferenceResult referenceSynchro(const SynchroParams& p, const std::string& outPath) {
    ReferenceResult r;
    // Declared before the readers and therefore destroyed after them: their code lives in this
    // library, which must stay loaded until they are gone.
    LibHolder penwold("Penwold.dll");
    auto create = penwold.find<PenwoldCreateFn>("Fun_Create");
    ReaderHolder<IDataReader> target(create()), cursor(create()), scan(create());
    // The sync file is opened twice, because cursor has to remember the last match while scan runs
    // ahead of it.
    if (!target->Open(p.targetPath.c_str()) || !cursor->Open(p.syncPath.c_str()) || !scan->Open(p.syncPath.c_str())) {
        r.failures.push_back(tess::kOpenFailedText);
        return r;
    }
    // Binary mode keeps the \r\n written below as it is on any platform, which the byte comparison
    // with the merge needs.
    std::ofstream out(outPath, std::ios::binary);
    out << "% Synchro By: " << p.syncPath << "\r\n%\r\n" << target->GetHeader();
    // An empty column line means a target without a header, and then no line of names is written.
    // Otherwise the target's column line appears twice: as part of its header and here again with
    // the chosen names added.
    if (*target->GetColumnLine()) {
        out << target->GetColumnLine();
        // Splitting the header makes GetField return column names instead of values. Column 0
        // gives "%" here, while in a data row it gives the row number.
        scan->SplitHeader();
        for (int c : p.columns) out << ' ' << scan->GetField(c);
        out << "\r\n";
    }
    // One counter for each whole unit from 0 to H and one for what lies beyond. A maximum error of
    // 2.5 gives H = 3 and five counters, and -1 gives H = 1 and three.
    const int H = static_cast<int>(std::ceil(std::fabs(p.maxError)));
    std::vector<int64_t> counters(static_cast<size_t>(H) + 2, 0);
    // A sync file without rows is not caught here. It ends in kNoMatchText at the first target
    // row, so a target without rows still succeeds.
    cursor->MoveFirst();
    for (BOOL more = target->MoveFirst(); more; more = target->MoveNext()) {
        target->SplitLine();
        const double t = tess::toDouble(target->GetField(p.targetTimeColumn));
        const std::string line = target->GetLine();
        // The scan starts at the previous match and not at the top, so sync rows before that match
        // are out of reach from then on, even when the target times run backwards.
        if (!scan->CopyPosition(cursor.get())) {
            r.failures.push_back(kNoMatchText);
            return r;
        }
        // Stands for no match yet. A time that is not a number gives a NaN difference, which fails
        // the comparison below, so such a row is never chosen.
        double best = 1e10;
        std::string appended;
        do {
            scan->SplitLine();
            // In a do-while loop continue jumps to the condition, so MoveNext still runs. A row
            // with validity 0 is passed over without being able to end the scan.
            if (p.validityOn && tess::toInteger(scan->GetField(p.validityColumn)) == 0) continue;
            double s = tess::toDouble(scan->GetField(p.syncTimeColumn));
            // The offset is added to the sync time, not to the target time: 11 with an offset of
            // -10 becomes 1 and meets target time 1 with a difference of 0.
            double diff = (p.offsetOn ? s + p.timeOffset : s) - t;
            // The strict comparison gives ties to the earlier row.
            if (std::fabs(diff) < best) {
                best = std::fabs(diff);
                appended.clear();
                for (int c : p.columns) appended += std::string(" ") + scan->GetField(c);
                // The cursor stays on the best row, not behind it, so one sync row can serve
                // several targets: 1.5 is the match of both 1 and 2.
                cursor->CopyPosition(scan.get());
            }
            // The signed difference is tested after the row had its chance to match, so a row too
            // late can still be taken. For target 1 and sync rows 11, 12, 13 with a maximum error
            // of 1, row 11 is kept at distance 10 and the scan stops there. Rows too early never
            // stop it.
            if (diff > p.maxError || best < 0.001) break;
        } while (scan->MoveNext());
        // Still at its starting value when no usable row was found. A nearest row more than 1e9
        // away is treated the same way.
        if (best > 1e9) {
            r.failures.push_back(kNoMatchText);
            return r;
        }
        // Starts at the overflow counter, and the loop replaces it when a unit fits. Unit i covers
        // i - 1 + 0.001 up to but not including i + 0.001: a distance of 0.5 fails for 0, as 0.5
        // is not below 0.001, and fits 1.
        size_t counter = static_cast<size_t>(H) + 1;
        for (int i = 0; i <= H; ++i)
            if (i - 1 + 0.001 <= best && best < i + 0.001) counter = static_cast<size_t>(i);
        ++counters[counter];
        out << line << appended << "\r\n";
    }
    r.ok = true;
    r.counters = counters;
    return r;
}

// Each test works on copies in its own folder, as the output is written next to the target file.
struct SynchroTest : ::testing::Test {
    void SetUp() override {
        tess::setLibraryFolder(TESS_BIN_DIR);
        dir = tess_test::makeTempDir("tess_sync");
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override {
        // MissingReaderLibrary sets another folder, which must not carry over to the next test.
        tess::setLibraryFolder(TESS_BIN_DIR);
        tess_test::removeTempDir(dir);
    }
    std::string fixture(const std::string& name) {
        // Tests ask for the same file again inside their loops, and copy_file would throw on an
        // existing one.
        if (!fs::exists(dir / name)) fs::copy_file(fs::path(TESS_TEST_DATA) / "sync" / name, dir / name);
        return (dir / name).string();
    }
    std::string write(const std::string& name, const std::string& text) {
        return tess_test::writeFile(dir, name, text);
    }
    fs::path dir;
};

TEST_F(SynchroTest, WritesTheHeaderTheExtendedColumnLineAndTheMatchedColumns) {
    SynchroParams p;
    p.targetPath = fixture("target_1_2_3.dat");
    p.syncPath = fixture("sync_near_0.9_2.2_2.9.dat");
    p.targetTimeColumn = 1;
    p.syncTimeColumn = 1;
    p.maxError = 1;
    p.columns = {2, 3};
    tess::RecordingFeedback feedback;
    SynchroResult r = synchronise(p, feedback);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(feedback.failures.empty());
    EXPECT_EQ(r.outputPath, (dir / "target_1_2_3_Synch.dat").string());
    EXPECT_EQ(r.rows, 3);
    // The golden file holds everything after the first line, which names the
    // synchronisation file by its full path.
    EXPECT_EQ(readAll(r.outputPath), "% Synchro By: " + p.syncPath + "\r\n" +
                                         readAll(fs::path(TESS_TEST_DATA) / "sync" / "expected" /
                                                 "target_1_2_3_Synch_lon_lat.dat"));
    // The nearest rows lie 0.1, 0.2 and 0.1 away, all at least 0.001 and below 1.001, so the three
    // land in counter 1. The last line is the overflow counter.
    EXPECT_EQ(histogramLines(r.counters),
              (std::vector<std::string>{"Match     0:  0;", "Match     1:  3;", "Match >=1:  0."}));
}

// Runs one target with the times 1, 2 and 3 against sync files that each bring out one matching
// rule, and checks both the chosen rows and the histogram.
TEST_F(SynchroTest, MatchesAndHistogramOfSmallFiles) {
    struct Case {
        const char* what;
        const char* sync;
        double maxError;
        std::vector<int> columns;
        bool validityOn;
        bool offsetOn;
        double offset;
        // Begins with the separating space, because the expected row is the target's own text with
        // this put behind it.
        std::vector<std::string> appended;  // per target row 1, 2, 3
        std::vector<std::string> list;
    };
    // A maximum error does not reject a match, it ends the forward scan and sizes the histogram.
    // With 0, target 1 takes 0.9 (difference -0.1) and stops at 2.2 (1.2 is above 0), so the rows
    // equal those of the first case and just the counters differ.
    const Case cases[] = {
        {"nearest row in time", "sync_near_0.9_2.2_2.9.dat", 1, {2}, false, false, 0,
         {" 116.1", " 116.2", " 116.3"}, {"Match     0:  0;", "Match     1:  3;", "Match >=1:  0."}},
        {"maximum error 0 leaves two counters", "sync_near_0.9_2.2_2.9.dat", 0, {2}, false, false, 0,
         {" 116.1", " 116.2", " 116.3"}, {"Match     0:  0;", "Match >=0:  3."}},
        {"offset turns 11 12 13 into exact hits", "sync_offset_11_12_13.dat", 1, {2}, false, true, -10,
         {" 116.1", " 116.2", " 116.3"}, {"Match     0:  3;", "Match     1:  0;", "Match >=1:  0."}},
        {"offset off keeps the times", "sync_offset_11_12_13.dat", 1, {2}, false, false, -10,
         {" 116.1", " 116.1", " 116.1"}, {"Match     0:  0;", "Match     1:  0;", "Match >=1:  3."}},
        {"far before: the last row scanned", "sync_far_before.dat", 1, {2}, false, false, 0,
         {" 116.1", " 116.1", " 116.1"}, {"Match     0:  0;", "Match     1:  0;", "Match >=1:  3."}},
        {"rows with validity 0 are never chosen", "sync_validity_flags.dat", 1, {3}, true, false, 0,
         {" 116.0", " 116.2", " 116.4"}, {"Match     0:  0;", "Match     1:  3;", "Match >=1:  0."}},
        {"without the validity test they are", "sync_validity_flags.dat", 1, {3}, false, false, 0,
         {" 116.1", " 116.3", " 116.5"}, {"Match     0:  3;", "Match     1:  0;", "Match >=1:  0."}},
        {"a hit within 0.001 ends the scan before a closer row", "sync_unsorted_exact_then_closer.dat", 1, {2},
         false, false, 0, {" 116.1", " 116.3", " 116.4"}, {"Match     0:  3;", "Match     1:  0;", "Match >=1:  0."}},
        {"ties go to the first row", "sync_ties_1.5_1.5_2.5.dat", 1, {2}, false, false, 0,
         {" 116.15", " 116.15", " 116.25"}, {"Match     0:  0;", "Match     1:  3;", "Match >=1:  0."}},
        {"a column twice", "sync_near_0.9_2.2_2.9.dat", 1, {2, 2}, false, false, 0,
         {" 116.1 116.1", " 116.2 116.2", " 116.3 116.3"}, {"Match     0:  0;", "Match     1:  3;", "Match >=1:  0."}},
        {"column 0 is the sync row number", "sync_near_0.9_2.2_2.9.dat", 1, {0, 3}, false, false, 0,
         {" 1 39.1", " 2 39.2", " 3 39.3"}, {"Match     0:  0;", "Match     1:  3;", "Match >=1:  0."}},
        {"distances 0.5 under a maximum error of 2.5", "sync_ties_1.5_1.5_2.5.dat", 2.5, {2}, false, false, 0,
         {" 116.15", " 116.15", " 116.25"},
         {"Match     0:  0;", "Match     1:  3;", "Match     2:  0;", "Match     3:  0;", "Match >=3:  0."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SynchroParams p;
        p.targetPath = fixture("target_1_2_3.dat");
        p.syncPath = fixture(c.sync);
        p.targetTimeColumn = 1;
        p.syncTimeColumn = 1;
        // Set for all cases, but it has an effect just where validityOn is true.
        p.validityColumn = 2;
        p.maxError = c.maxError;
        p.columns = c.columns;
        p.validityOn = c.validityOn;
        p.offsetOn = c.offsetOn;
        p.timeOffset = c.offset;
        tess::RecordingFeedback feedback;
        SynchroResult r = synchronise(p, feedback);
        ASSERT_TRUE(r.ok);
        std::vector<std::string> out = lines(readAll(r.outputPath));
        // Five lines come before the data: the line naming the sync file, a bare %, two header
        // lines of the target and the extended column line. The rows therefore start at out[5].
        ASSERT_EQ(out.size(), 8u);
        const char* rows[] = {"1 980.1", "2 980.2", "3 980.3"};
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(out[5 + i], rows[i] + c.appended[i]);
        EXPECT_EQ(histogramLines(r.counters), c.list);
    }
}

// Without a header the chosen names have no line to go on and are left out. Without rows the run
// still succeeds, with a complete header and counters that are all zero.
TEST_F(SynchroTest, HeaderlessTargetAndTargetWithoutRows) {
    SynchroParams p;
    p.syncPath = fixture("sync_near_0.9_2.2_2.9.dat");
    p.syncTimeColumn = 1;
    p.targetTimeColumn = 1;
    p.maxError = 1;
    p.columns = {3};
    tess::RecordingFeedback feedback;

    p.targetPath = fixture("target_no_header.dat");
    SynchroResult r = synchronise(p, feedback);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(readAll(r.outputPath),
              "% Synchro By: " + p.syncPath + "\r\n%\r\n1 39.1\r\n2 39.2\r\n3 39.3\r\n");

    p.targetPath = fixture("target_header_only.dat");
    r = synchronise(p, feedback);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.rows, 0);
    EXPECT_EQ(readAll(r.outputPath), "% Synchro By: " + p.syncPath + "\r\n%\r\n% t g\r\n% t g lat\r\n");
    EXPECT_EQ(histogramLines(r.counters), (std::vector<std::string>{"Match     0:  0;", "Match     1:  0;", "Match >=1:  0."}));
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(SynchroTest, FailuresAreReportedOnceWithTheirTexts) {
    struct Case {
        const char* what;
        std::string target;
        std::string sync;
        std::vector<int> columns;
        std::string failure;
        // Whether a file stands at the output path afterwards. It does when no match is found,
        // since the output has been started by then, and in the overwrite case, where that file is
        // the sync file itself.
        bool outputLeft;
    };
    const std::string target = fixture("target_1_2_3.dat");
    const std::string sync = fixture("sync_near_0.9_2.2_2.9.dat");
    // A sync file that carries the name the output of its target would get.
    const std::string otherTarget = write("other.dat", readAll(target));
    // outputPathFor turns other.dat into other_Synch.dat, so this input sits exactly where the
    // output would go.
    const std::string syncNamedLikeOutput = write("other_Synch.dat", readAll(sync));
    const Case cases[] = {
        {"no column chosen", target, sync, {}, kNoColumnText, false},
        {"target missing", (dir / "missing.dat").string(), sync, {2}, tess::kOpenFailedText, false},
        {"sync missing", target, (dir / "missing.dat").string(), {2}, tess::kOpenFailedText, false},
        {"sync without data rows", target, fixture("sync_header_only.dat"), {2}, kNoMatchText, true},
        {"output would overwrite the sync file", otherTarget, syncNamedLikeOutput, {2}, tess::kWriteFailedText, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path output = tess::outputPathFor(c.target, "_Synch");
        // Clears what an earlier case left, so that the exists check speaks for this run. The
        // overwrite case is left out because the path is its input.
        if (c.sync != syncNamedLikeOutput) fs::remove(output);
        SynchroParams p;
        p.targetPath = c.target;
        p.syncPath = c.sync;
        p.targetTimeColumn = 1;
        p.syncTimeColumn = 1;
        p.maxError = 1;
        p.columns = c.columns;
        tess::RecordingFeedback feedback;
        SynchroResult r = synchronise(p, feedback);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.counters.empty());
        // Comparing the whole list also rules out a second report of the same failure.
        EXPECT_EQ(feedback.failures, std::vector<std::string>{c.failure});
        EXPECT_EQ(fs::exists(output), c.outputLeft);
    }
    // The sync file that was in the output's way is untouched.
    EXPECT_EQ(readAll(syncNamedLikeOutput), readAll(sync));
}

// A line of either file that cannot be read (memory ran out) in the middle
// of the walk: said as a file that cannot be read, and no shortened output.
TEST_F(SynchroTest, AReadFailingInTheMiddleLeavesNoOutput) {
    // Sync row k lies 0.2 after target row k, so each target row has a match and the read failure
    // is the one thing that can end the run.
    std::string target = "% t\n", sync = "% t v\n";
    for (int k = 1; k <= 100; ++k) {
        target += tess::formatC("%d\n", k);
        sync += tess::formatC("%d.2 %d\n", k, k);
    }
    SynchroParams p;
    p.targetPath = write("target.dat", target);
    p.syncPath = write("sync.dat", sync);
    p.targetTimeColumn = p.syncTimeColumn = 1;
    p.maxError = 1;
    p.columns = {2};
    // The readers' opens take a dozen lines and the walks, which read both
    // files in step, some 200: failures early, midway and near the end.
    for (int64_t n : {40, 120, 200}) {
        SCOPED_TRACE(n);
        // Lives for one pass, so each run starts with its own count of lines to the failure.
        tess_test::FailingLineRead failing(n);
        ASSERT_TRUE(failing.armed());
        tess::RecordingFeedback feedback;
        EXPECT_FALSE(synchronise(p, feedback).ok);
        EXPECT_EQ(feedback.failures, std::vector<std::string>{tess::kOpenFailedText});
        // Unlike a run that finds no match, which leaves its output in place, a failed read must
        // take the started file away.
        EXPECT_FALSE(fs::exists(dir / "target_Synch.dat"));
    }
}

TEST_F(SynchroTest, MissingReaderLibrary) {
    // The temporary folder holds no libraries. Both input files exist and a column is chosen, so
    // neither of those checks can be what fails.
    tess::setLibraryFolder(dir.string());
    SynchroParams p;
    p.targetPath = write("t.dat", "1\n");
    p.syncPath = write("s.dat", "1\n");
    p.columns = {1};
    tess::RecordingFeedback feedback;
    EXPECT_FALSE(synchronise(p, feedback).ok);
    EXPECT_EQ(feedback.failures, std::vector<std::string>{tess::kLoadFailedText});
}

// Pins the edges of the units, which are closed below and open above and shifted by 0.001. With 3
// units, 2.0009 is still in counter 2 (1.001 to 2.001) and 2.001 is the first in 3.
TEST(SynchroHistogram, CounterBoundaries) {
    struct Case {
        double distance;
        int units;
        // Between 0 and units + 1, the last being the overflow counter, which also takes infinity:
        // with 2 units that is 3.
        int counter;
    };
    const Case cases[] = {
        {0.0, 1, 0},     {0.0009, 1, 0}, {0.001, 1, 1}, {0.5, 1, 1},   {1.0009, 1, 1},
        {1.001, 1, 2},   {7.0, 1, 2},    {0.0, 0, 0},   {0.001, 0, 1}, {2.0009, 3, 2},
        {2.001, 3, 3},   {3.001, 3, 4},  {1e300, 3, 4}, {std::numeric_limits<double>::infinity(), 2, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(histogramCounter(c.distance, c.units), c.counter) << c.distance << " " << c.units;
}

// The sign is dropped and fractions round up, so 1.2 and -1.2 both give 2. Huge and infinite
// errors are capped, which bounds the number of counters, and NaN gives 0.
TEST(SynchroHistogram, UnitsOfTheMaximumError) {
    struct Case {
        double maxError;
        int units;
    };
    const Case cases[] = {
        {0, 0}, {1, 1}, {1.2, 2}, {-1.2, 2}, {1e12, kMaxHistogramUnits},
        {std::numeric_limits<double>::infinity(), kMaxHistogramUnits}, {std::nan(""), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(histogramUnits(c.maxError), c.units) << c.maxError;
}

// Generated files of every shape the merge treats differently: ascending
// times with repeats, exact hits and gaps, rows out of order, invalid rows,
// times that are not numbers, negative and zero maximum errors, offsets.
// Many rows, so the texts kept for the sync rows are let go of and their
// store moves on many times: every row still gets the fields of its own match
// (sync row k lies 0.2 after target row k and is the k-th data row).
TEST_F(SynchroTest, TextsKeptForLongFilesStayWithTheirRows) {
    std::string target = "% t\n", sync = "% t name\n", expected;
    for (int k = 1; k <= 30000; ++k) {
        target += tess::formatC("%d\n", k);
        sync += tess::formatC("%d.2 row%d\n", k, k);
        // The target row, then column 2 and column 0 of its match. Both must show the same k, so a
        // text kept for another row is noticed at once.
        expected += tess::formatC("%d row%d %d\r\n", k, k, k);
    }
    SynchroParams p;
    p.targetPath = write("target.dat", target);
    p.syncPath = write("sync.dat", sync);
    p.targetTimeColumn = p.syncTimeColumn = 1;
    p.maxError = 1;
    p.columns = {2, 0};
    // The list is built before the loop assigns to the budget, so its first entry is the default
    // value. The output has to be identical for all three.
    for (uint64_t budget : {p.keptTextBudget, uint64_t(0), uint64_t(30)}) {
        SCOPED_TRACE(budget);
        p.keptTextBudget = budget;
        tess::RecordingFeedback feedback;
        ASSERT_TRUE(synchronise(p, feedback).ok);
        EXPECT_EQ(readAll(dir / "target_Synch.dat"), "% Synchro By: " + p.syncPath + "\r\n%\r\n% t\r\n% t name %\r\n" + expected);
    }
}

TEST_F(SynchroTest, ForwardMergeGivesWhatThePlainScanGives) {
    // The fixed seed makes a failing round come back on the next run. All values are drawn from
    // this one generator, so adding or moving a draw changes every file after it.
    std::mt19937 random(20261217);
    // Both ends are included, and lo must not exceed hi.
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const double maxErrors[] = {0, 0.5, 1, 2.5, -1, 40};
    int failures = 0;
    for (int round = 0; round < 600; ++round) {
        // Shape changes each round and the grid every six, so twelve rounds cover each pairing of
        // the two.
        const int shape = round % 6;  // 0-2 ascending, 3 a few rows swapped, 4 any order, 5 sparse sync
        // Every other pass puts both files on a grid finer than the 0.001 of
        // an exact hit.
        const double step = (round / 6) % 2 == 1 ? 0.0005 : 0.25;
        // Builds times that do not decrease, starting between -5 and 5. A step of 0 repeats a
        // time. Shape 5 allows gaps of up to 40 steps instead of 4, in both files, and shapes 3
        // and 4 then disturb the order.
        auto times = [&](int rows, double step) {
            std::vector<double> t;
            double now = uniform(-20, 20) * 0.25;
            for (int i = 0; i < rows; ++i) {
                t.push_back(now);
                now += (shape == 5 ? uniform(0, 40) : uniform(0, 4)) * step;
            }
            if (shape == 3)
                for (int k = 0; k < 3 && rows > 1; ++k) std::swap(t[uniform(0, rows - 1)], t[uniform(0, rows - 1)]);
            if (shape == 4) std::shuffle(t.begin(), t.end(), random);
            return t;
        };
        std::string target = "% t v\n";
        // Four decimals are needed to keep times 0.0005 apart distinct. No rows at all is a
        // possible outcome for either file.
        for (double t : times(uniform(0, 30), step)) target += tess::formatC("%.4f 7\n", t);
        std::string sync = "% t ok a\n";
        int syncRow = 0;
        // Shape 2 keeps the sync file on the fine grid in all rounds: 40 rows span at most 39 *
        // 0.002 = 0.078, so many of them can lie close to a single target.
        for (double t : times(uniform(0, 40), shape == 2 ? 0.0005 : step)) {
            // About one time in 31 is not a number, and about one row in four is marked invalid.
            std::string time = uniform(0, 30) == 0 ? std::string("nan") : tess::formatC("%.4f", t);
            sync += tess::formatC("%s %d r%d\n", time.c_str(), uniform(0, 3) == 0 ? 0 : 1, ++syncRow);
        }
        SynchroParams p;
        p.targetPath = write("target.dat", target);
        p.syncPath = write("sync.dat", sync);
        p.targetTimeColumn = 1;
        p.syncTimeColumn = 1;
        p.validityColumn = 2;
        p.validityOn = uniform(0, 1) == 1;
        p.offsetOn = uniform(0, 2) == 0;
        p.timeOffset = uniform(-4, 4) * 0.25;
        p.maxError = maxErrors[uniform(0, 5)];
        // Column 3 holds r and the row's number and column 0 the number itself, so the output
        // tells exactly which sync row was matched.
        p.columns = {3, 0};
        // Texts kept for every row, for none (each match read again), or for
        // a few rows at a time.
        const uint64_t budgets[] = {p.keptTextBudget, 0, 12};
        // The budget changes every twelve rounds, after all pairings of shape and grid have been
        // seen, so each budget meets all of them.
        p.keptTextBudget = budgets[(round / 12) % 3];
        SCOPED_TRACE(testing::Message() << "round " << round << ", text budget " << p.keptTextBudget << "\n" << target
                                        << "--\n" << sync);

        tess::RecordingFeedback feedback;
        SynchroResult merged = synchronise(p, feedback);
        ReferenceResult plain = referenceSynchro(p, (dir / "reference.dat").string());
        ASSERT_EQ(merged.ok, plain.ok);
        ASSERT_EQ(feedback.failures, plain.failures);
        if (!plain.ok) ++failures;
        if (plain.ok) EXPECT_EQ(merged.counters, plain.counters);
        // Compared after failed runs too: the header and the rows written before the row without a
        // match must also agree.
        ASSERT_EQ(readAll(dir / "target_Synch.dat"), readAll(dir / "reference.dat"));
    }
    // Both outcomes were exercised.
    EXPECT_GT(failures, 0);
    // Keeps the generator honest: if half of the 600 rounds or more ended without a match, too few
    // would compare complete files.
    EXPECT_LT(failures, 300);
}

}  // namespace
