/*
 * Integrates velocity columns into a longitude and latitude appended to every row. The position is
 * carried from row to row in local variables, and integLonLatSteps wraps the loop for
 * tess::runCommand. The steps keep a reference to params, which must outlive them.
 */
#include "plugins/integral/lonlat_integral.h"

#include <cmath>
#include <vector>

#include "libs/common/number.h"
#include "libs/common/output.h"
#include "plugins/integral/integral.h"

namespace summerel {

bool writeDeadReckoningRows(IDataReader& in, tess::OutputFile& out, const IntegLonLatParams& params) {
    const double start = params.startInDegrees ? kIntegDegToRad : 1.0;
    const double result = params.resultInDegrees ? kIntegRadToDeg : 1.0;
    const double T = params.period;
    // std::cos takes radians, so without the flag the start values must already be in radians.
    double lon = params.lon0 * start;
    double lat = params.lat0 * start;
    double ve = 0.0, vn = 0.0;
    std::vector<double> position(2);
    if (!in.MoveFirst()) return true;
    bool first = true;
    do {
        in.SplitLine();
        if (!first) {
            lon = lon + T * ve * kInverseRadius / std::cos(lat);
            // With T = 1 and vn = 100 the latitude grows by about 1.568e-5 radians, or 0.000898
            // degrees.
            lat = lat + T * vn * kInverseRadius;
        }
        first = false;
        ve = tess::toDouble(in.GetField(params.eastColumn));
        vn = tess::toDouble(in.GetField(params.northColumn));
        // Scaled in a copy, so lon and lat stay in radians for the next step.
        position[0] = lon * result;
        position[1] = lat * result;
        tess::writeRowWithValues(out, in.GetLine(), position, kValueDecimals);
    } while (in.MoveNext() && !out.failed());
    return !out.failed();
}

tess::CommandSteps integLonLatSteps(const IntegLonLatParams& params) {
    tess::CommandSteps steps;
    steps.suffix = kIntegLonLatSuffix;
    // Captures nothing, because the two names do not depend on params.
    steps.newColumns = [] {
        return std::vector<tess::NewColumn>{tess::NewColumn::named("ILon"), tess::NewColumn::named("ILat")};
    };
    steps.writeRows = [&params](tess::CommandContext& c, tess::OutputFile& out) {
        return writeDeadReckoningRows(c.reader, out, params);
    };
    return steps;
}

tess::CommandResult runIntegLonLat(const std::string& path, const IntegLonLatParams& params, tess::Feedback& feedback) {
    return tess::runCommand(path, integLonLatSteps(params), feedback);
}

}  // namespace summerel
