#pragma once
// Closed-region files: one region per file, its data rows the border points
// in order, closed from the last row back to the first (the file need not
// repeat its first point). Operations that take several regions read them
// from a list file naming one region file a line.
#include <cstdint>
#include <string>
#include <vector>

#include "libs/reader/data_reader.h"
#include "toolbox/frame/operation.h"

namespace brackwell {

// One region: its vertices in file order, as the polygon routines of
// geometry.h take them (xs.data(), ys.data(), size()).
struct Region {
    std::vector<double> xs, ys;
    int64_t size() const { return static_cast<int64_t>(xs.size()); }
};

// Where a region file keeps its points, and the constants added to them.
struct RegionColumns {
    int x = 1;
    int y = 2;
    double xShift = 0;  // added to every vertex x
    double yShift = 0;  // added to every vertex y
};

// Every data row of an open region file, from its first on, is one vertex:
// atof of its X and Y fields plus the constants. The arrays grow with the
// rows read, so they hold exactly what the file delivers. A row that begins
// with the comment mark is a remark inside the border, not a vertex (read as
// one it would put a corner at the constants, far from the region). With
// rows, the bytes of each vertex's row are kept there too; with remarks, the
// bytes of each remark row, after how many vertices it comes.
struct RemarkRow {
    size_t before = 0;  // the vertices read before it
    std::string bytes;
};
Region readRegion(IDataReader& reader, const RegionColumns& columns, std::vector<std::string>* rows = nullptr,
                  std::vector<RemarkRow>* remarks = nullptr);

// The regions of one region file (Inputs::OneFile) or of every file a list
// names (Inputs::List, relative entries from the list's folder), in order,
// read through op: a file that cannot be opened is reported with the
// operation's own text and ends the reading (false).
bool readRegions(Operation& op, const std::string& path, Inputs inputs, const RegionColumns& columns,
                 std::vector<Region>& regions);

}  // namespace brackwell
