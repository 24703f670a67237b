#include "toolbox/spatial/region_file.h"

#include "libs/common/number.h"

namespace brackwell {

Region readRegion(IDataReader& reader, const RegionColumns& columns) {
    Region region;
    if (!reader.MoveFirst()) return region;
    do {
        reader.SplitLine();
        if (isCommentRow(reader)) continue;
        region.xs.push_back(tess::toDouble(reader.GetField(columns.x)) + columns.xShift);
        region.ys.push_back(tess::toDouble(reader.GetField(columns.y)) + columns.yShift);
    } while (reader.MoveNext());
    return region;
}

bool readRegions(Operation& op, const std::string& path, Inputs inputs, const RegionColumns& columns,
                 std::vector<Region>& regions) {
    return op.forEachInput(path, inputs, [&](Input& in) {
        regions.push_back(readRegion(in.reader, columns));
        return true;
    });
}

}  // namespace brackwell
