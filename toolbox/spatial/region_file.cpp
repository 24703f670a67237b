/*
 * Turns region files into vertex arrays: readRegions has the operation go through the inputs, and
 * readRegion walks each one's rows, parting remarks from vertices.
 */
#include "toolbox/spatial/region_file.h"

#include "toolbox/spatial/row_selection.h"

namespace brackwell {

Region readRegion(IDataReader& reader, const RegionColumns& columns, std::vector<std::string>* rows,
                  std::vector<RemarkRow>* remarks) {
    Region region;
    if (!reader.MoveFirst()) return region;
    do {
        reader.SplitLine();
        if (isCommentRow(reader)) {
            if (remarks) remarks->push_back(RemarkRow{region.xs.size(), std::string(lineBytes(reader))});
            // In a do-while this still runs MoveNext, so a remark cannot stall the loop.
            continue;
        }
        region.xs.push_back(fieldNumber(reader, columns.x) + columns.xShift);
        region.ys.push_back(fieldNumber(reader, columns.y) + columns.yShift);
        // Remarks never get here, so rows passed in empty keeps rows[i] matched to vertex i.
        if (rows) rows->emplace_back(lineBytes(reader));
    } while (reader.MoveNext());
    return region;
}

bool readRegions(Operation& op, const std::string& path, Inputs inputs, const RegionColumns& columns,
                 std::vector<Region>& regions) {
    return op.forEachInput(path, inputs, [&](Input& in) {
        // An input without rows still adds an empty region.
        regions.push_back(readRegion(in.reader, columns));
        return true;
    });
}

}  // namespace brackwell
