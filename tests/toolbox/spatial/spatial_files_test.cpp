// The readers of region files and figure files, through Penwold's reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "spatial_fixture.h"
#include "toolbox/frame/operation.h"
#include "toolbox/spatial/figure_file.h"
#include "toolbox/spatial/region_file.h"

namespace {

using brackwell::Region;
namespace fs = std::filesystem;

// Calls the readers directly, without a dialog page, and gathers the failure texts in `feedback`
// so that a test can compare them.
class SpatialFiles : public spatial_test::SpatialTest {
protected:
    bool readRegions(const std::string& path, brackwell::Inputs inputs, const brackwell::RegionColumns& columns,
                     std::vector<Region>& regions) {
        // Each call builds its own operation, but the feedback outlives it, so failures add up
        // over the calls of one test.
        brackwell::Operation op("Fun_FileInClosed", feedback);
        return brackwell::readRegions(op, path, inputs, columns, regions);
    }
    tess::RecordingFeedback feedback;
};

TEST_F(SpatialFiles, ARegionIsItsRowsShiftedAndACommentRowIsNoVertex) {
    const std::string region = dir.write("square.dat", "% X Y\n0 0\n10 0\n% a remark in the body\n10 10\n0 10\n");
    std::vector<Region> regions;
    // Columns 1 and 2 hold x and y, and the last two values are added to them: the vertex 10 10
    // becomes 10 + 100.5 = 110.5 and 10 - 1 = 9.
    ASSERT_TRUE(readRegions(region, brackwell::Inputs::OneFile, {1, 2, 100.5, -1}, regions));
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].xs, (std::vector<double>{100.5, 110.5, 110.5, 100.5}));
    EXPECT_EQ(regions[0].ys, (std::vector<double>{-1, -1, 9, 9}));
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(SpatialFiles, AListGivesOneRegionPerEntryAndAMissingOneEndsTheReading) {
    fs::create_directories(path("regions"));
    dir.write("regions/a.dat", "% n x y\n1 0 0\n2 1 0\n3 1 1\n");
    dir.write("regions/empty.dat", "% n x y\n");
    const std::string list = dir.write("regions.lst", "% files\nregions/a.dat\nregions/empty.dat\n");
    std::vector<Region> regions;
    ASSERT_TRUE(readRegions(list, brackwell::Inputs::List, {2, 3, 0, 0}, regions));
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[0].xs, (std::vector<double>{0, 1, 1}));
    // A file without rows still gives a region, with no vertices, so regions and list entries stay
    // in step.
    EXPECT_EQ(regions[1].size(), 0);

    regions.clear();
    // The good file stands on both sides of the missing one: a reading that went on past the
    // failure would give two regions, not one.
    const std::string broken = dir.write("broken.lst", "% files\nregions/a.dat\nregions/none.dat\nregions/a.dat\n");
    EXPECT_FALSE(readRegions(broken, brackwell::Inputs::List, {2, 3, 0, 0}, regions));
    EXPECT_EQ(regions.size(), 1u);
    EXPECT_EQ(feedback.failures, std::vector<std::string>{"Open File Failed!"});
}

TEST_F(SpatialFiles, AFigureTableHoldsEveryRowsNameAndChosenColumns) {
    const std::string figures = dir.write("circles.dat", "% name x y r\nA 1 2 3\nB 4 5 6\n% C 7 8 9\n");
    brackwell::FigureTable table;
    brackwell::Operation op("Fun_CircleInChoice", feedback);
    ASSERT_TRUE(op.forEachInput(figures, brackwell::Inputs::OneFile, [&](brackwell::Input& in) {
        // Names come from column 1; the values follow the order asked for, with 0 giving the row
        // number. The row "% C 7 8 9" has "%" as its name, 8 in column 4, the text C read as 0 in
        // column 2, and row number 3.
        table = brackwell::readFigureTable(in.reader, 1, {4, 2, 0});
        return true;
    }));
    ASSERT_EQ(table.size(), 3);
    EXPECT_EQ(table.names, (std::vector<std::string>{"A", "B", "%"}));
    // A comment row is a figure like any other.
    const std::vector<double> expected[] = {{3, 1, 1}, {6, 4, 2}, {8, 0, 3}};
    for (int64_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(std::vector<double>(table.figure(i), table.figure(i) + table.width), expected[i]) << i;
}

}  // namespace
