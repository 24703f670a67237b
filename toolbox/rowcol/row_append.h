#pragma once
// The walk of the operations that append new values to every data row:
// each input copied beside itself, its column-name line extended by the new
// names, each row as read followed by what the operation adds.
//
//   brackwell::appendToEveryRow(op, path, inputs, "_Deg",
//       [](IDataReader& r) { return std::string(" lat_Deg"); },
//       [](IDataReader& r, std::string& line) { line += " 30.5"; });
#include <string>

#include "libs/common/output.h"
#include "toolbox/frame/operation.h"

namespace brackwell {

// names(reader) gives the new names, each after a blank; append(reader,
// line) adds to the row's bytes, the reader split on that row. False when a
// failure was reported; outputs already written stay.
template <typename Names, typename Append>
bool appendToEveryRow(Operation& op, const std::string& path, Inputs inputs, const char* suffix, Names&& names,
                      Append&& append) {
    return op.forEachInput(path, inputs, [&](Input& in) {
        IDataReader& r = in.reader;
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, suffix), {in.path})) return false;
        out.write(extendedHeader(r, names(r)));
        std::string line;
        if (r.MoveFirst()) {
            do {
                r.SplitLine();
                line.assign(lineBytes(r));
                append(r, line);
                line += "\r\n";
                out.write(line);
            } while (r.MoveNext() && !out.failed());
        }
        return op.closeOutput(out);
    });
}

}  // namespace brackwell
