// Filtering speed of Heftmoor's FIR object with the longest built-in table,
// next to a plain shifting-window convolution on the same samples in the same
// run. Goal: at least 20 M samples per second.
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdint>
#include <vector>

#include "libs/common/library.h"
#include "libs/gravity/gravity.h"

namespace {

// A deterministic wobble around a meter reading; no rand.
std::vector<double> makeSamples(std::int64_t count) {
    std::vector<double> x(static_cast<std::size_t>(count));
    std::uint64_t state = 88172645463325252ull;
    for (auto& v : x) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        v = 978000.0 + static_cast<double>(state >> 11) * (1.0 / 9007199254740992.0) * 50.0;
    }
    return x;
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main() {
    tess::setLibraryFolder(TESS_BIN_DIR);
    LibHolder lib("Heftmoor.dll");
    auto create = lib.find<CreateFIRFn>("CreateFIR");
    if (!create) {
        std::fprintf(stderr, "Heftmoor or CreateFIR not found\n");
        return 1;
    }
    ReaderHolder<IFirFilter> fir(create());
    if (!fir || !fir->SetCoeffs(5, nullptr, 0)) {
        std::fprintf(stderr, "no 721-tap filter\n");
        return 1;
    }
    const std::int64_t taps = fir->GetTaps();
    const std::int64_t count = 40000000;
    const std::vector<double> x = makeSamples(count);

    // The machine may be shared: time the run in rounds and report the best
    // round next to the whole run.
    const std::int64_t rounds = 20;
    const std::int64_t perRound = count / rounds;
    double sink = 0.0;
    double objectSeconds = 0.0, bestRound = 1e300;
    for (std::int64_t r = 0; r < rounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        for (std::int64_t i = r * perRound; i < (r + 1) * perRound; ++i) {
            fir->Push(x[static_cast<std::size_t>(i)]);
            sink += fir->GetDelayed();
        }
        const double s = seconds(start);
        objectSeconds += s;
        bestRound = std::min(bestRound, s);
    }

    // Reference: the textbook shifting window over a tenth of the samples.
    std::vector<double> coeffs(static_cast<std::size_t>(taps));
    {
        // Recover the coefficients from the impulse response of the object.
        ReaderHolder<IFirFilter> probe(create());
        probe->SetCoeffs(5, nullptr, 0);
        probe->Push(0.0);
        for (std::int64_t k = 0; k < taps; ++k) {
            probe->Push(k == 0 ? 1.0 : 0.0);
            coeffs[static_cast<std::size_t>(taps - 1 - k)] = probe->GetOutput();
        }
    }
    const std::int64_t plainCount = count / 10;
    std::vector<double> window(static_cast<std::size_t>(taps), x[0]);
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t i = 0; i < plainCount; ++i) {
        for (std::int64_t k = 0; k + 1 < taps; ++k) window[k] = window[k + 1];
        window[static_cast<std::size_t>(taps - 1)] = x[static_cast<std::size_t>(i)];
        double y = 0.0;
        for (std::int64_t k = 0; k < taps; ++k) y += coeffs[k] * window[k];
        sink += y;
    }
    const double plainSeconds = seconds(start);

    std::printf("FIR object, %" PRId64 " taps: %.1f M samples/s (%" PRId64 " samples, %.3f s), "
                "best round %.1f M samples/s\n",
                taps, count / objectSeconds / 1e6, count, objectSeconds, perRound / bestRound / 1e6);
    std::printf("plain shifting window:  %.1f M samples/s (%" PRId64 " samples, %.3f s)\n",
                plainCount / plainSeconds / 1e6, plainCount, plainSeconds);
    std::printf("goal: 20 M samples/s (checksum %.6g)\n", sink);
    return 0;
}
