// The repeat-line run on small lines written by each test: the grouping of
// the list, the summary's blocks and table, the result files, the charts of
// a group, the backup base, and every failure with what it leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libs/common/number.h"
#include "libs/reader/plain_text.h"
#include "plugins/tools/repeat.h"
#include "tools_fixture.h"

namespace {

using namespace tools_test;
using gristane::RepeatParams;
using tess_test::RecordingFigure;
using tess_test::StandinCharts;
using Texts = std::vector<std::string>;

// Lines of the columns Dist Lon Lat G, a sample every `step` of Dist from
// first to last; G = Dist²/100 + offset. The list "lines.txt" names them.
class Lines : public Folder {
public:
    // Each Lines object is the folder a test works in. Inputs and the tool's outputs share it,
    // since the outputs take their names from the list: lines.txt gives lines_Repeat.dat and
    // lines_RepeatDone_1.txt.
    Lines() : Folder("tess_repeat") {}
    void line(const std::string& name, double first, double last, double step, double offset = 0) const {
        std::string text = "% Dist Lon Lat G\n";
        // The end is included, so 0 to 90 by 10 gives ten rows, and first equal to last gives a
        // file of one row. G is printed with ten digits because an offset of 1e8 plus 2 needs
        // nine; the six of a plain %g would make the lines equal.
        for (double d = first; d <= last; d += step)
            text += tess::formatC("%g %.6f %.6f %.10g\n", d, 120 + d / 1000, 30 + d / 2000, d * d / 100 + offset);
        write(name, text);
    }
    // count lines over Dist 0 to last, line k at offset k, all in the list.
    Texts offsetLines(int count, double last) const {
        // Numbering starts at 1, so l1.txt has offset 1 and no line is the bare parabola. The
        // names come back with their extension, in list order.
        Texts names;
        for (int k = 1; k <= count; ++k) {
            names.push_back("l" + std::to_string(k) + ".txt");
            line(names.back(), 0, last, 10, k);
        }
        list(names);
        return names;
    }
    // The order of the names matters: the grouping text cuts the list into consecutive groups, so
    // "2 2" pairs the first two files and then the next two.
    void list(const Texts& names) const {
        std::string text;
        for (const std::string& n : names) text += n + "\n";
        write("lines.txt", text);
    }
};

// Columns count from 1: Dist 1, Lon 2, Lat 3, G 4. The interval is left at its default, which the
// summaries below show as 10 m; a test changes only the fields it is about.
RepeatParams params(const Lines& l, const std::string& grouping) {
    RepeatParams p;
    p.listPath = l.at("lines.txt");
    p.grouping = grouping;
    p.base = 1;
    p.value = 4;
    p.backupBase = 2;
    p.longitude = 2;
    p.latitude = 3;
    return p;
}

// Checks the return value and hands back the failure texts, so a caller compares the whole list: a
// second message fails the test as much as a missing one.
Texts run(const RepeatParams& p, bool expectDone) {
    tess::RecordingFeedback feedback;
    EXPECT_EQ(gristane::runRepeat(p, feedback), expectDone);
    return feedback.failures;
}

// The four numbers of a summary row ("Sorg    -1.0000 ...").
std::vector<double> numbers(const std::string& row) {
    std::vector<double> out;
    // The row label with its padding takes eight characters. The rest is kept in a named string
    // because the loop reads it through string_view pieces.
    const std::string fields = row.substr(8);
    for (std::string_view f : tess::splitBlanksTabs(fields)) out.push_back(tess::toDouble(f));
    return out;
}

TEST(Repeat, GroupingOfTenFiles) {
    Lines l;
    l.offsetLines(10, 90);
    struct Case {
        const char* grouping;
        Texts failures;
    };
    // All cases run in one folder, so the accepted grouping must stay last: its summary would
    // otherwise still be there when a refused one is checked for having written nothing.
    const Case cases[] = {
        {"3 3 3", {"文件总个数选择错误!"}}, {"", {"文件总个数选择错误!"}},
        {"3,3,4", {"文件总个数选择错误!"}}, {"1 9", {"重复文件需要大于1!"}},
        {"3 3 4", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grouping);
        EXPECT_EQ(run(params(l, c.grouping), c.failures.empty()), c.failures);
        // A grouping refused writes nothing.
        EXPECT_EQ(l.has("lines_Repeat.dat"), c.failures.empty());
    }
    const Texts lines = linesOf(l.read("lines_Repeat.dat"));
    // Three head lines, nine lines for each of the three groups, then a blank line, the table head
    // and three rows: 35. Group titles therefore stand nine apart, at 4, 13 and 22, and the table
    // head at 31.
    ASSERT_EQ(lines.size(), 3u + 3 * 9 + 5);
    EXPECT_EQ(lines[0], "%%  lines");
    EXPECT_EQ(lines[1], "    Base:10.0m    Line:10");
    EXPECT_EQ(lines[4], "    Group:1   LineNum:3 ");
    EXPECT_EQ(lines[5], "    File: l1, l2, l3");
    EXPECT_EQ(lines[6], "    Number:10     start:0.0000    end:90.0000");
    EXPECT_EQ(lines[7], "               min        max       mean        rms");
    EXPECT_EQ(lines[22], "    Group:3   LineNum:4 ");
    EXPECT_EQ(lines[23], "    File: l7, l8, l9, l10");
    EXPECT_EQ(lines[30], "");
    // In the table, Std holds the spread after adjustment and Rms the one before it. For group 3
    // the offsets 7 to 10 have the mean 8.5, hence -1.5 and 1.5, and 1.2910 times the root of 2 is
    // 1.8257.
    EXPECT_EQ(lines[31], "Group     LineNum           Min        Max        Std                        Rms");
    // Offsets 7..10: numpy.std([7, 8, 9, 10], ddof=1) = 1.2909944; adjusted, nothing.
    EXPECT_EQ(lines[34], "Group:3   LineNum:4     -1.5000     1.5000     0.0000(*sqrt2=0.0000)     1.2910(*sqrt2=1.8257)");
}

TEST(Repeat, LinesAtConstantOffsetsNearZeroAndFarFromIt) {
    for (double far : {0.0, 1e8}) {
        SCOPED_TRACE(far);
        Lines l;
        for (int c = 0; c < 3; ++c) l.line("c" + std::to_string(c) + ".txt", 0, 90, 10, far + c);
        l.list({"c0.txt", "c1.txt", "c2.txt"});
        EXPECT_EQ(run(params(l, "3"), true), Texts{});
        const Texts lines = linesOf(l.read("lines_Repeat.dat"));
        ASSERT_GE(lines.size(), 12u);
        EXPECT_EQ(lines[6], "    Number:10     start:0.0000    end:90.0000");
        // numpy.std([0, 1, 2], ddof=1) = 1 at every point and along every segment.
        const std::vector<std::vector<double>> rows = {{-1, 1, 0, 1}, {0, 0, 0, 0}, {-1, 1, 0, 1}, {0, 0, 0, 0}};
        // Offsets 0, 1, 2 have the mean 1, so the deviations are -1, 0, 1 and the rms is sqrt(2 /
        // 2) = 1. Moving each line onto the common mean leaves zeros in the second and fourth
        // rows. The tolerance matches the four printed decimals.
        for (size_t r = 0; r < rows.size(); ++r) {
            const std::vector<double> got = numbers(lines[8 + r]);
            ASSERT_EQ(got.size(), 4u) << lines[8 + r];
            for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(got[k], rows[r][k], 1e-4) << lines[8 + r];
        }
    }
}

TEST(Repeat, TheGridAndTheBaseLine) {
    struct Case {
        const char* name;
        double interval;
        bool toDegrees;
        int base;
        const char* number;
    };
    const Case cases[] = {
        {"metres", 10, false, 1, "    Number:9     start:10.0000    end:90.0000"},
        // Longitude 120.010 to 120.095, a step of 10·180/(6378137·pi) added
        // again and again (Python): 947 points, the last at 120.0950.
        {"degrees", 10, true, 2, "    Number:947     start:120.0100    end:120.0950"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lines l;
        // The two ends of the grid come from different lines: c.txt starts last, at 10, and b.txt
        // ends first, at 95. Steps of 10 reach 90, as 100 would lie past b.txt, which makes nine
        // points.
        l.line("a.txt", 0, 100, 5);
        l.line("b.txt", 5, 95, 5);
        l.line("c.txt", 10, 110, 5);
        l.list({"a.txt", "b.txt", "c.txt"});
        RepeatParams p = params(l, "3");
        p.interval = c.interval;
        p.intervalToDegrees = c.toDegrees;
        p.base = c.base;
        EXPECT_EQ(run(p, true), Texts{});
        const Texts lines = linesOf(l.read("lines_Repeat.dat"));
        // The head line shows the interval as entered, in metres, even when the grid itself steps
        // in degrees.
        EXPECT_EQ(lines[1], "    Base:10.0m    Line:3");
        EXPECT_EQ(lines[6], c.number);
    }
}

TEST(Repeat, ResultFilesOfEachGroup) {
    Lines l;
    l.line("a.txt", 0, 20, 10);
    l.line("b.txt", 0, 20, 10, 1);
    // Sampled twice as densely as its partner d.txt: the result file must still have one row per
    // grid point, 0, 10 and 20, not one per sample.
    l.line("c.txt", 0, 20, 5, -1);
    l.line("d.txt", 0, 20, 10);
    l.list({"a.txt", "b.txt", "c.txt", "d.txt"});
    RepeatParams p = params(l, "2 2");
    p.storeResults = true;
    EXPECT_EQ(run(p, true), Texts{});
    EXPECT_EQ(l.read("lines_RepeatDone_1.txt"), "%%  a,b\r\n%% Base Val1 Val2\r\n"
                                                 "0.000000  0.000000  1.000000\r\n"
                                                 "10.000000  1.000000  2.000000\r\n"
                                                 "20.000000  4.000000  5.000000\r\n");
    // The same parameters run again over the files of the first run. The count of five below, two
    // head lines and three points, shows that they are replaced and not added to.
    p.withPositions = true;
    EXPECT_EQ(run(p, true), Texts{});
    const Texts second = linesOf(l.read("lines_RepeatDone_2.txt"));
    ASSERT_EQ(second.size(), 5u);
    EXPECT_EQ(second[0], "%%  c,d");
    EXPECT_EQ(second[1], "%% Base Lon1 Lat1 Val1 Lon2 Lat2 Val2");
    // Values are padded to nine characters, so -1.000000 follows one blank and 0.000000 follows
    // two.
    EXPECT_EQ(second[2], "0.000000 120.000000 30.000000 -1.000000 120.000000 30.000000  0.000000");
}

TEST(Repeat, ChartsOfAGroupOfTenLines) {
    Lines l;
    const Texts names = l.offsetLines(10, 30);
    RepeatParams p = params(l, "10");
    p.withPositions = true;
    p.trackChart = true;
    p.curveChart = true;
    p.chartName = "Dist_G";
    p.trackChartName = "Track";
    p.colourSeed = 7;
    // Must exist before the run, as it collects the charts the run makes, in the order track, Org,
    // Adj.
    StandinCharts charts;
    EXPECT_EQ(run(p, true), Texts{});
    ASSERT_EQ(charts.made.size(), 3u);
    const RecordingFigure& track = *charts.made[0];
    const RecordingFigure& org = *charts.made[1];
    const RecordingFigure& adj = *charts.made[2];
    EXPECT_EQ(track.calls[0], "Create(null, 1)");
    EXPECT_EQ(track.title, "Track");
    EXPECT_EQ(track.callsOf("Reserved"), Texts{"Reserved(1)"});
    EXPECT_EQ(org.title, "Org  Dist_G");
    EXPECT_EQ(adj.title, "Adj  Dist_G");
    for (const RecordingFigure* chart : {&track, &org, &adj}) {
        EXPECT_EQ(chart->calls[0], "Create(null, 1)");
        EXPECT_EQ(chart->callsOf("SetIcon").size(), 1u);
        for (const RecordingFigure::Series& s : chart->series) {
            EXPECT_EQ(s.seriesClass, 37);
            EXPECT_EQ(s.points.size(), 4u);
        }
    }
    ASSERT_EQ(track.series.size(), 10u);
    for (const RecordingFigure::Series& s : track.series) EXPECT_EQ(s.colour, 255u);
    EXPECT_EQ(track.series[9].title, "l10");
    // Point 3 is Dist 30, so the position is 120 + 30/1000 and 30 + 30/2000.
    EXPECT_DOUBLE_EQ(track.series[9].points[3].x, 120.03);
    EXPECT_DOUBLE_EQ(track.series[9].points[3].y, 30.015);

    // Lines 9 and 10 take three draws each of the seeded sequence; both
    // windows give a line the same colour.
    tess::Rand15 draws(7);
    std::vector<plat::COLORREF> colours = {0xFF0000, 0x00FF00, 0x000000, 0x1F17B0,
                                           0xFFFF00, 0xE16941, 0xF020A0, 0x00D7FF};
    for (int line = 0; line < 10; ++line) {
        const plat::COLORREF random = gristane::randomColour(draws);
        if (line >= 8) colours.push_back(random);
    }
    ASSERT_EQ(org.series.size(), 10u);
    // One series more than Org: the mean curve comes after the ten lines.
    ASSERT_EQ(adj.series.size(), 11u);
    for (size_t j = 0; j < 10; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(org.series[j].title, names[j].substr(0, names[j].size() - 4));
        EXPECT_EQ(org.series[j].colour, colours[j]);
        EXPECT_EQ(adj.series[j].colour, colours[j]);
        // Offsets 1..10: each line moved onto their mean, 5.5.
        EXPECT_DOUBLE_EQ(org.series[j].points[2].y, 4.0 + static_cast<double>(j + 1));
        EXPECT_DOUBLE_EQ(adj.series[j].points[2].y, 9.5);
    }
    EXPECT_EQ(adj.series[10].title, "MeanBase");
    EXPECT_EQ(adj.series[10].colour, 255u);
    // Dist 30 gives 900/100 = 9, plus the mean offset 5.5.
    EXPECT_DOUBLE_EQ(adj.series[10].points[3].y, 14.5);
}

TEST(Repeat, TheBackupBaseWhenTheFirstLineSpansMoreAlongIt) {
    Lines l;
    // Dist 0..30 against Lon 120.000..120.030: Dist spans more.
    l.line("a.txt", 0, 30, 10);
    l.line("b.txt", 0, 30, 10, 1);
    l.list({"a.txt", "b.txt"});
    RepeatParams p = params(l, "2");
    p.base = 2;  // Lon
    p.backupBase = 1;
    p.useBackupBase = true;
    p.curveChart = true;
    StandinCharts charts;
    EXPECT_EQ(run(p, true), Texts{});
    // The start and end show which base was used: along Lon they would read 120.0000 and 120.0300.
    EXPECT_EQ(linesOf(l.read("lines_Repeat.dat"))[6], "    Number:4     start:0.0000    end:30.0000");
    ASSERT_EQ(charts.made.size(), 2u);
    // The chart name follows the base, so the switch also changes the title from the main default
    // to the backup one.
    EXPECT_EQ(charts.made[0]->title, "Org  Lat(o)_G(mGal)");

    // The other way round the main base stays.
    p.base = 1;
    p.backupBase = 2;
    EXPECT_EQ(run(p, true), Texts{});
    // The collector still holds the two charts of the first run, so index 2 is the Org chart of
    // the second.
    EXPECT_EQ(charts.made[2]->title, "Org  Lon(o)_G(mGal)");
}

TEST(Repeat, FailuresEndTheRunAndKeepWhatWasWritten) {
    struct Case {
        const char* name;
        const char* grouping;
        Texts second;  // the second group's files
        Texts failures;
        bool summary;  // written, with the first group's block
    };
    const Case cases[] = {
        {"a missing file", "2 2", {"c.txt", "missing.txt"}, {"打开文件失败!"}, true},
        {"a line of one row", "2 2", {"c.txt", "short.txt"}, {"文件至少包含两行有效数据!"}, true},
        {"lines apart", "2 2", {"c.txt", "far.txt"}, {"第2组测线的基准没有重叠!"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lines l;
        l.line("a.txt", 0, 40, 10);
        l.line("b.txt", 0, 40, 10, 1);
        l.line("c.txt", 0, 40, 10);
        // First and last are equal, so the file has a single row.
        l.line("short.txt", 0, 0, 10);
        // Starts at 50, past the end of c.txt at 40, so the two share no stretch of the base.
        l.line("far.txt", 50, 90, 10);
        Texts names = {"a.txt", "b.txt"};
        names.insert(names.end(), c.second.begin(), c.second.end());
        l.list(names);
        RepeatParams p = params(l, c.grouping);
        p.storeResults = true;
        EXPECT_EQ(run(p, false), c.failures);
        const std::string summary = l.read("lines_Repeat.dat");
        EXPECT_NE(summary.find("Group:1   LineNum:2 "), std::string::npos);
        EXPECT_EQ(summary.find("Group:2"), std::string::npos);
        // The table is written after the last group, so a run cut short has none. This also
        // settles the first search, whose text a table row for group 1 would match as well.
        EXPECT_EQ(summary.find("Group     LineNum"), std::string::npos);
        EXPECT_TRUE(l.has("lines_RepeatDone_1.txt"));
    }

    // Before anything: an interval not above 0, a list that does not open.
    Lines l;
    l.line("a.txt", 0, 40, 10);
    // One file listed twice makes a valid group of two, so the interval is the only thing wrong in
    // the runs below.
    l.list({"a.txt", "a.txt"});
    RepeatParams p = params(l, "2");
    for (double interval : {0.0, -10.0}) {
        p.interval = interval;
        EXPECT_EQ(run(p, false), Texts{"插值间隔错误!"});
    }
    // Put back to a valid value, or the interval message would come up in place of the one for the
    // list.
    p.interval = 10;
    p.listPath = l.at("nothing.txt");
    EXPECT_EQ(run(p, false), Texts{"打开文件失败!"});
    EXPECT_FALSE(l.has("lines_Repeat.dat"));
}

}  // namespace
