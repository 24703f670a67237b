/*
 * Draws the rows of a file set as tracks in one chart, in plane or polar coordinates. Both public
 * functions only build a function that turns the current row into a point, and hand it to
 * drawTracks, which walks the files either section by section or thinned. Each section passes
 * through SectionTrack in the order start, plot, end, and its points go on to one TrackCurves
 * shared by all files. The row has to be split before the point function reads its fields.
 */
#include "toolbox/plots/track_plots.h"

#include <functional>
#include <optional>

#include "chart/track_curves.h"
#include "libs/common/number.h"
#include "libs/common/polar.h"
#include "toolbox/frame/plot_frame.h"

namespace brackwell {
namespace {

using tess::PlanePointXY;
using PointOf = std::function<PlanePointXY(IDataReader&)>;

double field(IDataReader& reader, int column) { return tess::toDouble(reader.GetField(column)); }

// One section of a file: its start point marks and closes the track.
class SectionTrack {
public:
    SectionTrack(figure::TrackCurves& tracks, const PlotFile& file) : m_tracks(tracks), m_file(file) {}

    // Clearing the start point keeps a section without rows from being closed at the start of the
    // one before it.
    void start(const std::string& name, bool firstOfFile) {
        m_name = name;
        m_firstOfFile = firstOfFile;
        m_start.reset();
        m_tracks.startSection(name);
    }
    void plot(PlanePointXY p) {
        if (!m_start) {
            m_start = p;
            // The first section of a file opened directly gets no mark yet: whether it has one,
            // under headerName, is known only in end().
            if (m_file.fromList || !m_firstOfFile) m_tracks.mark(p.x, p.y, m_name);
        }
        m_tracks.plot(p.x, p.y);
    }
    // atComment: the section ended at a comment row, so more follow.
    void end(bool atComment, IFigure& chart) {
        // With two sections in a directly opened file, the first is marked here and the second in
        // plot(); with a single section neither place marks it. A listed file was marked in plot()
        // already, so only its line title changes.
        if (m_firstOfFile && atComment) {
            if (!m_file.fromList && m_start) m_tracks.mark(m_start->x, m_start->y, m_file.headerName);
            if (m_tracks.lineSeries() >= 0) chart.SetSeriesTitle(m_tracks.lineSeries(), m_file.headerName.c_str());
        }
        if (m_start) m_tracks.close(m_start->x, m_start->y);
    }

private:
    figure::TrackCurves& m_tracks;
    const PlotFile& m_file;
    std::string m_name;
    bool m_firstOfFile = true;
    std::optional<PlanePointXY> m_start;
};

// The thinned walk: every line after the header is one row of one section,
// taken by index; only the rows the plan keeps are split. A comment row
// still counts in the index but is no position, so it is not drawn.
void drawThinned(PlotFile& file, SectionTrack& track, int64_t limit, const PointOf& pointOf, IFigure& chart) {
    IDataReader& r = file.reader;
    const tess::ThinningPlan plan = tess::ThinningPlan::of(r.GetRowCount(), limit);
    track.start(file.title, true);
    // Index 0 of the plan is the first line after the header.
    if (r.SkipLines(r.GetHeaderCount())) {
        for (int64_t i = 0;; ++i) {
            if (plan.keeps(i)) {
                r.SplitLine();
                if (!isCommentRow(r)) track.plot(pointOf(r));
            }
            // Dropped rows are stepped over too, so i stays in step with the lines of the file.
            if (!r.MoveNext()) break;
        }
    }
    // Passing false means a directly opened file gets no mark when thinned.
    track.end(false, chart);
}

void drawTracks(const char* operation, const char* title, const std::string& path, int type, bool thin,
                int64_t limit, const PointOf& pointOf, IFigure* graph, tess::Feedback& feedback) {
    PlotRun run(operation, graph, feedback);
    if (!run.bind()) return;
    IFigure* chart = run.singleChart(title);
    if (!chart) return;
    figure::TrackCurves tracks(*chart, type);
    bool first = true;
    run.forEachFile(path, [&](PlotFile& file) {
        // Whether the path is a list is known only once a file arrives, so this setup waits for
        // the first one and runs once, before any section starts.
        if (first) {
            if (file.fromList) tracks.addMarks();
            tracks.addFillSeries();
            first = false;
        }
        SectionTrack track(tracks, file);
        if (thin) {
            drawThinned(file, track, limit, pointOf, *chart);
            return true;
        }
        SectionWalker walk(file.reader, file.title);
        while (walk.nextSection()) {
            track.start(walk.name(), walk.isFirst());
            while (walk.nextRow()) track.plot(pointOf(file.reader));
            // endedAtComment() is asked after the last row, when the walker knows what stopped it.
            track.end(walk.endedAtComment(), *chart);
        }
        return true;
    });
}

}  // namespace

void drawFileLine(const FileLineParams& p, IFigure* graph, tess::Feedback& feedback) {
    // The factor applies to the sum: x = 1.0 with dx = 0.5 and conversion 2 gives 1.5 × 57.29578 ≈
    // 85.94. Offsets are therefore in the unit of the file.
    const double factor = p.conversion == 2 ? 57.29577951308232 : p.conversion == 3 ? tess::kRadiansPerDegree : 1.0;
    const PointOf pointOf = [&](IDataReader& r) {
        return PlanePointXY{(field(r, p.x) + p.dx) * factor, (field(r, p.y) + p.dy) * factor};
    };
    drawTracks("Fun_FileLine", "测线图(Lon(o)-Lat(o))", p.path, p.type, p.thin, p.limit, pointOf, graph, feedback);
}

void drawPolarGeo(const PolarGeoParams& p, IFigure* graph, tess::Feedback& feedback) {
    const tess::PolarView view{p.azimuth, p.fromBelow};
    const PointOf pointOf = [&](IDataReader& r) {
        return view.project(field(r, p.lon) + p.dlon, field(r, p.lat) + p.dlat);
    };
    // Never thinned, so the limit of 0 is not read.
    drawTracks("Fun_PolarGeo", "平面图(Lon(o)-Lat(o))", p.path, p.type, false, 0, pointOf, graph, feedback);
}

}  // namespace brackwell
