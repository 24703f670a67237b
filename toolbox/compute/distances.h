#pragma once
// Distances between points given as column pairs: between consecutive rows
// (空间距离差分), along each segment (直线里程), over all segments and the
// straight transitions between them (直线里程和(含过渡)), along each file's
// track (文件里程), the sides of the rectangle two points span (矩形边长), and
// the positioning error of one position against another (定位误差). All of
// them measure through geodesy.h.
#include <cstdint>
#include <optional>
#include <string>

#include "libs/common/command.h"
#include "toolbox/compute/geodesy.h"
#include "toolbox/frame/operation.h"

namespace brackwell {

// Columns of a segment or of a pair of positions: point 1 (X1, Y1) and
// point 2 (X2, Y2). Column 0 is the row number; a column beyond a row, or a
// negative one, reads as 0.
struct PointPairColumns {
    int x1 = 2, y1 = 3, x2 = 4, y2 = 5;
};

// 空间距离差分: each row's distance from the previous row in the degree
// report, times the conversion factor; the first row gets 0.
struct SpaceDiffParams {
    std::string path;
    int x = 1, y = 2;
    CoordinateMode mode = CoordinateMode::SphereDegrees;
    double conversion = 1.0;  // conversionFactor(ConversionRow::Distance, item)
    int64_t decimals = 4;
};
bool runSpaceDiff(const SpaceDiffParams& params, tess::Feedback& feedback);

// 直线里程: each segment's length in nautical miles and kilometres.
struct LineMileParams {
    std::string path;
    CoordinateMode mode = CoordinateMode::SphereDegrees;
    PointPairColumns columns;
};
bool runLineMile(const LineMileParams& params, tess::Feedback& feedback);

// 直线里程和(含过渡): the segments' lengths summed, and the straight
// transitions from each segment's end to the next one's start, in nautical
// miles. Nothing when a failure was reported.
struct LineMileTotals {
    double lines = 0.0;
    double transitions = 0.0;
};
std::optional<LineMileTotals> runLineMileAll(const LineMileParams& params, tess::Feedback& feedback);
// The three lines of its message.
std::string lineMileAllMessage(const LineMileTotals& totals);

// 文件里程: the track length of a file, the degree-report distances between
// consecutive rows summed and taken as minutes of arc (nautical miles).
struct FileMileParams {
    std::string path;
    Inputs inputs = Inputs::List;  // a list: one output line per entry; one file: a message
    CoordinateMode mode = CoordinateMode::SphereDegrees;  // modes 1-4
    int x = 1, y = 2;
};
struct FileMileResult {
    bool ok = false;
    std::optional<double> nauticalMiles;  // one file: its length, for the message
};
FileMileResult runFileMile(const FileMileParams& params, tess::Feedback& feedback);
// The message for one file: "里程:%.2lfnmile, 或%.2lfKm".
std::string fileMileMessage(double nauticalMiles);

// 矩形边长: |X2 - X1| scaled by the cosine of point 1's latitude in the
// sphere modes, and |Y2 - Y1|, both times the gain.
// 定位误差: the separation of P2 from P1 in the mode's own unit times the gain.
struct GainParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    CoordinateMode mode = CoordinateMode::SphereDegrees;  // modes 1-3
    PointPairColumns columns;
    double gain = 60.0;
    int64_t decimals = 3;
};
bool runRectLen(const GainParams& params, tess::Feedback& feedback);
bool runDposition(const GainParams& params, tess::Feedback& feedback);

}  // namespace brackwell
