// 添加连通分组标志: the labels of both procedures on random point sets against
// scipy's connected components, and whole runs through the dialog seam: the
// threshold's edge, the index limit, the sphere's east scale at the earlier
// row, both label forms, empty files and lists.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "rowcol_fixture.h"
#include "toolbox/operations.h"
#include "toolbox/rowcol/connect_group.h"
#include "toolbox/spatial/point_set_refs.h"

namespace {

using brackwell::CoordinateMode;
using brackwell::PlanePoint;
using rowcol_test::pick;

// A reference line holds a seed, the rule and a hash of the expected labels, not the points. The
// points are drawn again from the seed, so the order and number of draws here must stay exactly as
// they were when the hashes were made.
TEST(ConnectLabels, RandomSetsAreScipysComponentsLabelledByTheirFirstRowInBothModes) {
    const std::vector<std::string> lines = point_refs::referenceLines("connect_sets.txt");
    // Without this check a shortened list would simply run fewer cases and still pass.
    ASSERT_EQ(lines.size(), 204u);
    for (const std::string& line : lines) {
        std::istringstream words(line);
        std::string shape, hash;
        uint64_t seed = 0;
        int64_t n = 0, limit = 0, components = 0;
        int mode = 0;
        double gain = 0, threshold = 0;
        words >> shape >> seed >> n >> mode >> gain >> threshold >> limit >> components >> hash;
        SCOPED_TRACE(line);
        point_refs::Lcg rng(seed);
        std::vector<PlanePoint> points;
        if (shape == "r") {
            rng.next();  // the draw of n
            points = point_refs::randomPoints(rng, n, mode);
        } else {
            // Tracks 0.25 apart, 300 points each, jittered.
            for (int64_t i = 0; i < n; ++i) {
                // The remainder lies in 0 to 2000, so the jitter runs from -0.01 to 0.01. The cast
                // to a signed type comes before the subtraction, so that 0 - 1000 is -1000. jx and
                // jy are separate statements to fix which of them takes the first draw.
                const double jx = static_cast<double>(static_cast<int64_t>(rng.next() % 2001) - 1000) / 100000;
                const double jy = static_cast<double>(static_cast<int64_t>(rng.next() % 2001) - 1000) / 100000;
                // Point 299 ends the first track near x = 14.95; point 300 starts the next near
                // (0, 0.25), as i / 300 is a whole-number division.
                points.push_back({static_cast<double>(i % 300) * 0.05 + jx, static_cast<double>(i / 300) * 0.25 + jy});
            }
        }
        brackwell::ConnectRule rule;
        rule.mode = brackwell::coordinateModeOf(brackwell::ModeRow::ThreeModesPlaneOtherwise, mode);
        rule.gain = gain;
        rule.threshold = threshold;
        rule.indexLimit = limit;
        // Both procedures are held to one hash, so they must agree on the labels themselves and
        // not just on the grouping.
        for (bool bigFile : {false, true}) {
            rule.bigFile = bigFile;
            const std::vector<int64_t> labels = brackwell::connectLabels(points, rule);
            EXPECT_EQ(point_refs::labelsHash(labels), hash) << "big file " << bigFile;
            // The number of distinct labels is checked apart from the hash, so a failure shows
            // whether groups were wrongly joined or split, or merely labelled differently.
            EXPECT_EQ(static_cast<int64_t>(std::set<int64_t>(labels.begin(), labels.end()).size()), components);
        }
    }
}

TEST(ConnectLabels, BigFileModeResolvesChainsOfRecordedPairs) {
    // Big-file mode records the label pairs (1,3), (2,3), (1,2) and leaves the
    // rows labelled 1 2 1 1 1 1 1; reconciling them makes (1,3), (1,2), (1,1),
    // so row 2 joins the rest.
    std::vector<PlanePoint> points;
    // The values 4 to 9 lie one apart, exactly the threshold, so the seven rows form one chain.
    // The first three, 4, 9 and 6, touch none of each other and start three labels; row 5 (x = 5)
    // later links 4 with 6, and row 6 (x = 8) links 9 with 7.
    for (double x : {4, 9, 6, 7, 5, 8, 7}) points.push_back({x, 0});
    brackwell::ConnectRule rule;
    rule.mode = CoordinateMode::PlaneDegrees;
    rule.threshold = 1;
    for (bool bigFile : {false, true}) {
        rule.bigFile = bigFile;
        // A group carries the number of its first row, hence seven ones.
        EXPECT_EQ(brackwell::connectLabels(points, rule), std::vector<int64_t>(7, 1));
    }
}

TEST(ConnectLabels, NumberingFollowsFirstOccurrence) {
    std::vector<int64_t> labels{5, 1, 5, 7, 1, 9};
    // The labels are rewritten in place: 5 is met first and becomes 1, then 1 becomes 2, 7 becomes
    // 3 and 9 becomes 4. Old and new numbers overlap, so a label already rewritten must not be
    // taken for an old one.
    brackwell::numberByFirstOccurrence(labels);
    EXPECT_EQ(labels, (std::vector<int64_t>{1, 2, 1, 3, 2, 4}));
}

class ConnectGroup : public rowcol_test::RowColTest {
protected:
    // The tests fill this by position, as in {2, "1.0", "1", "-1", 0}, so reordering the fields
    // would change their meaning. The threshold has no default text and is given in each run.
    struct Run {
        int modeItem = 2;  // 0 degrees, 1 radians, 2 plane
        std::string gain = "1.0";
        std::string threshold;
        std::string limit = "-1";
        int labelItem = 1;  // 0 numbered 1, 2, 3; 1 as computed
        int bigFileItem = 1;  // 0 big file, 1 exact
        int fileTypeItem = 1;  // 0 list, 1 one file
    };
    void run(const std::string& file, const Run& r) {
        // The answers have to be set up before the procedure opens its dialog. Columns 1 and 2
        // hold the coordinates.
        answer(file, {pick(1, r.fileTypeItem), pick(2, r.labelItem), pick(3, r.modeItem), {4, "1"}, {5, "2"},
                      {6, r.gain}, {7, r.threshold}, {8, r.limit}, pick(9, r.bigFileItem)});
        Fun_ConnectGroupAdd();
    }
};

TEST_F(ConnectGroup, TheThresholdConnectsAtItsEdgeAndTheLimitAndTheEarlierRowsLatitudeCount) {
    struct Case {
        const char* what;
        const char* rows;
        Run run;
        const char* labels;
    };
    // As computed, a label is the row number of the group's first row, so a lone third row gets 3,
    // or 2 once numbered. The limit is a distance between row numbers: with limit 1, rows 1 and 3
    // are two apart and stay separate although their points are only 1 from each other.
    const Case cases[] = {
        {"distance exactly T connects", "0 0\n1 0\n3 0\n", {2, "1.0", "1"}, "1 1 3"},
        {"numbered by first occurrence", "0 0\n1 0\n3 0\n", {2, "1.0", "1", "-1", 0}, "1 1 2"},
        {"a chain through a later row", "0 0\n5 0\n1 0\n", {2, "1.0", "1"}, "1 2 1"},
        {"the chain numbered", "0 0\n5 0\n1 0\n", {2, "1.0", "1", "-1", 0}, "1 2 1"},
        {"limit 1: rows 1 and 3 never compared", "0 0\n5 0\n1 0\n", {2, "1.0", "1", "1"}, "1 2 3"},
        {"limit 0 is no limit", "0 0\n5 0\n1 0\n", {2, "1.0", "1", "0"}, "1 2 1"},
        // 0.001 degrees east at latitude 60: 0.001 x cos 60 x 111319.2 = 55.66 m
        {"55.66 m within 56 m", "100 60\n100.001 60\n", {0, "111319.2(度->m)", "56"}, "1 1"},
        {"55.66 m beyond 55 m", "100 60\n100.001 60\n", {0, "111319.2(度->m)", "55"}, "1 2"},
        // sqrt(0.25 + 60²) = 60.0021 from latitude 60, sqrt(1 + 60²) = 60.0083 from the equator
        {"scaled at the earlier row: latitude 60", "0 60\n1 0\n", {0, "1.0", "60.005"}, "1 1"},
        {"scaled at the earlier row: the equator", "1 0\n0 60\n", {0, "1.0", "60.005"}, "1 2"},
        {"radians: cos 1.0472 halves east", "0 1.0471975511965976\n1 1.0471975511965976\n", {1, "1.0", "0.5001"}, "1 1"},
        {"threshold 0 joins only the same spot", "2 2\n2 2\n2 2.5\n", {2, "1.0", "0"}, "1 1 3"},
        {"text that is no number is 0", "x y\n0 0\n", {2, "1.0", "0"}, "1 1"},
    };
    for (const Case& c : cases) {
        for (int bigFileItem : {0, 1}) {
            SCOPED_TRACE(std::string(c.what) + (bigFileItem == 0 ? ", big file" : ", exact"));
            const std::string file = write("run.dat", std::string("% pts\n% x y\n") + c.rows);
            // A copy, since the case is run twice and only the choice of procedure may differ;
            // both must give the same file.
            Run r = c.run;
            r.bigFileItem = bigFileItem;
            run(file, r);
            // The input ends its lines with a bare newline, while the output has carriage return
            // and newline. Of the two heading lines only the last, which names the columns, gains
            // the new name.
            std::string expected = "% pts\r\n% x y GroupTag\r\n";
            std::istringstream rows(c.rows), labels(c.labels);
            for (std::string row, label; std::getline(rows, row) && labels >> label;) expected += row + " " + label + "\r\n";
            EXPECT_EQ(read("run_ConnectGroup.dat"), expected);
            // Only the last message is compared, because those of the earlier cases are still in
            // the list.
            EXPECT_EQ(ui.MessageTexts().back(), "平面连通分组标记添加完成!");
        }
    }
}

TEST_F(ConnectGroup, EmptyFilesListsAndFailures) {
    // An empty file: the header with the new name only; no header, nothing.
    run(write("empty.dat", "% pts\n% x y\n"), {2, "1.0", "1"});
    EXPECT_EQ(read("empty_ConnectGroup.dat"), "% pts\r\n% x y GroupTag\r\n");
    // With no heading line none is added. The rows are 0.5 apart, within the threshold of 1, so
    // both get label 1.
    run(write("bare.dat", "0 0\r\n0.5 0\r\n"), {2, "1.0", "1"});
    EXPECT_EQ(read("bare_ConnectGroup.dat"), "0 0 1\r\n0.5 0 1\r\n");

    write("a.dat", "% x y\n0 0\n9 9\n");
    write("sub/b.dat", "% x y\n1 1\n1 1.5\n");
    Run list{2, "1.0", "1"};
    list.fileTypeItem = 0;
    // Entries are found from the list's folder and each result is written beside its input. Labels
    // start again at 1 in each file.
    run(write("runs.lst", "% files\na.dat\nsub/b.dat\n"), list);
    EXPECT_EQ(read("a_ConnectGroup.dat"), "% x y GroupTag\r\n0 0 1\r\n9 9 2\r\n");
    EXPECT_EQ(read("sub/b_ConnectGroup.dat"), "% x y GroupTag\r\n1 1 1\r\n1 1.5 1\r\n");
    run(write("none.lst", "% files\n"), list);
    // One message for each of the four runs so far: a list of two files reports once, and a list
    // without entries still reports completion.
    EXPECT_EQ(ui.MessageTexts(), (rowcol_test::Texts{"平面连通分组标记添加完成!", "平面连通分组标记添加完成!",
                                                     "平面连通分组标记添加完成!", "平面连通分组标记添加完成!"}));

    run(write("gone.lst", "% files\na.dat\nmissing.dat\n"), list);
    EXPECT_EQ(ui.MessageTexts().back(), "Open File Failed!");
    // Cancelling must add no message: four completions and one failed open make five, and the
    // count stays there.
    ui.OnDialog([](plat::testing::DialogDriver& d) { d.Cancel(); });
    Fun_ConnectGroupAdd();
    EXPECT_EQ(ui.MessageTexts().size(), 5u);
}

}  // namespace
