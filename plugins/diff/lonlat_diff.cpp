/*
 * Computes east and north velocities for every data row from a longitude and a latitude column.
 * The spline method reads both columns whole, solves for their slopes and then walks the file
 * again to write; the central and forward methods stream once through a RowWindow. Both ways end
 * in velocities(), which expects radians, so the scale is applied as the values are read. The
 * command steps hold a reference to the caller's params, which must therefore live until the run
 * is over.
 */
#include "plugins/diff/lonlat_diff.h"

#include <cmath>
#include <vector>

#include "libs/common/output.h"
#include "plugins/diff/diff_methods.h"
#include "plugins/diff/row_window.h"

namespace kestrum {
namespace {

// Both slopes and lat must be in radians. A slope of 0.000001 rad/s gives 6.378137 northward, but
// eastward at 60 degrees only half of that, 3.1890685, as cos(lat) is 0.5. The order, east then
// north, matches the columns DVe and DVn.
std::vector<double> velocities(double dLon, double dLat, double lat) {
    return {dLon * std::cos(lat) * kEarthRadius, dLat * kEarthRadius};
}

}  // namespace

bool writeVelocityRows(IDataReader& in, tess::OutputFile& out, const DiffLonLatParams& params) {
    const double scale = params.degrees ? kLonLatDegToRad : 1.0;
    const double T = params.period;
    // With fewer than three rows splineSlopes returns zeros, so both velocities are 0.
    if (params.method == kSpline) {
        const std::vector<double> lon = readColumn(in, params.lonColumn, scale);
        const std::vector<double> lat = readColumn(in, params.latColumn, scale);
        const std::vector<double> lonSlopes = splineSlopes(lon, T);
        const std::vector<double> latSlopes = splineSlopes(lat, T);
        walkRows(in, [&](int64_t row, std::string_view text) {
            tess::writeRowWithValues(
                out, text, velocities(valueAt(lonSlopes, row), valueAt(latSlopes, row), valueAt(lat, row)),
                kValueDecimals);
        });
        return !out.failed();
    }
    const bool central = params.method == kCentral;
    // At the ends the window repeats the edge row while the divisor stays the same: for 10, 14
    // with T = 1 the central slope of the first row is (14 - 10) / 2 = 2, and the forward slope of
    // the last row is 0.
    RowWindow window(central ? 1 : 0, 1, {params.lonColumn, params.latColumn}, scale);
    window.run(in, [&](std::string_view text) {
        const double dLon = central ? centralFirst(window.at(0, -1), window.at(0, 1), 1, T)
                                    : forwardFirst(window.at(0, 0), window.at(0, 1), T);
        const double dLat = central ? centralFirst(window.at(1, -1), window.at(1, 1), 1, T)
                                    : forwardFirst(window.at(1, 0), window.at(1, 1), T);
        tess::writeRowWithValues(out, text, velocities(dLon, dLat, window.at(1, 0)), kValueDecimals);
    });
    return !out.failed();
}

// Only the method is tested, as a range, so the method constants must stay consecutive. The period
// has to be non-zero already.
bool checkDiffLonLatParams(const DiffLonLatParams& params, tess::Feedback& feedback) {
    if (params.method >= kCentral && params.method <= kForward) return true;
    feedback.reportFailure(kBadMethodText);
    return false;
}

tess::CommandSteps diffLonLatSteps(const DiffLonLatParams& params) {
    tess::CommandSteps steps;
    steps.suffix = kDiffLonLatSuffix;
    steps.newColumns = [] {
        return std::vector<tess::NewColumn>{tess::NewColumn::named("DVe"), tess::NewColumn::named("DVn")};
    };
    steps.writeRows = [&params](tess::CommandContext& c, tess::OutputFile& out) {
        return writeVelocityRows(c.reader, out, params);
    };
    return steps;
}

tess::CommandResult runDiffLonLat(const std::string& path, const DiffLonLatParams& params, tess::Feedback& feedback) {
    tess::CommandSteps steps = diffLonLatSteps(params);
    steps.ask = [&params](tess::CommandContext& c) { return checkDiffLonLatParams(params, c.feedback); };
    return tess::runCommand(path, steps, feedback);
}

}  // namespace kestrum
