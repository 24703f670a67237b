#include "toolbox/compute/track_simulation.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/motion/motion.h"
#include "toolbox/compute/geodesy.h"

namespace brackwell {

namespace {

constexpr int64_t kLeastStepBound = 100000;
constexpr double kMetresPerNauticalMile = 1852.0;

// Metres of the great-circle arc between two points given in degrees.
double arcMetres(double lon1, double lat1, double lon2, double lat2) {
    return Separation(CoordinateMode::GreatCircleDegrees, lon1, lat1, lon2, lat2) * tess::kWgs84SemiMajorAxis;
}

double valueAt(IDataReader& reader, int64_t column) { return tess::toDouble(fieldAt(reader, column)); }

// One row of the track: the step counter, then what each writes, then the
// position, velocities and course of the object.
template <typename Vessel>
void appendState(std::string& line, const Vessel& v) {
    line += ' ';
    tess::appendFixed(line, v.GetLon(), 6, false);
    line += ' ';
    tess::appendFixed(line, v.GetLat(), 6, false);
    line += ' ';
    tess::appendFixed(line, v.GetVe(), 3, false);
    line += ' ';
    tess::appendFixed(line, v.GetVn(), 3, false);
    line += ' ';
    tess::appendFixed(line, v.GetCourse(), 6, false);
    line += "\r\n";
}

// The run both operations share: Penwold, then Drefton and one object for
// the whole run, then for each input its output, the object placed at the
// start, and per data row a leg (setLeg gives the metres a straight run of it
// would take) stepped until the object reports arrival.
template <typename Vessel, typename SetLeg, typename Row>
bool simulate(const char* name, const char* createName, const std::string& path, Inputs inputs, const char* suffix,
              const char* columns, const VesselLimits& limits,
              const std::function<void(Vessel&)>& placeAndSet, SetLeg setLeg, Row row, tess::Feedback& feedback) {
    Operation op(name, feedback);
    if (!op.bindPenwold()) return false;
    auto create = keptLibraryExportAs<Vessel* (*)()>("Drefton.dll", createName);
    if (!create) {
        op.fail(kDreftonMissingText);
        return false;
    }
    ReaderHolder<Vessel> vessel(create());
    if (!vessel) {
        op.fail(op.texts().writeFailed);
        return false;
    }
    Vessel& v = *vessel.get();
    return op.forEachInput(path, inputs, [&](Input& in) {
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, suffix), {in.path})) return false;
        IDataReader& reader = in.reader;
        out.write(std::string(1, reader.GetMark()) + columns);
        placeAndSet(v);
        int64_t count = 0, dataRow = 0;
        std::string line;
        if (reader.MoveFirst()) {
            do {
                ++dataRow;
                reader.SplitLine();
                const int64_t bound = stepBound(setLeg(v, reader), limits);
                for (int64_t steps = 0; !v.IsArrived() && !out.failed(); ++steps) {
                    if (steps == bound) {
                        // What was written stays, for the user to see where the vessel went.
                        if (!op.closeOutput(out)) return false;
                        op.fail(unreachedTargetText(in.path, dataRow, bound).c_str());
                        return false;
                    }
                    v.Step();
                    line = std::to_string(++count);
                    row(line, v);
                    appendState(line, v);
                    out.write(line);
                }
            } while (reader.MoveNext() && !out.failed());
        }
        return op.closeOutput(out);
    });
}

}  // namespace

int64_t stepBound(double metres, const VesselLimits& limits) {
    const double perStep = limits.vmax * limits.period;
    if (!(perStep > 0.0) || !(metres >= 0.0)) return kLeastStepBound;
    const double straight = std::ceil(metres / perStep);
    // Far beyond any run a file could hold; keeps the product in range.
    const double bound = std::min(100.0 * straight, 1e15);
    return std::max(kLeastStepBound, tess::truncToInt64(bound));
}

std::string unreachedTargetText(const std::string& path, int64_t row, int64_t steps) {
    return path + ":第" + std::to_string(row) + "行的目标在" + std::to_string(steps) + "步内未到达!";
}

bool runMovPoint(const MovPointParams& p, tess::Feedback& feedback) {
    const VesselLimits& l = p.limits;
    return simulate<IMovPoint>(
        "Fun_MovPoint", "CreateMovPoint", p.path, p.inputs, kMovPointSuffix, " Cnt Lon Lat Ve Vn K\r\n", l,
        [&](IMovPoint& v) {
            v.Reset();
            v.SetState(p.start.lon, p.start.lat, p.start.speed, p.start.course);
            v.SetParams(l.period, l.vmin, l.vmax, l.wmax, l.amax, l.ladd);
        },
        [&](IMovPoint& v, IDataReader& reader) {
            const double x = valueAt(reader, p.xColumn), y = valueAt(reader, p.yColumn);
            const double metres = arcMetres(v.GetLon(), v.GetLat(), x, y) + l.ladd * kMetresPerNauticalMile;
            v.SetTarget(x, y);
            return metres;
        },
        [](std::string&, const IMovPoint&) {}, feedback);
}

bool runMoveLine(const MoveLineParams& p, tess::Feedback& feedback) {
    const VesselLimits& l = p.limits;
    return simulate<ILineCourse>(
        "Fun_MoveLine", "CreateDrefton", p.path, p.inputs, kMoveLineSuffix, " Cnt bLine Lon Lat Ve Vn K\r\n", l,
        [&](ILineCourse& v) {
            v.Reset();
            v.SetState(p.start.lon, p.start.lat, p.start.speed, p.start.course);
            v.SetParams(l.period, l.vmin, l.vmax, l.wmax, l.amax, l.tolerance, l.ladd);
        },
        [&](ILineCourse& v, IDataReader& reader) {
            const double x1 = valueAt(reader, p.x1Column), y1 = valueAt(reader, p.y1Column);
            const double x2 = valueAt(reader, p.x2Column), y2 = valueAt(reader, p.y2Column);
            const double metres = arcMetres(v.GetLon(), v.GetLat(), x1, y1) + arcMetres(x1, y1, x2, y2) +
                                  2 * l.ladd * kMetresPerNauticalMile;
            v.SetLine(x1, y1, x2, y2);
            return metres;
        },
        [](std::string& line, const ILineCourse& v) { line += v.IsOnLine() ? " 1" : " 0"; }, feedback);
}

}  // namespace brackwell
