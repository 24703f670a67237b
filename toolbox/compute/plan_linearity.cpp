/*
 * Fits a straight line to the points of each input and measures how far the track strays from it.
 * Every input is read twice: the first pass gathers the sums for the fit, the second hands the
 * same points in order to TrackLine::add. TrackLine::close must follow the last point before the
 * projected length and the statistics are read. One summary file collects a line per input, and an
 * optional detail file per input repeats the rows with their distances.
 */
#include "toolbox/compute/plan_linearity.h"

#include <cmath>
#include <optional>

#include "libs/common/output.h"
#include "libs/reader/plain_text.h"
#include "toolbox/compute/row_values.h"

namespace brackwell {

// When no line can be fitted, A, B and C keep their initial zeros.
TrackLine::TrackLine(CoordinateMode mode, const tess::FitSums& sums) : m_mode(mode) {
    if (const std::optional<tess::OrthogonalLine> line = tess::fitOrthogonalLine(sums)) {
        A = line->a;
        B = line->b;
        C = line->c;
    }
}

double TrackLine::add(double x, double y) {
    // The foot formula takes (A, B) as a unit normal. With A = 0.6, B = 0.8, C = 0 and the point
    // (5, 0), q is 3, the foot is (3.2, -2.4) and the position s is 4.
    const double q = A * x + B * y + C;  // signed offset from the line
    const double px = x - A * q, py = y - B * q;
    const double s = B * px - A * py;  // position along the line
    // The first point seeds both ends. Starting from the zeros instead, a track with positions 4
    // to 9 would keep a false low end at 0. It also has no previous point, so it adds nothing to
    // miles.
    if (m_first) {
        m_low = m_high = s;
        px1 = px2 = px;
        py1 = py2 = py;
        m_first = false;
    } else {
        if (s < m_low) {
            m_low = s;
            px1 = px;
            py1 = py;
        }
        if (s > m_high) {
            m_high = s;
            px2 = px;
            py2 = py;
        }
        // Summed between the raw points, not their feet, so sideways wandering lengthens miles but
        // not project.
        miles += Separation(m_mode, m_x, m_y, x, y);
    }
    m_x = x;
    m_y = y;
    const double j = eastScale(m_mode, py);
    // Only the X part of the offset is scaled, by the factor at the foot's Y. In the example
    // above, j = 1 gives d = 3, while j = 0.5 gives 3 * sqrt(0.64 + 0.09), about 2.56.
    const double d = std::fabs(q) * std::sqrt(B * B + A * A * j * j) / (A * A + B * B);
    distances.Add(d);
    return d;
}

void TrackLine::close() {
    project = Separation(m_mode, px1, py1, px2, py2);
    distances.Close();
}

bool runPlanLinearity(const PlanLinearityParams& p, tess::Feedback& feedback) {
    Operation op("Fun_PlanLinearity", feedback);
    if (!op.bindPenwold()) return false;
    // The chosen file is opened here just for its comment mark, which starts the summary's header
    // line. The holder's scope ends before the inputs are walked.
    char mark = '%';
    {
        ReaderHolder<IDataReader> chosen(op.newReader());
        if (!chosen || !chosen->Open(p.path.c_str())) {
            op.fail(op.texts().chosenOpenFailed);
            return false;
        }
        mark = chosen->GetMark();
    }
    tess::OutputFile summary;
    if (!op.createOutput(summary, tess::outputPathFor(p.path, "_PlanLinearity"), {p.path})) return false;
    summary.write(std::string(1, mark) +
                  " File A*X B*Y C Px1 Py1 Px2 Py2 Miles Project Num Dmin Dmax Dmean Dstd Drms\r\n");

    const bool walked = op.forEachInput(p.path, p.inputs, [&](Input& in) {
        IDataReader& r = in.reader;
        tess::OutputFile detail;
        if (p.detail) {
            if (!op.createOutput(detail, tess::outputPathFor(in.path, "_PlanLinearity_List"), {in.path, p.path}))
                return false;
            detail.write(extendedHeader(r, " Distance"));
        }
        // The sums need every row before the first distance can be computed, hence a separate
        // pass.
        tess::FitSums sums;
        if (r.MoveFirst()) {
            do {
                r.SplitLine();
                sums.add(fieldValue(r, p.xColumn), fieldValue(r, p.yColumn));
            } while (r.MoveNext());
        }
        TrackLine track(p.mode, sums);
        std::string line;
        if (sums.n > 0 && r.MoveFirst()) {
            do {
                r.SplitLine();
                const double d = track.add(fieldValue(r, p.xColumn), fieldValue(r, p.yColumn));
                // In a do-while, continue jumps to the condition, so MoveNext still advances and
                // the statistics still receive every row.
                if (!p.detail) continue;
                line.assign(lineBytes(r));
                // The factor touches only the written number; track.distances stays unscaled and
                // is multiplied once in the summary. A distance of 0.5 with factor 60 is written
                // as 30 in both places.
                appendValue(line, d * p.factor, p.distanceDecimals);
                line += "\r\n";
                detail.write(line);
            } while (r.MoveNext() && !detail.failed());
        }
        track.close();
        if (p.detail && !op.closeOutput(detail)) return false;

        line = tess::fileNameOf(in.path);
        for (double v : {track.A, track.B, track.C, track.px1, track.py1, track.px2, track.py2, track.miles,
                         track.project})
            appendValue(line, v, p.otherDecimals);
        // A file without rows writes zeros, not the extremes' starting values.
        const ValueSetStats& d = track.distances;
        line += ' ';
        line += std::to_string(d.Num());
        for (StatKind k : {StatKind::Min, StatKind::Max, StatKind::Mean, StatKind::Std, StatKind::Rms})
            appendValue(line, d.Num() > 0 ? d.value(k) * p.factor : 0.0, p.distanceDecimals);
        line += "\r\n";
        // closeOutput is reached only when the write has failed, and its result then becomes the
        // callback's; otherwise the summary stays open for the next input.
        return summary.write(line) || op.closeOutput(summary);
    });
    if (!walked) return false;
    return op.closeOutput(summary);
}

}  // namespace brackwell
