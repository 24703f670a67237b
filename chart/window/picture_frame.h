#pragma once
// 添加 > 图片框架: a picture file (a map, a scanned chart) stretched over the
// rectangle X1-X2, Y1-Y2 in chart units, under a line-less series "Frame"
// that spans the axes over it, so tracks drawn later lie over the picture at
// their coordinates.
#include <string>

#include "libs/common/command.h"

class CFigureDlg;

namespace chart {

namespace FigureId {
constexpr int kPictureFrame = 32816;
}

struct PictureFrame {
    std::string path;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// Adds the frame series and its picture tool; false when the picture cannot
// be read (said through feedback), the frame staying.
bool addPictureFrame(const PictureFrame& p, CFigureDlg& window, tess::Feedback& feedback);

void OnPictureFrame(CFigureDlg& window);

}  // namespace chart
