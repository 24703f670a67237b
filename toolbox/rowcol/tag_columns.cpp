/*
 * Copies the rows of a data file with one column appended: a 1 or 0 for membership in a set of
 * intervals, or the row's rank inside its group. Membership needs only the current row once the
 * interval file is loaded, so those rows stream straight through. A rank depends on the whole
 * group, so those rows are held until the group ends and are then written in their input order.
 */
#include "toolbox/rowcol/tag_columns.h"

#include <charconv>
#include <utility>
#include <vector>

#include "libs/common/interval_set.h"
#include "libs/common/number.h"
#include "libs/common/row_store.h"
#include "toolbox/frame/paired_inputs.h"

namespace brackwell {
namespace {

// The intervals of every data row delivered, however many the file's row
// count announced; each with its smaller bound first.
tess::IntervalSet readIntervals(IDataReader& reader, int startColumn, int endColumn) {
    std::vector<std::pair<double, double>> bounds;
    if (reader.MoveFirst()) {
        do {
            reader.SplitLine();
            // Bounds may come in either order: 9 and 3 are stored as (3, 9), and equal bounds such
            // as 4 and 4 as (4, 4).
            const double a = tess::toDouble(reader.GetField(startColumn));
            const double b = tess::toDouble(reader.GetField(endColumn));
            // Written out rather than min and max: a bound that is no
            // number (nan) then always leaves the interval empty.
            bounds.emplace_back(a < b ? a : b, a < b ? b : a);
        } while (reader.MoveNext());
    }
    return tess::IntervalSet(std::move(bounds));
}

}  // namespace

bool runSetTagAdd(const SetTagParams& params, tess::Feedback& feedback) {
    Operation op("Fun_SetTagAdd", feedback);
    const PairedRow data{params.dataPath, params.dataInputs, "Open File1 Failed!"};
    const PairedRow sets{params.setPath, params.setInputs, "Open File2 Failed!"};
    return forEachPair(op, data, sets, [&](Input& file, Input& set) {
        // Read to the end before the first data row, and read anew for each pair, since every data
        // file may come with its own intervals.
        const tess::IntervalSet intervals = readIntervals(set.reader, params.startColumn, params.endColumn);
        IDataReader& reader = file.reader;
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(file.path, "_SetTagAdd"), {file.path, set.path})) return false;
        out.write(extendedHeader(reader, " SetTag"));
        std::string line;
        if (reader.MoveFirst()) {
            do {
                reader.SplitLine();
                line.assign(lineBytes(reader));
                line += intervals.contains(tess::toDouble(reader.GetField(params.valueColumn))) ? " 1" : " 0";
                out.writeLine(line);
            } while (reader.MoveNext());
        }
        return op.closeOutput(out);
    });
}

bool runGroupSortAdd(const GroupSortAddParams& params, tess::Feedback& feedback) {
    if (!groupCountAccepted(params.grouping, feedback)) return false;
    Operation op("Fun_GroupSortAdd", feedback);
    return op.forEachInput(params.path, Inputs::OneFile, [&](Input& in) {
        IDataReader& reader = in.reader;
        auto grouping = groupingFor(op, reader, params.grouping);
        if (!grouping) return false;
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, "_GroupSortAdd"), {in.path})) return false;
        out.write(extendedHeader(reader, " Rank"));
        // rows and group run in step: entry k of one belongs to entry k of the other. Both are
        // filled per row and cleared per group; clearing only one would give later rows the ranks
        // of others. Memory grows with the longest group.
        tess::RowStore rows;
        tess::GroupOrder group(params.mode);
        std::string line;
        walkGroups(
            reader, params.grouping, *grouping, true,
            [&] {
                rows.add(lineBytes(reader));
                group.add(reader.GetField(params.sortColumn));
            },
            [&] {
                const std::vector<int64_t>& ranks = group.ranks();
                for (int64_t k = 0; k < rows.size(); ++k) {
                    line.assign(rows[k]);
                    line += ' ';
                    // An int64_t takes at most 20 characters with its sign. to_chars writes no
                    // terminating zero, so the pointer it returns marks where the digits end.
                    char digits[24];
                    line.append(digits, std::to_chars(digits, digits + sizeof digits, ranks[static_cast<size_t>(k)]).ptr);
                    out.writeLine(line);
                }
                rows.clear();
                group.clear();
            });
        return op.closeOutput(out);
    });
}

}  // namespace brackwell
