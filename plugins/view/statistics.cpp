/*
 * Reduces one column to formatted figures in a single walk over the reader. columnStatistics feeds
 * the values, or a series derived from neighbouring rows, into a RunningStats, and seriesFields
 * turns that accumulator into texts. The derived series carry just the previous one or two values
 * from row to row, so the rows are never collected.
 */
#include "plugins/view/statistics.h"

#include "libs/common/number.h"

namespace lumaret {

std::string fieldNumber(double value) { return tess::formatC("%.8lf", value); }

SeriesFields seriesFields(const tess::RunningStats& s, bool asWritten) {
    SeriesFields f;
    f.sum = fieldNumber(s.sum());
    f.mean = fieldNumber(s.mean());
    f.deviation = fieldNumber(s.deviation());
    f.rms = fieldNumber(s.rms());
    // Without values the extremes are still their start values: a span of
    // -1e308 - 1e308 says nothing, so those fields stay empty.
    if (!s.empty()) {
        f.span = fieldNumber(s.maximum() - s.minimum());
        // The written text keeps digits that \"%.8lf\" would lose: 1e-9 would otherwise show as
        // 0.00000000.
        f.minimum = asWritten ? s.minimumText() : fieldNumber(s.minimum());
        f.maximum = asWritten ? s.maximumText() : fieldNumber(s.maximum());
    }
    return f;
}

StatisticFields columnStatistics(IDataReader& reader, int column, StatisticSeries series) {
    tess::RunningStats stats;
    // Reads the row the reader stands on; the split has to come before GetField, and the caller
    // moves on between calls.
    auto value = [&] {
        reader.SplitLine();
        return tess::toDouble(reader.GetField(column));
    };
    if (reader.MoveFirst()) {
        switch (series) {
        case StatisticSeries::Values:
            do {
                reader.SplitLine();
                const char* text = reader.GetField(column);
                stats.add(tess::toDouble(text), text);
            } while (reader.MoveNext());
            break;
        case StatisticSeries::Differences: {
            // The first row only primes previous: 3, 5, 4 adds 2 and -1, and a single row adds
            // nothing.
            double previous = value();
            while (reader.MoveNext()) {
                const double v = value();
                stats.add(v - previous);
                previous = v;
            }
            break;
        }
        case StatisticSeries::LineResiduals: {
            // A window of three rows slides down the column: 1, 4, 3 adds (1 + 3) * 0.5 - 4 = -2.
            // Fewer than three rows add nothing, so the 0 standing in for a missing second value
            // never enters a figure.
            double first = value();
            double second = reader.MoveNext() ? value() : 0;
            while (reader.MoveNext()) {
                const double third = value();
                stats.add((first + third) * 0.5 - second);
                first = second;
                second = third;
            }
            break;
        }
        }
    }
    StatisticFields f;
    // Counts what was added, not the rows: n - 1 for differences and n - 2 for line residuals.
    f.count = stats.count();
    f.x = seriesFields(stats, series == StatisticSeries::Values);
    return f;
}

}  // namespace lumaret
