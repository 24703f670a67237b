/*
 * Integrates row values over time, either as independent sums or as velocities moving a longitude
 * and latitude. The Integration class holds the arithmetic and the state carried from row to row;
 * integrate walks the input files and decides which rows restart. The two run functions supply
 * callbacks for the column names, the raw values and the restart values. For each file startFile
 * must come first and the first row must be a restart, because startFile leaves the integrals of
 * the file before in place.
 */
#include "toolbox/compute/integration.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "libs/common/number.h"
#include "libs/common/output.h"
#include "toolbox/compute/column_picks.h"
#include "toolbox/compute/geodesy.h"
#include "toolbox/compute/row_values.h"

namespace brackwell {

Integration::Integration(const IntegrationSettings& settings, size_t count, bool lonLat)
    : m_settings(settings),
      m_lonLat(lonLat),
      m_integrals(count, 0.0),
      m_previous(count, 0.0),
      m_used(count, 0.0) {}

void Integration::startFile() {
    // The integrals are left alone here; the restart on the file's first row replaces them.
    std::fill(m_previous.begin(), m_previous.end(), 0.0);
    m_previousTime = 0.0;
}

void Integration::row(double timeStamp, const std::vector<double>& raw, bool restart,
                      const std::vector<double>& start) {
    m_step = m_settings.period;
    if (m_settings.timeStamps) {
        // With a period of 1, stamps 100 and then 100.5 give a step of 0.5. A file's first row is
        // measured from time 0 and gets a meaningless step, which does no harm because that row
        // restarts and adds nothing.
        m_step = (timeStamp - m_previousTime) * m_settings.period;
        m_previousTime = timeStamp;
    }
    for (size_t i = 0; i < m_used.size(); ++i) {
        // Quantities missing from raw count as 0.
        const double x = i < raw.size() ? raw[i] : 0.0;
        switch (m_settings.rule) {
            // The previous value must be read before it is overwritten below. With 4 on the
            // previous row and 6 on this one, the rules use 6, 4 or 5.
            case IntegrationRule::Previous: m_used[i] = m_previous[i]; break;
            case IntegrationRule::Mean: m_used[i] = (x + m_previous[i]) / 2; break;
            default: m_used[i] = x; break;
        }
        m_previous[i] = x;
    }
    // The restart is handled after the previous values and time stamp are updated, so the next row
    // steps from the restart row and not from the row before it.
    if (restart) {
        for (size_t i = 0; i < m_integrals.size(); ++i) m_integrals[i] = i < start.size() ? start[i] : 0.0;
        return;
    }
    // Position mode needs exactly two quantities, longitude first; any other count falls through
    // to the plain sums.
    if (m_lonLat && m_integrals.size() == 2) {
        // The longitude moves with the latitude before this row's move; at a
        // pole the step grows without bound rather than failing, as
        // recorded tracks have always been integrated.
        double& lon = m_integrals[0];
        double& lat = m_integrals[1];
        // Degrees of longitude shrink with the cosine of the latitude: at 60 degrees the cosine is
        // 0.5, so the same eastward distance moves the longitude twice as far as at the equator.
        // This line must stay ahead of the latitude update.
        lon += m_used[0] * m_step * kRadiansPerEquatorialMetre / (std::cos(lat * tess::kRadiansPerDegree) + 1e-30) *
               tess::kDegreesPerRadian;
        lat += m_used[1] * m_step * kDegreesPerEquatorialMetre;
        return;
    }
    // An integral of 10 with a used value of 5 and a step of 0.5 becomes 12.5.
    for (size_t i = 0; i < m_integrals.size(); ++i) m_integrals[i] += m_used[i] * m_step;
}

namespace {

double valueAt(IDataReader& reader, int64_t column) { return tess::toDouble(fieldAt(reader, column)); }

// Walks every input of run, integrating the quantities read by raw and
// restarting from start, and writes each row with the integrals under the
// column names the input's own names give.
bool integrate(Operation& op, const IntegrationRun& run, size_t count, bool lonLat, const char* suffix,
               const std::function<std::string(IDataReader&)>& names,
               const std::function<void(IDataReader&, std::vector<double>&)>& raw,
               const std::function<void(IDataReader&, std::vector<double>&)>& start) {
    // One object serves all the inputs of the run, which is why startFile is called for each of
    // them.
    Integration integration(run.settings, count, lonLat);
    std::vector<double> rawValues(count), startValues(count);
    return op.forEachInput(run.path, run.inputs, [&](Input& in) {
        IDataReader& reader = in.reader;
        const int64_t rowCount = reader.GetRowCount();
        integration.startFile();
        int64_t t = 0;
        return writeRowsWithValues(op, in, tess::outputPathFor(in.path, suffix), names(reader),
                                   [&](IDataReader& row, std::string& line) {
                                       // Rows count from 1, and row 1 restarts without the row
                                       // condition being asked.
                                       ++t;
                                       const double stamp =
                                           run.settings.timeStamps ? valueAt(row, run.timeColumn) : 0.0;
                                       // Read on restart rows too, since their raw values become
                                       // the previous ones for the next row.
                                       raw(row, rawValues);
                                       bool restart = t == 1;
                                       // The condition says whether a segment goes on, so a false
                                       // result restarts. An empty condition restarts nothing
                                       // beyond the first row.
                                       if (!restart && run.range == IntegrationRange::Segments && run.continues)
                                           restart = !run.continues(t, row.GetLine(), rowCount);
                                       if (restart) start(row, startValues);
                                       integration.row(stamp, rawValues, restart, startValues);
                                       for (double v : integration.values()) appendValue(line, v, run.decimals);
                                   });
    });
}

}  // namespace

bool runLonLatInteg(const LonLatIntegParams& p, tess::Feedback& feedback) {
    Operation op("Fun_LonLatInteg", feedback);
    // The factor is applied to both velocities as they are read, so the integration itself works
    // in metres per second.
    const double speedFactor = p.knots ? kMetresPerSecondPerKnot : 1.0;
    const bool segments = p.run.range == IntegrationRange::Segments;
    return integrate(
        op, p.run, 2, true, kLonLatIntegSuffix,
        [](IDataReader&) { return std::string(" LonInteg LatInteg"); },
        [&](IDataReader& row, std::vector<double>& v) {
            v[0] = valueAt(row, p.veColumn) * speedFactor;
            v[1] = valueAt(row, p.vnColumn) * speedFactor;
        },
        [&](IDataReader& row, std::vector<double>& v) {
            // The segment mode is tested first and so wins over a typed start: each restart takes
            // its position from its own row.
            if (segments) {
                v[0] = valueAt(row, p.restartLonColumn);
                v[1] = valueAt(row, p.restartLatColumn);
            } else if (p.typedStart) {
                v[0] = p.startLon;
                v[1] = p.startLat;
            } else {
                v[0] = valueAt(row, p.startLonColumn);
                v[1] = valueAt(row, p.startLatColumn);
            }
        });
}

bool runGeneralInteg(const GeneralIntegParams& p, tess::Feedback& feedback) {
    Operation op("Fun_GeneralInteg", feedback);
    std::vector<int64_t> columns;
    for (const IntegratedColumn& c : p.columns) columns.push_back(c.column);
    // A typed start is ignored in the segment mode, where every restart reads the start columns of
    // its row.
    const bool typed = p.typedStart && p.run.range != IntegrationRange::Segments;
    return integrate(
        op, p.run, columns.size(), false, kGeneralIntegSuffix,
        [&](IDataReader& reader) { return suffixedColumnNames(reader, columns, "_Int"); },
        [&](IDataReader& row, std::vector<double>& v) {
            for (size_t i = 0; i < columns.size(); ++i) v[i] = valueAt(row, columns[i]);
        },
        [&](IDataReader& row, std::vector<double>& v) {
            // Start values follow the order of p.columns, the same order in which columns was
            // filled, so index i means the same quantity in both callbacks.
            for (size_t i = 0; i < p.columns.size(); ++i)
                v[i] = typed ? p.columns[i].startValue : valueAt(row, p.columns[i].startColumn);
        });
}

}  // namespace brackwell
