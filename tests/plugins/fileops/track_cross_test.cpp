// Cobbrin's track searches: the segment tests, the indexed closest-point and
// first-crossing searches against the plain row-by-row searches they
// replace, the file searches and the batch queries.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>

#include "libs/common/library.h"
#include "plugins/fileops/cross.h"
#include "plugins/fileops/track_query.h"
#include "track_files_fixture.h"

namespace fs = std::filesystem;
using namespace cobbrin;

namespace {

// The plain searches, as the text of the commands describes them: every row
// of a against every row of b, a outside, keeping the first strictly better.
RowPair plainClosest(const Track& a, const Track& b) {
    RowPair r;
    double best = 1e30;
    for (int64_t i = 0; i < a.size(); ++i)
        for (int64_t j = 0; j < b.size(); ++j) {
            const double d = (b.x[j] - a.x[i]) * (b.x[j] - a.x[i]) + (b.y[j] - a.y[i]) * (b.y[j] - a.y[i]);
            if (d < best) {
                best = d;
                r.row1 = i + 1;
                r.row2 = j + 1;
            }
        }
    return r;
}

RowPair plainFirstCrossing(const Track& a, const Track& b) {
    for (int64_t j = 0; j < a.size(); ++j)
        for (int64_t i = 0; i < b.size(); ++i) {
            const int64_t j0 = j == 0 ? 0 : j - 1, i0 = i == 0 ? 0 : i - 1;
            if (crossSegments(a.x[j0], a.y[j0], a.x[j], a.y[j], b.x[i0], b.y[i0], b.x[i], b.y[i]).meets)
                return RowPair{j + 1, i + 1};
        }
    return RowPair{};
}

// A random walk; on a coarse grid the tracks repeat points, run along each
// other, touch at ends and tie on distances, which is where the order of the
// search matters.
Track randomTrack(std::mt19937_64& rng, int64_t n, bool grid, double originX, double originY) {
    Track t;
    std::uniform_real_distribution<double> step(-1.0, 1.0);
    std::uniform_int_distribution<int> gridStep(-1, 1);
    double x = originX, y = originY;
    for (int64_t k = 0; k < n; ++k) {
        if (grid) {
            x += gridStep(rng);
            y += gridStep(rng);
        } else {
            x += step(rng);
            y += step(rng);
        }
        t.x.push_back(x);
        t.y.push_back(y);
    }
    return t;
}

TEST(TrackSearch, ClosestRowsMatchThePlainSearch) {
    std::mt19937_64 rng(20261217);
    std::uniform_int_distribution<int> size(0, 300);
    std::uniform_real_distribution<double> origin(-20.0, 20.0);
    for (int trial = 0; trial < 400; ++trial) {
        const bool grid = trial % 2 == 0;
        const Track a = randomTrack(rng, size(rng), grid, std::round(origin(rng)), std::round(origin(rng)));
        const Track b = randomTrack(rng, size(rng), grid, std::round(origin(rng)), std::round(origin(rng)));
        const RowPair want = plainClosest(a, b), got = closestRows(a, b);
        ASSERT_EQ(got.row1, want.row1) << "trial " << trial;
        ASSERT_EQ(got.row2, want.row2) << "trial " << trial;
    }
}

TEST(TrackSearch, FirstCrossingMatchesThePlainSearch) {
    std::mt19937_64 rng(17122026);
    std::uniform_int_distribution<int> size(0, 300);
    std::uniform_real_distribution<double> origin(-12.0, 12.0);
    int crossings = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const bool grid = trial % 2 == 0;
        const Track a = randomTrack(rng, size(rng), grid, std::round(origin(rng)), std::round(origin(rng)));
        const Track b = randomTrack(rng, size(rng), grid, std::round(origin(rng)), std::round(origin(rng)));
        const RowPair want = plainFirstCrossing(a, b), got = firstCrossing(a, b);
        ASSERT_EQ(got.row1, want.row1) << "trial " << trial;
        ASSERT_EQ(got.row2, want.row2) << "trial " << trial;
        crossings += want.found();
    }
    EXPECT_GT(crossings, 100);  // the comparison saw crossings, not only misses
}

TEST(TrackSearch, TinyStepsAndPointsThatAreNotNumbersMatchThePlainSearch) {
    // Steps near the tolerances, where touching is decided by them; and
    // points the searches must pass over.
    std::mt19937_64 rng(7);
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    for (int trial = 0; trial < 200; ++trial) {
        Track a = randomTrack(rng, 120, trial % 2 == 0, 0, 0);
        Track b = randomTrack(rng, 120, trial % 2 == 0, 1, 0);
        const double scale = trial % 4 < 2 ? 1e-7 : 1.0;
        for (auto* t : {&a, &b})
            for (size_t k = 0; k < t->x.size(); ++k) {
                t->x[k] *= scale;
                t->y[k] *= scale;
            }
        if (trial % 3 == 0) {
            a.x[5] = nan;
            b.y[7] = inf;
            b.x[60] = -inf;
        }
        if (trial % 5 == 1) {  // products of these overflow
            b.x[30] = 1e200;
            a.y[40] = -1e180;
            a.x[41] = inf;
        }
        ASSERT_EQ(closestRows(a, b).row1, plainClosest(a, b).row1) << trial;
        ASSERT_EQ(closestRows(a, b).row2, plainClosest(a, b).row2) << trial;
        ASSERT_EQ(firstCrossing(a, b).row1, plainFirstCrossing(a, b).row1) << trial;
        ASSERT_EQ(firstCrossing(a, b).row2, plainFirstCrossing(a, b).row2) << trial;
    }
}

TEST(TrackSearch, EdgeCasesOfTheRowNumbers) {
    const Track east{{0, 1, 2, 3, 4, 5}, {0, 0, 0, 0, 0, 0}};
    const Track north{{3.5, 3.5, 3.5, 3.5}, {-2, -1, 1, 2}};
    // Crossing between rows 4 and 5 of track 1 names the end rows.
    EXPECT_EQ(firstCrossing(east, north).row1, 5);
    EXPECT_EQ(firstCrossing(east, north).row2, 3);
    // Four pairs at the same distance: the smaller row of track 1, then of track 2.
    EXPECT_EQ(closestRows(east, north).row1, 4);
    EXPECT_EQ(closestRows(east, north).row2, 2);
    // A first point lying on a segment of the other track is segment 1.
    const Track diag{{-1, 1}, {-1, 1}};
    EXPECT_EQ(firstCrossing(east, diag).row1, 1);
    EXPECT_EQ(firstCrossing(east, diag).row2, 2);
    EXPECT_EQ(firstCrossing(diag, east).row1, 2);
    EXPECT_EQ(firstCrossing(diag, east).row2, 1);
    // No rows: nothing found.
    EXPECT_FALSE(closestRows(east, Track{}).found());
    EXPECT_FALSE(firstCrossing(Track{}, north).found());
}

TEST(PointOnSegment, Cases) {
    struct Case {
        double p[6];
        bool on;
        double t;
    } cases[] = {
        {{1, 1, 0, 0, 2, 2}, true, 0.5},
        {{1, 1.0000001, 0, 0, 2, 2}, false, 0},
        {{3, 3, 0, 0, 2, 2}, false, 0},
        {{2, 2, 0, 0, 2, 2}, true, 1},
        {{1, 0, 0, 0, 4, 0}, true, 0.25},    // horizontal: from x
        {{0, 3, 0, 0, 0, 4}, true, 0.75},    // vertical: from y
        {{1, 1, 1, 1, 1, 1}, true, 0},       // a segment that is a point
        {{1, 2, 1, 1, 1, 1}, false, 0},
    };
    for (const Case& c : cases) {
        const PointOnSegment r = pointOnSegment(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5]);
        EXPECT_EQ(r.on, c.on) << c.p[0] << "," << c.p[1];
        EXPECT_DOUBLE_EQ(r.t, c.t) << c.p[0] << "," << c.p[1];
    }
}

using tess_test::readAll;

struct TrackFilesTest : tracktest::TrackFolderTest {
    std::string expected(const char* name) const {
        return readAll(fs::path(TESS_TEST_DATA) / "cross" / "expected" / name);
    }
    tess::RecordingFeedback feedback;
    const TrackColumns columns{2, 3, 4, 2, 3, 4};
};

TEST_F(TrackFilesTest, SingleQueriesGiveRowsTextsAndValues) {
    ClosestAnswer c;
    ASSERT_EQ(queryClosest(path("east.dat"), path("north.dat"), columns, c, feedback), QueryOutcome::Found);
    EXPECT_EQ(c.row1, 4);
    EXPECT_EQ(c.row2, 2);
    EXPECT_EQ(c.x2 + " " + c.y2 + " " + c.v2, "3.5 -1 21");
    EXPECT_DOUBLE_EQ(c.distance, std::sqrt(1.25));
    EXPECT_DOUBLE_EQ(c.difference, 13 - 21);

    CrossAnswer x;
    ASSERT_EQ(queryCrossing(path("east.dat"), path("north.dat"), columns, x, feedback), QueryOutcome::Found);
    EXPECT_EQ(x.row1, 5);
    EXPECT_EQ(x.row2, 3);
    EXPECT_DOUBLE_EQ(x.x, 3.5);
    EXPECT_DOUBLE_EQ(x.v1, 13.5);
    EXPECT_DOUBLE_EQ(x.v2, 22);
    // Lengths 1 and 2, both met in the middle: sqrt((1 * 0.5 + 4 * 0.5) / 4).
    EXPECT_DOUBLE_EQ(x.distance, std::sqrt(0.625));

    // Met at the first point of track 1, which is segment 1 on its own.
    ASSERT_EQ(queryCrossing(path("east.dat"), path("diag.dat"), columns, x, feedback), QueryOutcome::Found);
    EXPECT_EQ(x.row1, 1);
    EXPECT_DOUBLE_EQ(x.x, 0);
    EXPECT_DOUBLE_EQ(x.v1, 10);
    EXPECT_DOUBLE_EQ(x.v2, 41);

    EXPECT_EQ(queryCrossing(path("east.dat"), path("far.dat"), columns, x, feedback), QueryOutcome::NoCrossing);
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(TrackFilesTest, FilesThatCannotBeOpenedAreReported) {
    const TrackFileQuery missing{path("east.dat"), path("gone.dat"), 2, 3, 2, 3};
    EXPECT_FALSE(closestInFiles(missing, feedback).ok);
    EXPECT_FALSE(firstCrossingInFiles(missing, feedback).ok);
    EXPECT_EQ(feedback.failures,
              (std::vector<std::string>{tess::kOpenFailedText, path("gone.dat") + tess::kOpenFailedText}));
}

TEST_F(TrackFilesTest, CrossingBatchWritesSheetAndPoints) {
    BatchParams p;
    p.listPath = path("tracks_list.txt");
    p.rowTracks = 1;
    p.columnTracks = 3;
    p.columns = columns;
    ASSERT_TRUE(runCrossBatch(p, feedback));
    EXPECT_TRUE(feedback.failures.empty());
    EXPECT_EQ(readAll(dir / "tracks_list_CrossSheet.dat"), expected("tracks_list_CrossSheet.dat"));
    EXPECT_EQ(readAll(dir / "tracks_list_CrossPoint.dat"), expected("tracks_list_CrossPoint.dat"));
}

TEST_F(TrackFilesTest, ClosestBatchTakesListLinesAsWritten) {
    // The closest batch opens the list lines as they stand, relative to the
    // current folder.
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    BatchParams p;
    p.listPath = path("tracks_list.txt");
    p.rowTracks = 1;
    p.columnTracks = 3;
    p.columns = columns;
    const bool ok = runClosestBatch(p, feedback);
    fs::current_path(before);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(feedback.failures.empty());
    EXPECT_EQ(readAll(dir / "tracks_list_ClosestSheet.dat"), expected("tracks_list_ClosestSheet.dat"));
    EXPECT_EQ(readAll(dir / "tracks_list_ClosestPoint.dat"), expected("tracks_list_ClosestPoint.dat"));
}

TEST_F(TrackFilesTest, CrossingBatchGoesOnPastAMissingColumnTrack) {
    std::ofstream(dir / "with_missing.txt") << "% File\neast.dat\ngone.dat\nnorth.dat\n";
    BatchParams p;
    p.listPath = path("with_missing.txt");
    p.rowTracks = 1;
    p.columnTracks = 2;
    p.columns = columns;
    ASSERT_TRUE(runCrossBatch(p, feedback));
    EXPECT_EQ(feedback.failures, std::vector<std::string>{path("gone.dat") + tess::kOpenFailedText});
    const std::string sheet = readAll(dir / "with_missing_CrossSheet.dat");
    EXPECT_NE(sheet.find("       east        NULL   -8.500000\r\n"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("Num: 1\r\n"), std::string::npos);
}

}  // namespace
