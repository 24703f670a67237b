/*
 * Measures how well lines surveyed repeatedly agree with one another, group by group. The run
 * reads the list, cuts it by parseGrouping and hands each group to runGroup, which reads the
 * lines, lays repeatGrid over their common stretch, resamples them on it and passes the values to
 * groupSpread. The figures then go to the charts, the group's result file and, through writeBlock,
 * the summary. The summary and the closing table's text span the groups, while the result file
 * object is reused from one group to the next.
 */
#include "plugins/tools/repeat.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "chart/scovel_binding.h"
#include "libs/common/memory_room.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/common/read_watch.h"
#include "libs/common/running_stats.h"
#include "libs/common/sexagesimal.h"
#include "libs/reader/plain_text.h"
#include "plugins/tools/compare.h"
#include "plugins/tools/list_entries.h"
#include "plugins/tools/matching.h"
#include "plugins/tools/tool_run.h"

namespace gristane {

// "3 3 4" for 10 files brings the total to 3, 6 and 10 and passes. A size below 2 is refused at
// once, before the total is compared. An empty text gives no sizes and passes only for 0 files.
Grouping parseGrouping(std::string_view text, int64_t files) {
    Grouping g;
    int64_t total = 0;
    size_t at = 0;
    while (at < text.size()) {
        // For the last piece find returns npos, which min turns into the end of the text.
        const size_t end = std::min(text.find(' ', at), text.size());
        // Two blanks in a row leave an empty piece, which is skipped rather than read as a size of
        // 0.
        if (end > at) {
            const int64_t size = tess::toInteger(text.substr(at, end - at));
            if (size < 2) return {{}, kGroupTooSmallText};
            g.sizes.push_back(size);
            // Past the count the sum is wrong whatever follows; holding it
            // there keeps it from overflowing.
            total = std::min(total + std::min(size, files + 1), files + 1);
        }
        at = end + 1;
    }
    // For 10 files, "3 3 9" stops at 11, one past the count, so it can't match.
    if (total != files) return {{}, kGroupTotalText};
    return g;
}

// Lines over 0..100 and 5..95 with step 10 share 5..95 and get the ten nodes 5, 15, ... 95. Any
// fault comes back with no bases.
RepeatGrid repeatGrid(const std::vector<SurveyLine>& lines, double step) {
    RepeatGrid grid;
    double start = -HUGE_VAL, limit = HUGE_VAL;
    for (const SurveyLine& line : lines) {
        start = std::max(start, line.base.front());
        limit = std::min(limit, line.base.back());
    }
    // Equal ends pass: lines that share a single base get a grid of one node.
    if (!(start <= limit)) {
        grid.fault = GridFault::NoOverlap;
        return grid;
    }
    // A step lost in rounding is lost first at the end of greater magnitude:
    // said as such rather than as a grid too large to hold.
    const double widest = std::fabs(start) > std::fabs(limit) ? start : limit;
    // Near 1e17 neighbouring doubles lie 16 apart, so a step of 1 rounds back to the same base and
    // is refused here.
    if (!(widest + step > widest)) {
        grid.fault = GridFault::StepTooSmall;
        return grid;
    }
    // What a node takes: its base, and per line its resampled values, their
    // spread and their points in the charts.
    const double bytesPerNode = 64 + 256 * static_cast<double>(lines.size());
    // Estimated before the first node is stored, so a tiny step is refused instead of filling
    // memory. Two lines count 64 + 2 * 256 = 576 bytes per node. The node count stays a double, as
    // a huge quotient might not fit an integer.
    if (!tess::memoryHolds((limit - start) / step + 1, bytesPerNode)) {
        grid.fault = GridFault::TooManyPoints;
        return grid;
    }
    // Each node is built on the one before, so rounding carries along: from 0 by 0.1 up to 0.3 the
    // nodes are 0, 0.1 and 0.2, since the next sum is 0.30000000000000004 and lies past the limit.
    for (double x = start; x <= limit; x += step) {
        grid.bases.push_back(x);
        // A sum that rounds back to x would keep the loop from ever ending. The nodes gathered so
        // far are dropped with the fault.
        if (!(x + step > x)) {
            grid.bases.clear();
            grid.fault = GridFault::StepTooSmall;
            return grid;
        }
    }
    return grid;
}

// One cursor is carried from each grid base to the next, so the grid must ascend. repeatGrid
// starts and ends it within the bases of every line it was given, so there are samples to
// interpolate between.
std::vector<LineSample> resampleLine(const SurveyLine& line, const std::vector<double>& grid) {
    std::vector<LineSample> samples;
    samples.reserve(grid.size());
    LineCursor at(line);
    at.step();
    for (double x : grid) {
        at.stepUntilAtLeast(x);
        samples.push_back(interpolateAt(line, at, x));
    }
    return samples;
}

namespace {

// The deviations of values from the point means, and each point's variance
// over the lines (divisor n - 1; Welford's, so offsets far from zero keep
// their digits).
struct Spread {
    // Kept per grid point because segmentRms needs the variances of both ends of a segment.
    std::vector<double> variance;
    RepeatRow row;
};

// Two lines reading 1 and 3 at a point have the mean 2, the deviations -1 and 1 and the variance
// 2. The row's rms is the root of the averaged point variances, not a figure of the pooled
// deviations.
Spread spreadOf(const std::vector<std::vector<double>>& values, const std::vector<double>& pointMean) {
    const size_t points = pointMean.size();
    Spread s;
    s.variance.resize(points);
    tess::RunningStats deviations(1e300, -1e300);
    double sumVariance = 0;
    for (size_t k = 0; k < points; ++k) {
        tess::RunningStats atPoint;
        for (const std::vector<double>& line : values) {
            atPoint.add(line[k]);
            deviations.add(line[k] - pointMean[k]);
        }
        // The divisor n - 1 needs two lines or more, which parseGrouping ensures by refusing
        // smaller groups.
        s.variance[k] = atPoint.variance();
        sumVariance += s.variance[k];
    }
    s.row = {deviations.minimum(), deviations.maximum(), deviations.mean(),
             std::sqrt(sumVariance / static_cast<double>(points))};
    return s;
}

// The root of the mean variance over the segments of values that vary
// linearly between neighbouring grid points: per segment
// (s²(k) + s²(k+1) + c(k)) / 3, c(k) the covariance of the two ends taken
// from the deviations, which do not cancel as the raw products do.
double segmentRms(const std::vector<std::vector<double>>& values, const std::vector<double>& pointMean,
                  const std::vector<double>& variance) {
    // There must be at least two points, because the sum is divided by points - 1 at the end.
    const size_t points = pointMean.size();
    const double n = static_cast<double>(values.size());
    double sum = 0;
    for (size_t k = 0; k + 1 < points; ++k) {
        double products = 0;
        for (const std::vector<double>& line : values)
            products += (line[k] - pointMean[k]) * (line[k + 1] - pointMean[k + 1]);
        // Lines reading 0, 2 at one point and 0, 4 at the next have variances 2 and 8 and a
        // covariance of 4. The segment gives 14 / 3, which is the average variance along it.
        sum += variance[k] + variance[k + 1] + products / (n - 1);
    }
    // In exact arithmetic the sum can't be negative, as a covariance never exceeds the product of
    // the two deviations in size. Rounding could still push it just below 0, where the root would
    // be NaN.
    return std::sqrt(std::max(0.0, sum / (3 * static_cast<double>(points - 1))));
}

}  // namespace

GroupSpread groupSpread(const std::vector<std::vector<double>>& values) {
    GroupSpread g;
    const size_t points = values.front().size();
    g.pointMean.resize(points);
    for (size_t k = 0; k < points; ++k) {
        tess::RunningStats atPoint;
        for (const std::vector<double>& line : values) atPoint.add(line[k]);
        g.pointMean[k] = atPoint.mean();
    }
    const Spread org = spreadOf(values, g.pointMean);

    tess::RunningStats lineMeans;
    // The line means are stored first, since a shift needs their overall mean, which is known only
    // after the last line.
    std::vector<double> lineMean;
    for (const std::vector<double>& line : values) {
        tess::RunningStats s;
        for (double v : line) s.add(v);
        lineMean.push_back(s.mean());
        lineMeans.add(s.mean());
    }
    for (size_t j = 0; j < values.size(); ++j) {
        const double shift = lineMean[j] - lineMeans.mean();
        // This reference holds for one pass only: the next emplace_back may move the vectors.
        std::vector<double>& a = g.adjusted.emplace_back();
        for (double v : values[j]) a.push_back(v - shift);
    }
    // The adjusted values' point means are m(k) as well: the shifts add up to 0.
    const Spread adj = spreadOf(g.adjusted, g.pointMean);

    g.sorg = org.row;
    g.sadj = adj.row;
    // An E row differs from its S row in the rms alone, so min, max and mean are carried over.
    g.eorg = g.sorg;
    g.eadj = g.sadj;
    // With a single point segmentRms would divide by zero.
    if (points > 1) {
        g.eorg.rms = segmentRms(values, g.pointMean, org.variance);
        g.eadj.rms = segmentRms(g.adjusted, g.pointMean, adj.variance);
    }
    return g;
}

// The three draws are separate statements because their order decides which colour each one sets.
// Draws of 0x1234, 0x5678 and 0x0ABC give blue 0x12, green 0x56 and red 0x0A, packed as 0x12560A.
plat::COLORREF randomColour(tess::Rand15& random) {
    const unsigned blue = static_cast<unsigned>(random.next() / 256 % 256);
    const unsigned green = static_cast<unsigned>(random.next() / 256 % 256);
    const unsigned red = static_cast<unsigned>(random.next() / 256 % 256);
    return blue * 65536 + green * 256 + red;
}

namespace {

std::string titleOf(const std::string& path) { return std::string(tess::fileTitleOf(path)); }

// The separator goes in front of a text once something has been written, so "a", "b" and "c"
// become "a,b,c" with none at either end.
std::string joined(const std::vector<std::string>& texts, const char* separator) {
    std::string out;
    for (const std::string& t : texts) out += (out.empty() ? "" : separator) + t;
    return out;
}

// The colours of a curve chart's series by the index the chart gave them;
// from the ninth on each line has its own random one.
plat::COLORREF curveColour(int series, plat::COLORREF lineColour) {
    // A COLORREF keeps blue in the high byte and red in the low one, so 0xFF0000 is blue, not red.
    static const plat::COLORREF fixed[] = {0xFF0000, 0x00FF00, 0x000000, 0x1F17B0,
                                           0xFFFF00, 0xE16941, 0xF020A0, 0x00D7FF};
    // A negative index also falls back to the line's colour instead of reading outside the table.
    return series >= 0 && series < 8 ? fixed[series] : lineColour;
}

// One survey-line series; colourOf(index) gives its colour by the index the
// chart returned.
template <typename ColourOf>
void addLine(IFigure& chart, const std::string& title, ColourOf colourOf, const std::vector<double>& x,
             const std::vector<double>& y) {
    // The colour is asked for after the series exists, since it may depend on the index. y must be
    // at least as long as x.
    const int s = chart.AddSeries(figure::kSurveyLine);
    chart.SetSeriesTitle(s, title.c_str());
    chart.SetSeriesColor(s, colourOf(s));
    for (size_t k = 0; k < x.size(); ++k) chart.AddXY(s, x[k], y[k]);
}

// Red sits in the low byte of a COLORREF, hence 255. The index is ignored and is there to fit
// addLine.
constexpr auto kRed = [](int) -> plat::COLORREF { return 255; };

// Carries the state of a single run. Its steps report a failure through fail and return false, so
// a caller passes the false on without a second message.
class Repeat {
public:
    Repeat(const RepeatParams& p, tess::Feedback& feedback) : m_p(p), m_feedback(feedback), m_random(p.colourSeed) {}

    bool run() {
        // Written as a negation so that a NaN interval is refused too.
        if (!(m_p.interval > 0)) return fail(kIntervalErrorText);
        // The step is in the unit of the bases, while the interval stays in metres as typed for
        // the report.
        m_step = m_p.interval * (m_p.intervalToDegrees ? tess::kDegreesPerEquatorialMetre : 1.0);
        ToolReader reader;
        if (!reader) return fail(tess::kLoadFailedText);
        if (!reader->Open(m_p.listPath.c_str())) return fail(tess::kOpenFailedText);
        m_newChart = figure::bindScovel();
        if (!m_newChart) return fail(tess::kLoadFailedText);

        const std::vector<std::string> entries = listEntries(*reader, m_p.listPath);
        // Asked before the grouping is parsed: a list cut short would be miscounted and refused
        // with a message about the group sizes.
        if (readLost({})) return false;
        const Grouping grouping = parseGrouping(m_p.grouping, static_cast<int64_t>(entries.size()));
        if (grouping.error) return fail(grouping.error);
        m_inputs = entries;
        m_inputs.push_back(m_p.listPath);

        // Created after the grouping has been accepted, so a refused one leaves an earlier summary
        // untouched.
        if (!m_summary.create(tess::sidePathFor(m_p.listPath, "_Repeat.dat"), m_inputs))
            return fail(tess::kWriteFailedText);
        m_summary.write("%%  " + titleOf(m_p.listPath) + "\r\n");
        m_summary.write(tess::formatC("    Base:%.1lfm    Line:%ld", m_p.interval, static_cast<long>(entries.size())) +
                        "\r\n\r\n");
        // The table grows in memory while each group's block goes straight to the summary, which
        // puts the table after the last block.
        m_table = "\r\nGroup     LineNum           Min        Max        Std                        Rms\r\n";
        auto next = entries.begin();
        for (size_t g = 0; g < grouping.sizes.size(); ++g) {
            // parseGrouping has matched the sizes to the entry count, so the iterators stay within
            // the list. "3 3 4" takes the entries 0-2, 3-5 and 6-9.
            const std::vector<std::string> files(next, next + grouping.sizes[g]);
            next += grouping.sizes[g];
            if (!runGroup(*reader, static_cast<int64_t>(g + 1), files)) {
                m_result.close();
                m_summary.close();
                return false;
            }
        }
        m_summary.write(m_table);
        // The write calls above aren't checked one by one; the result of closing decides whether
        // the summary counts as written.
        if (!m_summary.close()) return fail(tess::kWriteFailedText);
        return true;
    }

private:
    bool fail(const std::string& text) {
        m_feedback.reportFailure(text);
        return false;
    }
    // A read that lost data (memory ran out in the middle of a file) ends
    // the run as a file that cannot be opened: the summary, which spans the
    // groups, the group's result and the group's charts go; the groups done
    // before keep theirs.
    bool readLost(std::initializer_list<IFigure*> charts) {
        // True means the data is lost and the failure already reported, the opposite sense of
        // fail.
        if (!m_reads.failed()) return false;
        m_result.discard();
        m_summary.discard();
        // A chart that wasn't asked for is null and is passed over.
        for (IFigure* chart : charts)
            if (chart) figure::discardChart(chart);
        fail(tess::kOpenFailedText);
        return true;
    }

    // Handles one group from choosing its base to its summary block. g counts from 1 and appears
    // in file names, messages and the report.
    bool runGroup(IDataReader& reader, int64_t g, const std::vector<std::string>& files) {
        std::vector<std::string> titles;
        for (const std::string& f : files) titles.push_back(titleOf(f));

        // The base: the main column, or the backup one when the group's
        // first line spans more along it.
        int baseColumn = m_p.base;
        bool baseInRadians = m_p.baseInRadians;
        std::string chartName = m_p.chartName;
        if (m_p.useBackupBase) {
            if (!reader.Open(files.front().c_str())) return fail(tess::kOpenFailedText);
            const BaseEnds ends =
                baseEndsOf(reader, m_p.base, m_p.baseInRadians, m_p.backupBase, m_p.backupInRadians);
            // A first line spanning 0.1 along the main base and 1.5 along the backup switches the
            // whole group; equal spans keep the main one. The choice is made once per group so
            // that its lines share one kind of base.
            if (ends.backup.last - ends.backup.first > ends.main.last - ends.main.first) {
                baseColumn = m_p.backupBase;
                baseInRadians = m_p.backupInRadians;
                chartName = m_p.backupChartName;
            }
        }

        IFigure* track = nullptr;
        IFigure* org = nullptr;
        IFigure* adj = nullptr;
        // Without positions the longitudes and latitudes carry no track, so the chart needs both
        // settings.
        if (m_p.trackChart && m_p.withPositions) {
            if (!(track = newChart(m_p.trackChartName))) return false;
            track->Reserved(1);
            track->SetIcon(m_p.icon);
        }
        if (m_p.curveChart) {
            // Both curve charts are made or the group fails, so a non-null org later stands for
            // adj as well.
            if (!(org = newChart("Org  " + chartName)) || !(adj = newChart("Adj  " + chartName))) return false;
            org->SetIcon(m_p.icon);
            adj->SetIcon(m_p.icon);
        }
        if (m_p.storeResults) {
            if (!m_result.create(tess::numberedOutputPathFor(m_p.listPath, "_RepeatDone_%ld", g), m_inputs))
                return fail(tess::kWriteFailedText);
            std::string head = "%%  " + joined(titles, ",") + "\r\n%% Base";
            // The column order Lon, Lat, Val must stay that of the rows written below.
            for (size_t j = 1; j <= files.size(); ++j) {
                const long n = static_cast<long>(j);
                head += m_p.withPositions ? tess::formatC(" Lon%ld Lat%ld Val%ld", n, n, n) : tess::formatC(" Val%ld", n);
            }
            m_result.write(head + "\r\n");
        }

        const bool positions = m_p.withPositions;
        std::vector<SurveyLine> lines;
        for (const std::string& f : files) {
            if (!reader.Open(f.c_str())) return fail(tess::kOpenFailedText);
            SurveyLine& line = lines.emplace_back(readSurveyLine(
                reader, {baseColumn, m_p.value, positions ? m_p.longitude : kNoColumn,
                         positions ? m_p.latitude : kNoColumn}));
            // Comes before the row count, or a line cut short could pass for a complete one or be
            // refused for having too few rows.
            if (readLost({track, org, adj})) return false;
            // Interpolation and the grid both need a first and a last sample.
            if (line.size() < 2) return fail(kTooFewRowsText);
            if (baseInRadians) radiansToDegrees(line.base);
            if (positions && m_p.positionInRadians) {
                radiansToDegrees(line.longitude);
                radiansToDegrees(line.latitude);
            }
            // repeatGrid takes front and back as the smallest and largest base, so a line surveyed
            // the other way is turned round first.
            orientAscending(line);
        }
        const RepeatGrid grid = repeatGrid(lines, m_step);
        if (grid.fault == GridFault::NoOverlap) return fail(tess::formatC(kNoOverlapFormat, static_cast<long>(g)));
        if (grid.fault == GridFault::StepTooSmall) return fail(kIntervalErrorText);
        if (grid.fault == GridFault::TooManyPoints) {
            // Refused as a typed value is: nothing of the run stays.
            m_result.discard();
            m_summary.discard();
            return fail(kIntervalTooSmallText);
        }

        // Per line its values and positions at the grid points.
        std::vector<std::vector<double>> values, lon, lat;
        for (const SurveyLine& line : lines) {
            const std::vector<LineSample> samples = resampleLine(line, grid.bases);
            std::vector<double>& v = values.emplace_back();
            std::vector<double>& x = lon.emplace_back();
            std::vector<double>& y = lat.emplace_back();
            for (const LineSample& s : samples) {
                v.push_back(s.value);
                x.push_back(s.longitude);
                y.push_back(s.latitude);
            }
        }
        // The raw samples aren't needed past this point, and their memory is released before the
        // spread and the charts are built.
        lines.clear();
        const GroupSpread spread = groupSpread(values);

        if (track)
            for (size_t j = 0; j < files.size(); ++j) addLine(*track, titles[j], kRed, lon[j], lat[j]);
        if (org) {
            for (size_t j = 0; j < files.size(); ++j) {
                // Drawn once per line and shared by both charts, so a line looks the same in each.
                // The draw is made even where a fixed colour wins.
                const plat::COLORREF random = randomColour(m_random);
                auto colourOf = [random](int s) { return curveColour(s, random); };
                addLine(*org, titles[j], colourOf, grid.bases, values[j]);
                addLine(*adj, titles[j], colourOf, grid.bases, spread.adjusted[j]);
            }
            // The adjusted lines have the same point means as the recorded ones, so one mean curve
            // serves.
            addLine(*adj, "MeanBase", kRed, grid.bases, spread.pointMean);
        }
        if (m_p.storeResults) {
            for (size_t k = 0; k < grid.bases.size(); ++k) {
                std::string row = tess::formatC("%.6lf", grid.bases[k]);
                for (size_t j = 0; j < files.size(); ++j)
                    row += positions ? tess::formatC(" %.6lf %.6lf % .6lf", lon[j][k], lat[j][k], values[j][k])
                                     : tess::formatC(" % .6lf", values[j][k]);
                m_result.write(row + "\r\n");
            }
            // Closing here also frees m_result for the next group's file.
            if (!m_result.close()) return fail(tess::kWriteFailedText);
        }
        writeBlock(g, titles, grid.bases, spread);
        return true;
    }

    // Writes the group's block to the summary and adds its one line to the table kept for the end.
    // The grid must not be empty, which holds for a grid without a fault.
    void writeBlock(int64_t g, const std::vector<std::string>& titles, const std::vector<double>& grid,
                    const GroupSpread& s) {
        const std::string group =
            tess::formatC("Group:%ld   LineNum:%ld ", static_cast<long>(g), static_cast<long>(titles.size()));
        std::string block = "\r\n    " + group + "\r\n";
        block += "    File: " + joined(titles, ", ") + "\r\n";
        block += tess::formatC("    Number:%ld     start:%.4lf    end:%.4lf\r\n", static_cast<long>(grid.size()),
                               grid.front(), grid.back());
        block += tess::formatC("        %10s %10s %10s %10s\r\n", "min", "max", "mean", "rms");
        const std::pair<const char*, const RepeatRow*> rows[] = {
            {"Sorg    ", &s.sorg}, {"Sadj    ", &s.sadj}, {"Eorg    ", &s.eorg}, {"Eadj    ", &s.eadj}};
        for (const auto& [name, r] : rows)
            block += name + tess::formatC("%10.4lf %10.4lf %10.4lf %10.4lf\r\n", r->min, r->max, r->mean, r->rms);
        m_summary.write(block);
        const double root2 = std::numbers::sqrt2;
        // After min and max of the recorded deviations, the Std column takes the adjusted rms and
        // the Rms column the recorded one. Each is repeated times the root of 2, so 0.5 is
        // followed by 0.7071.
        m_table += group + tess::formatC(" %10.4lf %10.4lf %10.4lf(*sqrt2=%.4lf) %10.4lf(*sqrt2=%.4lf)\r\n", s.sorg.min,
                                         s.sorg.max, s.sadj.rms, s.sadj.rms * root2, s.sorg.rms, s.sorg.rms * root2);
    }

    // A chart window shown normally, with its title; null after saying it failed.
    IFigure* newChart(const std::string& title) {
        return newToolChart(m_newChart, m_feedback, m_p.chartParent, plat::SW_SHOWNORMAL, title);
    }

    // Held by reference, so the parameters must outlive the object.
    const RepeatParams& m_p;
    tess::Feedback& m_feedback;
    // Built with the object and so in place before run opens its first file.
    const tess::ReadWatch m_reads;
    tess::Rand15 m_random;
    double m_step = 0;
    ScovelCreateFn m_newChart = nullptr;
    std::vector<std::string> m_inputs;
    tess::OutputFile m_summary;
    tess::OutputFile m_result;
    std::string m_table;
};

}  // namespace

// A fresh object per call, so no colours, table text or open files carry over between runs.
bool runRepeat(const RepeatParams& params, tess::Feedback& feedback) { return Repeat(params, feedback).run(); }

}  // namespace gristane
