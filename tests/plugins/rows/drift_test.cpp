// Drift correction on small files: the station means, the correction at the
// first row, the last row and in between, and the rates that are refused.
#include "plugins/rows/drift.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "libs/common/library.h"
#include "tests/plugins/rows/rows_test_util.h"

using namespace rows_test;
using tollivar::DriftParams;

namespace {

struct DriftTest : TempDirTest {};

TEST_F(DriftTest, StationMeansOverEveryDataRow) {
    tollivar::StationPair stations;
    tess::RecordingFeedback fb;
    ASSERT_TRUE(tollivar::measureStations(fixture("drift_station_start.dat"), fixture("drift_station_end.dat"), 1, 3,
                                          stations, fb));
    EXPECT_TRUE(fb.failures.empty());
    // By hand: start (90+110)/2, (979.990+980.010)/2; end (390+400+410)/3, (980.030+980.040+980.050)/3.
    EXPECT_EQ(stations.start.count, 2);
    EXPECT_DOUBLE_EQ(stations.start.time, 100.0);
    EXPECT_NEAR(stations.start.value, 980.000, 1e-12);
    EXPECT_EQ(stations.end.count, 3);
    EXPECT_DOUBLE_EQ(stations.end.time, 400.0);
    EXPECT_NEAR(stations.end.value, 980.040, 1e-12);
    EXPECT_NEAR(stations.valueChange(), 0.04, 1e-12);
    EXPECT_DOUBLE_EQ(stations.timeChange(), 300.0);
}

TEST_F(DriftTest, AMissingStationFileIsReported) {
    tollivar::StationPair stations;
    tess::RecordingFeedback fb;
    EXPECT_FALSE(tollivar::measureStations(fixture("drift_station_start.dat"), (dir / "missing.dat").string(), 1, 3,
                                           stations, fb));
    EXPECT_EQ(fb.failures, std::vector<std::string>{tess::kOpenFailedText});
}

TEST_F(DriftTest, CorrectedColumnIsValueLessElapsedTimeTimesRate) {
    // Rates and rows by hand: w = g - (t - 100) * rate; 0.04 / 300 is what
    // the two station files above give.
    struct Case {
        const char* file;
        double rate;
        std::string expected;
    };
    const std::string header = "% gravity survey\r\n% t lon g\r\n% t lon g Drift_g\r\n";
    const Case cases[] = {
        {"drift_survey.dat", 0.04 / 300, expected("drift_survey_Drift_t_g_stations.dat")},
        // No drift: the value column again.
        {"drift_survey.dat", 0.0,
         header + "100 120.5 980.000 980.000000\r\n200 120.6 980.010 980.010000\r\n"
                  "300 120.7 980.030 980.030000\r\n400 120.8 980.045 980.045000\r\n"},
        // A negative rate adds; the first row keeps its value whatever the rate.
        {"drift_survey.dat", -0.001,
         header + "100 120.5 980.000 980.000000\r\n200 120.6 980.010 980.110000\r\n"
                  "300 120.7 980.030 980.230000\r\n400 120.8 980.045 980.345000\r\n"},
        // No header: no column-name line is made up.
        {"drift_no_header.dat", 0.01, "100 980.000 980.000000\r\n200 980.010 979.010000\r\n300 980.030 978.030000\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " rate " + std::to_string(c.rate));
        DriftParams p;
        p.path = fixture(c.file);
        p.timeColumn = 1;
        p.valueColumn = std::string(c.file) == "drift_no_header.dat" ? 2 : 3;
        p.rate = c.rate;
        tess::RecordingFeedback fb;
        tess::CommandResult r = tollivar::runDrift(p, fb);
        EXPECT_TRUE(r.ok);
        EXPECT_TRUE(fb.failures.empty());
        EXPECT_EQ(readAll(r.outputPath), c.expected);
    }
}

TEST_F(DriftTest, RateFromTheTwoBoxes) {
    struct Case {
        const char* numerator;
        const char* denominator;
        double rate;
    };
    const Case cases[] = {{"0.04000000", "300.00000000", 0.04 / 300}, {"-3", "1.5d1", -0.2}, {"", "5", 0.0}, {"abc", "2", 0.0}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(tollivar::driftRate(c.numerator, c.denominator), c.rate) << c.numerator;
}

TEST_F(DriftTest, ARateThatIsNoNumberIsRefusedBeforeAnythingIsWritten) {
    // Empty boxes read as 0 / 0, a denominator of 0 as x / 0.
    for (double rate : {tollivar::driftRate("", ""), tollivar::driftRate("0.04", "0"),
                        std::numeric_limits<double>::infinity()}) {
        DriftParams p;
        p.path = fixture("drift_survey.dat");
        p.timeColumn = 1;
        p.valueColumn = 3;
        p.rate = rate;
        tess::RecordingFeedback fb;
        EXPECT_FALSE(tollivar::runDrift(p, fb).ok);
        EXPECT_EQ(fb.failures, std::vector<std::string>{tollivar::kDriftRateInvalidText});
        EXPECT_FALSE(fs::exists(dir / "drift_survey_Drift.dat"));
    }
}

}  // namespace
