#pragma once
// Frame extraction (框图提取): the stretches of a survey track that lie inside
// a closed polygon (the frame), optionally only those that touch a second
// polygon (the intersecting frame), written as a list of cut lines
// "LineN start end nstart nend". The track and the frames are read as plain
// text, without the reader.
#include <cstdint>
#include <string>
#include <vector>

#include "libs/common/command.h"

namespace boxanne {

inline constexpr char kTimeEnding[] = "_Time.xyz";

inline constexpr char kNoFileText[] = "请先打开文件!";
inline constexpr char kEmptyTrackText[] = "提取文件为空!";

// The texts of one polygon file when it is missing, cannot be opened, or has
// no data line.
struct FrameTexts {
    const char* noPath;
    const char* openFailed;
    const char* empty;
};
inline constexpr FrameTexts kFrameTexts{"请先打开框图文件!", "打开框图文件失败!", "框图文件为空!"};
inline constexpr FrameTexts kIntersectTexts{"请先打开相交框文件!", "打开相交框文件失败!", "相交框文件为空!"};

struct PolygonFile {
    std::string path;
    int64_t xColumn = 0;  // vertex columns, from 1
    int64_t yColumn = 0;
};

struct FrameParams {
    std::string trackPath;     // the shown data file
    PolygonFile frame;         // 框图文件
    bool useIntersect = false; // 相交框文件
    PolygonFile intersect;
    int64_t xColumn = 0;       // 区域列号 X, Y
    int64_t yColumn = 0;
    int64_t markColumn = 0;    // 行标列号 T; 0 gives empty marks
};

struct FrameResult {
    bool ok = false;
    std::string outputPath;
};

// The track's column-name line, read before the dialog; false after reporting
// "请先打开文件!", "打开文件失败!" or "提取文件为空!".
bool readTrackColumnLine(const std::string& trackPath, std::string& columnLine, tess::Feedback& feedback);

FrameResult runFrameExtraction(const FrameParams& params, tess::Feedback& feedback);

// A closed polygon with the even-odd rule. Coordinates are kept to five
// decimals (truncated) as the frames have always been tested, but in
// doubles: projected coordinates of hundreds of kilometres fit.
class Polygon {
public:
    void add(double x, double y);
    bool contains(double x, double y) const;
    size_t size() const { return m_x.size(); }

    static double scaled(double v);

private:
    std::vector<double> m_x, m_y;  // scaled
    mutable int m_flat = -1;       // all vertices on one line (-1 not yet known)
};

}  // namespace boxanne
