/*
 * Loads a line's rows into four parallel arrays and prepares them for reading between samples.
 * Unit conversion and orientation work on the whole line in place, so both belong before any
 * cursor or sample index is taken from it.
 */
#include "plugins/tools/survey_line.h"

#include <algorithm>
#include <cmath>

#include "libs/common/number.h"
#include "libs/common/sexagesimal.h"
#include "libs/reader/data_reader.h"

namespace gristane {

SurveyLine readSurveyLine(IDataReader& reader, const LineColumns& columns) {
    SurveyLine line;
    if (!reader.MoveFirst()) return line;
    // kNoColumn never reaches GetField; its 0 still gets appended, which keeps the four arrays
    // equally long.
    auto field = [&](int column) { return column == kNoColumn ? 0.0 : tess::toDouble(reader.GetField(column)); };
    do {
        reader.SplitLine();
        line.append(field(columns.base), field(columns.value), field(columns.longitude), field(columns.latitude));
    } while (reader.MoveNext());
    return line;
}

void radiansToDegrees(std::vector<double>& values) {
    for (double& v : values) v *= tess::kDegreesPerRadian;
}

// Only the two ends are compared and nothing is sorted: bases 9, 6, 2 become 2, 6, 9, while 1, 5,
// 3 stay as they are.
void orientAscending(SurveyLine& line) {
    if (line.size() < 2 || line.base.back() > line.base.front()) return;
    std::reverse(line.base.begin(), line.base.end());
    std::reverse(line.value.begin(), line.value.end());
    std::reverse(line.longitude.begin(), line.longitude.end());
    std::reverse(line.latitude.begin(), line.latitude.end());
}

LineSample interpolateAt(const SurveyLine& line, size_t p, size_t c, double x) {
    const double span = line.base[c] - line.base[p];
    // Written as a negated test so that a NaN span also takes c's values instead of being divided
    // by.
    if (!(std::fabs(span) > 1e-10)) return {line.value[c], line.longitude[c], line.latitude[c]};
    // With bases 10 and 20 and values 1 and 3, x = 15 gives 1 + 5 * 2 / 10 = 2; x = 25
    // extrapolates to 4.
    const double dx = x - line.base[p];
    auto at = [&](const std::vector<double>& v) { return v[p] + dx * (v[c] - v[p]) / span; };
    return {at(line.value), at(line.longitude), at(line.latitude)};
}

}  // namespace gristane
