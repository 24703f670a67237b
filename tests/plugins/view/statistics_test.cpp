// The statistics windows of a column, of its differences and of its linear
// residuals: the fields each fills, the texts of the extremes, the edge
// rows, and a spread that survives values far from zero.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "libs/common/number.h"
#include "libs/platform/testing/scripted_ui.h"
#include "lumaret_fixture.h"

namespace {

using namespace view_test;
using lumaret::ColumnCommandFn;
using lumaret::ColumnProcedureFn;
using plat::testing::ScriptedUi;

enum Series { kValues, kDifferences, kResiduals };

// One window of the export of that series on column 2 of the file.
Fields statisticsOf(const std::string& path, Series series, int column = 2) {
    switch (series) {
    case kValues: EXPECT_TRUE(lumaretExport<ColumnCommandFn>("Fun_Statistic")(path.c_str(), column)); break;
    case kDifferences: EXPECT_TRUE(lumaretExport<ColumnCommandFn>("Fun_DiffStatic")(path.c_str(), column)); break;
    case kResiduals: lumaretExport<ColumnProcedureFn>("Fun_LineErroStatic")(path.c_str(), column); break;
    }
    std::vector<Fields> windows = takeStatisticWindows();
    EXPECT_EQ(windows.size(), 1u);
    return windows.empty() ? Fields() : windows[0];
}

TEST(ColumnStatistics, EachSeriesFillsCountAndTheXFields) {
    struct Case {
        const char* rows;
        Series series;
        // count, mean, deviation, rms, sum, span, minimum, maximum
        std::vector<std::string> expected;
    };
    // 1, 2, 4 from numpy (mean, std with ddof=1, sqrt of the mean of
    // squares); its differences 1, 2 and its one residual (1 + 4) / 2 - 2.
    const Case cases[] = {
        {"1 1\n2 2\n3 4.00\n", kValues,
         {"3", "2.33333333", "1.52752523", "2.64575131", "7.00000000", "3.00000000", "1", "4.00"}},
        {"1 1\n2 2\n3 4.00\n", kDifferences,
         {"2", "1.50000000", "0.70710678", "1.58113883", "3.00000000", "1.00000000", "1.00000000", "2.00000000"}},
        {"1 1\n2 2\n3 4.00\n", kResiduals,
         {"1", "0.50000000", "0.00000000", "0.50000000", "0.50000000", "0.00000000", "0.50000000", "0.50000000"}},
        // Equal minima: the text of the first, row 2.
        {"1 5\n2 1.0\n3 3\n4 1\n5 6\n", kValues,
         {"5", "3.20000000", "2.28035085", "3.79473319", "16.00000000", "5.00000000", "1.0", "6"}},
        {"1 -7.5\n", kValues, {"1", "-7.50000000", "0.00000000", "7.50000000", "-7.50000000", "0.00000000", "-7.5", "-7.5"}},
        // Without values the extremes and the span stay empty.
        {"1 -7.5\n", kDifferences, {"0", "0.00000000", "0.00000000", "0.00000000", "0.00000000", "", "", ""}},
        {"1 1\n2 2\n", kResiduals, {"0", "0.00000000", "0.00000000", "0.00000000", "0.00000000", "", "", ""}},
        {"", kValues, {"0", "0.00000000", "0.00000000", "0.00000000", "0.00000000", "", "", ""}},
    };
    tess_test::TempDir dir;
    ScriptedUi ui;
    for (const Case& c : cases) {
        const Fields f = statisticsOf(dataFile(dir, "column.dat", c.rows), c.series);
        const std::vector<std::string> shown = {f.at(1017), f.at(1022), f.at(1024), f.at(1032),
                                                f.at(1034), f.at(1036), f.at(1018), f.at(1020)};
        EXPECT_EQ(shown, c.expected) << c.rows << " series " << c.series;
        // Only the X side is a column's: the Y fields and the fits stay empty.
        for (int id : {1015, 1016, 1019, 1021, 1023, 1025, 1028, 1033, 1035, 1037, 1038, 1041})
            EXPECT_EQ(f.at(id), "") << id;
    }
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_TRUE(ui.Errors().empty());  // no label or field cut short
}

TEST(ColumnStatistics, SpreadOfValuesFarFromZeroIsExact) {
    // 10^5 values 1.7e9 + N(0, 0.01), the normal deviates as the sum of twelve
    // uniform numbers of a 64-bit LCG (seed 12345), written with 6 decimals.
    // Their std with ddof=1 by numpy on the same texts: 0.010023676345926385.
    std::string rows;
    uint64_t x = 12345;
    for (int i = 0; i < 100000; ++i) {
        uint64_t s = 0;
        for (int k = 0; k < 12; ++k) {
            x = x * 6364136223846793005ull + 1442695040888963407ull;
            s += (x >> 33) % 1000000;
        }
        const int64_t micro = 1700000000000000ll + static_cast<int64_t>(s / 100) - 60000;
        rows += tess::formatC("%ld %ld.%06ld\n", static_cast<long>(i), static_cast<long>(micro / 1000000),
                              static_cast<long>(micro % 1000000));
    }
    tess_test::TempDir dir;
    const Fields f = statisticsOf(dataFile(dir, "stamps.dat", rows), kValues);
    EXPECT_EQ(f.at(1017), "100000");
    EXPECT_EQ(f.at(1024), "0.01002368");
}

TEST(ColumnStatistics, FileThatCannotBeOpenedOpensNoWindow) {
    ScriptedUi ui;
    EXPECT_FALSE(lumaretExport<ColumnCommandFn>("Fun_Statistic")("/nonexistent/none.dat", 1));
    EXPECT_FALSE(lumaretExport<ColumnCommandFn>("Fun_DiffStatic")("", 1));
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"打开文件失败!", "打开文件失败!"}));
    EXPECT_TRUE(takeStatisticWindows().empty());
}

TEST(StatisticWindow, ClosesAndGoesByItsButtonAndItsCloseBox) {
    tess_test::TempDir dir;
    const std::string path = dataFile(dir, "column.dat", "1 1\n2 2\n");
    auto statistic = lumaretExport<ColumnCommandFn>("Fun_Statistic");
    ASSERT_TRUE(statistic(path.c_str(), 2));
    ASSERT_TRUE(statistic(path.c_str(), 2));
    std::vector<plat::Dialog*> windows = shownWindows("STATISTIC");
    ASSERT_EQ(windows.size(), 2u);
    // Every field is read-only.
    EXPECT_EQ(windows[0]->GetDlgItemText(plat::IDOK), "关闭");
    plat::testing::DialogDriver(*windows[0]).Click(plat::IDOK);
    windows[1]->SimulateClose();
    plat::ProcessEvents();
    EXPECT_TRUE(shownWindows("STATISTIC").empty());
}

}  // namespace
