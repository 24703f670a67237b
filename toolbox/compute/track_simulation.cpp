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

// The legs of one kind of run: for the data row last split, the metres a
// straight run from (lon, lat) takes and the point the leg ends at.
struct Leg {
    double metres;
    double endLon, endLat;
};
using LegOf = std::function<Leg(double lon, double lat, IDataReader& row)>;

// Whether the legs of every row, one after the other from the start, fit
// within kMostTrackSteps; a leg whose length is no number does not.
bool runFits(IDataReader& reader, const VesselStart& start, const VesselLimits& limits, const LegOf& legOf) {
    double steps = 0, lon = start.lon, lat = start.lat;
    if (!reader.MoveFirst()) return true;
    do {
        reader.SplitLine();
        const Leg leg = legOf(lon, lat, reader);
        steps += straightSteps(leg.metres, limits);
        if (!(steps <= static_cast<double>(kMostTrackSteps))) return false;
        lon = leg.endLon;
        lat = leg.endLat;
    } while (reader.MoveNext());
    return true;
}

// The run both operations share: the values refused, Penwold, then Drefton
// and one object for the whole run, then for each input the legs measured
// before its output is created, the object placed at the start, and per data
// row a leg stepped until the object reports arrival.
template <typename Vessel, typename SetLeg, typename Row>
bool simulate(const char* name, const char* createName, const std::string& path, Inputs inputs, const char* suffix,
              const char* columns, const VesselStart& start, const VesselLimits& limits, bool segments,
              const std::function<void(Vessel&)>& placeAndSet, const LegOf& legOf, SetLeg setLeg, Row row,
              tess::Feedback& feedback) {
    Operation op(name, feedback);
    const std::string refused = refusedVesselValue(start, limits, segments);
    if (!refused.empty()) {
        op.fail(refused.c_str());
        return false;
    }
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
        IDataReader& reader = in.reader;
        if (!runFits(reader, start, limits, legOf)) {
            op.fail(tooLongRunText(in.path).c_str());
            return false;
        }
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, suffix), {in.path})) return false;
        out.write(std::string(1, reader.GetMark()) + columns);
        placeAndSet(v);
        int64_t count = 0, dataRow = 0;
        std::string line;
        if (reader.MoveFirst()) {
            do {
                ++dataRow;
                reader.SplitLine();
                const Leg leg = legOf(v.GetLon(), v.GetLat(), reader);
                setLeg(v, leg, reader);
                const int64_t bound = std::min(stepBound(leg.metres, limits), kMostTrackSteps - count);
                // A failed write ends the run at once: closeOutput says so
                // and takes the half-written file away.
                for (int64_t steps = 0; !v.IsArrived() && !out.failed(); ++steps) {
                    if (steps == bound) {
                        // A run that failed leaves no half track: the
                        // message says where it stopped.
                        out.discard();
                        op.fail(unreachedTargetText(in.path, dataRow, steps).c_str());
                        return false;
                    }
                    v.Step();
                    line = std::to_string(++count);
                    row(line, v);
                    appendState(line, v);
                    out.write(line);
                }
            } while (!out.failed() && reader.MoveNext());
        }
        return op.closeOutput(out);
    });
}

// "<label>必须是大于0的数!" and the like, for the row labelled label.
std::string mustBe(const char* label, const char* what) { return std::string(label) + what; }

}  // namespace

std::string refusedVesselValue(const VesselStart& start, const VesselLimits& l, bool segments) {
    constexpr char kPositive[] = "必须是大于0的数!";
    constexpr char kNotNegative[] = "必须是不小于0的数!";
    constexpr char kNumber[] = "必须是数!";
    constexpr char kVanishing[] = "过小!";
    const char* const vmin = segments ? "Vmin(m/s)" : "Vmin";
    // Written so that a NaN fails each test, and an infinity too.
    auto positive = [](double v) { return v > 0 && std::isfinite(v); };
    auto notNegative = [](double v) { return v >= 0 && std::isfinite(v); };
    if (!std::isfinite(start.lon)) return mustBe("X0(o)", kNumber);
    if (!std::isfinite(start.lat)) return mustBe("Y0(o)", kNumber);
    if (!notNegative(start.speed)) return mustBe("V0(m/s)", kNotNegative);
    if (!std::isfinite(start.course)) return mustBe("K0(o)", kNumber);
    if (!positive(l.period)) return mustBe("周期(s)", kPositive);
    if (l.period < kLeastPeriod) return mustBe("周期(s)", kVanishing);
    if (!notNegative(l.vmin)) return mustBe(vmin, kNotNegative);
    if (!positive(l.vmax)) return mustBe("Vmax", kPositive);
    if (!notNegative(l.ladd)) return mustBe("Ladd", kNotNegative);
    if (!positive(l.wmax)) return mustBe("Wmax", kPositive);
    if (!positive(l.amax)) return mustBe("Amax", kPositive);
    if (segments && !notNegative(l.tolerance)) return mustBe("精度阈值", kNotNegative);
    const double most = static_cast<double>(kMostManoeuvreSteps);
    if (!(kMetresPerNauticalMile / (l.vmax * l.period) <= most)) return mustBe("Vmax", kVanishing);
    if (!(180.0 / (l.wmax * l.period) <= most)) return mustBe("Wmax", kVanishing);
    if (!(l.vmax / (l.amax * l.period) <= most)) return mustBe("Amax", kVanishing);
    return {};
}

double sailedMetres(double lon1, double lat1, double lon2, double lat2) {
    const double east = std::cos((lat1 + lat2) / 2 * tess::kRadiansPerDegree) * (lon2 - lon1) * tess::kRadiansPerDegree;
    const double north = (lat2 - lat1) * tess::kRadiansPerDegree;
    return std::hypot(east, north) * tess::kWgs84SemiMajorAxis;
}

double straightSteps(double metres, const VesselLimits& limits) { return metres / (limits.vmax * limits.period); }

int64_t stepBound(double metres, const VesselLimits& l) {
    const double turn = 180.0 / (l.wmax * l.period), speedUp = l.vmax / (l.amax * l.period);
    const double bound = 4 * (straightSteps(metres, l) + turn + speedUp) + static_cast<double>(kLeastStepBound);
    // Negated so that a bound that is no number allows the most.
    if (!(bound < static_cast<double>(kMostTrackSteps))) return kMostTrackSteps;
    return std::max(kLeastStepBound, tess::truncToInt64(std::ceil(bound)));
}

std::string unreachedTargetText(const std::string& path, int64_t row, int64_t steps) {
    return path + ":第" + std::to_string(row) + "行的目标在" + std::to_string(steps) + "步内未到达!";
}

std::string tooLongRunText(const std::string& path) {
    return path + ":航行模拟将超过" + std::to_string(kMostTrackSteps) + "步!";
}

bool runMovPoint(const MovPointParams& p, tess::Feedback& feedback) {
    const VesselLimits& l = p.limits;
    const LegOf leg = [&](double lon, double lat, IDataReader& reader) {
        const double x = valueAt(reader, p.xColumn), y = valueAt(reader, p.yColumn);
        return Leg{sailedMetres(lon, lat, x, y) + l.ladd * kMetresPerNauticalMile, x, y};
    };
    return simulate<IMovPoint>(
        "Fun_MovPoint", "CreateMovPoint", p.path, p.inputs, kMovPointSuffix, " Cnt Lon Lat Ve Vn K\r\n", p.start, l,
        false,
        [&](IMovPoint& v) {
            v.Reset();
            v.SetState(p.start.lon, p.start.lat, p.start.speed, p.start.course);
            v.SetParams(l.period, l.vmin, l.vmax, l.wmax, l.amax, l.ladd);
        },
        leg, [](IMovPoint& v, const Leg& leg, IDataReader&) { v.SetTarget(leg.endLon, leg.endLat); },
        [](std::string&, const IMovPoint&) {}, feedback);
}

bool runMoveLine(const MoveLineParams& p, tess::Feedback& feedback) {
    const VesselLimits& l = p.limits;
    const LegOf leg = [&](double lon, double lat, IDataReader& reader) {
        const double x1 = valueAt(reader, p.x1Column), y1 = valueAt(reader, p.y1Column);
        const double x2 = valueAt(reader, p.x2Column), y2 = valueAt(reader, p.y2Column);
        const double metres =
            sailedMetres(lon, lat, x1, y1) + sailedMetres(x1, y1, x2, y2) + 2 * l.ladd * kMetresPerNauticalMile;
        return Leg{metres, x2, y2};
    };
    return simulate<ILineCourse>(
        "Fun_MoveLine", "CreateDrefton", p.path, p.inputs, kMoveLineSuffix, " Cnt bLine Lon Lat Ve Vn K\r\n",
        p.start, l, true,
        [&](ILineCourse& v) {
            v.Reset();
            v.SetState(p.start.lon, p.start.lat, p.start.speed, p.start.course);
            v.SetParams(l.period, l.vmin, l.vmax, l.wmax, l.amax, l.tolerance, l.ladd);
        },
        leg,
        [&](ILineCourse& v, const Leg&, IDataReader& reader) {
            v.SetLine(valueAt(reader, p.x1Column), valueAt(reader, p.y1Column), valueAt(reader, p.x2Column),
                      valueAt(reader, p.y2Column));
        },
        [](std::string& line, const ILineCourse& v) { line += v.IsOnLine() ? " 1" : " 0"; }, feedback);
}

}  // namespace brackwell
