/*
 * Walks a track row by row and writes one line for each stretch inside the frame polygon. The
 * track's header and the polygons are loaded and checked before the output is created, so bad
 * input leaves no new file. The row loop then compares each row's inside state with the previous
 * row's: entering opens a run, leaving writes it. With an intersecting frame in use, a run counts
 * only if one of its rows lies in that second polygon.
 */
#include "plugins/frames/frame.h"

#include <cmath>

#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/reader/plain_text.h"

namespace boxanne {

using tess::PlainTextFile;
using tess::withoutTrailingCRs;

// Truncates towards zero: 1.234567 becomes 123456 and -1.234567 becomes -123456. Vertices and
// tested points both pass through here, so they are compared on the same grid.
double Polygon::scaled(double v) { return std::trunc(v * 100000.0); }

void Polygon::add(double x, double y) {
    m_x.push_back(scaled(x));
    m_y.push_back(scaled(y));
    // A new vertex may leave the common line, so the stored answer is dropped.
    m_flat = -1;
}

bool Polygon::contains(double px, double py) const {
    const size_t n = m_x.size();
    if (n < 3) return false;
    if (m_flat < 0) {
        // Flat when every vertex lies on the line through the first vertex
        // and the first one apart from it.
        m_flat = 1;
        // a stops at the first vertex that differs from vertex 0. If all coincide, a reaches n,
        // the loop below does not run and the polygon stays flat.
        size_t a = 1;
        while (a < n && m_x[a] == m_x[0] && m_y[a] == m_y[0]) ++a;
        for (size_t j = a + 1; j < n; ++j) {
            const double cross = (m_x[a] - m_x[0]) * (m_y[j] - m_y[0]) - (m_y[a] - m_y[0]) * (m_x[j] - m_x[0]);
            if (cross != 0) {
                m_flat = 0;
                break;
            }
        }
    }
    if (m_flat) return false;
    const double x = scaled(px), y = scaled(py);
    // Crossings of a ray towards +x, each edge taken half-open in y: a point
    // on a left or low edge is inside, on a right or high edge outside.
    bool inside = false;
    // j trails i and starts at the last vertex, so the closing edge is included and the file need
    // not repeat its first vertex.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        // A horizontal edge fails this test, so the division below never meets a zero. In a square
        // from 0 to 10, the point (0, 5) crosses just the right edge and is inside; (10, 5)
        // crosses none and is outside.
        if ((m_y[i] > y) != (m_y[j] > y)) {
            const double xc = m_x[i] + (y - m_y[i]) * (m_x[j] - m_x[i]) / (m_y[j] - m_y[i]);
            if (x < xc) inside = !inside;
        }
    }
    return inside;
}

namespace {

// Reads the leading "%" lines into header (each with "\r\n"); firstLine gets
// the first data line. False when the file ends, or meets a line with no
// characters, before a data line.
bool readPlainHeader(PlainTextFile& in, std::string& header, std::string& columnLine, std::string& firstLine) {
    while (in.readLine(firstLine)) {
        if (firstLine.empty()) return false;
        if (!tess::isPlainHeaderLine(firstLine)) return true;
        // Each header line overwrites columnLine, so the last one remains. Without any header line
        // it keeps the caller's value.
        columnLine.assign(withoutTrailingCRs(firstLine));
        header.append(columnLine).append("\r\n");
    }
    return false;
}

// A field as a value, or the previous value when the line lacks it.
void takeValue(const std::vector<std::string_view>& fields, int64_t column, double& value) {
    // The callers start x and y at 0, so a column missing from the first row on gives 0.
    if (column >= 1 && static_cast<uint64_t>(column) <= fields.size())
        value = tess::toDouble(fields[static_cast<size_t>(column - 1)]);
}

struct LoadedPolygon {
    Polygon polygon;
    std::string header;
};

bool loadPolygon(const PolygonFile& file, const FrameTexts& texts, LoadedPolygon& loaded, tess::Feedback& feedback) {
    if (file.path.empty()) {
        feedback.reportFailure(texts.noPath);
        return false;
    }
    PlainTextFile in;
    if (!in.open(file.path)) {
        feedback.reportFailure(texts.openFailed);
        return false;
    }
    std::string columnLine, line;
    if (!readPlainHeader(in, loaded.header, columnLine, line)) {
        feedback.reportFailure(texts.empty);
        return false;
    }
    double x = 0, y = 0;
    // The first vertex line was already read by readPlainHeader, hence the do-while. The fields
    // are views into line and must be used before the next readLine.
    do {
        const std::vector<std::string_view> fields = tess::splitBlanksTabs(withoutTrailingCRs(line));
        takeValue(fields, file.xColumn, x);
        takeValue(fields, file.yColumn, y);
        loaded.polygon.add(x, y);
    } while (in.readLine(line));
    // A frame read in part is another frame.
    if (in.failed()) {
        feedback.reportFailure(texts.openFailed);
        return false;
    }
    return true;
}

// The closing "%" line separates this file's header from the block that follows.
std::string headerBlock(const std::string& path, const std::string& header) {
    std::string block = "% ";
    block.append(tess::fileNameOf(path)).append("\r\n").append(header).append("%\r\n");
    return block;
}

}  // namespace

bool readTrackColumnLine(const std::string& trackPath, std::string& columnLine, tess::Feedback& feedback) {
    if (trackPath.empty()) {
        feedback.reportFailure(kNoFileText);
        return false;
    }
    PlainTextFile in;
    if (!in.open(trackPath)) {
        feedback.reportFailure(tess::kOpenFailedText);
        return false;
    }
    std::string header, first;
    // Cleared because readPlainHeader leaves it alone when the track has no header line.
    columnLine.clear();
    if (!readPlainHeader(in, header, columnLine, first)) {
        feedback.reportFailure(kEmptyTrackText);
        return false;
    }
    return true;
}

FrameResult runFrameExtraction(const FrameParams& params, tess::Feedback& feedback) {
    FrameResult result;
    if (params.trackPath.empty()) {
        feedback.reportFailure(kNoFileText);
        return result;
    }
    PlainTextFile track;
    if (!track.open(params.trackPath)) {
        feedback.reportFailure(tess::kOpenFailedText);
        return result;
    }
    std::string trackHeader, columnLine, line;
    if (!readPlainHeader(track, trackHeader, columnLine, line)) {
        feedback.reportFailure(kEmptyTrackText);
        return result;
    }
    LoadedPolygon frame, intersect;
    if (!loadPolygon(params.frame, kFrameTexts, frame, feedback)) return result;
    if (params.useIntersect && !loadPolygon(params.intersect, kIntersectTexts, intersect, feedback)) return result;

    // Set before the output is created, so a caller can find a path here even when ok is false.
    result.outputPath = tess::sidePathFor(params.trackPath, kTimeEnding);
    tess::OutputFile out;
    std::vector<std::string> inputs{params.trackPath, params.frame.path};
    if (params.useIntersect) inputs.push_back(params.intersect.path);
    if (!out.create(result.outputPath, inputs)) {
        feedback.reportFailure(tess::kWriteFailedText);
        return result;
    }
    out.write(headerBlock(params.trackPath, trackHeader));
    out.write(headerBlock(params.frame.path, frame.header));
    if (params.useIntersect) out.write(headerBlock(params.intersect.path, intersect.header));
    out.writeLine("% Line Start End Nstart Nend");

    // Counts the runs written, not those found, so the numbering has no gaps when untouched runs
    // are skipped.
    int64_t written = 0;
    std::string mark, startMark, endMark;
    int64_t startRow = 0, endRow = 0;
    bool wasInside = false, touched = false;
    double x = 0, y = 0;
    auto writeRun = [&] {
        if (params.useIntersect && !touched) return;
        out.writeLine(tess::formatC("Line%ld %s %s %ld %ld", static_cast<long>(++written), startMark.c_str(),
                                    endMark.c_str(), static_cast<long>(startRow), static_cast<long>(endRow)));
    };
    // Counts data lines from 1; header lines are not included.
    int64_t row = 0;
    do {
        ++row;
        const std::vector<std::string_view> fields = tess::splitBlanksTabs(withoutTrailingCRs(line));
        takeValue(fields, params.xColumn, x);
        takeValue(fields, params.yColumn, y);
        // A row too short to have the mark keeps the previous row's mark.
        if (params.markColumn >= 1 && static_cast<uint64_t>(params.markColumn) <= fields.size())
            mark.assign(fields[static_cast<size_t>(params.markColumn - 1)]);
        const bool inside = frame.polygon.contains(x, y);
        if (!wasInside && inside) {
            startMark = mark;
            startRow = row;
            // The branch below also tests rows outside the frame and may have set touched there,
            // so it must be reset on entry. The entry row itself is tested afterwards.
            touched = false;
        }
        // The leaving row does not update the end, so the run closes at its last inside row: with
        // rows 4 to 6 inside and row 7 outside, Nstart is 4 and Nend is 6.
        if (wasInside && !inside) {
            writeRun();
        } else {
            endMark = mark;
            endRow = row;
            if (params.useIntersect && !touched) touched = intersect.polygon.contains(x, y);
        }
        wasInside = inside;
    } while (track.readLine(line));
    // A track that ends inside the frame has no leaving row to write its last run.
    if (wasInside) writeRun();
    // A track read in part (a read error in the middle) would pass for one
    // that ends there.
    if (track.failed()) {
        out.discard();
        feedback.reportFailure(tess::kOpenFailedText);
        return result;
    }

    // The writes above go unchecked, so success is decided by the result of close.
    if (!out.close()) {
        feedback.reportFailure(tess::kWriteFailedText);
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace boxanne
