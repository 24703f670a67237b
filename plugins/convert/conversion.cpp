#include "plugins/convert/conversion.h"

#include "libs/common/number.h"

namespace varnesk {

tess::CommandResult runConversion(const std::string& path, const Conversion& conversion,
                                  const std::function<bool(tess::CommandContext&)>& ask, tess::Feedback& feedback) {
    tess::CommandSteps steps;
    steps.suffix = conversion.suffix;
    steps.ask = [&](tess::CommandContext& c) {
        if (ask && !ask(c)) return false;
        // Refused before the output exists: a bad choice leaves no file.
        if (const char* error = conversion.check ? conversion.check() : nullptr) {
            c.feedback.reportFailure(error);
            return false;
        }
        return true;
    };
    steps.writeRows = [&](tess::CommandContext& c, tess::OutputFile& out) {
        IDataReader& in = c.reader;
        const RowConversion rows = conversion.prepare(in);
        out.write(in.GetColumnLineEx(rows.headerAdditions.c_str()));
        if (!in.MoveFirst()) return !out.failed();
        std::string line;
        do {
            in.SplitLine();
            line = in.GetLine();
            if (const char* error = rows.convert(in, line)) {
                c.feedback.reportFailure(error);
                // Half a conversion is no result: a file that stops at the
                // row that could not be converted would pass for a whole one.
                out.discard();
                return false;
            }
            line += "\r\n";
            out.write(line);
        } while (in.MoveNext() && !out.failed());
        return !out.failed();
    };
    return tess::runCommand(path, steps, feedback);
}

std::string columnName(IDataReader& reader, int column) {
    reader.SplitHeader();
    return reader.GetField(column);
}

double UtcSource::read(IDataReader& row) const {
    double t = tess::toDouble(row.GetField(column));
    if (addSecond) t += tess::toDouble(row.GetField(secondColumn));
    return t;
}

}  // namespace varnesk
