/*
 * Cuts a track by a set of straight segments, either removing the rows between crossings or
 * listing the pieces between them. Both commands run inside guarded(), let openSession() bind the
 * libraries, open the track, ask the parameters and open the segment set, then create the output
 * and end in finish(). The segments are held in memory, while the track is read row by row through
 * its reader: once for the list of pieces, but once per segment plus once for writing when rows
 * are removed. SplitLine() has to be called on a row before its fields are taken.
 */
#include "plugins/rows/segment_cut.h"

#include <exception>
#include <memory>
#include <vector>

#include "libs/common/export_guard.h"
#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/common/read_watch.h"

namespace tollivar {
namespace {

// The ends of every segment of the set, in file order: segment s (from 0)
// runs from (x[2s], y[2s]) to (x[2s + 1], y[2s + 1]).
struct SegmentSet {
    // Both vectors grow by two per segment and keep the same length; segment 3 has its ends at
    // indices 6 and 7.
    std::vector<double> x, y;
    int64_t count() const { return static_cast<int64_t>(x.size() / 2); }
};

SegmentSet readSegments(IDataReader& reader, const SegmentCutParams& p) {
    SegmentSet set;
    // A set without rows gives an empty result, and the loops over count() then do nothing.
    if (reader.MoveFirst()) {
        do {
            reader.SplitLine();
            set.x.push_back(tess::toDouble(reader.GetField(p.segX1)));
            set.x.push_back(tess::toDouble(reader.GetField(p.segX2)));
            set.y.push_back(tess::toDouble(reader.GetField(p.segY1)));
            set.y.push_back(tess::toDouble(reader.GetField(p.segY2)));
        } while (reader.MoveNext());
    }
    return set;
}

// The part of a path after its last folder separator.
std::string fileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

struct Point {
    double x = 0.0, y = 0.0;
};

// Reads the current row, which the caller must already have split.
Point pointOf(IDataReader& reader, const SegmentCutParams& p) {
    return Point{tess::toDouble(reader.GetField(p.trackX)), tess::toDouble(reader.GetField(p.trackY))};
}

bool stepCrosses(const SegmentTests& tests, const Point& from, const Point& to, const SegmentSet& set, int64_t s) {
    // The test wants somewhere to put these two results; only its yes or no is used here.
    double t1, t2;
    const size_t a = static_cast<size_t>(2 * s);
    return tests.cross(from.x, from.y, to.x, to.y, set.x[a], set.y[a], set.x[a + 1], set.y[a + 1], &t1, &t2);
}

// Needs tests.inSegment, which openSession() guarantees only when called with needInSegment.
bool pointOn(const SegmentTests& tests, const Point& q, const SegmentSet& set, int64_t s) {
    double t;
    const size_t a = static_cast<size_t>(2 * s);
    return tests.inSegment(q.x, q.y, set.x[a], set.y[a], set.x[a + 1], set.y[a + 1], &t);
}

// What both commands share up to the output: the libraries, the track, the
// dialog and the segment set. Members go in reverse order, so the readers
// are deleted while Penwold, on whose heap they live, is still loaded.
struct Session {
    LibHolder penwold{"Penwold.dll"};
    tess::ReadWatch reads;
    // Held by pointer because it is loaded only after the track has opened. The function pointers
    // in tests are valid only as long as this library stays loaded.
    std::unique_ptr<LibHolder> cobbrin;
    std::unique_ptr<ReaderHolder<IDataReader>> trackHolder, segmentHolder;
    IDataReader* track = nullptr;
    IDataReader* segments = nullptr;
    SegmentTests tests;
    SegmentCutParams params;
};

// The order matters: ask receives the opened track, whose columns it offers, and the segment set
// can be opened only after ask has named it. Each failure is reported here, so callers just return
// false.
bool openSession(Session& s, const std::string& trackPath, bool needInSegment, const AskSegmentCut& ask,
                 tess::Feedback& feedback) {
    auto create = s.penwold.find<PenwoldCreateFn>("Fun_Create");
    if (!create) {
        feedback.reportFailure(tess::kLoadFailedText);
        return false;
    }
    s.trackHolder = std::make_unique<ReaderHolder<IDataReader>>(create());
    s.track = s.trackHolder->get();
    if (!s.track || !s.track->Open(trackPath.c_str())) {
        feedback.reportFailure(tess::kOpenFailedText);
        return false;
    }
    s.cobbrin = std::make_unique<LibHolder>("Cobbrin.dll");
    s.tests.cross = s.cobbrin->find<cobbrin::FunCross>("Fun_Cross");
    s.tests.inSegment = s.cobbrin->find<cobbrin::FunInSegment>("Fun_InSegment");
    // The join never tests a point against a segment, so it runs without Fun_InSegment as well.
    if (!s.tests.cross || (needInSegment && !s.tests.inSegment)) {
        feedback.reportFailure(tess::kLoadFailedText);
        return false;
    }
    if (!ask(*s.track, s.params)) return false;  // Cancel: no message
    s.segmentHolder = std::make_unique<ReaderHolder<IDataReader>>(create());
    s.segments = s.segmentHolder->get();
    if (!s.segments || !s.segments->Open(s.params.segmentPath.c_str())) {
        feedback.reportFailure(tess::kOpenFailedText);
        return false;
    }
    return true;
}

bool createOutput(tess::OutputFile& out, const std::string& path, const Session& s, tess::Feedback& feedback) {
    if (!out.create(path, {s.track->GetPath(), s.params.segmentPath})) {
        feedback.reportFailure(tess::kWriteFailedText);
        return false;
    }
    return true;
}

// A track or segment set read in part (memory ran out in the middle of the
// file) is said as a file that cannot be opened, and the output goes.
bool finish(tess::OutputFile& out, const Session& s, tess::Feedback& feedback) {
    // Asked before close(), so that an output made from a partial read is discarded instead of
    // completed.
    if (s.reads.failed()) {
        out.discard();
        feedback.reportFailure(tess::kOpenFailedText);
        return false;
    }
    if (!out.close()) {
        feedback.reportFailure(tess::kWriteFailedText);
        return false;
    }
    return true;
}

// Runs the command, turning anything thrown below (memory for the flags of
// a huge track) into its message instead of leaving through the export.
template <typename Body>
bool guarded(tess::Feedback& feedback, Body body) {
    try {
        return body();
    } catch (...) {
        // The Session and the output file are locals of body, so unwinding has already destroyed
        // them when this message is shown.
        feedback.reportFailure(tess::thrownFailureText());
        return false;
    }
}

}  // namespace

bool runSegmentCutJoin(const std::string& trackPath, const AskSegmentCut& ask, tess::Feedback& feedback,
                       std::string* outputPath) {
    return guarded(feedback, [&] {
        Session s;
        if (!openSession(s, trackPath, false, ask, feedback)) return false;
        const std::string path = tess::outputPathFor(trackPath, kSegmentJoinSuffix);
        // Set before the file is created, so the caller learns the name even if creating it fails.
        // After a cancel or a failed opening it stays untouched.
        if (outputPath) *outputPath = path;
        tess::OutputFile out;
        if (!createOutput(out, path, s, feedback)) return false;
        IDataReader& track = *s.track;
        out.writeLine("% SegmentCut By:" + fileNameOf(s.params.segmentPath));
        out.writeLine("%");
        out.write(track.GetHeader());

        const SegmentSet set = readSegments(*s.segments, s.params);
        const int64_t n = track.GetRowCount();
        // One flag per row, with index 0 unused so that row numbers index it directly.
        std::vector<char> keep(static_cast<size_t>(n) + 1, 1);  // by row, from 1
        // Segments are applied one after the other: each walks the whole track again, without the
        // rows removed by those before it. The order of the set can therefore change the result.
        for (int64_t seg = 0; seg < set.count() && n > 0; ++seg) {
            bool crossed = false;
            int64_t r = 1;
            if (!track.MoveFirst()) break;
            // Row 1 needs no look at its flag: r is at least 1 and removal starts at z + 1, so row
            // 1 is always kept.
            track.SplitLine();
            Point p = pointOf(track, s.params);
            for (int64_t w = 2; w <= n && track.MoveNext(); ++w) {
                // Rows an earlier segment removed are no longer on the track.
                if (!keep[static_cast<size_t>(w)]) continue;
                track.SplitLine();
                const Point q = pointOf(track, s.params);
                if (stepCrosses(s.tests, p, q, set, seg)) {
                    // The first crossing only marks its place, as z = w - 1 leaves the loop below
                    // empty. A later one removes the rows since the crossing before it. With
                    // crossings from row 4 to 5 and from 9 to 10, r is 4 and w is 10, so rows 5 to
                    // 9 go.
                    int64_t z = crossed ? r : w - 1;
                    // Rows 5 to 9 give 10 - 1 - 4 = 5: with limitRows 5 they are removed, with 4
                    // they stay, because z moves up to w - 1.
                    if (s.params.limit && w - 1 - z > s.params.limitRows) z = w - 1;
                    for (int64_t k = z + 1; k <= w - 1; ++k) keep[static_cast<size_t>(k)] = 0;
                    // Moves on even when the limit kept the piece, so the next piece is measured
                    // from this crossing.
                    r = w - 1;
                    crossed = true;
                }
                // After a gap left by an earlier segment, the next step runs straight from the
                // last kept row to the next kept one.
                p = q;
            }
        }
        if (n > 0 && track.MoveFirst()) {
            int64_t row = 1;
            do {
                // The test against n keeps the index inside the flags should the reader deliver
                // more rows than it counted.
                if (row <= n && keep[static_cast<size_t>(row)]) out.writeLine(lineBytes(track));
                ++row;
            } while (track.MoveNext());
        }
        return finish(out, s, feedback);
    });
}

bool runSegmentCut(const std::string& trackPath, const AskSegmentCut& ask, tess::Feedback& feedback,
                   std::string* outputPath) {
    return guarded(feedback, [&] {
        Session s;
        if (!openSession(s, trackPath, true, ask, feedback)) return false;
        const std::string path = tess::sidePathFor(trackPath, kSegmentCutEnding);
        if (outputPath) *outputPath = path;
        tess::OutputFile out;
        if (!createOutput(out, path, s, feedback)) return false;
        IDataReader& track = *s.track;
        out.writeLine("% " + fileNameOf(trackPath));
        out.write(track.GetHeader());
        out.writeLine("%");
        out.writeLine("% " + fileNameOf(s.params.segmentPath));
        out.write(s.segments->GetHeader());
        out.writeLine("%");
        out.writeLine("% Line Start End Nstart Nend");

        const SegmentSet set = readSegments(*s.segments, s.params);
        // piece numbers the line being built, startRow is its first row and m the current row,
        // both counted from 1. They stay 0 for a track without rows, which still gets its one line
        // at the end.
        int64_t piece = 1, startRow = 0, m = 0;
        std::string startLabel, previousLabel;
        // Writes the piece that is still open; the callers move piece, startLabel and startRow on
        // afterwards.
        auto writePiece = [&](const std::string& endLabel, int64_t endRow) {
            out.writeLine(tess::formatC("Line%lld %s %s %lld %lld", static_cast<long long>(piece), startLabel.c_str(),
                                        endLabel.c_str(), static_cast<long long>(startRow),
                                        static_cast<long long>(endRow)));
        };
        if (track.MoveFirst()) {
            track.SplitLine();
            m = 1;
            startRow = 1;
            Point p = pointOf(track, s.params);
            startLabel = previousLabel = track.GetField(s.params.labelColumn);
            bool onLine = false;
            // A track that begins on a segment must not be cut by its first step away from it, so
            // onLine has to be known before the walk.
            for (int64_t seg = 0; seg < set.count() && !onLine; ++seg) onLine = pointOn(s.tests, p, set, seg);
            while (track.MoveNext()) {
                ++m;
                track.SplitLine();
                const Point q = pointOf(track, s.params);
                const std::string label = track.GetField(s.params.labelColumn);
                // The first segment in file order that the step crosses decides, and the break
                // skips the rest: a step across two segments ends one piece, not two.
                for (int64_t seg = 0; seg < set.count(); ++seg) {
                    if (!stepCrosses(s.tests, p, q, set, seg)) continue;
                    // A step onto a segment ends the piece; the step that
                    // leaves it again starts no further one.
                    if (!onLine) {
                        // The piece ends at the row before the step and the next begins at the row
                        // after it. A crossing from row 4 to 5 in a track of 10 rows gives Line1
                        // with rows 1 to 4 and Line2 with rows 5 to 10.
                        writePiece(previousLabel, m - 1);
                        ++piece;
                        startLabel = label;
                        startRow = m;
                    }
                    // Remembers whether the step ended on this segment. If row 5 lies on it, the
                    // step from 4 to 5 cuts and the one from 5 to 6 does not.
                    onLine = pointOn(s.tests, q, set, seg);
                    break;
                }
                p = q;
                previousLabel = label;
            }
        }
        // The last piece has no crossing to end it, so it is closed here with the last row.
        writePiece(previousLabel, m);
        return finish(out, s, feedback);
    });
}

}  // namespace tollivar
