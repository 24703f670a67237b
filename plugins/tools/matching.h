#pragma once
// Bringing a target line A and a reference line B onto common bases: each
// matched point is a base X with both lines read there by interpolation.
// Both lines must hold at least two samples, bases ascending
// (orientAscending).
//
//   std::vector<gristane::MatchedPoint> points = gristane::matchLines(a, b, gristane::BaseMode::A);
#include <vector>

#include "plugins/tools/survey_line.h"

class IDataReader;

namespace gristane {

// Where the matched points lie; the numbers are those of the window's
// "1:以A为准" .. "4:等距插值".
enum class BaseMode {
    A = 1,        // at A's samples
    B = 2,        // at B's samples
    Both = 3,     // at the samples of both lines, merged in ascending order
    Interval = 4, // equally spaced, one interval apart
};

struct MatchedPoint {
    double base = 0;
    LineSample a;
    LineSample b;
};

// The points in ascending base order, never empty: the first lies at the
// larger of the two first bases (in mode A at A's first sample from there
// on, in mode B at B's), and matching ends where the line that leads runs
// out. interval is used in mode Interval only and must be above 0 there.
std::vector<MatchedPoint> matchLines(const SurveyLine& a, const SurveyLine& b, BaseMode mode, double interval = 0);

// No fewer than matchLines makes: one more than the common stretch of bases
// holds intervals in mode Interval (where a typed interval sets the count),
// the samples of both lines in the others.
double matchedPointsAtMost(const SurveyLine& a, const SurveyLine& b, BaseMode mode, double interval = 0);

// The first and the last base of a line, smaller first, in degrees where its
// column was in radians.
struct BaseRange {
    double first = 0;
    double last = 0;
};
BaseRange baseRange(double firstRow, double lastRow);

// A line's ranges along its main and its backup base column, from the first
// and the last data row of the reader's file (read through to its end).
struct BaseEnds {
    BaseRange main;
    BaseRange backup;
};
BaseEnds baseEndsOf(IDataReader& reader, int mainColumn, bool mainInRadians, int backupColumn, bool backupInRadians);

// Whether a pair is compared by its backup bases: when the two lines overlap
// more along them than along the main ones (the absolute overlaps, strictly
// more; a tie keeps the main bases). Longitude as the main base and latitude
// as the backup compares a line that runs north-south by latitude.
bool prefersBackupBase(const BaseRange& mainA, const BaseRange& mainB, const BaseRange& backupA,
                       const BaseRange& backupB);

}  // namespace gristane
