#pragma once
// 统计计算 > 平面线性度 (Fun_PlanLinearity): how straight a track is. The
// line A·X + B·Y + C = 0 of least perpendicular distance to the points of
// each input, its projected ends, the track's and the projection's lengths,
// and the statistics of the distances, one summary line per input.
#include <cstdint>
#include <string>

#include "libs/common/fits.h"
#include "toolbox/compute/geodesy.h"
#include "toolbox/compute/value_set_stats.h"
#include "toolbox/frame/operation.h"

namespace brackwell {

inline constexpr char kPlanLinearityDoneText[] = "平面线性度计算完成!";

// One track against its fitted line: fitted from the sums of a first pass
// over the points, then given the same points again in order. The fit is on
// the raw X, Y; the mode only scales X differences (by the cosine of the
// latitude) in the lengths and distances.
class TrackLine {
public:
    TrackLine(CoordinateMode mode, const tess::FitSums& sums);

    // The next point of the second pass; returns its distance from the line.
    double add(double x, double y);
    // After the last point: the projection's length, the distances closed.
    void close();

    // Without points the line and every figure are 0.
    double A = 0, B = 0, C = 0;
    double px1 = 0, py1 = 0, px2 = 0, py2 = 0;  // projected ends: smallest and largest position
    double miles = 0;                          // along the track, point to point
    double project = 0;                        // between the projected ends
    ValueSetStats distances{ClosingForm::C};

private:
    CoordinateMode m_mode;
    bool m_first = true;
    double m_low = 0, m_high = 0;
    double m_x = 0, m_y = 0;
};

struct PlanLinearityParams {
    std::string path;  // a list file or one data file: the summary is named after it
    Inputs inputs = Inputs::OneFile;
    int xColumn = 1, yColumn = 2;
    CoordinateMode mode = CoordinateMode::PlaneDegrees;
    double factor = 1.0;         // k: distances are written times k (lengths are not)
    bool detail = false;         // "_PlanLinearity_List": every row with its distance
    int64_t distanceDecimals = 2;  // f
    int64_t otherDecimals = 6;     // g
};

// Writes "<path>_PlanLinearity", one line per input. False when a failure
// was reported; lines already written stay.
bool runPlanLinearity(const PlanLinearityParams& params, tess::Feedback& feedback);

}  // namespace brackwell
