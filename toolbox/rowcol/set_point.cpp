/*
 * Copies each input row by row, writing chosen columns as numbers with their own decimals and the
 * other fields as text. A failed write ends the row loop early, and closeOutput then gives the
 * result for that file.
 */
#include "toolbox/rowcol/set_point.h"

#include "libs/common/number.h"
#include "libs/common/output.h"

namespace brackwell {

bool runSetPoint(const SetPointParams& p, tess::Feedback& feedback) {
    Operation op("Fun_SetPoint", feedback);
    // Element 0 is no column, so four elements make 3 the last one; an empty list gives -1 and no
    // field is reformatted.
    const int64_t count = static_cast<int64_t>(p.columns.size()) - 1;
    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        IDataReader& r = in.reader;
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, "_SetPoint"), {in.path})) return false;
        out.write(r.GetHeader());
        RowText line;
        if (r.MoveFirst()) {
            do {
                r.SplitLine();
                // Only the row's own fields: a short row stays short.
                const int fields = r.GetFieldCount();
                for (int j = 1; j <= fields; ++j) {
                    const char* text = r.GetField(j);
                    // The bound comes first, as it keeps a longer row from indexing past the list.
                    if (j <= count && p.columns[static_cast<size_t>(j)].chosen)
                        line.value(tess::toDouble(text), p.columns[static_cast<size_t>(j)].decimals);
                    else
                        line.field(text);
                }
                out.write(line.finish());
            } while (r.MoveNext() && !out.failed());
        }
        return op.closeOutput(out);
    });
}

}  // namespace brackwell
