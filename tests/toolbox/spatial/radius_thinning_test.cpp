// 空间半径稀化 and 空间半径稀化Pro: the kept points against the quadratic
// loops that define them, on random clusters, and whole runs through the
// dialog seam on small files: the radius edge cases, the priorities and
// their ties, the sphere's east scale, and a list of inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <list>
#include <random>
#include <string>
#include <vector>

#include "spatial_fixture.h"
#include "toolbox/operations.h"
#include "toolbox/spatial/radius_thinning.h"

namespace {

using brackwell::CoordinateMode;
using brackwell::PlanePoint;
using brackwell::RadiusPriority;
using spatial_test::PageAnswer;

// The squared distance of (x, y) from the chosen (x0, y0), written as the
// loops below have always computed it.
double loopD2(CoordinateMode mode, double x0, double y0, double x, double y) {
    // The cosine comes from y0, the chosen point's latitude, so the distance is not symmetric:
    // swapping the two points can change whether they lie within r.
    const double c = mode == CoordinateMode::SphereDegrees ? std::cos(y0 * 0.017453292519943295)
                     : mode == CoordinateMode::SphereRadians ? std::cos(y0)
                                                             : 1.0;
    // The factors are multiplied left to right. Grouping c * c first could round differently and
    // turn a borderline comparison with r * r.
    return (x - x0) * (x - x0) * c * c + (y - y0) * (y - y0);
}

// 空间半径稀化: each row not yet flagged is taken and flags every later row
// within r of it.
std::vector<bool> fileOrderLoop(const std::vector<PlanePoint>& p, CoordinateMode mode, double r) {
    // flagged marks rows that are settled, either taken or suppressed, while taken holds the
    // answer. A suppressed row suppresses nothing itself: with rows at 0, 0.4 and 0.8 and r 0.5,
    // the second is flagged by the first and the third stays.
    std::vector<bool> flagged(p.size(), false), taken(p.size(), false);
    for (size_t i = 0; i < p.size(); ++i) {
        if (flagged[i]) continue;
        flagged[i] = taken[i] = true;
        // Starting at i + 1 is enough, because every row before i is already flagged by the time i
        // is reached.
        for (size_t j = i + 1; j < p.size(); ++j)
            if (!flagged[j] && loopD2(mode, p[i].x, p[i].y, p[j].x, p[j].y) < r * r) flagged[j] = true;
    }
    return taken;
}

// 空间半径稀化Pro: a list of candidates in file order; the best is found by
// a walk from the head that takes a later one only when strictly better.
std::vector<bool> priorityLoop(const std::vector<PlanePoint>& p, const std::vector<double>& v, CoordinateMode mode,
                               double r, int priority) {
    std::vector<bool> selected(p.size(), false);
    // A list lets a row be erased from the middle while the iterators to the others stay valid and
    // file order is kept.
    std::list<size_t> candidates;
    for (size_t i = 0; i < p.size(); ++i) candidates.push_back(i);
    while (!candidates.empty()) {
        auto chosen = candidates.begin();
        // Strict comparisons leave ties with the earlier row. They also fix what NaN does: a NaN
        // at the head is never beaten and is chosen at once, while a NaN further back never beats
        // the current choice.
        for (auto it = candidates.begin(); it != candidates.end(); ++it) {
            if (priority == 1 && v[*it] > v[*chosen]) chosen = it;
            if (priority == 2 && v[*it] < v[*chosen]) chosen = it;
        }
        const size_t c = *chosen;
        selected[c] = true;
        // The chosen row must leave the list before the sweep. With r 0, or a NaN coordinate, its
        // distance to itself is not below r * r, so the sweep would keep it and the outer loop
        // would not end.
        candidates.erase(chosen);
        for (auto it = candidates.begin(); it != candidates.end();)
            it = loopD2(mode, p[c].x, p[c].y, p[*it].x, p[*it].y) < r * r ? candidates.erase(it) : std::next(it);
    }
    return selected;
}

TEST(RadiusKeep, TwoThousandRandomPointsKeepWhatTheLoopsKeep) {
    std::mt19937 gen(40);
    // Between latitudes 55 and 62 the cosine falls from about 0.57 to 0.47, so a radius of 0.3
    // reaches from about 0.52 to 0.64 degrees of longitude, and the two modes thin differently.
    std::uniform_real_distribution<double> lon(100, 104), lat(55, 62);
    std::uniform_int_distribution<int> value(0, 6);  // many equal values
    std::vector<PlanePoint> pts;
    std::vector<double> values;
    for (int i = 0; i < 2000; ++i) {
        pts.push_back({lon(gen), lat(gen)});
        // Rows 5, 102, 199 and so on have no value. Row 0 has one, so a NaN row is chosen only
        // after the rows ahead of it have gone and it heads the list.
        values.push_back(i % 97 == 5 ? std::nan("") : value(gen));
    }
    // At distance 0, whichever of rows 99 and 100 is chosen removes the other, so at most one of
    // them is kept.
    pts[100] = pts[99];  // a repeated point
    // Distances to this row are NaN and never below r * r, so the loops keep it and it removes
    // nothing.
    pts[200] = {std::nan(""), 58};
    for (CoordinateMode mode : {CoordinateMode::SphereDegrees, CoordinateMode::PlaneDegrees}) {
        SCOPED_TRACE(static_cast<int>(mode));
        const std::vector<bool> byOrder = fileOrderLoop(pts, mode, 0.3);
        EXPECT_EQ(brackwell::radiusKeep(pts, values, mode, 0.3, RadiusPriority::FileOrder), byOrder);
        // Here 1 means largest first and 2 smallest first, one more than the matching items 0 and
        // 1 of the dialog page used by thinPro.
        for (int priority : {1, 2}) {
            SCOPED_TRACE(priority);
            EXPECT_EQ(brackwell::radiusKeep(pts, values, mode, 0.3, static_cast<RadiusPriority>(priority)),
                      priorityLoop(pts, values, mode, 0.3, priority));
        }
    }
}

const char kHeader[] = "% points\r\n% x y v\r\n";

// Both helpers read back run_RadiusWeak.dat, so the input handed to them has to be named run.dat.
// They leave their output at the same path, so a result must be held in a string before the next
// run.
class RadiusWeak : public spatial_test::SpatialTest {
protected:
    // 空间半径稀化 on one file: X 1, Y 2, coordinate item (0 degrees, 2 plane), radius.
    std::string thin(const std::string& file, int modeItem, const std::string& radius) {
        answer(PageAnswer{file, {{5, "1"}, {6, "2"}, {8, radius}}, {{2, 1}, {7, modeItem}}});
        Fun_RadiusWeak();
        return read("run_RadiusWeak.dat");
    }
    // 空间半径稀化Pro on one file: priority item (0 largest, 1 smallest, 2 order), value column 3.
    std::string thinPro(const std::string& file, int priorityItem, int modeItem, const std::string& radius) {
        answer(PageAnswer{file, {{2, "1"}, {3, "2"}, {5, "3"}, {8, radius}}, {{1, 1}, {4, priorityItem}, {7, modeItem}}});
        RadiusWeakPro();
        return read("run_RadiusWeak.dat");
    }
};

TEST_F(RadiusWeak, TheRadiusIsStrictAndTheSphereScalesEastByTheKeptPointsLatitude) {
    struct Case {
        const char* what;
        const char* rows;
        int modeItem;
        const char* radius;
        const char* kept;
    };
    // Worked against r * r = 0.25: points 0.5 apart give 0.25, which is not below it, so both
    // stay; 0.9 east at latitude 60 gives (0.9 * 0.5)² = 0.2025 and is removed, but 0.81 in the
    // plane.
    const Case cases[] = {
        {"0.4 apart, r 0.5: the second is within the first", "0 0 1\n0.4 0 5\n0.8 0 2\n", 2, "0.5",
         "0 0 1\r\n0.8 0 2\r\n"},
        {"exactly r apart: both stay", "0 0 1\n0.5 0 1\n", 2, "0.5", "0 0 1\r\n0.5 0 1\r\n"},
        {"r 0 keeps even a repeated point", "1 1 1\n1 1 1\n", 2, "0", "1 1 1\r\n1 1 1\r\n"},
        {"latitude 60: 0.9 east is 0.45 away", "0 60 1\n0.9 60 1\n", 0, "0.5", "0 60 1\r\n"},
        {"the same in the plane is 0.9 away", "0 60 1\n0.9 60 1\n", 2, "0.5", "0 60 1\r\n0.9 60 1\r\n"},
        // sqrt(1 + 60²) = 60.0083 from the equator, sqrt(0.25 + 60²) = 60.0021 from latitude 60
        {"the kept point's latitude scales: from the equator", "0 0 1\n1 60 1\n", 0, "60.005",
         "0 0 1\r\n1 60 1\r\n"},
        {"the kept point's latitude scales: from latitude 60", "1 60 1\n0 0 1\n", 0, "60.005", "1 60 1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = write("run.dat", std::string("% points\n% x y v\n") + c.rows);
        EXPECT_EQ(thin(file, c.modeItem, c.radius), std::string(kHeader) + c.kept);
        // Messages pile up over the cases, so the last one belongs to this run.
        EXPECT_EQ(ui.MessageTexts().back(), "空间半径稀化完成!");
    }
}

TEST_F(RadiusWeak, ProChoosesByValueTheEarliestOnTiesAndByOrderAsTheFirstOperation) {
    struct Case {
        const char* what;
        const char* rows;
        int priorityItem;
        const char* kept;
    };
    // In the first case 5 is chosen and both neighbours, 0.4 away, go. Smallest first takes the
    // row at 0, which removes the one at 0.4 but cannot reach 0.8.
    const Case cases[] = {
        {"largest first: the middle one removes both others", "0 0 1\n0.4 0 5\n0.8 0 2\n", 0, "0.4 0 5\r\n"},
        {"smallest first", "0 0 1\n0.4 0 5\n0.8 0 2\n", 1, "0 0 1\r\n0.8 0 2\r\n"},
        {"equal values: the earlier row", "0 0 5\n0.4 0 5\n", 0, "0 0 5\r\n"},
        {"equal values, smallest first: the earlier row", "0 0 5\n0.4 0 5\n", 1, "0 0 5\r\n"},
        {"file order", "0 0 1\n0.4 0 5\n0.8 0 2\n", 2, "0 0 1\r\n0.8 0 2\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = write("run.dat", std::string("% points\n% x y v\n") + c.rows);
        EXPECT_EQ(thinPro(file, c.priorityItem, 2, "0.5"), std::string(kHeader) + c.kept);
        EXPECT_EQ(ui.MessageTexts().back(), "空间半径稀化完成!");
    }

    // With one value throughout, 300 points on a grid of step 0.05 include repeats and pairs about
    // 0.2 apart, where rounding decides the strict test. Both operations must decide alike.
    std::mt19937 gen(3);
    std::uniform_int_distribution<int> cell(0, 40);
    std::string rows = "% points\n% x y v\n";
    for (int i = 0; i < 300; ++i) rows += std::to_string(cell(gen) * 0.05) + " " + std::to_string(cell(gen) * 0.05) + " 1\n";
    const std::string file = write("run.dat", rows);
    const std::string byOrder = thinPro(file, 2, 2, "0.2");
    EXPECT_EQ(thin(file, 2, "0.2"), byOrder);
    // Output lines end in \r\n, so keeping every row would make the output longer than the input.
    // Being shorter shows that rows were dropped, and that the equality above is not between two
    // untouched copies.
    EXPECT_LT(byOrder.size(), rows.size());
}

TEST_F(RadiusWeak, AListGivesEachInputItsOwnOutputAndFailuresSayTheirText) {
    write("a.dat", "% x y\n0 0\n0.1 0\n");
    write("sub/b.dat", "% x y\n5 5\n9 9\n");
    const std::string list = write("runs.lst", "% files\na.dat\nsub/b.dat\n");
    // Item 0 of control 2 says the file is a list; the single-file runs answer 1.
    answer(PageAnswer{list, {{5, "1"}, {6, "2"}, {8, "0.5"}}, {{2, 0}, {7, 2}}});
    Fun_RadiusWeak();
    EXPECT_EQ(read("a_RadiusWeak.dat"), "% x y\r\n0 0\r\n");
    EXPECT_EQ(read("sub/b_RadiusWeak.dat"), "% x y\r\n5 5\r\n9 9\r\n");
    EXPECT_FALSE(exists("runs_RadiusWeak.lst"));

    answer(PageAnswer{path("missing.dat"), {{5, "1"}, {6, "2"}, {8, "0.5"}}, {{2, 1}}});
    Fun_RadiusWeak();
    ui.OnDialog([](plat::testing::DialogDriver& d) { d.Cancel(); });
    RadiusWeakPro();
    // Three runs leave two messages: the list reports completion once for its two inputs, the
    // missing file reports its failure, and the cancelled dialog adds nothing.
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"空间半径稀化完成!", "Open File Failed!"}));
}

}  // namespace
