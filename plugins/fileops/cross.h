#pragma once
// Track crossing and closest point, as plain operations: the two segment
// tests of Cobbrin's exports, and the searches over two whole tracks that
// Fun_Closest, Fun_CrossFile and the track query dialog run.
#include <cstdint>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "libs/common/segment_cross.h"

namespace cobbrin {

// Fun_Cross: the shared segment test with Cobbrin's tolerances.
tess::SegmentCrossing crossSegments(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                    double y4);

struct PointOnSegment {
    bool on = false;
    double t = 0.0;
};
// Fun_InSegment: the point lies exactly on the segment, no tolerance. A
// segment whose ends coincide holds only that point (t = 0).
PointOnSegment pointOnSegment(double px, double py, double x1, double y1, double x2, double y2);

// The points of a track; index k holds data row k + 1.
struct Track {
    std::vector<double> x, y;
    int64_t size() const { return static_cast<int64_t>(x.size()); }
};

// Every data row of an opened reader, X and Y read with atof from the given
// columns (a missing field reads as 0).
Track readTrack(IDataReader& reader, int xColumn, int yColumn);

// Rows numbered from 1; both 0 when nothing was found.
struct RowPair {
    int64_t row1 = 0;
    int64_t row2 = 0;
    bool found() const { return row1 != 0; }
};

// The pair of points, one of each track, with the smallest squared distance
// below 1e30; on equal distances the smaller row of track 1, then of track 2
// (what comparing every row of a with every row of b, a outside, keeps).
// Runs on a tree of bounding boxes, so big tracks need not meet every pair.
RowPair closestRows(const Track& a, const Track& b);

// The first pair of segments that meet, segment k of a track joining rows
// k - 1 and k, segment 1 being the single point of row 1: the smallest
// segment of a, and for it the smallest segment of b, as a plain search with
// a outside would find it. The rows are the segments' end rows.
RowPair firstCrossing(const Track& a, const Track& b);

// How the search over whole files went: files that could not be opened are
// reported through the feedback, as Fun_Closest and Fun_CrossFile do.
struct TrackFileQuery {
    std::string path1, path2;
    int xColumn1 = 0, yColumn1 = 0, xColumn2 = 0, yColumn2 = 0;
};

struct TrackFileResult {
    bool ok = false;  // false: a failure was reported, or (crossing) no crossing
    RowPair rows;
};

// Fun_Closest: "内存映射读取失败!" without Penwold, "打开文件失败!" for a
// file that cannot be opened. Ok with rows 0 when no pair is below 1e30.
TrackFileResult closestInFiles(const TrackFileQuery& query, tess::Feedback& feedback);
// Fun_CrossFile: as closestInFiles, the failing file's path in front of
// "打开文件失败!"; not ok, without a message, when the tracks never meet.
TrackFileResult firstCrossingInFiles(const TrackFileQuery& query, tess::Feedback& feedback);

}  // namespace cobbrin
