#pragma once
// The survey-line map: every line a list file names drawn as a blue track
// of longitude against latitude into one chart window, and the mark file
// "<list>_Mark.dat" giving each line's name with its first position (where
// its label belongs on a map).
//
//   gristane::MapParams p;
//   p.listPath = "/data/lines.txt"; p.longitude = 2; p.latitude = 3;
//   gristane::drawSurveyMap(p, feedback);
#include <string>

#include "libs/common/command.h"

namespace gristane {

struct MapParams {
    std::string listPath;
    int longitude = 0;
    int latitude = 0;
    bool positionInRadians = false;
    std::string chartName = "Gridding  Lon(o)_Lat(o)";
};

// Reports each failure once through feedback ("内存映射读取失败!",
// "打开文件失败!", "写入文件失败!") and ends there: the chart and the mark
// file keep the lines drawn before. True when every line was drawn.
bool drawSurveyMap(const MapParams& params, tess::Feedback& feedback);

}  // namespace gristane
