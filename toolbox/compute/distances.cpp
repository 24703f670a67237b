/*
 * Measures distances between points held in columns and reports them as new columns, as totals in
 * a message, or as one line per listed file. Each exported function asks a page, fills a parameter
 * struct and hands it to a run function, which walks the input through an Operation. Some run
 * functions append values to every row through writeRowsWithValues; the totals and tracks loop
 * over the rows themselves. Distances between consecutive rows need the previous point, kept in
 * variables that start afresh with each file.
 */
#include "toolbox/compute/distances.h"

#include <cmath>

#include "libs/common/export_guard.h"
#include "libs/common/number.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/compute/row_values.h"

namespace brackwell {
namespace {

struct PointPair {
    double x1, y1, x2, y2;
};

// The braces fill PointPair by position, so the reads must stay in the order x1, y1, x2, y2. The
// row has to be split already, since the fields come from the reader's current line.
PointPair pointPairOf(IDataReader& reader, const PointPairColumns& c) {
    return {fieldValue(reader, c.x1), fieldValue(reader, c.y1), fieldValue(reader, c.x2), fieldValue(reader, c.y2)};
}

double pairSeparation(CoordinateMode mode, const PointPair& p) { return Separation(mode, p.x1, p.y1, p.x2, p.y2); }

// Walks every row after the header of one file, calling each with the
// row's X and Y.
template <typename Each>
void forEachPoint(IDataReader& reader, int x, int y, Each each) {
    if (!reader.MoveFirst()) return;
    do {
        reader.SplitLine();
        each(fieldValue(reader, x), fieldValue(reader, y));
    } while (reader.MoveNext());
}

}  // namespace

bool runSpaceDiff(const SpaceDiffParams& p, tess::Feedback& feedback) {
    Operation op("Fun_SpaceDiff", feedback);
    const double factor = reportFactor(ReportUnit::Degrees, p.mode) * p.conversion;
    return op.forEachInput(p.path, Inputs::OneFile, [&](Input& in) {
        // These live outside the row callback, so they carry from one row to the next, and inside
        // the file callback, so a new file does not start from the last point of another.
        bool first = true;
        double px = 0.0, py = 0.0;
        return writeRowsWithValues(op, in, tess::outputPathFor(in.path, "_SpaceDiff"), " dis",
                                   [&](IDataReader& reader, std::string& line) {
                                       const double x = fieldValue(reader, p.x), y = fieldValue(reader, p.y);
                                       // Without the flag the first row would be measured from (0,
                                       // 0), a point that is not in the file.
                                       const double d = first ? 0.0 : Separation(p.mode, px, py, x, y) * factor;
                                       first = false;
                                       px = x;
                                       py = y;
                                       appendValue(line, d, p.decimals);
                                   });
    });
}

bool runLineMile(const LineMileParams& p, tess::Feedback& feedback) {
    Operation op("Fun_LineMile", feedback);
    const double factor = reportFactor(ReportUnit::NauticalMiles, p.mode);
    return op.forEachInput(p.path, Inputs::OneFile, [&](Input& in) {
        return writeRowsWithValues(op, in, tess::outputPathFor(in.path, "_LineMile"), " nmile Km",
                                   [&](IDataReader& reader, std::string& line) {
                                       // Kilometres are worked out from the unrounded miles, not
                                       // from the column just written. At 1.852 km to the mile,
                                       // 1.004 gives 1.859, written as 1.86, where the rounded
                                       // 1.00 would give 1.85.
                                       const double n = pairSeparation(p.mode, pointPairOf(reader, p.columns)) * factor;
                                       appendValue(line, n, 2);
                                       appendValue(line, n * kKilometresPerNauticalMile, 2);
                                   });
    });
}

// Writes no file: both sums build up in totals while the rows are walked. A file without data rows
// is not a failure and returns zeros, so nullopt is left to mean that the walk failed and a caller
// should show no totals.
std::optional<LineMileTotals> runLineMileAll(const LineMileParams& p, tess::Feedback& feedback) {
    Operation op("Fun_LineMileAll", feedback);
    const double factor = reportFactor(ReportUnit::NauticalMiles, p.mode);
    LineMileTotals totals;
    const bool ok = op.forEachInput(p.path, Inputs::OneFile, [&](Input& in) {
        IDataReader& reader = in.reader;
        if (!reader.MoveFirst()) return true;
        bool first = true;
        double endX = 0.0, endY = 0.0;
        do {
            reader.SplitLine();
            const PointPair s = pointPairOf(reader, p.columns);
            // The first segment has no transition before it.
            if (first) {
                endX = s.x1;
                endY = s.y1;
                first = false;
            }
            totals.lines += pairSeparation(p.mode, s) * factor;
            // The transition is measured before endX and endY move on to this segment's end. In
            // plane units with a factor of 1, segments (0,0)-(3,0) and (3,4)-(0,4) add 3 + 3 to
            // lines and 0 + 4 to transitions; moving the end first would measure from this
            // segment's own end instead.
            totals.transitions += Separation(p.mode, endX, endY, s.x1, s.y1) * factor;
            endX = s.x2;
            endY = s.y2;
        } while (reader.MoveNext());
        return true;
    });
    if (!ok) return std::nullopt;
    return totals;
}

std::string lineMileAllMessage(const LineMileTotals& t) {
    // The total is summed before rounding, so it can differ in the last place from the sum of the
    // two lines above it: 1.004 and 1.004 each show as 1.00, and their total 2.008 as 2.01.
    const double all = t.lines + t.transitions;
    const double km = kKilometresPerNauticalMile;
    return tess::formatC("线上里程为:%.2lfnmile,或%.2lfkm\r\n", t.lines, t.lines * km) +
           tess::formatC("过渡里程为:%.2lfnmile,或%.2lfkm\r\n", t.transitions, t.transitions * km) +
           tess::formatC("总计里程为:%.2lfnmile,或%.2lfkm", all, all * km);
}

// Takes one of two routes. A single file is measured and its length returned, with nothing
// written; a list gets an output file with one line per entry, and nauticalMiles stays empty.
// Callers tell the two apart by that optional, after checking ok.
FileMileResult runFileMile(const FileMileParams& p, tess::Feedback& feedback) {
    Operation op("Fun_FileMile", feedback);
    // Shared by both routes. All of its state is local, so each list entry is measured from its
    // own first row, and a file with no rows or just one has a length of 0. The sum is kept in
    // degrees and turned into miles once at the end.
    auto trackMiles = [&](IDataReader& reader) {
        double degrees = 0.0, px = 0.0, py = 0.0;
        bool first = true;
        const double factor = reportFactor(ReportUnit::Degrees, p.mode);
        forEachPoint(reader, p.x, p.y, [&](double x, double y) {
            if (!first) degrees += Separation(p.mode, px, py, x, y) * factor;
            first = false;
            px = x;
            py = y;
        });
        return degrees * kNauticalMilesPerDegree;
    };

    FileMileResult result;
    if (p.inputs != Inputs::List) {
        result.ok = op.forEachInput(p.path, Inputs::OneFile, [&](Input& in) {
            result.nauticalMiles = trackMiles(in.reader);
            return true;
        });
        return result;
    }

    // One output beside the list: the list's header, a column line of our
    // own, one line per entry.
    if (!op.bindPenwold()) return result;
    // This reader serves the list's header and mark only; the walk below is given the path and
    // goes through the entries itself.
    ReaderHolder<IDataReader> list(op.newReader());
    if (!list || !list->Open(p.path.c_str())) {
        op.fail(op.texts().openFailed);
        return result;
    }
    tess::OutputFile out;
    if (!op.createOutput(out, tess::outputPathFor(p.path, "_FileMile"), {p.path})) return result;
    out.write(list->GetHeader());
    // The column line opens with the list's own mark, so it is marked in the same way as the
    // column line of the list it sits beside.
    out.write(std::string(1, list->GetMark()) + " File nmile Km\r\n");
    const bool walked = op.forEachInput(p.path, Inputs::List, [&](Input& in) {
        const double n = trackMiles(in.reader);
        std::string line = in.path;
        appendValue(line, n, 2);
        appendValue(line, n * kKilometresPerNauticalMile, 2);
        out.writeLine(line);  // a failed write is said once, when the output is closed
        return true;
    });
    if (!walked) {
        // The walk ended at an entry it could not open (said): the lines of
        // the entries before it would pass for the whole list.
        out.discard();
        return result;
    }
    // Success depends on the close as well as the walk: a write that failed along the way shows up
    // here, so ok must not be set any earlier.
    result.ok = op.closeOutput(out);
    return result;
}

std::string fileMileMessage(double n) {
    return tess::formatC("里程:%.2lfnmile, 或%.2lfKm", n, n * kKilometresPerNauticalMile);
}

bool runRectLen(const GainParams& p, tess::Feedback& feedback) {
    Operation op("Fun_RectLen", feedback);
    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        return writeRowsWithValues(op, in, tess::outputPathFor(in.path, "_RectLen"), " Long(dX) Wide(dY)",
                                   [&](IDataReader& reader, std::string& line) {
                                       const PointPair r = pointPairOf(reader, p.columns);
                                       // Sides are coordinate differences, not separations, and
                                       // only the X side is scaled. With a scale of 0.5 at
                                       // latitude 60 and a gain of 60, (10, 60) to (12, 61) gives
                                       // 2 x 0.5 x 60 = 60 and 1 x 60 = 60. The scale is taken at
                                       // y1, so swapping the points can change the first side but
                                       // not the second.
                                       const double dx = std::fabs(r.x2 - r.x1) * eastScale(p.mode, r.y1);
                                       const double dy = std::fabs(r.y2 - r.y1);
                                       appendValue(line, dx * p.gain, p.decimals);
                                       appendValue(line, dy * p.gain, p.decimals);
                                   });
    });
}

bool runDposition(const GainParams& p, tess::Feedback& feedback) {
    Operation op("Fun_Dposition", feedback);
    // The gain goes in through reportFactor, so the separation must not be multiplied by p.gain
    // again below.
    const double factor = reportFactor(ReportUnit::Gain, p.mode, p.gain);
    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        return writeRowsWithValues(op, in, tess::outputPathFor(in.path, "_Dposition"), " Dposition",
                                   [&](IDataReader& reader, std::string& line) {
                                       const double e = pairSeparation(p.mode, pointPairOf(reader, p.columns)) * factor;
                                       appendValue(line, e, p.decimals);
                                   });
    });
}

}  // namespace brackwell

// ------------------------------------------------------------ exports

namespace {

using brackwell::CoordinateMode;
using brackwell::ModeRow;
using brackwell::Page;
using brackwell::Pages;

}  // namespace

// The numbers given to row() are the slots that column(), integer() and real() read back, so a row
// moved to another slot needs its read changed too. Answers are read only after ask returns true.
// The try around the whole body passes anything thrown to reportThrown rather than out through the
// C export.
TESS_C_EXPORT void Fun_SpaceDiff() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_SpaceDiff", feedback);
    Page page;
    page.file("")
        .row(1, "-1 X")
        .row(2, "-1 Y")
        .row(3, brackwell::kSixModeRow)
        .row(4, brackwell::kDistanceConversionRow)
        .row(5, "1 小数位 4");
    if (!pages.ask(page)) return;
    brackwell::SpaceDiffParams p;
    p.path = page.path();
    p.x = page.column(1);
    p.y = page.column(2);
    // The ModeRow named here must match the mode row put on the page, because the same item number
    // is interpreted according to that row.
    p.mode = brackwell::coordinateModeOf(ModeRow::SixModes, page.integer(3));
    p.conversion = brackwell::conversionFactor(brackwell::ConversionRow::Distance, page.integer(4));
    p.decimals = page.integer(5);
    if (brackwell::runSpaceDiff(p, feedback)) plat::MessageBox("空间距离差分完成!");
} catch (...) {
    tess::reportThrown();
}

namespace {

// The segment pages of 直线里程 and 直线里程和(含过渡) differ in their slots
// and notes only.
bool askSegments(Pages& pages, Page& page, brackwell::LineMileParams& p) {
    if (!pages.ask(page)) return false;
    p.path = page.path();
    p.mode = brackwell::coordinateModeOf(ModeRow::SixModes, page.integer(2));
    // PointPairColumns is filled as x1, y1, x2, y2, while the pages place X1, X2, Y1, Y2 in slots
    // 4, 6, 7, 9. Reading the slots in rising order would swap Y1 with X2.
    p.columns = {page.column(4), page.column(7), page.column(6), page.column(9)};
    return true;
}

}  // namespace

TESS_C_EXPORT void Fun_LineMile() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_LineMile", feedback);
    Page page;
    page.file("")
        .row(2, brackwell::kSixModeRow)
        .row(4, "-1 X1 2")
        .row(6, "-1 X2 4")
        .row(7, "-1 Y1 3")
        .row(9, "-1 Y2 5")
        .note("注:计算结果以nmile和Km表示.");
    brackwell::LineMileParams p;
    if (!askSegments(pages, page, p)) return;
    if (brackwell::runLineMile(p, feedback)) plat::MessageBox("直线里程计算完成!");
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_LineMileAll() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_LineMileAll", feedback);
    Page page;
    page.file("")
        .row(1, "-3")
        .row(2, brackwell::kSixModeRow)
        .row(3, "-3")
        .row(4, "-1 X1")
        .row(5, "-3")
        .row(6, "-1 X2")
        .row(7, "-1 Y1")
        .row(8, "-3")
        .row(9, "-1 Y2")
        .note("注:过渡线以直线过渡计.");
    brackwell::LineMileParams p;
    if (!askSegments(pages, page, p)) return;
    // Tests that totals exist, not that they are above zero, so an empty file still shows its
    // message with zero lengths.
    if (const auto totals = brackwell::runLineMileAll(p, feedback))
        plat::MessageBox(brackwell::lineMileAllMessage(*totals));
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_FileMile() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_FileMile", feedback);
    Page page;
    page.file("")
        .row(1, brackwell::kFileTypeRowListFirst)
        .row(2, "-3")
        .row(3, brackwell::kFourModeRow)
        .row(4, "-3")
        .row(5, "-1 X")
        .row(6, "-3")
        .row(7, "-3")
        .row(8, "-1 Y")
        .row(9, "-3")
        .note("注：计算结果以nmile和Km表示.");
    if (!pages.ask(page)) return;
    brackwell::FileMileParams p;
    p.path = page.path();
    p.inputs = brackwell::inputsOfFileType(page.integer(1));
    p.mode = brackwell::coordinateModeOf(ModeRow::FourModes, page.integer(3));
    p.x = page.column(5);
    p.y = page.column(8);
    const brackwell::FileMileResult r = brackwell::runFileMile(p, feedback);
    if (!r.ok) return;
    // Only the single-file route sets a length. A list has its lengths in the output file, so it
    // gets a plain completion message.
    if (r.nauticalMiles) plat::MessageBox(brackwell::fileMileMessage(*r.nauticalMiles));
    else plat::MessageBox("文件里程计算完成!");
} catch (...) {
    tess::reportThrown();
}

namespace {

// 矩形边长 and 定位误差 ask the same things in different slots: the file
// type (com1), the three-item mode row (com2), the gain (com6) and the
// decimals (com9).
bool askGainPage(Pages& pages, Page& page, brackwell::GainParams& p, const brackwell::PointPairColumns& slots) {
    if (!pages.ask(page)) return false;
    p.path = page.path();
    p.inputs = brackwell::inputsOfFileType(page.integer(1));
    p.mode = brackwell::coordinateModeOf(ModeRow::ThreeModes, page.integer(2));
    p.columns = {page.column(slots.x1), page.column(slots.y1), page.column(slots.x2), page.column(slots.y2)};
    p.gain = page.real(6);
    p.decimals = page.integer(9);
    return true;
}

}  // namespace

TESS_C_EXPORT void Fun_RectLen() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_RectLen", feedback);
    Page page;
    page.file("")
        .row(1, brackwell::kFileTypeRow)
        .row(2, brackwell::kThreeModeRow)
        .row(4, "-1 X1 2")
        .row(5, "-1 Y1 3")
        .row(6, brackwell::kGainRow)
        .row(7, "-1 X2 4")
        .row(8, "-1 Y2 5")
        .row(9, "1 小数位 3")
        .note("注:求矩形长宽,添加到文件尾列.");
    brackwell::GainParams p;
    // Slots in the order X1, Y1, X2, Y2, which on this page is also the rising order.
    if (!askGainPage(pages, page, p, {4, 5, 7, 8})) return;
    if (brackwell::runRectLen(p, feedback)) plat::MessageBox("矩形边长计算完成!");
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_Dposition() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_Dposition", feedback);
    Page page;
    page.file("")
        .row(1, brackwell::kFileTypeRowListFirst)
        .row(2, brackwell::kThreeModeRow)
        .row(4, "-1 X1")
        .row(5, "-1 X2")
        .row(6, brackwell::kGainRowNoBlank)
        .row(7, "-1 Y1")
        .row(8, "-1 Y2")
        .row(9, "1 小数位 3")
        .note("注:求解P2-P1的定位误差,结果为原文件添加新列");
    brackwell::GainParams p;
    // This page has X2 in slot 5 and Y1 in slot 7, so the middle two are reversed compared with
    // Fun_RectLen.
    if (!askGainPage(pages, page, p, {4, 7, 5, 8})) return;
    if (brackwell::runDposition(p, feedback)) plat::MessageBox("定位误差计算完成!");
} catch (...) {
    tess::reportThrown();
}
