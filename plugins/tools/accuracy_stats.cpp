/*
 * Turns matched points into the differences a - b and those into six statistics rows. accuracyOf
 * needs the point row of the raw differences first, because its mean is the offset that makes the
 * adjusted series; each point row then supplies the extremes and the fallback for its two segment
 * rows.
 */
#include "plugins/tools/accuracy_stats.h"

#include <algorithm>
#include <cmath>

#include "libs/common/running_stats.h"

namespace gristane {

StatsRow pointStats(const std::vector<double>& values) {
    tess::RunningStats s;
    for (double v : values) s.add(v);
    return {s.minimum(), s.maximum(), s.mean(), s.deviation(), s.rms()};
}

StatsRow segmentStats(const std::vector<double>& values, const std::vector<double>& bases, SegmentWeight weight,
                      const StatsRow& pointRow) {
    double weights = 0, sumMean = 0, sumSquare = 0;
    for (size_t k = 1; k < values.size(); ++k) {
        const double x1 = values[k - 1], x2 = values[k];
        const double m = (x1 + x2) / 2;
        // For ends 0 and 3, m is 1.5 and q is 3, so this segment alone gives a deviation of sqrt(3
        // - 2.25) = 0.866.
        const double q = (x1 * x1 + x1 * x2 + x2 * x2) / 3;
        if (weight == SegmentWeight::Equal) {
            weights += 1;
            sumMean += m;
            sumSquare += q;
        } else {
            // Values 0, 2, 2 at bases 0, 1, 4 give the mean (1*1 + 3*2)/4 = 1.75, against 1.5 with
            // equal weights.
            const double w = std::fabs(bases[k] - bases[k - 1]);
            weights += w;
            sumMean += w * m;
            sumSquare += w * q;
        }
    }
    // Written as a negation so that a NaN total also returns the point row.
    if (!(weights > 0)) return pointRow;
    const double mean = sumMean / weights;
    const double ms = sumSquare / weights;
    return {pointRow.min, pointRow.max, mean, std::sqrt(std::max(0.0, ms - mean * mean)), std::sqrt(ms)};
}

AccuracyReport accuracyOf(const std::vector<MatchedPoint>& points) {
    AccuracyReport r;
    std::vector<double> bases, org, adj;
    r.start = 1e308;
    r.end = -1e308;
    for (const MatchedPoint& p : points) {
        bases.push_back(p.base);
        org.push_back(p.a.value - p.b.value);
        r.start = std::min(r.start, p.base);
        r.end = std::max(r.end, p.base);
    }
    r.sorg = pointStats(org);
    r.offset = r.sorg.mean;
    for (double d : org) adj.push_back(d - r.offset);
    r.sadj = pointStats(adj);
    r.eorg = segmentStats(org, bases, SegmentWeight::Equal, r.sorg);
    r.eadj = segmentStats(adj, bases, SegmentWeight::Equal, r.sadj);
    r.korg = segmentStats(org, bases, SegmentWeight::Length, r.sorg);
    r.kadj = segmentStats(adj, bases, SegmentWeight::Length, r.sadj);
    return r;
}

}  // namespace gristane
