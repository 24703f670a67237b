#include "plugins/fileops/cross.h"

#include <algorithm>
#include <cmath>

#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/common/read_watch.h"
#include "plugins/fileops/track_tree.h"

namespace cobbrin {

tess::SegmentCrossing crossSegments(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                    double y4) {
    return tess::crossSegments(x1, y1, x2, y2, x3, y3, x4, y4, tess::kCobbrinCrossTolerances);
}

PointOnSegment pointOnSegment(double px, double py, double x1, double y1, double x2, double y2) {
    PointOnSegment r;
    if ((x2 - x1) * (py - y1) - (y2 - y1) * (px - x1) != 0.0) return r;
    // Written so that a coordinate that is not a number is outside.
    if (!(std::min(x1, x2) <= px && px <= std::max(x1, x2))) return r;
    if (!(std::min(y1, y2) <= py && py <= std::max(y1, y2))) return r;
    r.on = true;
    if (x1 != x2) r.t = (px - x1) / (x2 - x1);
    if (y1 != y2) r.t = (py - y1) / (y2 - y1);
    return r;
}

Track readTrack(IDataReader& reader, int xColumn, int yColumn) {
    Track track;
    // Rows are appended in file order: the row number is the position, so
    // no row can land outside what was counted beforehand.
    if (reader.MoveFirst()) {
        do {
            reader.SplitLine();
            track.x.push_back(tess::toDouble(reader.GetField(xColumn)));
            track.y.push_back(tess::toDouble(reader.GetField(yColumn)));
        } while (reader.MoveNext());
    }
    return track;
}

namespace {

// Segment k of a track (0-based: k joins item k - 1 to item k, segment 0 is
// the first point alone).
struct Segment {
    double x1, y1, x2, y2;
};

Segment segmentOf(const Track& t, int64_t k) {
    const size_t end = static_cast<size_t>(k);
    const size_t start = k == 0 ? 0 : end - 1;
    return Segment{t.x[start], t.y[start], t.x[end], t.y[end]};
}

bool meets(const Segment& a, const Segment& b) {
    return crossSegments(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2).meets;
}

// Coordinates up to this size keep every product of the test finite, so its
// answers follow the geometry; beyond it, or not finite, a segment is tested
// against everything.
constexpr double kPlainLimit = 1e150;

// A coordinate that is not a number makes every test of the segment false.
bool isNumber(const Segment& s) {
    return !std::isnan(s.x1) && !std::isnan(s.y1) && !std::isnan(s.x2) && !std::isnan(s.y2);
}

bool isPlain(const Segment& s) {
    for (double v : {s.x1, s.y1, s.x2, s.y2})
        if (!(std::fabs(v) <= kPlainLimit)) return false;
    return true;
}

// Where a segment can meet another. The test answers true only when the
// parameter of the meeting point along each segment lies within about 0.62
// segment lengths outside [0, 1] (the same-side bound and the parallel bound
// together allow no more), or, for parallel segments, where their extents
// overlap; widening the box by the segment's own size on both axes covers
// the first, and a margin far above rounding covers the second. This holds
// while rounding in the side values stays far below the tolerances, as it
// does for tracks in degrees; two distant segments of one straight line in
// large projected units can have side values that are pure rounding noise,
// and then the plain search may call them meeting where this one does not.
Box reachOf(const Segment& s) {
    const double dx = std::fabs(s.x2 - s.x1), dy = std::fabs(s.y2 - s.y1);
    const double size = std::max({std::fabs(s.x1), std::fabs(s.y1), std::fabs(s.x2), std::fabs(s.y2)});
    const double pad = dx + dy + size * 1e-9;
    return Box{std::min(s.x1, s.x2) - pad, std::max(s.x1, s.x2) + pad, std::min(s.y1, s.y2) - pad,
               std::max(s.y1, s.y2) + pad};
}

}  // namespace

RowPair firstCrossing(const Track& a, const Track& b) {
    RowPair result;
    const int64_t n = a.size(), m = b.size();
    if (n == 0 || m == 0) return result;

    std::vector<Box> reach(static_cast<size_t>(m));
    std::vector<int64_t> unusual;  // segments of b tested against every segment of a
    for (int64_t i = 0; i < m; ++i) {
        const Segment s = segmentOf(b, i);
        if (isPlain(s))
            reach[static_cast<size_t>(i)] = reachOf(s);
        else if (isNumber(s))
            unusual.push_back(i);
    }
    const RunTree tree(reach);
    std::vector<int64_t> stack;

    for (int64_t j = 0; j < n; ++j) {
        const Segment s = segmentOf(a, j);
        int64_t found = -1;
        if (!isNumber(s)) continue;
        if (!isPlain(s)) {
            for (int64_t i = 0; i < m && found < 0; ++i)
                if (meets(s, segmentOf(b, i))) found = i;
        } else {
            const Box box = reachOf(s);
            // Low runs first: the first segment that meets is the smallest.
            stack.assign(1, RunTree::kRoot);
            while (!stack.empty() && found < 0) {
                const RunTree::Node& node = tree.node(stack.back());
                stack.pop_back();
                if (!node.box.meets(box)) continue;
                if (node.low < 0) {
                    for (int64_t i = node.first; i < node.last; ++i) {
                        if (tree.itemBox(i).meets(box) && meets(s, segmentOf(b, i))) {
                            found = i;
                            break;
                        }
                    }
                } else {
                    stack.push_back(node.high);
                    stack.push_back(node.low);
                }
            }
            for (int64_t i : unusual) {
                if (found >= 0 && i > found) break;
                if (meets(s, segmentOf(b, i))) {
                    found = i;
                    break;
                }
            }
        }
        if (found >= 0) {
            result.row1 = j + 1;
            result.row2 = found + 1;
            return result;
        }
    }
    return result;
}

namespace {

// Opens both tracks and reads them. pathInMessage puts the path in front of
// "打开文件失败!" (the crossing search words it so).
bool readBothTracks(const TrackFileQuery& q, bool pathInMessage, tess::Feedback& feedback, Track& a, Track& b) {
    LibHolder penwold("Penwold.dll");
    auto create = penwold.find<PenwoldCreateFn>("Fun_Create");
    if (!create) {
        feedback.reportFailure(tess::kLoadFailedText);
        return false;
    }
    ReaderHolder<IDataReader> r1(create());
    ReaderHolder<IDataReader> r2(create());
    if (!r1 || !r2) {
        feedback.reportFailure(tess::kLoadFailedText);
        return false;
    }
    if (!r1->Open(q.path1.c_str())) {
        feedback.reportFailure(pathInMessage ? q.path1 + tess::kOpenFailedText : tess::kOpenFailedText);
        return false;
    }
    if (!r2->Open(q.path2.c_str())) {
        feedback.reportFailure(pathInMessage ? q.path2 + tess::kOpenFailedText : tess::kOpenFailedText);
        return false;
    }
    const tess::ReadWatch watch;
    a = readTrack(*r1.get(), q.xColumn1, q.yColumn1);
    if (watch.failed()) {
        feedback.reportFailure(pathInMessage ? q.path1 + tess::kOpenFailedText : tess::kOpenFailedText);
        return false;
    }
    b = readTrack(*r2.get(), q.xColumn2, q.yColumn2);
    // A track read in part would answer for rows it does not end with.
    if (watch.failed()) {
        feedback.reportFailure(pathInMessage ? q.path2 + tess::kOpenFailedText : tess::kOpenFailedText);
        return false;
    }
    return true;
}

}  // namespace

TrackFileResult closestInFiles(const TrackFileQuery& query, tess::Feedback& feedback) {
    TrackFileResult result;
    Track a, b;
    if (!readBothTracks(query, false, feedback, a, b)) return result;
    result.rows = closestRows(a, b);
    result.ok = true;
    return result;
}

TrackFileResult firstCrossingInFiles(const TrackFileQuery& query, tess::Feedback& feedback) {
    TrackFileResult result;
    Track a, b;
    if (!readBothTracks(query, true, feedback, a, b)) return result;
    result.rows = firstCrossing(a, b);
    result.ok = result.rows.found();
    return result;
}

}  // namespace cobbrin
