// 测线线段化 run whole: the page answered through the dialog seam, the one
// output compared byte for byte.
#include <string>
#include <vector>

#include "spatial_fixture.h"
#include "toolbox/operations.h"
#include "toolbox/spatial/figure_file.h"
#include "toolbox/spatial/track_segment.h"

namespace spatial_test {
namespace {

using Texts = std::vector<std::string>;
constexpr int kListFile = 0, kSingleFile = 1;
const std::string kHead = "% Name X1 Y1 X2 Y2\r\n";

class TrackSegment : public SpatialTest {
protected:
    void ask(const std::string& file, int fileType) {
        answer(PageAnswer{file, {{5, "1"}, {8, "2"}}, {{2, fileType}}});
    }
};

TEST_F(TrackSegment, EachTrackBecomesTheFeetOfItsEndsOnItsLine) {
    struct Case {
        const char* what;
        std::string rows;
        std::string line;
    };
    const Case cases[] = {
        {"points on y = 2x + 1", "1.0 3.0\r\n2.5 6.0\r\n3.0 7.0\r\n4.0 9.0\r\n", "track 1.0 3.0 4.0 9.0"},
        {"due north", "5.25 1.5\r\n5.25 2.5\r\n5.25 3.5\r\n", "track 5.25 1.5 5.25 3.5"},
        {"one row", "120.12 30.5\r\n", "track 120.12 30.5 120.12 30.5"},
        // The first row's texts set the decimals of both ends.
        {"decimals of the first row", "120.12 30.5\r\n120.135 30.5\r\n120.1501 30.5\r\n",
         "track 120.12 30.5 120.15 30.5"},
        // The feet of the ends, not the extent: 0 to 2 of a track reaching 4.
        {"doubling back", "0 0\r\n4 0\r\n2 0\r\n", "track 0 0 2 0"},
        // Feet of the ends on the orthogonal regression line (numpy's SVD):
        // (-0.06524758, 0.2763932) and (6.06524758, 1.7236068).
        {"feet off the points", "0.00 0.00\r\n2.00 2.00\r\n4.00 0.00\r\n6.00 2.00\r\n", "track -0.07 0.28 6.07 1.72"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.ClearMessages();
        const std::string in = write("track.dat", "% x y\r\n" + c.rows);
        ask(in, kSingleFile);
        Fun_TrackSegment();
        EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kTrackSegmentDoneText});
        EXPECT_EQ(read("track_TrackSegment.dat"), kHead + c.line + "\r\n");
    }
}

TEST_F(TrackSegment, AListGivesOneLinePerTrackInListOrderAndNamesTheEmptyOnes) {
    write("lines/c.dat", "% x y\r\n1 1\r\n2 2\r\n");
    write("lines/empty.dat", "% x y\r\n");
    write("lines/a.b.dat", "% x y\r\n1 0\r\n3 0\r\n");
    write("lines/z.dat", "% x y\r\n5 5\r\n");
    const std::string list = write("lines/runs.lst", "% path\r\nc.dat\r\nempty.dat\r\na.b.dat\r\nz.dat\r\n");
    ask(list, kListFile);
    Fun_TrackSegment();
    EXPECT_EQ(ui.MessageTexts(), (Texts{brackwell::emptyTracksText({"empty"}), brackwell::kTrackSegmentDoneText}));
    EXPECT_EQ(read("lines/runs_TrackSegment.lst"), kHead + "c 1 1 2 2\r\na.b 1 0 3 0\r\nz 5 5 5 5\r\n");
    // The segment operations read it as a figure file.
    tess::RecordingFeedback feedback;
    brackwell::FigureTable table;
    brackwell::Operation op("Fun_FileNearLine", feedback);
    ASSERT_TRUE(op.forEachInput(path("lines/runs_TrackSegment.lst"), brackwell::Inputs::OneFile, [&](brackwell::Input& in) {
        table = brackwell::readFigureTable(in.reader, 1, {2, 3, 4, 5});
        return true;
    }));
    EXPECT_EQ(table.names, (Texts{"c", "a.b", "z"}));
    EXPECT_EQ(std::vector<double>(table.figure(1), table.figure(1) + 4), (std::vector<double>{1, 0, 3, 0}));

    // A track that cannot be opened ends the walk; the lines before it stay.
    ui.ClearMessages();
    write("lines/runs.lst", "% path\r\nc.dat\r\nmissing.dat\r\nz.dat\r\n");
    ask(list, kListFile);
    Fun_TrackSegment();
    EXPECT_EQ(ui.MessageTexts(), Texts{"Open File Failed!"});
    EXPECT_EQ(read("lines/runs_TrackSegment.lst"), kHead + "c 1 1 2 2\r\n");
}

}  // namespace
}  // namespace spatial_test
