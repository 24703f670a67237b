#pragma once
// Running integrals of row values over time:
//
//   计算 > 经纬积分 (Fun_LonLatInteg): east and north velocities dead-reckoned
//     into longitude and latitude on the sphere of the WGS84 equatorial
//     radius; "_LonLatTnteg", columns " LonInteg LatInteg".
//   计算 > 一般积分 (Fun_GeneralInteg): chosen columns integrated one by one;
//     "_Integ", columns "<name>_Int".
//
// Both restart on each file's first row, and in the segment mode wherever the
// row condition fails; a restart row shows the restart values themselves.
#include <cstdint>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "toolbox/frame/operation.h"
#include "toolbox/frame/row_condition.h"

namespace brackwell {

inline constexpr char kLonLatIntegDoneText[] = "经纬积分完成!";
// Spelt so since the first files were written; stored outputs carry it.
inline constexpr char kLonLatIntegSuffix[] = "_LonLatTnteg";
inline constexpr char kGeneralIntegDoneText[] = "积分完成!";
inline constexpr char kGeneralIntegSuffix[] = "_Integ";

// Which value of a quantity a row integrates.
enum class IntegrationRule {
    Current = 1,   // this row's
    Previous = 2,  // the previous row's
    Mean = 3,      // the mean of both
};

struct IntegrationSettings {
    IntegrationRule rule = IntegrationRule::Current;
    // false: every step is the period; true: the step is the difference of
    // the time stamps of this row and the previous one, times the period.
    bool timeStamps = false;
    double period = 1.0;
};

// The integration state of one run: the running integrals, the previous raw
// values and the previous time stamp. The quantities are summed (value ×
// step), or, for lonLat, the two are east and north velocities (m/s) moving
// a longitude and a latitude (degrees) on the sphere.
class Integration {
public:
    Integration(const IntegrationSettings& settings, size_t count, bool lonLat = false);

    // A new file: previous values and time stamp 0.
    void startFile();
    // One row: its time stamp (read in the time-stamp mode only) and raw
    // values. On a restart the integrals become start; otherwise each
    // advances by the value the rule takes over this row's step. Either way
    // the raw values and the time stamp become the previous ones.
    void row(double timeStamp, const std::vector<double>& raw, bool restart, const std::vector<double>& start);

    const std::vector<double>& values() const { return m_integrals; }
    // The step of the last row, s.
    double step() const { return m_step; }

private:
    IntegrationSettings m_settings;
    bool m_lonLat;
    std::vector<double> m_integrals, m_previous, m_used;
    double m_previousTime = 0.0;
    double m_step = 0.0;
};

enum class IntegrationRange {
    WholeFile = 1,  // only each file's first row restarts
    Segments = 2,   // so does every row that fails the row condition
};

// What both operations share on their pages.
struct IntegrationRun {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    IntegrationSettings settings;
    int64_t timeColumn = -1;
    IntegrationRange range = IntegrationRange::WholeFile;
    RowTest continues;  // the segment mode's row condition
    int64_t decimals = 6;
};

struct LonLatIntegParams {
    IntegrationRun run;
    int64_t veColumn = -1, vnColumn = -1;
    bool knots = false;
    // Segment mode: the columns each restart reads its position from.
    int64_t restartLonColumn = -1, restartLatColumn = -1;
    // Whole file: the start from the first row's columns, or typed.
    bool typedStart = false;
    int64_t startLonColumn = -1, startLatColumn = -1;
    double startLon = 0.0, startLat = 0.0;
};

struct IntegratedColumn {
    int64_t column = 0;
    // Where its restart value comes from: a column of the restart row, or
    // the number typed.
    int64_t startColumn = -1;
    double startValue = 0.0;
};

struct GeneralIntegParams {
    IntegrationRun run;
    std::vector<IntegratedColumn> columns;
    bool typedStart = false;  // never in the segment mode: restarts read their columns
};

// Each writes its output for every input. False after a reported failure.
bool runLonLatInteg(const LonLatIntegParams& params, tess::Feedback& feedback);
bool runGeneralInteg(const GeneralIntegParams& params, tess::Feedback& feedback);

}  // namespace brackwell
