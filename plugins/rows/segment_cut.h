#pragma once
// 线段切割 and 线段切割合并: a track cut by a set of straight segments (survey
// line ends, the border of an area). The geometric tests are Cobbrin's
// exports, loaded by name as the two commands have always bound them.
#include <cstdint>
#include <functional>
#include <string>

#include "libs/common/command.h"
#include "plugins/fileops/cross_exports.h"

namespace tollivar {

inline constexpr char kSegmentJoinSuffix[] = "_SegmentJoin";
inline constexpr char kSegmentCutEnding[] = "_SegmentCut.dat";

struct SegmentCutParams {
    std::string segmentPath;               // 线段集: one segment a row
    int segX1 = 0, segY1 = 0, segX2 = 0, segY2 = 0;  // its columns
    int trackX = 0, trackY = 0;            // the track's position columns
    int labelColumn = 0;                   // 线段切割: the text that labels piece ends
    bool limit = false;                    // 线段切割合并: remove only short pieces
    int64_t limitRows = 0;                 // N: the most rows a removed piece may have
};

// Cobbrin's tests as the commands call them.
struct SegmentTests {
    cobbrin::FunCross cross = nullptr;
    cobbrin::FunInSegment inSegment = nullptr;
};

// Asks the parameters for the opened track; false is Cancel.
using AskSegmentCut = std::function<bool(IDataReader& track, SegmentCutParams& params)>;

// The whole command on the track at trackPath: Penwold and Cobbrin bound by
// name, the track opened, the parameters asked, the segment set opened, the
// output written. Failures are reported once with their fixed texts; the
// result is true only when the output was written. outputPath (when given)
// receives the name of the output once it is known.
bool runSegmentCutJoin(const std::string& trackPath, const AskSegmentCut& ask, tess::Feedback& feedback,
                       std::string* outputPath = nullptr);
bool runSegmentCut(const std::string& trackPath, const AskSegmentCut& ask, tess::Feedback& feedback,
                   std::string* outputPath = nullptr);

}  // namespace tollivar
