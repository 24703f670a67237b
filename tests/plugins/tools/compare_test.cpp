// The comparison run on the fixtures: the summary and per-pair files, the
// base line of each mode, the charts of a pair, batches of lists, the backup
// base, and every failure with what it leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugins/tools/compare.h"
#include "tools_fixture.h"

namespace {

using namespace tools_test;
using gristane::BaseMode;
using gristane::CompareParams;
using tess_test::RecordingFigure;
using tess_test::StandinCharts;
using Texts = std::vector<std::string>;

// line1.txt against ref.txt: base Dist, value G, positions Lon and Lat.
CompareParams survey(const Survey& s, const std::string& a = "line1.txt", const std::string& b = "ref.txt") {
    // Columns are counted from 1, so in a file headed "Dist Lon Lat G" the base is 1 and the value
    // 4. The backup base is column 3, Lat, and is set here although only a test that turns on
    // useBackupBase asks for it. The mode is left at its default, which the summary writes as
    // Base:A.
    CompareParams p;
    p.pathA = s.at(a);
    p.pathB = s.at(b);
    // Both sides get the same columns, so a file given to this helper needs the four-column layout
    // unless the test sets base and value again.
    for (gristane::SideColumns* side : {&p.a, &p.b}) {
        side->base = 1;
        side->value = 4;
        side->backupBase = 3;
        side->longitude = 2;
        side->latitude = 3;
    }
    return p;
}

// Runs it and gives the failures reported.
Texts run(const CompareParams& p, bool expectDone) {
    // The result flag is checked here without stopping the test, and the failures go back to the
    // caller, who compares the whole list. An empty list therefore means that nothing was
    // reported, and a list of one means exactly one report.
    tess::RecordingFeedback feedback;
    EXPECT_EQ(gristane::runComparison(p, feedback), expectDone);
    return feedback.failures;
}

// Joins the series titles with single spaces in drawing order, so that one string comparison
// checks their number, names and order.
std::string titles(const RecordingFigure& chart) {
    std::string out;
    for (const auto& s : chart.series) out += (out.empty() ? "" : " ") + s.title;
    return out;
}

TEST(Comparison, WritesTheSummaryAndThePairsResultFile) {
    Survey s;
    CompareParams p = survey(s);
    p.withPositions = true;
    p.storeResults = true;
    EXPECT_EQ(run(p, true), Texts{});
    // The whole text is compared, so spacing and line ends count as well as the numbers.
    EXPECT_EQ(s.read("line1_VS_ref.dat"), tess_test::readAll(std::string(TESS_TEST_DATA) + "/tools/line1_VS_ref.dat"));
    EXPECT_EQ(s.read("line1_VS_ref_Done.txt"),
              tess_test::readAll(std::string(TESS_TEST_DATA) + "/tools/line1_VS_ref_Done.txt"));

    // A target recorded the other way round compares the same.
    s.write("line1w.txt", "% Dist Lon Lat G\n30 120.30 30.06 6.0\n20 120.20 30.04 2.0\n10 120.10 30.02 3.0\n"
                          "0 120.00 30.00 1.0\n");
    // A fresh parameter set: no positions and no result file this time. Output names are built
    // from the two input names, so this run writes line1w_VS_ref.dat and leaves the first summary
    // in place to compare with.
    EXPECT_EQ(run(survey(s, "line1w.txt"), true), Texts{});
    const std::vector<std::string> eastward = linesOf(s.read("line1_VS_ref.dat"));
    const std::vector<std::string> westward = linesOf(s.read("line1w_VS_ref.dat"));
    ASSERT_EQ(westward.size(), eastward.size());
    for (size_t k = 6; k < 12; ++k) EXPECT_EQ(westward[k], eastward[k]);
}

TEST(Comparison, TheBaseLineNamesTheModeOrTheIntervalAsTyped) {
    struct Case {
        BaseMode mode;
        double interval;
        bool toDegrees;
        int base;
        const char* line;
        const char* number;
    };
    // The lines share the range 5 to 25. Both gives 5 points because line1's bases 10 and 20 join
    // the reference's own; an interval of 10 gives 5, 15 and 25.
    const Case cases[] = {
        {BaseMode::B, 0, false, 1, "    Base:B    Line:1", "    Number:3     start:5.0000    end:25.0000"},
        {BaseMode::Both, 0, false, 1, "    Base:AB    Line:1", "    Number:5     start:5.0000    end:25.0000"},
        {BaseMode::Interval, 10, false, 1, "    Base:10.0m    Line:1", "    Number:3     start:5.0000    end:25.0000"},
        // 100 m as degrees of longitude from 120.05 to 120.25 (Python, adding
        // 100·180/(6378137·pi) step by step): 223 points, the last at 120.2494.
        {BaseMode::Interval, 100, true, 2, "    Base:100.0m    Line:1",
         "    Number:223     start:120.0500    end:120.2494"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Each case gets its own Survey, since all of them write the same name, line1_VS_ref.dat.
        Survey s;
        CompareParams p = survey(s);
        p.mode = c.mode;
        p.interval = c.interval;
        p.intervalToDegrees = c.toDegrees;
        // Base 2 is the longitude column, which the interval in degrees needs; the other cases
        // stay on Dist.
        p.a.base = p.b.base = c.base;
        EXPECT_EQ(run(p, true), Texts{});
        const std::vector<std::string> lines = linesOf(s.read("line1_VS_ref.dat"));
        ASSERT_GT(lines.size(), 6u);
        EXPECT_EQ(lines[1], c.line);
        EXPECT_EQ(lines[6], c.number);
    }
}

TEST(Comparison, DrawsTheTrackAndTheCurvesOfEachPair) {
    Survey s;
    CompareParams p = survey(s);
    p.withPositions = true;
    p.trackChart = true;
    p.curveChart = true;
    p.trackChartName = "Track";
    p.chartName = "Dist_G";
    p.curveA = "T";
    p.curveB = "R";
    // The recorder has to exist before the run, because the figures the run creates are collected
    // in it.
    StandinCharts charts;
    EXPECT_EQ(run(p, true), Texts{});
    // The track comes first and the curves second; the references below rely on that order.
    ASSERT_EQ(charts.made.size(), 2u);
    const RecordingFigure& track = *charts.made[0];
    const RecordingFigure& curves = *charts.made[1];

    EXPECT_EQ(track.calls[0], "Create(null, 3)");
    EXPECT_EQ(track.title, "line1 VS ref    Track");
    EXPECT_EQ(track.callsOf("Reserved"), Texts{"Reserved(1)"});
    EXPECT_EQ(track.callsOf("SetIcon").size(), 1u);
    // Show comes last, after the title, icon and series have been set.
    EXPECT_EQ(track.calls.back(), "Show(6)");
    EXPECT_EQ(titles(track), "T_Org T_Cut R_Org R_Cut");
    const std::vector<plat::COLORREF> trackColours = {0xFF00FF, 0xFF0000, 0x00FF00, 0x0000FF};
    for (size_t k = 0; k < track.series.size(); ++k) {
        EXPECT_EQ(track.series[k].seriesClass, 37);
        EXPECT_EQ(track.series[k].colour, trackColours[k]);
    }
    // The Org series hold a line's own samples, 4 for line1. The Cut series hold only the matched
    // points, 2 here: bases 10 and 20, since 0 and 30 lie outside the reference's 5 to 25.
    EXPECT_EQ(track.series[0].points.size(), 4u);
    ASSERT_EQ(track.series[3].points.size(), 2u);
    // The second matched point is at base 20. The reference runs from longitude 120.05 at 5 to
    // 120.25 at 25, so three quarters of the way along it is at 120.2.
    EXPECT_DOUBLE_EQ(track.series[3].points[1].x, 120.2);
    EXPECT_DOUBLE_EQ(track.series[3].points[1].y, 30.04);

    EXPECT_EQ(curves.calls[0], "Create(null, 3)");
    EXPECT_EQ(curves.title, "line1 VS ref    Dist_G");
    EXPECT_TRUE(curves.callsOf("Reserved").empty());
    EXPECT_EQ(curves.callsOf("SetIcon").size(), 1u);
    EXPECT_EQ(curves.calls.back(), "Show(6)");
    // Only the target has an Adj curve: its matched values less the mean difference. At 20 that is
    // 2 + 9.75 = 11.75, and the error goes from -10.5 to -0.75 in the same way.
    EXPECT_EQ(titles(curves), "T_Org T_Cut T_Adj R_Org R_Cut Error_Org Error_Adj");
    const std::vector<plat::COLORREF> curveColours = {0xFF00FF, 0xFF8000, 0xFF0000, 0x00FF00,
                                                      0x0000FF, 0x0080FF, 0x400040};
    // y of each series' last point: samples, then the matched point at 20
    // (offset -9.75: A - B is -10.5 there).
    const std::vector<double> lastY = {6, 2, 11.75, 11, 12.5, -10.5, -0.75};
    for (size_t k = 0; k < curves.series.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(curves.series[k].seriesClass, 37);
        EXPECT_EQ(curves.series[k].colour, curveColours[k]);
        EXPECT_DOUBLE_EQ(curves.series[k].points.back().y, lastY[k]);
    }
}

TEST(Comparison, WithoutPositionsThereIsNoTrackAndNoPositionColumn) {
    Survey s;
    CompareParams p = survey(s);
    // The track is asked for on purpose while withPositions stays off; the run must still succeed
    // and make the curve chart alone.
    p.trackChart = true;
    p.curveChart = true;
    p.storeResults = true;
    StandinCharts charts;
    EXPECT_EQ(run(p, true), Texts{});
    ASSERT_EQ(charts.made.size(), 1u);
    EXPECT_EQ(charts.made[0]->series.size(), 7u);
    // ValueA is line1's own sample at each base, and ValueB is the reference interpolated there.
    // The differences are 3 - 12 = -9 and 2 - 12.5 = -10.5, whose mean is the offset -9.75.
    EXPECT_EQ(s.read("line1_VS_ref_Done.txt"),
              "%%  line1  VS  ref\r\n%%  Base ValueA ValueB\r\n10.000000 3.0000 12.0000\r\n20.000000 2.0000 12.5000\r\n");
}

TEST(Comparison, BackupBaseComparesANorthSouthLineByLatitude) {
    Survey s;
    // Both lines run north; longitude moves by a few metres only.
    s.write("north.txt", "% Dist Lon Lat G\n1 120.0000 30.00 1\n2 120.0001 30.01 2\n3 120.0002 30.02 3\n");
    s.write("northref.txt", "% Dist Lon Lat G\n1 120.0001 30.005 1\n2 120.0000 30.015 1\n3 120.0001 30.025 1\n");
    CompareParams p = survey(s, "north.txt", "northref.txt");
    // Longitude is the main base here, and survey() has already made latitude the backup.
    p.a.base = p.b.base = 2;
    p.useBackupBase = true;
    p.curveChart = true;
    StandinCharts charts;
    EXPECT_EQ(run(p, true), Texts{});
    ASSERT_EQ(charts.made.size(), 1u);
    // No chart name is set, so the title is made from the base in use, which shows which column
    // the run chose.
    EXPECT_EQ(charts.made[0]->title, "north VS northref    Lat(o)_G(mGal)");
    // The latitudes overlap from 30.005 to 30.02. Of the target's 30.00, 30.01 and 30.02, the
    // first falls outside, which leaves 2 points.
    EXPECT_EQ(linesOf(s.read("north_VS_northref.dat"))[6], "    Number:2     start:30.0100    end:30.0200");

    // Without the backup the same pair is compared along longitude.
    p.useBackupBase = false;
    // A second recorder, so that its first figure is the one from this run.
    StandinCharts again;
    EXPECT_EQ(run(p, true), Texts{});
    EXPECT_EQ(again.made[0]->title, "north VS northref    Lon(o)_G(mGal)");
}

TEST(Comparison, DegreesComeFromRadiansAndMetresByTheExactPi) {
    Survey s;
    // Python, 180/math.pi: 1000 and 2000 radians are 57295.7795 and
    // 114591.5590 degrees (180/3.1415926 would give 57295.7805).
    s.write("rad.txt", "% R V\n1000 1\n2000 2\n");
    // The reference spans 57000 to 120000 degrees so that both converted target bases fall inside
    // it and are written as start and end.
    s.write("deg.txt", "% D V\n57000 1\n120000 2\n");
    CompareParams p = survey(s, "rad.txt", "deg.txt");
    p.a.base = p.b.base = 1;
    p.a.value = p.b.value = 2;
    // Only the target is in radians. The setting belongs to a side, and the reference is read as
    // degrees.
    p.a.baseInRadians = true;
    EXPECT_EQ(run(p, true), Texts{});
    EXPECT_EQ(linesOf(s.read("rad_VS_deg.dat"))[6], "    Number:2     start:57295.7795    end:114591.5590");

    // Python, adding 1e6·180/(math.pi·6378137) eleven times from 0: 98.814681
    // (the same pi to 7 digits would give 98.814683).
    s.write("wide.txt", "% D V\n0 1\n100 2\n");
    // One file serves as both sides, so the overlap is its full range, 0 to 100 degrees. survey()
    // also resets the columns to the four-column layout, so base and value are set again for this
    // two-column file.
    p = survey(s, "wide.txt", "wide.txt");
    p.a.base = p.b.base = 1;
    p.a.value = p.b.value = 2;
    p.mode = BaseMode::Interval;
    p.interval = 1e6;
    p.intervalToDegrees = true;
    p.storeResults = true;
    EXPECT_EQ(run(p, true), Texts{});
    const std::vector<std::string> rows = linesOf(s.read("wide_VS_wide_Done.txt"));
    // Two heading lines and 12 points. A step is about 8.983 degrees, so eleven steps from 0 reach
    // 98.81 and a twelfth would pass 100.
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows.back().substr(0, 9), "98.814681");
    EXPECT_EQ(linesOf(s.read("wide_VS_wide.dat"))[1], "    Base:1000000.0m    Line:1");
}

TEST(Comparison, BatchPairsTheListsEntryByEntry) {
    Survey s;
    s.write("b.txt", "% Dist Lon Lat G\n0 0 0 5\n40 0 0 5\n");
    // The second entry of the target list is an absolute path.
    s.write("targets.txt", "line1.txt\n" + s.at("line1.txt") + "\nb.txt\n");
    s.write("refs.txt", "ref.txt\nb.txt\nref.txt\n");
    CompareParams p = survey(s, "targets.txt", "refs.txt");
    // With batch on, the two paths name lists of files, and entry k of one is compared with entry
    // k of the other. The summary takes its name from the lists, the result files from the
    // entries.
    p.batch = true;
    p.storeResults = true;
    EXPECT_EQ(run(p, true), Texts{});
    const std::vector<std::string> lines = linesOf(s.read("targets_VS_refs.dat"));
    EXPECT_EQ(lines[0], "%%  targets  VS  refs");
    EXPECT_EQ(lines[1], "    Base:A    Line:3");
    // The table closes the summary: one heading and a row for each of the 3 pairs.
    const size_t table = lines.size() - 4;
    EXPECT_EQ(lines[table], "LineA     LineB       min        max       mean        std        rms");
    EXPECT_EQ(lines[table + 1].substr(0, 13), "line1  ref   ");
    // The absolute entry shows up as plain line1, so the folder and extension are dropped from the
    // names.
    EXPECT_EQ(lines[table + 2].substr(0, 11), "line1  b   ");
    EXPECT_EQ(lines[table + 3].substr(0, 9), "b  ref   ");
    EXPECT_TRUE(s.has("line1_VS_ref_Done.txt"));
    EXPECT_TRUE(s.has("line1_VS_b_Done.txt"));
    EXPECT_TRUE(s.has("b_VS_ref_Done.txt"));
}

TEST(Comparison, FailuresEndTheRunAndKeepWhatWasWritten) {
    struct Case {
        const char* name;
        const char* a;
        const char* b;
        bool batch;
        BaseMode mode;
        double interval;
        const char* failure;
        const char* summary;   // the summary's name, "" when none may exist
        size_t summaryLines;   // lines it holds
    };
    // The summary is 4 head lines plus 10 for each finished pair, so 14 means that one pair was
    // completed and 4 that none was. Unequal lists, a bad interval and a missing first target fail
    // before the summary is created; a file with too few rows fails after its head is written.
    const Case cases[] = {
        {"lists of 3 and 4", "three.txt", "four.txt", true, BaseMode::A, 0, "文件数不相等!", "", 0},
        {"second pair missing", "three.txt", "missing.txt", true, BaseMode::A, 0, "打开文件失败!",
         "three_VS_missing.dat", 14},
        {"one row", "line1.txt", "one.txt", false, BaseMode::A, 0, "文件至少包含两行有效数据!", "line1_VS_one.dat", 4},
        {"no target", "nothing.txt", "ref.txt", false, BaseMode::A, 0, "打开文件失败!", "", 0},
        {"interval 0", "line1.txt", "ref.txt", false, BaseMode::Interval, 0, "插值间隔错误!", "", 0},
        {"negative interval", "line1.txt", "ref.txt", false, BaseMode::Interval, -10, "插值间隔错误!", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Survey s;
        s.write("one.txt", "% Dist Lon Lat G\n5 0 0 1\n");
        s.write("three.txt", "line1.txt\nline1.txt\nline1.txt\n");
        s.write("four.txt", "ref.txt\nref.txt\nref.txt\nref.txt\n");
        s.write("missing.txt", "ref.txt\nnone.txt\nref.txt\n");
        CompareParams p = survey(s, c.a, c.b);
        p.batch = c.batch;
        p.mode = c.mode;
        p.interval = c.interval;
        StandinCharts charts;
        EXPECT_EQ(run(p, false), Texts{c.failure});
        if (!*c.summary) {
            // Summary and result files both have _VS_ in their names, so this one search covers
            // both.
            for (const auto& entry : fs::directory_iterator(s.path()))
                EXPECT_EQ(entry.path().string().find("_VS_"), std::string::npos) << entry.path();
            continue;
        }
        // The head, then the blocks of the pairs before; no table.
        const std::vector<std::string> lines = linesOf(s.read(c.summary));
        EXPECT_EQ(lines.size(), c.summaryLines);
        // LineA opens the heading of the closing table, which is written only once every pair has
        // succeeded.
        for (const std::string& line : lines) EXPECT_EQ(line.find("LineA"), std::string::npos);
    }
}

TEST(Comparison, AnOutputThatCannotBeMadeIsReported) {
    Survey s;
    CompareParams p = survey(s);
    // A folder where the summary would go.
    fs::create_directory(s.at("line1_VS_ref.dat"));
    EXPECT_EQ(run(p, false), Texts{"写入文件失败!"});

    // Clears the way for the summary, so that the second run gets past it and fails at the pair's
    // result file instead.
    fs::remove(s.at("line1_VS_ref.dat"));
    fs::create_directory(s.at("line1_VS_ref_Done.txt"));
    p.storeResults = true;
    EXPECT_EQ(run(p, false), Texts{"写入文件失败!"});
    // Only the head is there: the result file failed before the pair's block of 10 lines reached
    // the summary.
    EXPECT_EQ(linesOf(s.read("line1_VS_ref.dat")).size(), 4u);
}

}  // namespace
