/*
 * Rewrites data files group by group, either sorting each group's rows or reversing them in
 * blocks. Both cores check the grouping first, then let walkGroups drive two callbacks: one
 * collects a row, the other writes the finished group and empties the store. Just one group's rows
 * are held at a time.
 */
#include "toolbox/rowcol/grouping.h"

#include <algorithm>

#include "libs/common/row_store.h"

namespace brackwell {

bool runGroupSort(const GroupSortParams& params, tess::Feedback& feedback) {
    if (!groupCountAccepted(params.grouping, feedback)) return false;
    Operation op("Fun_GroupSort", feedback);
    return op.forEachInput(params.path, params.inputs, [&](Input& in) {
        IDataReader& reader = in.reader;
        auto grouping = groupingFor(op, reader, params.grouping);
        if (!grouping) return false;
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, "_GroupSort"), {in.path})) return false;
        out.write(reader.GetHeader());
        tess::RowStore rows;
        tess::GroupOrder group(params.mode);
        walkGroups(
            reader, params.grouping, *grouping, true,
            [&] {
                // One row and one key go in together, so a position in group.order() names the
                // same row in rows.
                rows.add(lineBytes(reader));
                group.add(reader.GetField(params.sortColumn));
            },
            [&] {
                tess::writeRowsInOrder(out, rows, group.order());
                rows.clear();
                // Has to be cleared along with rows, or the next group's positions would no longer
                // match its rows.
                group.clear();
            });
        return op.closeOutput(out);
    });
}

bool runGroupReverse(const GroupReverseParams& params, tess::Feedback& feedback) {
    // Also keeps the division by params.number below from dividing by zero.
    if (params.number < 1) {
        feedback.reportFailure(kReversalNumberText);
        return false;
    }
    if (!groupCountAccepted(params.grouping, feedback)) return false;
    const bool byCount = params.reversal != Reversal::BlocksHead && params.reversal != Reversal::BlocksTail;
    const bool alignFirst = params.reversal != Reversal::CountTail && params.reversal != Reversal::BlocksTail;
    Operation op("Fun_GroupReverse", feedback);
    return op.forEachInput(params.path, params.inputs, [&](Input& in) {
        IDataReader& reader = in.reader;
        auto grouping = groupingFor(op, reader, params.grouping);
        if (!grouping) return false;
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, "_GroupReverse"), {in.path})) return false;
        out.write(reader.GetHeader());
        tess::RowStore rows;
        walkGroups(
            reader, params.grouping, *grouping, false, [&] { rows.add(lineBytes(reader)); },
            [&] {
                const int64_t n = rows.size();
                // The division rounds up: 7 rows in 3 blocks give 6 / 3 + 1 = 3 rows a block, so
                // 1-3, 4-6 and 7 from the first row, or 1, 2-4 and 5-7 from the last.
                const int64_t blockSize = byCount ? params.number : (n - 1) / params.number + 1;
                // A group shorter than the block size becomes one block: 4 rows with a size of 10
                // use 4.
                tess::forEachReversedBlock(n, std::min(blockSize, n), alignFirst,
                                           [&](int64_t r) { out.write(rows.line(r)); });
                rows.clear();
            });
        return op.closeOutput(out);
    });
}

}  // namespace brackwell
