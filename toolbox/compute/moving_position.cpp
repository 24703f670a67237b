// 滑动经纬中心化RMS and 滑动定位误差统计量 over the position windows.
#include <cmath>
#include <cstdlib>

#include "libs/common/number.h"
#include "toolbox/compute/column_picks.h"
#include "toolbox/compute/moving_stats.h"
#include "toolbox/compute/quantities.h"
#include "toolbox/compute/row_values.h"
#include "toolbox/compute/window.h"

namespace brackwell {
namespace {

// Turns the four column numbers into field indexes once per run, so the row callbacks can pass
// them straight to fieldValue.
struct Columns {
    int x1, y1, x2, y2;
    explicit Columns(const MovePositionParams& p)
        : x1(fieldIndex(p.x1Column)), y1(fieldIndex(p.y1Column)), x2(fieldIndex(p.x2Column)),
          y2(fieldIndex(p.y2Column)) {}
};

}  // namespace

bool runMoveLonLatStd(const MovePositionParams& p, tess::Feedback& feedback) {
    Operation op("Fun_MoveLonLatStd", feedback);
    // One row is enough for a window here; zero and negative lengths are refused, unlike in
    // runMoveLonLatStatis, where a negative length has a meaning.
    if (p.num < 1) {
        op.fail(kNumRefusedText);
        return false;
    }
    ChosenFile chosen;
    if (!readChosenFile(op, p.path, p.inputs, chosen)) return false;
    tess::OutputFile summary;
    if (!createSummary(op, summary, tess::outputPathFor(p.path, "_MoveLonLatStd"), p.path)) return false;
    summary.write(std::string(1, chosen.mark) + " File MoveLonLatStd\r\n");
    const Columns c(p);
    // The length is the same for all inputs, so one window is made and then reset for each file.
    CentredRmsWindow window(p.num, p.start, p.mode, p.deformation);
    const bool done = op.forEachInput(p.path, p.inputs, [&](Input& in) {
        window.reset();
        double sum = 0;
        const std::string perRow = p.perRow ? tess::outputPathFor(in.path, "_MoveLonLatStd_List") : std::string();
        const bool walked = walkRows(op, in, perRow, p.perRow ? extendedHeader(in.reader, " MoveLonLatStd") : "",
                                     [&](IDataReader& r, std::string& line) {
                                         // A row without a full window is written as 0 in the
                                         // per-row file and is left out of the sum.
                                         double v = 0;
                                         if (window.feed(fieldValue(r, c.x1), fieldValue(r, c.y1),
                                                         fieldValue(r, c.x2), fieldValue(r, c.y2))) {
                                             v = window.value();
                                             sum += v;
                                         }
                                         // The gain is applied only on output. The sum keeps the
                                         // unscaled values, so the summary can multiply the mean
                                         // by the gain once.
                                         if (p.perRow) appendResult(line, v * p.gain, p.decimals);
                                     });
        if (!walked) return false;
        std::string line = fileLabel(in.path);
        appendResult(line, meanOver(sum, window.fullWindows(window.row())) * p.gain, p.decimals);
        summary.write(line + "\r\n");
        return true;
    });
    if (!op.closeOutput(summary)) return false;
    return done;
}

bool runMoveLonLatStatis(const MovePositionParams& p, tess::Feedback& feedback) {
    Operation op("MoveLonLatStatis", feedback);
    const StatKind kind = moveStatKindOf(p.statistic);
    // A standard deviation needs at least two rows, the other statistics one.
    const int64_t shortest = kind == StatKind::Std ? 2 : 1;
    // A negative length asks for the whole file and cannot be judged before the row count is
    // known, so it passes here and is tested per file below. A length of 0 is refused for all
    // statistics, and 1 only for Std.
    if (p.num >= 0 && p.num < shortest) {
        op.fail(kNumRefusedText);
        return false;
    }
    ChosenFile chosen;
    if (!readChosenFile(op, p.path, p.inputs, chosen)) return false;
    tess::OutputFile summary;
    if (!createSummary(op, summary, tess::outputPathFor(p.path, "_MoveStatis"), p.path)) return false;
    summary.write(std::string(1, chosen.mark) + " File Tx Ty Wrot(') MoveStatis\r\n");
    const Columns c(p);
    const bool done = op.forEachInput(p.path, p.inputs, [&](Input& in) {
        // With a negative p.num the length comes from this file's row count and the start, so it
        // can differ from file to file. That is why the window is made inside the loop and not
        // reset as in runMoveLonLatStd.
        const int64_t length = p.num >= 0 ? p.num : wholeFileWindow(in.reader.GetRowCount(), p.start, 0);
        // Catches a file too short for the whole-file window; it is reported as a failure and gets
        // no line in the summary.
        if (length < shortest) {
            op.fail(kNumRefusedText);
            return false;
        }
        PositionErrorWindow window(length, p.start, p.mode);
        double sums[4] = {0, 0, 0, 0};  // Tx, Ty, w, the statistic
        // NX2 and NY2 keep the decimals of the file's first X2 and Y2.
        int64_t xDecimals = -1, yDecimals = 0;
        const std::string perRow = p.perRow ? tess::outputPathFor(in.path, "_MoveStatis_List") : std::string();
        const bool walked = walkRows(
            op, in, perRow, p.perRow ? extendedHeader(in.reader, " MoveStatis NX2 NY2") : "",
            [&](IDataReader& r, std::string& line) {
                // The -1 marks that no row has been seen yet. A first X2 of 120.125 sets three
                // decimals for the NX2 column of the whole file, whatever later rows carry.
                if (xDecimals < 0) {
                    xDecimals = tess::decimalsOf(r.GetField(c.x2));
                    yDecimals = tess::decimalsOf(r.GetField(c.y2));
                }
                const double x2 = fieldValue(r, c.x2), y2 = fieldValue(r, c.y2);
                // Until the window is full, NX2 and NY2 repeat the row's own X2 and Y2 and the
                // statistic keeps its default, so the per-row file has a position on each row.
                PositionFit f;
                f.nx2 = x2;
                f.ny2 = y2;
                // The row must be fed before fit is called, and fit is used only when feed reports
                // a full window.
                if (window.feed(fieldValue(r, c.x1), fieldValue(r, c.y1), x2, y2)) {
                    f = window.fit(p.centred, p.rotated, kind);
                    sums[0] += f.tx;
                    sums[1] += f.ty;
                    sums[2] += f.w;
                    sums[3] += f.statistic;
                }
                // Placed after the sums, because the summary needs them even when no per-row file
                // is wanted.
                if (!p.perRow) return;
                appendResult(line, f.statistic * p.gain, p.decimals);
                appendResult(line, f.nx2, xDecimals);
                appendResult(line, f.ny2, yDecimals);
            });
        if (!walked) return false;
        const int64_t count = window.fullWindows(window.row());
        std::string line = fileLabel(in.path);
        appendResult(line, meanOver(sums[0], count) * p.gain, p.decimals);
        appendResult(line, meanOver(sums[1], count) * p.gain, p.decimals);
        // The rotation is an angle in radians, so it takes this constant in place of the gain. A
        // nautical mile is one minute of arc, which gives the minutes named in the title: 0.001
        // radian becomes about 3.44.
        appendResult(line, meanOver(sums[2], count) * kNauticalMilesPerRadian, p.decimals);
        appendResult(line, meanOver(sums[3], count) * p.gain, p.decimals);
        summary.write(line + "\r\n");
        return true;
    });
    if (!op.closeOutput(summary)) return false;
    return done;
}

}  // namespace brackwell
