/*
 * Replaces each input track with one segment, whose ends are its first and last points projected
 * onto the line fitted to all its rows. The exported command asks for the file and two columns and
 * hands them to runTrackSegment, which writes one output for the whole run. A track is read once,
 * row by row, so only running sums and its two end points are held. Tracks without rows come back
 * in the result and are told to the user after the run.
 */
#include "toolbox/spatial/track_segment.h"

#include "libs/common/export_guard.h"
#include "libs/common/fits.h"
#include "libs/common/number.h"
#include "libs/reader/plain_text.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/compute/column_picks.h"
#include "toolbox/compute/row_values.h"

namespace brackwell {

std::string emptyTracksText(const std::vector<std::string>& names) {
    std::string text = "以下测线没有数据行,未写线段:";
    for (const std::string& n : names) text += "\n" + n;
    return text;
}

bool runTrackSegment(const TrackSegmentParams& p, tess::Feedback& feedback, TrackSegmentResult& result) {
    Operation op("Fun_TrackSegment", feedback);
    if (!op.bindPenwold()) return false;
    ReaderHolder<IDataReader> chosen(op.newReader());
    if (!chosen || !chosen->Open(p.path.c_str())) {
        op.fail(op.texts().chosenOpenFailed);
        return false;
    }
    tess::OutputFile out;
    if (!op.createOutput(out, tess::outputPathFor(p.path, "_TrackSegment"), {p.path})) return false;
    out.write(std::string(1, chosen->GetMark()) + " Name X1 Y1 X2 Y2\r\n");
    const int xColumn = fieldIndex(p.xColumn), yColumn = fieldIndex(p.yColumn);

    const bool walked = op.forEachInput(p.path, p.inputs, [&](Input& in) {
        IDataReader& r = in.reader;
        const std::string name(tess::fileTitleOf(in.path));
        if (!r.MoveFirst()) {
            // Returning true keeps the walk going, so an empty track costs only its own line.
            result.emptyTracks.push_back(name);
            return true;
        }
        tess::FitSums sums;
        double x1 = 0, y1 = 0, xn = 0, yn = 0;
        int64_t dx = 0, dy = 0;
        // x1, y1 and the decimal counts are taken on the first row only, while xn and yn are
        // overwritten by each row and hold the last one when the loop ends.
        do {
            r.SplitLine();
            xn = fieldValue(r, xColumn);
            yn = fieldValue(r, yColumn);
            if (sums.n == 0) {
                x1 = xn, y1 = yn;
                dx = tess::decimalsOf(r.GetField(xColumn));
                dy = tess::decimalsOf(r.GetField(yColumn));
            }
            sums.add(xn, yn);
        } while (r.MoveNext());
        const tess::OrthogonalLine l = *tess::fitOrthogonalLine(sums);
        // f and g are the line's expression at the two ends. Taking (a, b) times that value off a
        // point gives its foot, which needs a² + b² = 1. With a = 0, b = 1, c = -2, the point (3,
        // 5) has f = 3 and lands on (3, 2).
        const double f = l.a * x1 + l.b * y1 + l.c, g = l.a * xn + l.b * yn + l.c;
        std::string line = name;
        appendValue(line, x1 - l.a * f, dx);
        appendValue(line, y1 - l.b * f, dy);
        appendValue(line, xn - l.a * g, dx);
        appendValue(line, yn - l.b * g, dy);
        out.writeLine(line);
        return !out.failed();
    });
    if (!walked) {
        out.close();  // the lines written so far stay
        return false;
    }
    return op.closeOutput(out);
}

}  // namespace brackwell

TESS_C_EXPORT void Fun_TrackSegment() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_TrackSegment", feedback);
    brackwell::Page page;
    page.file("")
        .row(2, brackwell::kFileTypeRow)
        .row(5, "-1 X值序")
        .row(8, "-1 Y值序")
        .note(brackwell::kTrackSegmentNote);
    if (!pages.ask(page)) return;
    brackwell::TrackSegmentParams params;
    params.path = page.path();
    params.inputs = brackwell::inputsOfFileType(page.integer(2));
    params.xColumn = page.column(5);
    params.yColumn = page.column(8);
    brackwell::TrackSegmentResult result;
    if (!brackwell::runTrackSegment(params, feedback, result)) return;
    if (!result.emptyTracks.empty()) plat::MessageBox(brackwell::emptyTracksText(result.emptyTracks));
    plat::MessageBox(brackwell::kTrackSegmentDoneText);
} catch (...) {
    tess::reportThrown();
}
