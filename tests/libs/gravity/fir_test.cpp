/*
 * Tests the built-in filter tables as plain data and the filter object that the library's factory
 * returns. The table tests check symmetry, unit sum and frequency response; the object tests push
 * samples one by one and compare the output with a convolution written out here. The two are
 * linked: unit sum, together with padding the history by the first sample, is why a constant input
 * comes out unchanged at once. Coefficients must be chosen before samples count, and a refused
 * choice empties the filter.
 */
#include <cmath>
#include <cstdint>
#include <vector>

#include "libs/gravity/heftmoor_fixture.h"

namespace {

// The shipped tables, read as data: types 2 to 5 one after the other.
const double kTables[] = {
#include "libs/gravity/fir_tables.inc"
};

// start and taps cut one filter out of kTables. The starts are running totals of the lengths: 0,
// 361, 361 + 481 = 842, 842 + 601 = 1443, and 1443 + 721 gives the 2164 values expected below.
struct Table {
    int type;
    std::int64_t start, taps;
    double halfFrequency, stopFrequency;  // Hz at 1 s sampling
};
const Table kBuiltin[] = {
    {2, 0, 361, 0.00569, 0.0127},
    {3, 361, 481, 0.00526, 0.0104},
    {4, 842, 601, 0.00195, 0.0052},
    {5, 1443, 721, 0.00196, 0.0053},
};

std::vector<double> tableOf(const Table& t) {
    return {kTables + t.start, kTables + t.start + t.taps};
}

// Amplitude of a filter at a frequency in cycles per sample.
double amplitude(const std::vector<double>& c, double f) {
    // Size of the Fourier sum at f. A pure delay changes just the phase, so the filter's delay
    // does not matter, and at f = 0 the result is the absolute sum of the coefficients.
    double re = 0.0, im = 0.0;
    for (std::size_t k = 0; k < c.size(); ++k) {
        re += c[k] * std::cos(2.0 * M_PI * f * static_cast<double>(k));
        im += c[k] * std::sin(2.0 * M_PI * f * static_cast<double>(k));
    }
    return std::hypot(re, im);
}

// A wandering signal with a few jumps, deterministic.
std::vector<double> testSignal(std::int64_t n) {
    std::vector<double> x(static_cast<std::size_t>(n));
    // Sample 0 carries a jump of 25 as well, so the value used for padding stands clearly apart
    // from the samples after it.
    for (std::int64_t i = 0; i < n; ++i)
        x[i] = 978000.0 + 40.0 * std::sin(0.013 * i) + 7.0 * std::cos(0.31 * i) + (i % 97 == 0 ? 25.0 : 0.0);
    return x;
}

TEST(FirTables, LengthSymmetryUnitSumZeroEndsAndStatedResponse) {
    EXPECT_EQ(sizeof(kTables) / sizeof(double), 2164u);
    for (const auto& t : kBuiltin) {
        SCOPED_TRACE(t.type);
        const std::vector<double> c = tableOf(t);
        double sum = 0.0;
        for (std::int64_t k = 0; k < t.taps; ++k) {
            sum += c[k];
            // Compared exactly, so with the zero first coefficient checked below the last one is
            // zero too.
            EXPECT_EQ(c[k], c[t.taps - 1 - k]) << k;
        }
        EXPECT_NEAR(sum, 1.0, 1e-12);
        EXPECT_EQ(c.front(), 0.0);
        EXPECT_NEAR(amplitude(c, t.halfFrequency), 0.5, 1e-6);
        double peak = 0.0;
        // Steps up to 0.5 cycles per sample, the highest frequency sampled data can hold. Ripples
        // of a filter lie about 1 / taps apart, so this takes some 16 points on each and does not
        // step over a peak.
        for (double f = t.stopFrequency; f <= 0.5; f += 1.0 / (16.0 * t.taps))
            peak = std::max(peak, amplitude(c, f));
        EXPECT_LT(peak, 0.001);
    }
}

TEST_F(HeftmoorTest, OutputMatchesPlainConvolutionWithFirstSamplePadding) {
    struct Case { int type; std::vector<double> coeffs; };
    std::vector<Case> cases = {
        {1, {0.2, 0.2, 0.2, 0.2, 0.2}},
        {1, {0.5, -0.25, 0.75}},
        {1, {1.0, 2.0, -3.0, 0.5}},
    };
    // The uneven weights would expose coefficients applied in reverse order, which symmetric
    // tables cannot show.
    for (int n : {31, 32, 33, 65, 100}) {
        std::vector<double> c;
        for (int k = 0; k < n; ++k) c.push_back(std::sin(1.7 * k + 0.3) / n);  // not symmetric
        cases.push_back({1, c});
    }
    for (const auto& t : kBuiltin) cases.push_back({t.type, tableOf(t)});

    // Long enough that the filter's history buffer wraps several times.
    const std::vector<double> x = testSignal(6000);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " taps " << c.coeffs.size());
        ReaderHolder<IFirFilter> fir(createFir());
        ASSERT_TRUE(fir);
        const auto taps = static_cast<std::int64_t>(c.coeffs.size());
        ASSERT_TRUE(fir->SetCoeffs(c.type, c.type == 1 ? c.coeffs.data() : nullptr, c.type == 1 ? taps : 0));
        ASSERT_EQ(fir->GetTaps(), taps);
        // Whole-number division: 5 taps give 2, and 4 taps give 1.
        const std::int64_t delay = (taps - 1) / 2;
        ASSERT_EQ(fir->GetDelay(), delay);

        std::vector<double> expected;
        for (std::int64_t m = 0; m < static_cast<std::int64_t>(x.size()); ++m) {
            double y = 0.0;
            // The last coefficient meets the newest sample. Indexes before the start are held at
            // 0: with 5 taps and m = 2 they run -2, -1, 0, 1, 2, so x[0] is used three times.
            for (std::int64_t k = 0; k < taps; ++k)
                y += c.coeffs[k] * x[std::max<std::int64_t>(0, m - taps + 1 + k)];
            expected.push_back(y);
            fir->Push(x[m]);
            ASSERT_NEAR(fir->GetOutput(), y, 1e-7) << "sample " << m + 1;
            // GetDelayed is the output of delay samples ago, and stays at the first output until
            // that many have passed.
            ASSERT_NEAR(fir->GetDelayed(), expected[std::max<std::int64_t>(0, m - delay)], 1e-7)
                << "sample " << m + 1;
        }
    }
}

TEST_F(HeftmoorTest, ConstantInputComesOutUnchangedFromTheFirstSample) {
    for (const auto& t : kBuiltin) {
        ReaderHolder<IFirFilter> fir(createFir());
        ASSERT_TRUE(fir->SetCoeffs(t.type, nullptr, 0));
        // 1000 samples outlast the longest table, 721 taps, so both the padded and the fully
        // filled history are covered.
        for (int m = 1; m <= 1000; ++m) {
            fir->Push(978123.25);
            ASSERT_NEAR(fir->GetOutput(), 978123.25, 1e-8) << t.type << " sample " << m;
            ASSERT_NEAR(fir->GetDelayed(), 978123.25, 1e-8) << t.type << " sample " << m;
        }
    }
}

TEST_F(HeftmoorTest, StepReachesHalfAboutHalfTheLengthLater) {
    ReaderHolder<IFirFilter> fir(createFir());
    ASSERT_TRUE(fir->SetCoeffs(2, nullptr, 0));
    // More zeros than taps, so the history holds nothing else when the step begins.
    for (int m = 0; m < 1000; ++m) fir->Push(0.0);
    int crossing = -1;
    // With centre weight w and unit sum, 180 ones give (1 - w) / 2 and the next gives (1 + w) / 2,
    // so half is passed at 181.
    for (int m = 1; m <= 400 && crossing < 0; ++m) {
        fir->Push(1.0);
        if (fir->GetOutput() >= 0.5) crossing = m;
    }
    // The symmetric 361-tap table is centred 180 samples back.
    EXPECT_EQ(crossing, 181);
}

TEST_F(HeftmoorTest, RefusedChoicesLeaveAnEmptyFilterThatIgnoresSamples) {
    const double three[] = {0.25, 0.5, 0.25};
    struct Case { int type; const double* coeffs; std::int64_t n; };
    // The first row holds types outside 1 to 5; the second holds type 1 with fewer than three
    // coefficients or a null pointer.
    const Case cases[] = {
        {0, nullptr, 0}, {6, nullptr, 0}, {-1, three, 3},
        {1, three, 2}, {1, three, 1}, {1, three, 0}, {1, nullptr, 3}, {1, three, -5},
    };
    for (const auto& c : cases) {
        ReaderHolder<IFirFilter> fir(createFir());
        ASSERT_TRUE(fir->SetCoeffs(2, nullptr, 0));
        // Gives the filter a table and a history, so the zeros below prove that the refusal
        // dropped both.
        fir->Push(5.0);
        EXPECT_FALSE(fir->SetCoeffs(c.type, c.coeffs, c.n)) << c.type << " " << c.n;
        EXPECT_EQ(fir->GetTaps(), 0);
        EXPECT_EQ(fir->GetDelay(), 0);
        fir->Push(7.0);
        EXPECT_EQ(fir->GetOutput(), 0.0);
        EXPECT_EQ(fir->GetDelayed(), 0.0);
        // A valid choice afterwards restarts cleanly.
        ASSERT_TRUE(fir->SetCoeffs(1, three, 3));
        // The weights sum to 1, so a fresh history gives 3. Had 5 and 7 been kept, the output
        // would be 1.25 + 3.5 + 0.75 = 5.5.
        fir->Push(3.0);
        EXPECT_DOUBLE_EQ(fir->GetOutput(), 3.0);
    }
    ReaderHolder<IFirFilter> fresh(createFir());
    fresh->Push(1.0);  // before any SetCoeffs
    EXPECT_EQ(fresh->GetOutput(), 0.0);
}

}  // namespace
