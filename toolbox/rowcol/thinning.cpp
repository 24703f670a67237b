/*
 * Copies a chosen part of one file's data rows into a new file whose path is made from the input's
 * path and a suffix. One operation decides row by row from the running row number alone, in a
 * single pass. The other gathers a whole sequential group in memory, orders it by one column,
 * writes its choice and empties the stores before the next group. Both write the header before any
 * row and return false if the output cannot be created.
 */
#include "toolbox/rowcol/thinning.h"

#include <algorithm>
#include <vector>

#include "libs/common/row_order.h"
#include "libs/common/row_store.h"

namespace brackwell {

bool runFileWeak(const FileWeakParams& params, tess::Feedback& feedback) {
    // All three are divisors or moduli below, so a zero must be stopped here, before the operation
    // starts.
    if (params.points == 0 || params.lineStep == 0 || params.pointStep == 0) {
        feedback.reportFailure(kWeakZeroText);
        return false;
    }
    Operation op("Fun_FileWeak", feedback);
    return op.forEachInput(params.path, Inputs::OneFile, [&](Input& in) {
        IDataReader& reader = in.reader;
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, "_Weak"), {in.path})) return false;
        out.write(reader.GetHeader());
        if (reader.MoveFirst()) {
            uint64_t i = 0;
            do {
                if ((i / params.points) % params.lineStep == 0 && (i % params.points) % params.pointStep == 0)
                    out.writeLine(lineBytes(reader));
                ++i;
            } while (reader.MoveNext());
        }
        return op.closeOutput(out);
    });
}

bool runSortSelect(const SortSelectParams& params, tess::Feedback& feedback) {
    if (!groupCountAccepted(params.grouping, feedback)) return false;
    Operation op("Fun_SortSelect", feedback);
    return op.forEachInput(params.path, Inputs::OneFile, [&](Input& in) {
        IDataReader& reader = in.reader;
        auto grouping = groupingFor(op, reader, params.grouping);
        if (!grouping) return false;
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, "_SortSelect"), {in.path})) return false;
        out.write(reader.GetHeader());
        tess::RowStore rows;
        tess::GroupOrder group(params.descending ? tess::GroupSortMode::Decreasing : tess::GroupSortMode::Increasing);
        std::vector<int64_t> chosen;
        walkGroups(
            reader, params.grouping, *grouping, true,
            [&] {
                // Text and sort key go in together for each row, because the positions
                // group.order() gives are used as indices into rows.
                rows.add(lineBytes(reader));
                group.add(reader.GetField(params.sortColumn));
            },
            [&] {
                const std::vector<int64_t>& walk = group.order();
                const int64_t size = static_cast<int64_t>(walk.size());
                if (!params.byCount) {
                    // Position p counts from 1, so p = 3 takes walk[2]; a group with only two rows
                    // then writes nothing.
                    if (params.p >= 1 && params.p <= size) out.write(rows.line(walk[static_cast<size_t>(params.p - 1)]));
                } else {
                    // Keeps the end iterator inside walk: for a group of 4, p = 10 takes 4 rows
                    // and p = -5 takes none.
                    const int64_t taken = std::clamp<int64_t>(params.p, 0, size);
                    chosen.assign(walk.begin(), walk.begin() + taken);
                    // The indices number rows as they were added, so sorting them brings back file
                    // order without changing which rows were chosen.
                    if (params.fileOrder) std::sort(chosen.begin(), chosen.end());
                    tess::writeRowsInOrder(out, rows, chosen);
                }
                // Both stores are emptied together, or the next group's indices would no longer
                // match its texts.
                rows.clear();
                group.clear();
            });
        return op.closeOutput(out);
    });
}

}  // namespace brackwell
