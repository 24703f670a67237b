// Degree and radian conversion: the cut-off values, the rebuilt rows, the
// round trip on chosen columns, and the refused choices.
#include "plugins/rows/deg_rad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "libs/common/number.h"
#include "tests/plugins/rows/rows_test_util.h"

using namespace rows_test;
using tollivar::DegRadParams;

namespace {

struct DegRadTest : TempDirTest {
    std::string convert(const std::string& path, const DegRadParams& p) {
        tess::RecordingFeedback fb;
        tess::CommandResult r = tollivar::runDegRad(path, p, fb);
        EXPECT_TRUE(r.ok);
        EXPECT_TRUE(fb.failures.empty());
        return readAll(r.outputPath);
    }
};

std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream s(line);
    for (std::string f; s >> f;) out.push_back(f);
    return out;
}

TEST(ConvertedField, CutToTheDecimalsNotRounded) {
    // Expected texts from Python's "% .15f" (the C printf format), cut by hand.
    struct Case {
        double value;
        int direction;
        uint32_t decimals;
        std::string expected;
    };
    const Case cases[] = {
        {180, 0, 6, " 3.141592"},   // 3.14159265... not rounded up to 3.141593
        {-1, 1, 3, "-57.295"},      // -57.29577951...
        {180, 0, 0, " 3."},         // the point stays
        {0, 0, 15, " 0.000000000000000"},
        {90, 0, 15, " 1.570796326794895"},
        {std::numeric_limits<double>::infinity(), 1, 6, " inf"},  // nothing to cut
        {-std::numeric_limits<double>::infinity(), 0, 0, "-inf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tollivar::convertedField(c.value, tollivar::degRadFactor(c.direction), c.decimals), c.expected)
            << c.value << " " << c.decimals;
}

TEST(ConvertedField, HugeValuesAreWrittenWhole) {
    // 1e300 degrees are 5.7e301... radians: over three hundred digits.
    const std::string text = tollivar::convertedField(1e300, tollivar::degRadFactor(1), 2);
    EXPECT_EQ(text, tess::formatNumber("% .15lf", 1e300 * 57.29577951308239).substr(0, text.size()));
    EXPECT_GT(text.size(), 300u);
    EXPECT_EQ(text.substr(text.size() - 3), ".00");
}

TEST(DegRadParamsError, DirectionCheckedBeforeDecimals) {
    struct Case {
        int direction;
        uint32_t decimals;
        const char* expected;
    };
    const Case cases[] = {
        {0, 0, nullptr},
        {1, 15, nullptr},
        {2, 6, tollivar::kDirectionErrorText},
        {-1, 6, tollivar::kDirectionErrorText},  // no direction chosen
        {0, 16, tollivar::kDecimalsErrorText},
        {5, 99, tollivar::kDirectionErrorText},
    };
    for (const Case& c : cases) {
        DegRadParams p;
        p.direction = c.direction;
        p.decimals = c.decimals;
        const char* error = tollivar::degRadParamsError(p);
        EXPECT_STREQ(error ? error : "", c.expected ? c.expected : "") << c.direction << " " << c.decimals;
    }
}

TEST_F(DegRadTest, RowsRebuiltFromTheirFieldsWithChosenColumnsConverted) {
    const std::string path = fixture("angles_short_last_row.dat");
    struct Case {
        std::vector<int> ticked;
        std::string expected;
    };
    const Case cases[] = {
        // Values by Python "% .15f" of value * 0.017453292519943278, cut to 6 decimals.
        {{0, 1, 1, 0}, expected("angles_short_last_row_DegRad_lon_lat_6.dat")},
        // Nothing ticked: blanks normalised, a blank before every unsigned field.
        {{}, "% name lon lat h\r\n A  180 -1  12.5\r\n B  90 +45 -3\r\n C  0.5  30  0_4\r\n"},
        // A ticked field the row lacks reads as 0.
        {{0, 0, 0, 1}, "% name lon lat h\r\n A  180 -1  0.218166\r\n B  90 +45 -0.052359\r\n C  0.5  30  0.000000\r\n"},
    };
    for (const Case& c : cases) {
        DegRadParams p;
        p.ticked = c.ticked;
        EXPECT_EQ(convert(path, p), c.expected);
    }
}

TEST_F(DegRadTest, DegreesToRadiansAndBackOnTheChosenColumnsOnly) {
    DegRadParams toRad;
    toRad.ticked = {0, 1, 1, 0};
    toRad.decimals = 15;
    convert(fixture("angles_short_last_row.dat"), toRad);
    DegRadParams toDeg = toRad;
    toDeg.direction = 1;
    const std::string back = convert((dir / "angles_short_last_row_DegRad.dat").string(), toDeg);

    const std::vector<std::vector<std::string>> original = {
        {"A", "180", "-1", "12.5"}, {"B", "90", "+45", "-3"}, {"C", "0.5", "30", "0_4"}};
    std::istringstream lines(back);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "% name lon lat h\r");
    for (const auto& row : original) {
        ASSERT_TRUE(std::getline(lines, line));
        const std::vector<std::string> fields = fieldsOf(line);
        ASSERT_EQ(fields.size(), 4u) << line;
        // Untouched columns keep their text, converted ones come back within
        // what 15 decimals of radians hold.
        EXPECT_EQ(fields[0], row[0]);
        EXPECT_EQ(fields[3], row[3]);
        for (int i : {1, 2}) EXPECT_NEAR(tess::toDouble(fields[i]), tess::toDouble(row[i]), 1e-10) << line;
    }
}

TEST_F(DegRadTest, ABadChoiceWritesNothing) {
    DegRadParams p;
    p.direction = 2;
    tess::RecordingFeedback fb;
    EXPECT_FALSE(tollivar::runDegRad(fixture("angles_short_last_row.dat"), p, fb).ok);
    EXPECT_EQ(fb.failures, std::vector<std::string>{tollivar::kDirectionErrorText});
    EXPECT_FALSE(fs::exists(dir / "angles_short_last_row_DegRad.dat"));
}

}  // namespace
