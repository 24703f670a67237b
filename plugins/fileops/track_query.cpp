/*
 * Finds where two tracks come closest or cross, then reads the rows found again to work out
 * positions, value differences and distances. queryClosest and queryCrossing answer for one pair
 * of files: the search gives row numbers and fetchRows turns them into texts. The two batches
 * split a list into row tracks and column tracks and run the matching query for each pair. Points
 * are written as they are found, while both matrices are gathered in memory and written with their
 * statistics after the last pair.
 */
#include "plugins/fileops/track_query.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/common/read_watch.h"
#include "libs/reader/file_set.h"
#include "plugins/fileops/cross.h"

namespace cobbrin {
namespace {

// Kept as texts so that the closest point file can repeat them as the reader gave them. The
// strings own their copies, which outlast the move to the next line.
struct RowTexts {
    std::string x, y, v;
};

// The X, Y and V texts of the given data rows (ascending, from 1) of a file;
// a row the file does not have reads as empty texts. False when the file
// cannot be read again (reported).
bool fetchRows(const std::string& path, int xColumn, int yColumn, int vColumn, const std::vector<int64_t>& rows,
               std::vector<RowTexts>& out, bool pathInMessage, tess::Feedback& feedback) {
    // Sized before anything can fail, so out[k] belongs to rows[k] and callers can index it after
    // success without a check.
    out.assign(rows.size(), RowTexts{});
    // Declared before the reader: locals are destroyed in reverse order, so the reader goes while
    // the library it came from is still held.
    LibHolder penwold("Penwold.dll");
    auto create = penwold.find<PenwoldCreateFn>("Fun_Create");
    ReaderHolder<IDataReader> reader(create ? create() : nullptr);
    if (!reader) {
        feedback.reportFailure(tess::kLoadFailedText);
        return false;
    }
    if (!reader->Open(path.c_str())) {
        feedback.reportFailure(pathInMessage ? path + tess::kOpenFailedText : tess::kOpenFailedText);
        return false;
    }
    // Covers the row loop, where a move that returns false can mean the end of the file or a
    // failed read.
    const tess::ReadWatch watch;
    size_t next = 0;
    if (reader->MoveFirst()) {
        int64_t row = 1;
        do {
            while (next < rows.size() && rows[next] < row) ++next;
            // Nothing is left to find, so the rest of a long file is not read. An empty list stops
            // at the first row, which makes the call a test that the file can be opened and read;
            // runCrossBatch uses it that way.
            if (next == rows.size()) break;
            if (rows[next] == row) {
                reader->SplitLine();
                const RowTexts texts{reader->GetField(xColumn), reader->GetField(yColumn), reader->GetField(vColumn)};
                // A row may be asked for twice: {1, 1} fills out[0] and out[1] from the same line.
                // next stays put here, and the skip above passes both entries at the following
                // row.
                for (size_t k = next; k < rows.size() && rows[k] == row; ++k) out[k] = texts;
            }
            ++row;
        } while (reader->MoveNext());
    }
    // Rows the read did not reach are not rows the file lacks.
    if (watch.failed()) {
        feedback.reportFailure(pathInMessage ? path + tess::kOpenFailedText : tess::kOpenFailedText);
        return false;
    }
    return true;
}

// Plain distance in the units of the columns: (0, 0) to (3, 4) gives 5. Columns in degrees give a
// length in degrees.
double segmentLength(double x1, double y1, double x2, double y2) {
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

}  // namespace

QueryOutcome queryClosest(const std::string& path1, const std::string& path2, const TrackColumns& c,
                          ClosestAnswer& answer, tess::Feedback& feedback) {
    // Cleared first, so a failed query does not leave the answer of an earlier pair behind.
    answer = ClosestAnswer{};
    const TrackFileResult found = closestInFiles({path1, path2, c.x1, c.y1, c.x2, c.y2}, feedback);
    if (!found.ok) return QueryOutcome::Failed;
    answer.row1 = found.rows.row1;
    answer.row2 = found.rows.row2;
    std::vector<RowTexts> r1, r2;
    if (!fetchRows(path1, c.x1, c.y1, c.v1, {answer.row1}, r1, false, feedback)) return QueryOutcome::Failed;
    if (!fetchRows(path2, c.x2, c.y2, c.v2, {answer.row2}, r2, false, feedback)) return QueryOutcome::Failed;
    answer.x1 = r1[0].x;
    answer.y1 = r1[0].y;
    answer.v1 = r1[0].v;
    answer.x2 = r2[0].x;
    answer.y2 = r2[0].y;
    answer.v2 = r2[0].v;
    // Worked out from the very texts that the answer carries, so the numbers match what is shown
    // beside them.
    answer.distance = segmentLength(tess::toDouble(answer.x1), tess::toDouble(answer.y1), tess::toDouble(answer.x2),
                                    tess::toDouble(answer.y2));
    answer.difference = tess::toDouble(answer.v1) - tess::toDouble(answer.v2);
    return QueryOutcome::Found;
}

// Finds the first crossing, then interpolates its position and both values from the end rows of
// the two segments. row1 and row2 in the answer are the rows where the segments end.
QueryOutcome queryCrossing(const std::string& path1, const std::string& path2, const TrackColumns& c,
                           CrossAnswer& answer, tess::Feedback& feedback) {
    answer = CrossAnswer{};
    // The search returns ok as false both for an error and for tracks that do not cross. Recording
    // its failures tells them apart: a recorded text means Failed, none means NoCrossing.
    tess::RecordingFeedback quiet;
    const TrackFileResult found = firstCrossingInFiles({path1, path2, c.x1, c.y1, c.x2, c.y2}, quiet);
    for (const std::string& text : quiet.failures) feedback.reportFailure(text);
    if (!quiet.failures.empty()) return QueryOutcome::Failed;
    if (!found.ok) return QueryOutcome::NoCrossing;
    answer.row1 = found.rows.row1;
    answer.row2 = found.rows.row2;
    // Segment 1 of a track is its first point alone: the row before it does
    // not exist, so the segment starts where it ends.
    const int64_t start1 = std::max<int64_t>(answer.row1 - 1, 1);
    const int64_t start2 = std::max<int64_t>(answer.row2 - 1, 1);
    std::vector<RowTexts> r1, r2;
    // The rows go in ascending order, as fetchRows needs: a crossing at row 8 asks for {7, 8}, one
    // at row 1 for {1, 1}.
    if (!fetchRows(path1, c.x1, c.y1, c.v1, {start1, answer.row1}, r1, true, feedback)) return QueryOutcome::Failed;
    if (!fetchRows(path2, c.x2, c.y2, c.v2, {start2, answer.row2}, r2, true, feedback)) return QueryOutcome::Failed;
    auto num = [](const std::string& text) { return tess::toDouble(text); };
    const double xs1 = num(r1[0].x), ys1 = num(r1[0].y), vs1 = num(r1[0].v);
    const double xe1 = num(r1[1].x), ye1 = num(r1[1].y), ve1 = num(r1[1].v);
    const double xs2 = num(r2[0].x), ys2 = num(r2[0].y), vs2 = num(r2[0].v);
    const double xe2 = num(r2[1].x), ye2 = num(r2[1].y), ve2 = num(r2[1].v);
    // Solved again for this one pair of segments, to get the parameters along each that the row
    // numbers do not give.
    const tess::SegmentCrossing t = crossSegments(xs1, ys1, xe1, ye1, xs2, ys2, xe2, ye2);
    // The position is taken along the first track; x from 10 to 20 with t1 at 0.25 gives 12.5.
    // Each value below uses the parameter of its own track.
    answer.x = xs1 + (xe1 - xs1) * t.t1;
    answer.y = ys1 + (ye1 - ys1) * t.t1;
    answer.v1 = vs1 + (ve1 - vs1) * t.t1;
    answer.v2 = vs2 + (ve2 - vs2) * t.t2;
    const double l1 = segmentLength(xs1, ys1, xe1, ye1);
    const double l2 = segmentLength(xs2, ys2, xe2, ye2);
    // Root mean square of the distances from the crossing to the four end points. Two segments of
    // length 2 that cross in their middles have four distances of 1, and the result is 1.
    answer.distance = std::sqrt((l1 * l1 * (t.t1 * t.t1 + (1 - t.t1) * (1 - t.t1)) +
                                 l2 * l2 * (t.t2 * t.t2 + (1 - t.t2) * (1 - t.t2))) *
                                0.25);
    answer.difference = answer.v1 - answer.v2;
    return QueryOutcome::Found;
}

namespace {

// Running statistics of one matrix of the sheet.
struct SheetStatistics {
    int64_t count = 0;
    // All three are kept up to date by add(), so no cell values need to be stored. variance is the
    // sample variance, divided by n - 1, and stays 0 until there are two values.
    double mean = 0.0, meanOfSquares = 0.0, variance = 0.0;
    // Start beyond ordinary values, so that the first cell replaces both.
    double min = 1e308, max = -1e308;

    void add(double x) {
        ++count;
        const double n = static_cast<double>(count);
        // Saved before mean changes, because the variance update needs the mean from before and
        // after this value.
        const double oldMean = mean;
        mean = mean * (n - 1) / n + x / n;
        meanOfSquares = meanOfSquares * (n - 1) / n + x * x / n;
        // Rebuilds the old sum of squares from the old variance and mean, adds x squared and takes
        // off n times the new mean squared. For 1 then 3 the mean is 2 and the variance (9 + 0 + 1
        // - 8) / 1 = 2.
        if (count >= 2)
            variance = (x * x + (n - 2) * variance + (n - 1) * oldMean * oldMean - n * mean * mean) / (n - 1);
        min = std::min(min, x);
        max = std::max(max, x);
    }

    // meanFormat: "Mean: % .6lf" or "Mean:% .6lf", as the block has it.
    std::string block(const char* meanFormat) const {
        std::string s = "Static:\r\n";
        s += tess::formatC("Num: %lld\r\n", static_cast<long long>(count));
        s += tess::formatC("Min: % .6lf\r\n", min);
        s += tess::formatC("Max: % .6lf\r\n", max);
        s += tess::formatNumber(meanFormat, mean) + "\r\n";
        // Measured from zero, not from the mean: 1 and 3 give the root of 5, 2.236068.
        s += tess::formatC("RMS: % .6lf\r\n", std::sqrt(meanOfSquares));
        // The running update can leave a hair below zero for equal values;
        // that is a spread of zero, not a failure.
        s += tess::formatC("STD: % .6lf\r\n", std::sqrt(std::max(variance, 0.0)));
        return s;
    }
};

// One matrix of the sheet: a line per row track, and the statistics of
// all its cells.
struct SheetMatrix {
    std::vector<std::string> lines;
    SheetStatistics cells;
};

// The difference matrix, a blank line, then the distance matrix, each
// followed by its statistics block; only the differences' mean line differs
// between the two batches.
void writeSheet(tess::OutputFile& sheet, const SheetMatrix& differences, const char* differenceMeanFormat,
                const SheetMatrix& distances) {
    for (const std::string& line : differences.lines) sheet.writeLine(line);
    sheet.write(differences.cells.block(differenceMeanFormat));
    sheet.writeLine("");
    for (const std::string& line : distances.lines) sheet.writeLine(line);
    sheet.write(distances.cells.block("Mean:% .6lf"));
}

// The list line without the extension of its file name.
std::string trackLabel(const std::string& line) {
    // A dot before the last slash belongs to a folder and must not cut the name: "d.1/line7" stays
    // whole, while "d.1/line7.dat" becomes "d.1/line7".
    const size_t slash = line.find_last_of("/\\");
    const size_t dot = line.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return line;
    return line.substr(0, dot);
}

// The list lines as read, not yet paths: the batches resolve them against the list's own path and
// also make the labels from them.
struct ListTracks {
    std::vector<std::string> rowLines, columnLines;
};

bool readList(const BatchParams& p, bool pathInMessage, ListTracks& tracks, tess::Feedback& feedback) {
    LibHolder penwold("Penwold.dll");
    auto create = penwold.find<PenwoldCreateFn>("Fun_Create");
    ReaderHolder<IDataReader> reader(create ? create() : nullptr);
    if (!reader) {
        feedback.reportFailure(tess::kLoadFailedText);
        return false;
    }
    if (!reader->Open(p.listPath.c_str())) {
        feedback.reportFailure(pathInMessage ? p.listPath + tess::kOpenFailedText : tess::kOpenFailedText);
        return false;
    }
    const tess::ReadWatch watch;
    std::vector<std::string> lines;
    if (reader->MoveFirst()) {
        do lines.emplace_back(reader->GetLine());
        while (reader->MoveNext());
    }
    if (watch.failed()) {
        feedback.reportFailure(pathInMessage ? p.listPath + tess::kOpenFailedText : tess::kOpenFailedText);
        return false;
    }
    // Counts typed into the dialog may name rows the list does not have;
    // only rows it has are used.
    const size_t rows = static_cast<size_t>(std::clamp<int64_t>(p.rowTracks, 0, static_cast<int64_t>(lines.size())));
    // Columns come from what the rows left over. With 5 lines, 3 row tracks and 4 column tracks
    // asked for, 3 rows and 2 columns are used; a negative count becomes 0.
    const size_t columns = static_cast<size_t>(
        std::clamp<int64_t>(p.columnTracks, 0, static_cast<int64_t>(lines.size() - rows)));
    tracks.rowLines.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(rows));
    tracks.columnLines.assign(lines.begin() + static_cast<std::ptrdiff_t>(rows),
                              lines.begin() + static_cast<std::ptrdiff_t>(rows + columns));
    return true;
}

bool createResults(const BatchParams& p, const char* sheetEnding, const char* pointEnding, tess::OutputFile& sheet,
                   tess::OutputFile& points, tess::Feedback& feedback) {
    if (!sheet.create(tess::sidePathFor(p.listPath, sheetEnding), {p.listPath}) ||
        !points.create(tess::sidePathFor(p.listPath, pointEnding), {p.listPath})) {
        feedback.reportFailure(tess::kWriteFailedText);
        return false;
    }
    return true;
}

// Closes both; a failed write is reported once.
bool closeResults(tess::OutputFile& sheet, tess::OutputFile& points, bool ok, tess::Feedback& feedback) {
    // Both are closed before either result is looked at; joining the calls with && would skip the
    // second after a failure of the first.
    const bool sheetOk = sheet.close();
    const bool pointsOk = points.close();
    if (!sheetOk || !pointsOk) {
        feedback.reportFailure(tess::kWriteFailedText);
        return false;
    }
    // Passes on the batch's own result, so closing well does not turn a failed batch into a
    // success.
    return ok;
}

}  // namespace

bool runClosestBatch(const BatchParams& p, tess::Feedback& feedback) {
    // Lives for the whole batch, so a broken read inside a query can still be seen here after the
    // query has returned.
    const tess::ReadWatch watch;
    ListTracks tracks;
    if (!readList(p, false, tracks, feedback)) return false;
    tess::OutputFile sheet, points;
    if (!createResults(p, "_ClosestSheet.dat", "_ClosestPoint.dat", sheet, points, feedback)) return false;

    std::string header = "%";
    for (const std::string& line : tracks.columnLines) header += " " + trackLabel(line);
    sheet.writeLine(header);
    points.writeLine("%% Row1 Lon1 Lat1 V1 Row2 Lon2 Lat2 V2 Value");

    SheetMatrix differences, distances;
    for (const std::string& rowLine : tracks.rowLines) {
        std::string differenceLine = trackLabel(rowLine), distanceLine = trackLabel(rowLine);
        for (const std::string& columnLine : tracks.columnLines) {
            ClosestAnswer a;
            // Each failure has been reported by the query; the batch ends there.
            if (queryClosest(tess::resolveListEntry(rowLine, p.listPath, tess::kTrackClosestBatchEntryRule),
                             tess::resolveListEntry(columnLine, p.listPath, tess::kTrackClosestBatchEntryRule),
                             p.columns, a, feedback) != QueryOutcome::Found) {
                // A track read in part (said by the query): the sheet and
                // the points, which span the tracks, go.
                if (watch.failed()) {
                    sheet.discard();
                    points.discard();
                }
                // When the failure was not a broken read, the points of earlier pairs stay in
                // their file, while the sheet has only its header, since the matrices are written
                // at the end.
                return closeResults(sheet, points, false, feedback);
            }
            points.writeLine(tess::formatC("%lld %s %s %s %lld %s %s %s % .6lf", static_cast<long long>(a.row1),
                                           a.x1.c_str(), a.y1.c_str(), a.v1.c_str(), static_cast<long long>(a.row2),
                                           a.x2.c_str(), a.y2.c_str(), a.v2.c_str(), a.difference));
            differenceLine += tess::formatC(" % .6lf", a.difference);
            distanceLine += tess::formatC(" % .6lf", a.distance);
            differences.cells.add(a.difference);
            distances.cells.add(a.distance);
        }
        differences.lines.push_back(differenceLine);
        distances.lines.push_back(distanceLine);
    }
    writeSheet(sheet, differences, "Mean: % .6lf", distances);
    return closeResults(sheet, points, true, feedback);
}

// A pair without a result does not stop this batch, unlike runClosestBatch. Tracks that do not
// cross and a column track that fails to read both give a NULL cell.
bool runCrossBatch(const BatchParams& p, tess::Feedback& feedback) {
    ListTracks tracks;
    if (!readList(p, true, tracks, feedback)) return false;
    tess::OutputFile sheet, points;
    if (!createResults(p, "_CrossSheet.dat", "_CrossPoint.dat", sheet, points, feedback)) return false;

    auto pathOf = [&](const std::string& line) {
        return tess::resolveListEntry(line, p.listPath, tess::kTrackCrossBatchEntryRule);
    };
    // As wide as the 11 characters of a row label, so the column labels stand above their cells.
    std::string header = "%          ";
    for (const std::string& line : tracks.columnLines) header += " " + tess::formatC("%11s", trackLabel(line).c_str());
    sheet.writeLine(header);
    points.writeLine("%% Lon Lat Row1 V1 Row2 V2 Value");

    SheetMatrix differences, distances;
    for (const std::string& rowLine : tracks.rowLines) {
        const std::string rowPath = pathOf(rowLine);
        {
            // A row track that cannot be read ends the batch; a column track
            // only loses its cell.
            std::vector<RowTexts> none;
            if (!fetchRows(rowPath, p.columns.x1, p.columns.y1, p.columns.v1, {}, none, true, feedback))
                return closeResults(sheet, points, false, feedback);
        }
        const std::string label = tess::formatC("%11s", trackLabel(rowLine).c_str());
        std::string differenceLine = label, distanceLine = label;
        for (const std::string& columnLine : tracks.columnLines) {
            CrossAnswer a;
            const QueryOutcome outcome = queryCrossing(rowPath, pathOf(columnLine), p.columns, a, feedback);
            if (outcome != QueryOutcome::Found) {
                // Twelve characters, like a number cell with its leading space, so the columns
                // stay in line. The cell is left out of the statistics, so Num counts the
                // crossings found and not all pairs.
                differenceLine += "        NULL";
                distanceLine += "        NULL";
                continue;
            }
            // The point file names the segments by their start rows.
            points.writeLine(tess::formatC("% .6lf % .6lf %lld % .6lf %lld % .6lf % .6lf", a.x, a.y,
                                           static_cast<long long>(a.row1 - 1), a.v1,
                                           static_cast<long long>(a.row2 - 1), a.v2, a.difference));
            differenceLine += tess::formatC(" % 11.6lf", a.difference);
            distanceLine += tess::formatC(" % 11.6lf", a.distance);
            differences.cells.add(a.difference);
            distances.cells.add(a.distance);
        }
        differences.lines.push_back(differenceLine);
        distances.lines.push_back(distanceLine);
    }
    writeSheet(sheet, differences, "Mean:% .6lf", distances);
    return closeResults(sheet, points, true, feedback);
}

}  // namespace cobbrin
