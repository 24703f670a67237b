/*
 * Copies an input row by row while a callback appends computed text to each line, with helpers
 * that read a field as a number and format a value for such a callback.
 */
#include "toolbox/compute/row_values.h"

#include <algorithm>
#include <climits>

#include "libs/common/number.h"

namespace brackwell {

bool writeRowsWithValues(const Operation& op, Input& in, const std::string& outputPath, std::string_view names,
                         const std::function<void(IDataReader& reader, std::string& line)>& appendValues) {
    tess::OutputFile out;
    if (!op.createOutput(out, outputPath, {in.path})) return false;
    IDataReader& reader = in.reader;
    out.write(extendedHeader(reader, names));
    std::string line;
    // An input without rows still yields an output holding the header.
    if (reader.MoveFirst()) {
        do {
            reader.SplitLine();
            line.assign(lineBytes(reader));
            appendValues(reader, line);
            line += "\r\n";
            out.write(line);
        } while (reader.MoveNext() && !out.failed());
    }
    return op.closeOutput(out);
}

void appendValue(std::string& line, double value, int64_t decimals) {
    line += ' ';
    // Clamped while still 64 bits wide, so a huge count cannot wrap when narrowed to int; -2
    // becomes 0.
    tess::appendFixed(line, value, static_cast<int>(std::clamp<int64_t>(decimals, 0, tess::kMostDecimals)), false);
}

double fieldValue(IDataReader& reader, int i) { return tess::toDouble(reader.GetField(i)); }

}  // namespace brackwell
