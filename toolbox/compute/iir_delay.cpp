#include "toolbox/compute/iir_delay.h"

#include "libs/common/output.h"
#include "libs/reader/ahead_feeder.h"
#include "toolbox/compute/column_picks.h"
#include "toolbox/compute/row_values.h"

namespace brackwell {

bool runIirProcess(const IirParams& p, tess::Feedback& feedback) {
    Operation op("Fun_IIRProcess", feedback);
    const size_t n = p.columns.size();
    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        IDataReader& reader = in.reader;
        const std::vector<int64_t> decimals = firstRowDecimals(reader, p.columns);
        // The first row gives its own value: the filter starts on it.
        std::vector<double> y(n, 0.0);
        if (reader.MoveFirst()) {
            reader.SplitLine();
            for (size_t i = 0; i < n; ++i) y[i] = fieldValue(reader, fieldIndex(p.columns[i]));
        }
        return writeRowsWithValues(op, in, tess::outputPathFor(in.path, kIirSuffix),
                                   suffixedColumnNames(reader, p.columns, "_IIR"),
                                   [&](IDataReader& row, std::string& line) {
                                       for (size_t i = 0; i < n; ++i) {
                                           const double x = fieldValue(row, fieldIndex(p.columns[i]));
                                           y[i] = x * p.k + (1 - p.k) * y[i];
                                           appendValue(line, y[i], decimals[i]);
                                       }
                                   });
    });
}

bool runDelayProcess(const DelayParams& p, tess::Feedback& feedback) {
    Operation op("Fun_DelayProcess", feedback);
    const int64_t d = magnitude(p.rows);
    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        ReaderHolder<IDataReader> other(op.newReader());
        if (!other || !other->Open(in.path.c_str())) {
            op.fail(op.texts().openFailed);
            return false;
        }
        IDataReader& b = *other.get();
        auto appendFields = [&](IDataReader& from, std::string& line) {
            for (int64_t c : p.columns) line.append(" ").append(from.GetField(fieldIndex(c)));
        };
        const std::string names = suffixedColumnNames(in.reader, p.columns, "_D");
        const std::string output = tess::outputPathFor(in.path, kDelaySuffix);

        if (p.rows < 0) {
            // Row r takes row r + d, and once the file has run out its last
            // row, however large d is.
            tess::AheadFeeder ahead(b);
            ahead.skip(d);
            if (ahead.pastEnd()) {
                // d reaches past the last row: no row is ever taken, and each
                // field is the reader's placeholder for a missing one, never
                // a row's value.
                std::string missing;
                for (int64_t c : p.columns) missing.append(" 0_").append(std::to_string(fieldIndex(c)));
                return writeRowsWithValues(op, in, output, names,
                                           [&](IDataReader&, std::string& line) { line += missing; });
            }
            return writeRowsWithValues(op, in, output, names,
                                       [&](IDataReader&, std::string& line) { appendFields(ahead.next(), line); });
        }
        // Rows 1 .. d take the first row; row r beyond them row r - d.
        if (b.MoveFirst()) b.SplitLine();
        int64_t r = 0;
        return writeRowsWithValues(op, in, output, names, [&](IDataReader&, std::string& line) {
            const bool moving = ++r > d;
            if (moving) b.SplitLine();
            appendFields(b, line);
            if (moving) b.MoveNext();
        });
    });
}

}  // namespace brackwell
