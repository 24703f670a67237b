#pragma once
// The queries of the track query dialog (工具 > 精度分析 > 最近交叉) as plain
// operations: the closest points and the first crossing of two tracks with
// their coordinates and values, and the batch over a list file that writes a
// sheet file and a point file beside it.
#include <cstdint>
#include <string>

#include "libs/common/command.h"

namespace cobbrin {

inline constexpr char kClosestDoneText[] = "最近点查询完成!";
inline constexpr char kCrossDoneText[] = "交叉点查询完成!";
inline constexpr char kNoCrossingText[] = "曲线不相交!";
inline constexpr char kListRowsWrongText[] = "文件行数错误!";

// X, Y and value columns of each track, numbered from 1.
struct TrackColumns {
    int x1 = 0, y1 = 0, v1 = 0;
    int x2 = 0, y2 = 0, v2 = 0;
};

struct ClosestAnswer {
    int64_t row1 = 0, row2 = 0;
    std::string x1, y1, v1, x2, y2, v2;  // the field texts as the files hold them
    double distance = 0.0;
    double difference = 0.0;  // V1 - V2
};

struct CrossAnswer {
    int64_t row1 = 0, row2 = 0;  // end rows of the two segments that meet
    double x = 0.0, y = 0.0;     // the meeting point, along track 1
    double v1 = 0.0, v2 = 0.0;   // the values there, along each track
    double distance = 0.0;       // RMS distance from the point to the four segment ends
    double difference = 0.0;     // v1 - v2
};

enum class QueryOutcome { Found, NoCrossing, Failed };

// Failures ("内存映射读取失败!", "打开文件失败!") go to the feedback.
QueryOutcome queryClosest(const std::string& path1, const std::string& path2, const TrackColumns& columns,
                          ClosestAnswer& answer, tess::Feedback& feedback);
// As queryClosest; the failing file's path stands in front of "打开文件失败!".
// NoCrossing is not reported here: the single query says "曲线不相交!", the
// batch writes a NULL cell.
QueryOutcome queryCrossing(const std::string& path1, const std::string& path2, const TrackColumns& columns,
                           CrossAnswer& answer, tess::Feedback& feedback);

struct BatchParams {
    std::string listPath;
    int64_t rowTracks = 1;     // the first list rows; the rest are column tracks
    int64_t columnTracks = 0;
    TrackColumns columns;
};

// Every row track against every column track. Closest query: the list lines
// are the paths as written; sheet "_ClosestSheet.dat" and points
// "_ClosestPoint.dat" beside the list. False after a reported failure.
bool runClosestBatch(const BatchParams& params, tess::Feedback& feedback);
// Crossing query: the list's folder stands in front of every list line;
// "_CrossSheet.dat" and "_CrossPoint.dat". A pair that does not cross gets a
// NULL cell; a column track that cannot be opened is reported and gets one.
bool runCrossBatch(const BatchParams& params, tess::Feedback& feedback);

}  // namespace cobbrin
