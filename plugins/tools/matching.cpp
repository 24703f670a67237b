#include "plugins/tools/matching.h"

#include <algorithm>
#include <cmath>

#include "libs/common/number.h"
#include "libs/common/sexagesimal.h"
#include "libs/reader/data_reader.h"

namespace gristane {

std::vector<MatchedPoint> matchLines(const SurveyLine& a, const SurveyLine& b, BaseMode mode, double interval) {
    std::vector<MatchedPoint> points;
    LineCursor atA(a);
    LineCursor atB(b);
    auto append = [&](double x) { points.push_back({x, interpolateAt(a, atA, x), interpolateAt(b, atB, x)}); };

    double start = std::max(a.base.front(), b.base.front());
    // In modes A and B the first point is the leading line's first sample
    // from the start on.
    if (mode == BaseMode::A && atA.stepUntilAtLeast(start)) start = atA.current();
    if (mode == BaseMode::B && atB.stepUntilAtLeast(start)) start = atB.current();
    // Each line then one sample further and on until previous < start <= current.
    atA.step();
    atA.stepUntilAtLeast(start);
    atB.step();
    atB.stepUntilAtLeast(start);
    append(start);

    switch (mode) {
        case BaseMode::A:
            for (;;) {
                const double x = atA.current();
                if (!atB.stepUntilAtLeast(x) || atB.exhausted()) break;
                append(x);
                if (atA.atLast()) break;
                atA.step();
            }
            break;
        case BaseMode::B:
            for (;;) {
                const double x = atB.current();
                if (!atA.stepUntilAtLeast(x) || atA.exhausted()) break;
                append(x);
                if (atB.atLast()) break;
                atB.step();
            }
            break;
        case BaseMode::Both:
            // A base where both lines have a sample comes twice: A steps
            // past it first, and B's sample is then the smaller one.
            for (;;) {
                append(std::min(atA.current(), atB.current()));
                LineCursor& behind = atA.current() <= atB.current() ? atA : atB;
                if (behind.atLast()) break;
                behind.step();
            }
            break;
        case BaseMode::Interval:
            for (;;) {
                const double x = points.back().base + interval;
                // An interval too small to move the base on would never end.
                if (!(x > points.back().base)) break;
                if (!atA.stepUntilAtLeast(x) || atA.exhausted()) break;
                if (!atB.stepUntilAtLeast(x) || atB.exhausted()) break;
                append(x);
            }
            break;
    }
    return points;
}

double matchedPointsAtMost(const SurveyLine& a, const SurveyLine& b, BaseMode mode, double interval) {
    const double samples = static_cast<double>(a.size() + b.size());
    if (mode != BaseMode::Interval) return samples;
    const double stretch = std::min(a.base.back(), b.base.back()) - std::max(a.base.front(), b.base.front());
    // The first point may lie before the stretch, where a line's end segment
    // is extended; past it matching ends.
    // A base that is no number makes no stretch (std::max would keep the
    // NaN, which no memory holds).
    return (stretch > 0 ? stretch : 0.0) / interval + 2;
}

BaseRange baseRange(double firstRow, double lastRow) {
    return firstRow <= lastRow ? BaseRange{firstRow, lastRow} : BaseRange{lastRow, firstRow};
}

BaseEnds baseEndsOf(IDataReader& reader, int mainColumn, bool mainInRadians, int backupColumn, bool backupInRadians) {
    double main[2] = {0, 0}, backup[2] = {0, 0};
    bool first = true;
    if (reader.MoveFirst()) do {
            reader.SplitLine();
            const double m = tess::toDouble(reader.GetField(mainColumn));
            const double b = tess::toDouble(reader.GetField(backupColumn));
            if (first) {
                main[0] = m;
                backup[0] = b;
                first = false;
            }
            main[1] = m;
            backup[1] = b;
        } while (reader.MoveNext());
    auto degrees = [](double v, bool radians) { return radians ? v * tess::kDegreesPerRadian : v; };
    return {baseRange(degrees(main[0], mainInRadians), degrees(main[1], mainInRadians)),
            baseRange(degrees(backup[0], backupInRadians), degrees(backup[1], backupInRadians))};
}

namespace {
double overlap(const BaseRange& a, const BaseRange& b) {
    return std::min(a.last, b.last) - std::max(a.first, b.first);
}
}  // namespace

bool prefersBackupBase(const BaseRange& mainA, const BaseRange& mainB, const BaseRange& backupA,
                       const BaseRange& backupB) {
    return std::fabs(overlap(mainA, mainB)) < std::fabs(overlap(backupA, backupB));
}

}  // namespace gristane
