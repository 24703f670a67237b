// Random samples with fixed seeds: the statistics of each series and the
// layout of the written file.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fileops_test_support.h"
#include "plugins/fileops/sample.h"

using namespace cobbrin;
using namespace fileopstest;

namespace {

// With a fixed seed the statistical bounds below hold on every run or on none, so a failure can be
// repeated.
constexpr uint64_t kSeed = 20261217;

struct Moments {
    double mean = 0, variance = 0, lag1 = 0;
};

// Needs at least two values that are not all equal, or the divisions give NaN. For 1, 2, 3, 4 the
// mean is 2.5, the squares sum to 5 and the neighbour products to 1.25, so lag1 is 0.25 and
// variance 5 / 3.
Moments momentsOf(const std::vector<double>& x) {
    Moments m;
    const double n = static_cast<double>(x.size());
    for (double v : x) m.mean += v;
    m.mean /= n;
    double cov = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        const double d = x[i] - m.mean;
        m.variance += d * d;
        if (i > 0) cov += d * (x[i - 1] - m.mean);
    }
    // Taken while variance is still the plain sum of squares; after the next line the ratio would
    // be too large by the factor n - 1.
    m.lag1 = cov / m.variance;
    m.variance /= n - 1;
    return m;
}

TEST(SampleSeriesTest, MeanVarianceAndLagOneCorrelationOfEachMethod) {
    struct Case {
        const char* name;
        SampleParams params;
        // Uniform from -2 to 6 has mean 2 and variance 8 * 8 / 12 = 5.33. AR(1) with K 0.8 and
        // unit noise settles at 1 / (1 - 0.64) = 2.78. Markov(1) keeps exp(-1 / 5) = 0.82 of a
        // value per step at spread 2, so variance 4.
        double mean, variance, rho;  // of the stationary series
    };
    // Fields that set leaves alone keep their defaults; the "t = 0" case relies on this for
    // markovt.
    auto with = [](int method, auto set) {
        SampleParams p;
        p.method = method;
        set(p);
        return p;
    };
    const Case cases[] = {
        {"uniform", with(kSampleUniform, [](SampleParams& p) { p.x1 = -2; p.x2 = 6; }), 2.0, 64.0 / 12.0, 0.0},
        {"normal", with(kSampleNormal, [](SampleParams& p) { p.mean = 10; p.std = 3; }), 10.0, 9.0, 0.0},
        {"AR(1)", with(kSampleAR1, [](SampleParams& p) { p.arK = 0.8; p.arWstd = 1; }), 0.0, 1.0 / (1 - 0.64), 0.8},
        {"Markov(1)", with(kSampleMarkov1, [](SampleParams& p) { p.markovT = 1; p.markovt = 5; p.markovStd = 2; }),
         0.0, 4.0, std::exp(-0.2)},
        // No correlation time: independent draws of the given spread.
        {"Markov(1), t = 0", with(kSampleMarkov1, [](SampleParams& p) { p.markovStd = 2; }), 0.0, 4.0, 0.0},
    };
    // Long enough for the start value to stop mattering: its share shrinks by the factor rho with
    // each step.
    const int n = 8000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleSeries series(c.params, kSeed);
        std::vector<double> x(n);
        for (double& v : x) v = series.next();
        const Moments m = momentsOf(x);
        // Four large-sample standard errors of an AR(1) series with
        // correlation rho (Box, Jenkins and Reinsel, "Time Series Analysis").
        const double r2 = c.rho * c.rho;
        // Correlation makes the mean less certain. For AR(1) the last factor is 1.8 / 0.2 = 9,
        // which widens the bound from about 0.075 to 0.22.
        EXPECT_NEAR(m.mean, c.mean, 4 * std::sqrt(c.variance / n * (1 + c.rho) / (1 - c.rho)));
        // The 2 / n belongs to normal values; the variance of uniform ones scatters less, so for
        // them the bound is merely wider.
        EXPECT_NEAR(m.variance, c.variance, 4 * c.variance * std::sqrt(2.0 / n * (1 + r2) / (1 - r2)));
        EXPECT_NEAR(m.lag1, c.rho, 4 * std::sqrt((1 - r2) / n));
    }
}

TEST(SampleSeriesTest, TheSameSeedGivesTheSameSeries) {
    SampleParams p;
    p.method = kSampleNormal;
    p.std = 1;
    // The draws of a and b alternate below, so the test also fails if two series share their
    // random state.
    SampleSeries a(p, kSeed), b(p, kSeed), c(p, kSeed + 1);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const double va = a.next();
        EXPECT_EQ(va, b.next());
        // Once a difference is seen, c is no longer advanced; one is enough.
        differs = differs || va != c.next();
    }
    EXPECT_TRUE(differs);
}

TEST(WriteSampleFileTest, LayoutAndSeriesWithoutNoise) {
    struct Case {
        const char* name;
        SampleParams params;
        // False only without a method, and even then the header is written and no failure
        // reported. A count of zero or less is a success with the header alone.
        bool result;
        std::string text;
    };
    auto with = [](int method, int64_t count, auto set) {
        SampleParams p;
        p.method = method;
        p.count = count;
        set(p);
        return p;
    };
    // In the AR cases the start value 7 is not written itself: the first row is already one step
    // on, 0 * 7 = 0 or 1 * 7 = 7.
    const std::string head = "% Xrand\r\n";
    const Case cases[] = {
        {"uniform X1 = X2", with(kSampleUniform, 3, [](SampleParams& p) { p.x1 = p.x2 = 5; }), true,
         head + " 5.000000\r\n 5.000000\r\n 5.000000\r\n"},
        {"normal std 0", with(kSampleNormal, 2, [](SampleParams& p) { p.mean = -1.5; }), true,
         head + "-1.500000\r\n-1.500000\r\n"},
        {"AR K 0", with(kSampleAR1, 2, [](SampleParams& p) { p.arX0 = 7; }), true, head + " 0.000000\r\n 0.000000\r\n"},
        {"AR K 1", with(kSampleAR1, 2, [](SampleParams& p) { p.arX0 = 7; p.arK = 1; }), true,
         head + " 7.000000\r\n 7.000000\r\n"},
        // 8 e^(-n/2) for n = 1, 2, 3, by hand.
        {"Markov std 0",
         with(kSampleMarkov1, 3, [](SampleParams& p) { p.markovX0 = 8; p.markovT = 1; p.markovt = 2; }), true,
         head + " 4.852245\r\n 2.943036\r\n 1.785041\r\n"},
        {"count 0", with(kSampleUniform, 0, [](SampleParams&) {}), true, head},
        {"negative count", with(kSampleNormal, -4, [](SampleParams&) {}), true, head},
        {"no method", with(kSampleNone, 5, [](SampleParams&) {}), false, head},
    };
    // All cases write the same x.txt, so each run must also drop the old content: "count 0"
    // follows a file of three rows.
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tess::RecordingFeedback feedback;
        EXPECT_EQ(writeSampleFile(dir.path("x.txt"), c.params, kSeed, feedback), c.result);
        EXPECT_TRUE(feedback.failures.empty());
        EXPECT_EQ(readAll(dir.path("x.txt")), c.text);
    }
}

TEST(WriteSampleFileTest, AFileThatCannotBeCreatedIsReported) {
    TempDir dir;
    SampleParams p;
    p.method = kSampleUniform;
    tess::RecordingFeedback feedback;
    // The path is the folder itself, which exists but cannot be opened as a file to write.
    EXPECT_FALSE(writeSampleFile(dir.path(), p, kSeed, feedback));
    EXPECT_EQ(feedback.failures, std::vector<std::string>{tess::kWriteFailedText});
}

}  // namespace
