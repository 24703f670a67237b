// 空间同步 run whole through the dialog seam (both column dialogs): the
// plane and the sphere's east scale, ties within a file and across the
// files of a set, the early stop, 选择列 with target columns only, the
// decimals, an empty synchronised set; and both modes against the scan of
// every point that defines them, on points that meet in ties.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "libs/common/number.h"
#include "libs/dialogs/list_driver.h"
#include "rowcol_fixture.h"
#include "toolbox/operations.h"
#include "toolbox/rowcol/space_sync.h"

namespace {

using plat::testing::DialogDriver;
using rowcol_test::Entry;
using rowcol_test::pick;

constexpr int kAddFile = 18045;                  // CreateColAdd: the input's columns
constexpr int kReformFile1 = 18041;              // CreateColReform: the target's columns
constexpr int kReformFile2 = 18042;              // and the synchronised input's

class SpaceSync : public rowcol_test::RowColTest {
protected:
    struct Options {
        int modeItem = 2;       // 3:直角
        int searchItem = 0;     // 1: in memory
        bool select = false;    // 2:选择列
        bool earlyStop = false;
        std::string optimisation = "100.0";
        std::string distanceCoefficient = "1.0";
        bool errorColumn = true;
        // Typed: the editable rows list the value kept from the last run first.
        std::string errorCoefficient = "111120.0(deg->m)";
        std::string decimals = "2";
    };
    // Both pages (target X 2, Y 3; synchronised X 1, Y 2), then the column
    // dialog: columns double-clicked in CreateColAdd, or rows of the target
    // and of the synchronised input in CreateColReform.
    void run(const std::string& target, const std::string& sync, const Options& o, std::vector<int> syncRows,
             std::vector<int> targetRows = {}) {
        answerTwoFiles(target, sync, {{1, "2"}, {2, "3"}, {4, "1"}, {5, "2"}});
        std::vector<Entry> page2{pick(1, o.modeItem), pick(2, o.searchItem), pick(3, o.select ? 1 : 0),
                                 pick(4, o.earlyStop ? 0 : 1), {5, o.optimisation}, {6, o.distanceCoefficient},
                                 pick(7, o.errorColumn ? 0 : 1), {8, o.errorCoefficient}, {9, o.decimals}};
        ui.OnDialog([=](DialogDriver& d) {
            for (const Entry& e : page2) {
                if (e.item >= 0)
                    d.Choose(quesmer_test::kCombo[e.row - 1], e.item);
                else
                    d.Type(quesmer_test::kCombo[e.row - 1], e.text);
            }
            d.Ok();
        });
        ui.OnDialog([=](DialogDriver& d) {
            for (int r : targetRows) quesmer_test::doubleClick(d, kReformFile1, r, 0);
            for (int r : syncRows) quesmer_test::doubleClick(d, o.select ? kReformFile2 : kAddFile, r, 0);
            d.Ok();
        });
        Fun_SpaceSync();
    }
};

TEST_F(SpaceSync, ThePlaneAndTheSpheresEastScaleAtTheTargetsLatitude) {
    const std::string target = write("t.dat", "% run\n% id x y\n1 0 60\n");
    const std::string sync = write("s.dat", "% x y g\n1 60 9.8\n5 60 1\n");
    struct Case {
        int modeItem;
        const char* distance;
    };
    for (const Case& c : {Case{0, "55560.00"}, Case{2, "111120.00"}}) {
        Options o;
        o.modeItem = c.modeItem;
        run(target, sync, o, {2});
        EXPECT_EQ(read("t_SpaceSync.dat"), std::string("% run\r\n% id x y g SyncError\r\n1 0 60 9.8 ") + c.distance + "\r\n");
        EXPECT_EQ(read("t_SpaceSyncSheet.dat"),
                  std::string("% Max Synch Error--with scale\r\n% File Error\r\nt ") + c.distance + "\r\n");
        EXPECT_EQ(ui.MessageTexts().back(), "空间同步完成!");
    }
}

TEST_F(SpaceSync, EqualDistancesTakeTheEarlierRowAndTheEarlierFile) {
    const std::string target = write("t.dat", "% id x y\n1 0 0\n");
    write("s1.dat", "% x y g\n2 0 a\n");
    const std::string s2 = write("s2.dat", "% x y g\n-2 0 b\n0 2 c\n");
    const std::string list = write("s.lst", "% x y g\ns1.dat\ns2.dat\n");
    for (int search : {0, 1}) {
        Options o;
        o.searchItem = search;
        o.errorColumn = false;
        run(target, list, o, {2});
        EXPECT_EQ(read("t_SpaceSync.dat"), "% id x y g\r\n1 0 0 a\r\n");
        run(target, s2, o, {2});
        EXPECT_EQ(read("t_SpaceSync.dat"), "% id x y g\r\n1 0 0 b\r\n");
    }
}

TEST_F(SpaceSync, TheEarlyStopTakesTheFirstPointBelowItsDistanceAndNeverStopsAtZero) {
    const std::string target = write("t.dat", "% id x y\n1 0 0\n");
    const std::string sync = write("s.dat", "% x y g\n3 0 far\n1 0 near\n0.5 0 nearest\n");
    struct Case {
        const char* optimisation;
        const char* taken;
    };
    const Case cases[] = {{"0", "nearest"}, {"5", "far"}, {"2", "near"}, {"0.5", "nearest"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.optimisation);
        Options o;
        o.earlyStop = true;
        o.optimisation = c.optimisation;
        o.errorColumn = false;
        run(target, sync, o, {2});
        EXPECT_EQ(read("t_SpaceSync.dat"), std::string("% id x y g\r\n1 0 0 ") + c.taken + "\r\n");
    }
}

TEST_F(SpaceSync, ChosenColumnsAlternateAndTargetColumnsAloneStillGetTheError) {
    const std::string target = write("t.dat", "% run\n% id x y\n7 0 0\n");
    const std::string sync = write("s.dat", "% x y g\n12.3456 0 9.8\n");
    Options o;
    o.select = true;
    o.errorCoefficient = "1.0";
    o.decimals = "3";
    run(target, sync, o, {}, {0});
    EXPECT_EQ(read("t_SpaceSync.dat"), "% run\r\n% id SyncError\r\n 7 12.346\r\n");
    run(target, sync, o, {2, 0}, {0});
    EXPECT_EQ(read("t_SpaceSync.dat"), "% run\r\n% id g x SyncError\r\n 7 9.8 12.3456 12.346\r\n");
    EXPECT_EQ(read("t_SpaceSyncSheet.dat"), "% Max Synch Error--with scale\r\n% File Error\r\nt 12.346\r\n");
}

TEST_F(SpaceSync, AnEmptySynchronisedSetIsRefusedBeforeAnyOutput) {
    const std::string target = write("t.dat", "% id x y\n1 0 0\n");
    write("none.dat", "% x y g\n");
    const std::string list = write("s.lst", "% files\nnone.dat\n");
    for (int search : {0, 1}) {
        Options o;
        o.searchItem = search;
        run(target, list, o, {2});
        EXPECT_EQ(ui.MessageTexts().back(), "同步文件无数据行!");
    }
    Options o;
    answerTwoFiles(target, path("missing.dat"), {{1, "2"}, {2, "3"}, {4, "1"}, {5, "2"}});
    ui.OnDialog([](DialogDriver& d) { d.Ok(); });
    Fun_SpaceSync();
    EXPECT_EQ(ui.MessageTexts().back(), "Open File Failed!");
    EXPECT_FALSE(exists("t_SpaceSync.dat"));
    EXPECT_FALSE(exists("t_SpaceSyncSheet.dat"));
}

// Both modes against the scan of every point in set order that takes a
// point only when strictly nearer and, with the early stop, ends at the
// first below the threshold; the targets are more than a block of rows.
TEST_F(SpaceSync, BothModesAgreeWithAScanOfEveryPoint) {
    std::mt19937 gen(120);
    std::uniform_int_distribution<int> cell(0, 40);
    std::vector<double> xs, ys;
    // The third column numbers the points (a word there would make the
    // files look like lists of file names).
    std::string files[2] = {"% x y g\n", "% x y g\n"};
    for (int j = 0; j < 600; ++j) {
        xs.push_back(100 + cell(gen) * 0.25);
        ys.push_back(50 + cell(gen) * 0.25);
        files[j < 250 ? 0 : 1] += tess::formatC("%.2f %.2f %d\n", xs.back(), ys.back(), j);
    }
    write("s1.dat", files[0]);
    write("s2.dat", files[1]);
    const std::string list = write("s.lst", "% files\ns1.dat\ns2.dat\n");
    std::vector<double> tx, ty;
    std::string targets = "% x y\n";
    for (int i = 0; i < 9000; ++i) {
        tx.push_back(100 + cell(gen) * 0.25);
        ty.push_back(50 + cell(gen) * 0.25);
        targets += tess::formatC("%.2f %.2f\n", tx.back(), ty.back());
    }
    const std::string target = write("t.dat", targets);

    for (double threshold : {0.0, 0.3}) {
        std::string expected = "% x y g SyncError\r\n";
        for (int i = 0; i < 9000; ++i) {
            const double c = std::cos(ty[i] * 0.017453292519943295);
            double best = 1e100;
            int match = 0;
            for (int j = 0; j < 600; ++j) {
                const double d2 = c * c * ((xs[j] - tx[i]) * (xs[j] - tx[i])) + (ys[j] - ty[i]) * (ys[j] - ty[i]);
                if (d2 < best) {
                    best = d2;
                    match = j;
                }
                if (best < threshold * threshold) break;
            }
            expected += tess::formatC("%.2f %.2f %d %.2f\r\n", tx[i], ty[i], match, std::sqrt(best) * 60);
        }
        // Mode 2 also a few points and rows at a time, so that ties and the
        // early stop fall across the slices of the set and the blocks of rows.
        struct Run {
            bool inMemory;
            int64_t pointsAtOnce;
            int64_t targetRowsAtOnce;
        };
        for (const Run& run : {Run{true, 262144, 65536}, Run{false, 262144, 65536}, Run{false, 7, 1000}}) {
            const bool inMemory = run.inMemory;
            SCOPED_TRACE(testing::Message() << "threshold " << threshold << (inMemory ? " in memory" : " from files")
                                            << " " << run.pointsAtOnce << " points at once");
            brackwell::SpaceSyncParams p;
            p.targetPath = target;
            p.syncPath = list;
            p.inMemory = inMemory;
            p.pointsAtOnce = run.pointsAtOnce;
            p.targetRowsAtOnce = run.targetRowsAtOnce;
            p.earlyStop = threshold > 0;
            p.optimisationDistance = threshold;
            p.distanceCoefficient = 1.0;
            p.errorCoefficient = 60.0;
            p.syncColumns = {{3, "g"}};
            ASSERT_TRUE(brackwell::runSpaceSync(p, feedback)) << feedback.failures.back();
            EXPECT_TRUE(read("t_SpaceSync.dat") == expected);
        }
    }
    EXPECT_TRUE(feedback.failures.empty());
}

// Mode 2 keeps no file of the set open beyond the one it reads: a set of a
// hundred files synchronises under a limit of 64 open files, as mode 1 does
// and with the same output.
TEST_F(SpaceSync, ASetLongerThanTheOpenFileLimitIsReadOneFileAtATime) {
    std::string names = "% files\n";
    for (int i = 0; i < 100; ++i) {
        const std::string name = tess::formatC("s%03d.dat", i);
        write(name, tess::formatC("%% x y g\n%d 0 g%d\n", i, i));
        names += name + "\n";
    }
    const std::string list = write("s.lst", names);
    const std::string target = write("t.dat", "% id x y\n1 0 0.3\n2 41.8 0\n");
    struct rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
    struct rlimit limited = before;
    limited.rlim_cur = std::min<rlim_t>(before.rlim_cur, 64);
    for (bool inMemory : {false, true}) {
        SCOPED_TRACE(inMemory ? "in memory" : "from files");
        brackwell::SpaceSyncParams p;
        p.targetPath = target;
        p.syncPath = list;
        p.syncX = 1;
        p.syncY = 2;
        p.targetX = 2;
        p.targetY = 3;
        p.mode = brackwell::CoordinateMode::PlaneDegrees;
        p.inMemory = inMemory;
        p.errorCoefficient = 1.0;
        p.syncColumns = {{3, "g"}};
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limited), 0);
        const bool done = brackwell::runSpaceSync(p, feedback);
        ::setrlimit(RLIMIT_NOFILE, &before);
        EXPECT_TRUE(done);
        EXPECT_EQ(read("t_SpaceSync.dat"), "% id x y g SyncError\r\n1 0 0.3 g0 0.30\r\n2 41.8 0 g42 0.20\r\n");
        EXPECT_EQ(read("t_SpaceSyncSheet.dat"), "% Max Synch Error--with scale\r\n% File Error\r\nt 0.30\r\n");
    }
    EXPECT_TRUE(feedback.failures.empty());
}

}  // namespace
