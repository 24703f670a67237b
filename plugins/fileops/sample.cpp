/*
 * Draws a random series one value at a time and writes it as a one-column file. writeSampleFile
 * owns the file and asks a SampleSeries for each line; the series keeps the generator and the
 * previous value, so the order of the next() calls decides the numbers. The same seed and
 * parameters repeat the same series.
 */
#include "plugins/fileops/sample.h"

#include <cmath>
#include <ctime>

#include "libs/common/number.h"
#include "libs/common/output.h"

namespace cobbrin {
namespace {

constexpr double kOneOver32767 = 1.0 / 32767.0;
// Fifteen significant digits, as the series have always been drawn; not the
// double nearest to 2 pi.
constexpr double kTurn = 6.28318530717958;

}  // namespace

uint64_t clockSeed() { return static_cast<uint64_t>(std::time(nullptr)); }

SampleSeries::SampleSeries(const SampleParams& params, uint64_t seed) : m_params(params), m_random(seed) {
    if (params.method == kSampleAR1) m_previous = params.arX0;
    if (params.method == kSampleMarkov1) {
        m_previous = params.markovX0;
        if (params.markovt == 0.0) {
            // No correlation time: every value is a fresh draw of the given
            // spread, the limit of the factors as t shrinks to 0.
            m_markovA = 0.0;
            m_markovB = params.markovStd;
        } else {
            const double ratio = params.markovT / params.markovt;
            // The two factors keep the spread steady: squared, the first plus the second over
            // markovStd make 1. With T equal to t, A is 0.367879 and B is 0.929874 times
            // markovStd.
            m_markovA = std::exp(-ratio);
            m_markovB = params.markovStd * std::sqrt(1.0 - std::exp(-2.0 * ratio));
        }
    }
}

double SampleSeries::standardNormal() { return tess::boxMuller(m_random, kTurn); }

double SampleSeries::next() {
    const SampleParams& p = m_params;
    switch (p.method) {
        case kSampleUniform: return p.x1 + m_random.next() * (p.x2 - p.x1) * kOneOver32767;
        case kSampleNormal: return p.mean + p.std * standardNormal();
        // The start value itself is not returned: X0 10, K 0.5 and no noise give 5, 2.5, 1.25.
        case kSampleAR1: return m_previous = p.arK * m_previous + p.arWstd * standardNormal();
        case kSampleMarkov1: return m_previous = m_markovA * m_previous + m_markovB * standardNormal();
        default: return 0.0;
    }
}

bool writeSampleFile(const std::string& path, const SampleParams& params, uint64_t seed, tess::Feedback& feedback) {
    tess::OutputFile out;
    if (!out.create(path)) {
        feedback.reportFailure(tess::kWriteFailedText);
        return false;
    }
    out.writeLine(kSampleColumnLine);
    const bool chosen = params.method >= kSampleUniform && params.method <= kSampleMarkov1;
    if (chosen) {
        SampleSeries series(params, seed);
        for (int64_t i = 0; i < params.count; ++i) out.writeLine(tess::formatNumber(kSampleFormat, series.next()));
    }
    // Closing is checked too, so a write that fails late is still reported.
    if (!out.close()) {
        feedback.reportFailure(tess::kWriteFailedText);
        return false;
    }
    return chosen;
}

}  // namespace cobbrin
