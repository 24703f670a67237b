#pragma once
// How well two lines agree, from their differences at the matched points:
// each statistics row is min, max, mean, std and rms of a series, the series
// taken point by point ("S"), segment by segment with equal weights ("E"), or
// segment by segment weighted by the segment's length along the base ("K").
//
//   gristane::AccuracyReport r = gristane::accuracyOf(points);
//   r.sorg.mean    // the mean offset of A against B
#include <vector>

#include "plugins/tools/matching.h"

namespace gristane {

struct StatsRow {
    double min = 0;
    double max = 0;
    double mean = 0;
    double std = 0;
    double rms = 0;
};

// Every value counts once: extremes, running mean, sample deviation (divisor
// count - 1, 0 for one value), root mean square. The running figures are
// tess::RunningStats's, whose deviation stays exact far from zero.
StatsRow pointStats(const std::vector<double>& values);

enum class SegmentWeight {
    Equal,   // every segment counts once
    Length,  // a segment counts by |base(k) - base(k-1)|
};

// Each segment between neighbouring points holds a value that varies
// linearly from one end to the other; its mean is (x1 + x2)/2 and its mean
// square (x1² + x1·x2 + x2²)/3. The row's mean and mean square are the
// segments' weighted means, std = sqrt(ms - mean²) over the weights (a
// difference that rounding makes negative counts as 0) and rms = sqrt(ms);
// min and max are the point row's. Without a segment, or when the segments'
// total length is 0, the point row itself is returned: there is nothing to
// weigh.
StatsRow segmentStats(const std::vector<double>& values, const std::vector<double>& bases, SegmentWeight weight,
                      const StatsRow& pointRow);

// The six rows of one pair of lines, and the extent of its points.
struct AccuracyReport {
    double offset = 0;           // the mean difference A - B (sorg.mean)
    double start = 0, end = 0;   // the smallest and the largest matched base
    StatsRow sorg, sadj, eorg, eadj, korg, kadj;  // "org": a - b; "adj": a - b - offset
};

AccuracyReport accuracyOf(const std::vector<MatchedPoint>& points);

}  // namespace gristane
