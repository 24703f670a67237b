#include "toolbox/compute/space_sample.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "libs/common/export_guard.h"
#include "libs/common/number.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/compute/group_stats.h"
#include "toolbox/rowcol/column_choice.h"

namespace brackwell {
namespace {

// (180 / pi)^2: squared radians to squared degrees.
constexpr double kSquaredDegreesPerSquaredRadian = 3282.8063500117437;

// The squared distance from (x0, y0) to (x, y), east differences scaled by
// l (the east factor of the reference point, eastScale of y0), in squared
// degrees (or squared plane units).
double squaredDistance(CoordinateMode mode, double l, double x0, double y0, double x, double y) {
    const double east = l * (x - x0);
    const double north = y - y0;
    const double d2 = east * east + north * north;
    const bool radians = mode == CoordinateMode::SphereRadians || mode == CoordinateMode::PlaneRadians;
    return radians ? d2 * kSquaredDegreesPerSquaredRadian : d2;
}

// One row or resampled point: the values of columns 0 .. n (0 the row
// number, interpolated like the rest but never written), then X, Y and V,
// read by their own column numbers so that any column, even one the first
// row lacks, is a position. Every slot is interpolated alike.
struct TrackPoint {
    std::vector<double> at;
    std::vector<std::string> texts;  // columns 1 .. n as the row holds them, for columns not interpolated
};

class Track {
public:
    Track(const SpaceSampleParams& p, IDataReader& reader, const std::vector<bool>& chosen)
        : m_p(p), m_n(reader.GetColumnCount()), m_x(m_n + 1), m_y(m_n + 2), m_v(m_n + 3) {
        m_interpolated.assign(static_cast<size_t>(m_n) + 1, p.columns != InterpolatedColumns::Chosen);
        for (size_t j = 1; j < m_interpolated.size() && p.columns == InterpolatedColumns::Chosen; ++j)
            m_interpolated[j] = j < chosen.size() && chosen[j];
        m_keepTexts = p.columns == InterpolatedColumns::Chosen;
        m_s2 = p.step * p.step;
    }

    // The row last split.
    void read(IDataReader& reader, TrackPoint& point) const {
        point.at.resize(static_cast<size_t>(m_v) + 1);
        for (int64_t j = 0; j <= m_n; ++j) point.at[static_cast<size_t>(j)] = tess::toDouble(fieldAt(reader, j));
        point.at[static_cast<size_t>(m_x)] = tess::toDouble(fieldAt(reader, m_p.xColumn));
        point.at[static_cast<size_t>(m_y)] = tess::toDouble(fieldAt(reader, m_p.yColumn));
        point.at[static_cast<size_t>(m_v)] = tess::toDouble(fieldAt(reader, m_p.vColumn));
        if (!m_keepTexts) return;
        point.texts.resize(static_cast<size_t>(m_n));
        for (int64_t j = 1; j <= m_n; ++j)
            point.texts[static_cast<size_t>(j - 1)].assign(ownFieldText(reader, static_cast<int>(j)));
    }

    // Decimals of every written column from the first row's texts.
    void takeDecimals(IDataReader& reader) {
        m_decimals.assign(static_cast<size_t>(m_v) + 1, 0);
        for (int64_t j = 1; j <= m_n; ++j) m_decimals[static_cast<size_t>(j)] = tess::decimalsOf(fieldAt(reader, j));
        m_decimals[static_cast<size_t>(m_x)] = tess::decimalsOf(fieldAt(reader, m_p.xColumn));
        m_decimals[static_cast<size_t>(m_y)] = tess::decimalsOf(fieldAt(reader, m_p.yColumn));
        m_decimals[static_cast<size_t>(m_v)] = tess::decimalsOf(fieldAt(reader, m_p.vColumn));
    }

    // The east factor of distances measured from a reference point.
    double scaleAt(const TrackPoint& reference) const { return eastScale(m_p.mode, y(reference)); }
    // The squared distance from p to q, east differences scaled by l.
    double squared(double l, const TrackPoint& p, const TrackPoint& q) const {
        return squaredDistance(m_p.mode, l, x(p), y(p), x(q), y(q));
    }
    double s2() const { return m_s2; }

    // from + t (to - from) in every slot.
    static void between(const TrackPoint& from, const TrackPoint& to, double t, TrackPoint& out) {
        out.at.resize(from.at.size());
        for (size_t j = 0; j < from.at.size(); ++j) out.at[j] = from.at[j] + t * (to.at[j] - from.at[j]);
    }

    // A point with the texts of row for the columns not interpolated.
    void write(tess::OutputFile& out, const TrackPoint& point, const TrackPoint& row) {
        if (m_p.columns == InterpolatedColumns::XYV) {
            m_line.clear();
            for (int64_t slot : {m_x, m_y, m_v}) {
                m_line += ' ';
                appendDecimals(m_line, point.at[static_cast<size_t>(slot)], m_decimals[static_cast<size_t>(slot)]);
            }
            m_line += "\r\n";
            out.write(m_line);
            return;
        }
        for (int64_t j = 1; j <= m_n; ++j) {
            const size_t k = static_cast<size_t>(j);
            if (m_interpolated[k]) m_row.value(point.at[k], m_decimals[k]);
            else m_row.field(row.texts[k - 1]);
        }
        out.write(m_row.finish());
    }

private:
    double x(const TrackPoint& p) const { return p.at[static_cast<size_t>(m_x)]; }
    double y(const TrackPoint& p) const { return p.at[static_cast<size_t>(m_y)]; }

    const SpaceSampleParams& m_p;
    int64_t m_n, m_x, m_y, m_v;
    std::vector<bool> m_interpolated;
    std::vector<int64_t> m_decimals;
    bool m_keepTexts = false;
    double m_s2 = 0;
    std::string m_line;
    RowText m_row;
};

// Walks the rows after the first, each read into a point, while each
// returns true; false when one returned false.
template <typename Each>
bool forEachNextRow(IDataReader& reader, const Track& track, Each&& each) {
    TrackPoint row;
    while (reader.MoveNext()) {
        reader.SplitLine();
        track.read(reader, row);
        if (!each(row)) return false;
    }
    return true;
}

// The most points a walk may put between a point and a row d2 (squared)
// away: twice the steps the distance holds, and some. A walk that needs
// more makes no headway: the step is below what the coordinates can tell
// apart, and each new point would land where the last one was.
double mostPointsOver(double d2, double s2) { return 2 * std::sqrt(d2 / s2) + 8; }

// How a walk over the rows ended.
enum class Walk {
    Done,     // every row walked, or a write failed (said when the output is closed)
    Stalled,  // the step is too small for the coordinates
};

// Points one step apart along the polyline of the rows: each the crossing
// of the circle of radius s around the last point with the segment from the
// previous row to the next, the one nearest that next row.
Walk fixedLength(Track& track, IDataReader& reader, const TrackPoint& first, tess::OutputFile& out) {
    track.write(out, first, first);
    TrackPoint o = first, a, previous = first, p;
    double pa = 0, pb = 0, pc2 = 0;
    bool measured = false;
    // The crossing on B -> A nearest B. A segment of no length (a repeated
    // position) has none and is passed over instead of dividing by its
    // length.
    auto crossing = [&](const TrackPoint& b) {
        if (!(pc2 > 0)) return false;
        const double c = pb - pa + pc2;
        const double t = (c - std::sqrt(std::fabs(c * c - 4 * pc2 * (pb - track.s2())))) / pc2 * 0.5;
        Track::between(b, a, t, p);
        return true;
    };
    const bool walked = forEachNextRow(reader, track, [&](const TrackPoint& b) {
        a = previous;
        double most = -1;
        for (double points = 0; !out.failed(); ++points) {
            const double l = track.scaleAt(o);
            pa = track.squared(l, o, a);
            pb = track.squared(l, o, b);
            pc2 = track.squared(l, a, b);
            measured = true;
            if (most < 0) most = mostPointsOver(pb, track.s2());
            // Negated so that a position that is no number ends the walk.
            if (!(pb >= track.s2() + 1e-16) || !crossing(b)) break;
            if (points > most) return false;
            track.write(out, p, previous);
            o = p;
            a = p;
        }
        previous = b;
        return !out.failed();
    });
    if (!walked) return out.failed() ? Walk::Done : Walk::Stalled;
    // The track's end lies on the circle, up to rounding.
    if (measured && pb > track.s2() - 1e-16 && crossing(previous)) track.write(out, p, previous);
    return Walk::Done;
}

// The same walk for X, Y and V alone, taken from the segment's start
// towards its end, and by a straight step towards the next row where the
// segment gives no crossing.
Walk fixedLengthXYV(Track& track, IDataReader& reader, const TrackPoint& first, tess::OutputFile& out) {
    track.write(out, first, first);
    TrackPoint o = first, previous = first, p;
    const bool walked = forEachNextRow(reader, track, [&](const TrackPoint& b) {
        const TrackPoint& a = previous;
        double l = track.scaleAt(o);
        double db = track.squared(l, o, b);
        const double most = mostPointsOver(db, track.s2());
        for (double points = 0; db >= track.s2() && !out.failed(); ++points) {
            if (points > most) return false;
            const double da = track.squared(l, o, a);
            const double c2 = track.squared(l, a, b);
            const double e = c2 + da - db;
            const double discriminant = 4 * c2 * (track.s2() - da) + e * e;
            bool onSegment = false;
            if (c2 >= 1e-30) {
                const double t = (e + std::sqrt(std::fabs(discriminant))) / c2 * 0.5;
                onSegment = discriminant >= 0 && t >= 0 && t <= 1;
                if (onSegment) Track::between(a, b, t, p);
            }
            if (!onSegment) Track::between(o, b, std::sqrt(track.s2() / db), p);
            track.write(out, p, previous);
            o = p;
            l = track.scaleAt(o);
            db = track.squared(l, o, b);
        }
        previous = b;
        return !out.failed();
    });
    return walked || out.failed() ? Walk::Done : Walk::Stalled;
}

// Every row kept, with points one step apart on the straight line from the
// last written point wherever the gap to the row is longer than the step.
Walk fillLongGaps(Track& track, IDataReader& reader, const TrackPoint& first, tess::OutputFile& out) {
    TrackPoint r = first, previous = first;
    auto walkTo = [&](const TrackPoint& b) {
        double most = -1;
        for (double points = 0; !out.failed(); ++points) {
            const double g = track.squared(track.scaleAt(r), r, b);
            if (most < 0) most = mostPointsOver(g, track.s2());
            if (!(g > track.s2())) break;
            if (points > most) return false;
            Track::between(r, b, std::sqrt(track.s2() / g), r);
            track.write(out, r, previous);
        }
        // The row itself, with its own values.
        r = b;
        track.write(out, r, b);
        previous = b;
        return !out.failed();
    };
    const bool walked = walkTo(first) && forEachNextRow(reader, track, walkTo);
    return walked || out.failed() ? Walk::Done : Walk::Stalled;
}

// The points a walk over the rows of reader would write between them: the
// track's length in steps, each gap's for the long gaps. Rows whose
// positions are no numbers add none (the walk ends on them).
double pointsOfTrack(const SpaceSampleParams& p, IDataReader& reader, bool wholeGaps) {
    double points = 0, x0 = 0, y0 = 0;
    bool first = true;
    if (!reader.MoveFirst()) return 0;
    do {
        reader.SplitLine();
        const double x = tess::toDouble(fieldAt(reader, p.xColumn)), y = tess::toDouble(fieldAt(reader, p.yColumn));
        if (!first) {
            const double d2 = squaredDistance(p.mode, eastScale(p.mode, y0), x0, y0, x, y);
            const double steps = std::sqrt(d2) / std::fabs(p.step);
            if (std::isfinite(steps)) points += wholeGaps ? std::floor(steps) : steps;
            if (points > static_cast<double>(kMostResampledPoints)) return points;
        }
        first = false;
        x0 = x;
        y0 = y;
    } while (reader.MoveNext());
    return points;
}

}  // namespace

bool runSpaceSample(const SpaceSampleParams& p, tess::Feedback& feedback) {
    // Negated so that a step that is no number is refused too.
    if (!(p.step > 0) || !std::isfinite(p.step)) {
        feedback.reportFailure(kStepRefusedText);
        return false;
    }
    Operation op("Fun_SpaceSample", feedback);
    if (!op.bindPenwold()) return false;
    std::vector<bool> chosen;
    if (p.columns == InterpolatedColumns::Chosen &&
        !chooseRelatedColumns(op, p.path, p.inputs == Inputs::List, false, p.askColumns, chosen))
        return false;
    const bool xyvHeader = p.columns == InterpolatedColumns::XYV && p.resample != ResampleMode::DropShortGaps;

    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        IDataReader& reader = in.reader;
        // The points a step would put along the track are counted before
        // anything is written; dropping rows writes no more than the file.
        if (p.resample != ResampleMode::DropShortGaps &&
            pointsOfTrack(p, reader, p.resample == ResampleMode::FillLongGaps) >
                static_cast<double>(kMostResampledPoints)) {
            op.fail(kStepVanishingText);
            return false;
        }
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, "_SpaceSample"), {in.path})) return false;
        const std::string header = reader.GetHeader();
        if (xyvHeader && !header.empty()) {
            std::string names = reader.GetHeaderWithoutColumnLine();
            reader.SplitHeader();
            names.append(1, reader.GetMark()).append(" ");
            names.append(fieldAt(reader, p.xColumn)).append(" ").append(fieldAt(reader, p.yColumn)).append(" ");
            names.append(fieldAt(reader, p.vColumn)).append("\r\n");
            out.write(names);
        } else {
            out.write(header);
        }
        Walk walk = Walk::Done;
        if (reader.MoveFirst()) {
            Track track(p, reader, chosen);
            reader.SplitLine();
            track.takeDecimals(reader);
            TrackPoint first;
            track.read(reader, first);
            switch (p.resample) {
            case ResampleMode::FixedLength:
                if (p.columns == InterpolatedColumns::XYV) walk = fixedLengthXYV(track, reader, first, out);
                else walk = fixedLength(track, reader, first, out);
                break;
            case ResampleMode::FillLongGaps:
                walk = fillLongGaps(track, reader, first, out);
                break;
            case ResampleMode::DropShortGaps: {
                out.writeLine(lineBytes(reader));
                TrackPoint kept = first;
                forEachNextRow(reader, track, [&](const TrackPoint& row) {
                    if (track.squared(track.scaleAt(kept), kept, row) >= track.s2()) {
                        out.writeLine(lineBytes(reader));
                        kept = row;
                    }
                    return !out.failed();
                });
                break;
            }
            }
        }
        if (walk == Walk::Stalled) {
            // No half output stays behind the refusal.
            out.discard();
            op.fail(kStepVanishingText);
            return false;
        }
        return op.closeOutput(out);
    });
}

}  // namespace brackwell

TESS_C_EXPORT void Fun_SpaceSample() try {
    using namespace brackwell;
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_SpaceSample", feedback);
    Page page;
    page.file("")
        .row(1, kFileTypeRow)
        .row(2, "-1 X")
        .row(3, "-1 Y")
        .row(4, "1 采样距离 5.0 10.0")
        .row(5, kReverseConversionRow)
        .row(6, kFourModeRow)
        .row(7, "1 重采模式 1:定长模式 2:超长插值 3:欠长舍弃\n")
        .row(8, "1 插值列 1:全部列 2:指定列 3:单列\n")
        .row(9, "-1 V")
        .note("点击\"确定\"进入下一步,选择插值列.\n8 7:9:1 2;8:10:1 3;7:8:3;7 8:9:3");
    if (!pages.ask(page)) return;
    Operation chooser("Fun_SpaceSample", feedback);
    SpaceSampleParams p;
    p.path = page.path();
    p.inputs = inputsOfFileType(page.integer(1));
    p.xColumn = page.column(2);
    p.yColumn = page.column(3);
    p.step = page.real(4) * conversionFactor(ConversionRow::Reverse, page.integer(5));
    p.mode = coordinateModeOf(ModeRow::FourModes, page.integer(6));
    const int64_t resample = page.integer(7), columns = page.integer(8);
    p.resample = resample == 2 ? ResampleMode::FillLongGaps : resample == 3 ? ResampleMode::DropShortGaps
                                                                             : ResampleMode::FixedLength;
    p.columns = columns == 2 ? InterpolatedColumns::Chosen : columns == 3 ? InterpolatedColumns::XYV
                                                                           : InterpolatedColumns::All;
    p.vColumn = page.column(9);
    p.askColumns = relatedColumnsFromQuesmer(chooser);
    if (runSpaceSample(p, feedback)) plat::MessageBox(kSpaceSampleDoneText);
} catch (...) {
    tess::reportThrown();
}
