#pragma once
// Random samples (操作 > 随机样本) as a plain operation: a one-column data file
// of uniform or normal draws, an AR(1) series or a first-order Gauss-Markov
// series.
#include <cstdint>
#include <string>

#include "libs/common/command.h"
#include "libs/common/random15.h"

namespace cobbrin {

inline constexpr char kSampleColumnLine[] = "% Xrand";
inline constexpr char kSampleFormat[] = "% .6lf";

enum SampleMethod : int {
    kSampleNone = -1,
    kSampleUniform = 0,
    kSampleNormal = 1,
    kSampleAR1 = 2,
    kSampleMarkov1 = 3,
};

struct SampleParams {
    int64_t count = 50000;     // 个数
    int method = kSampleNone;  // SampleMethod
    double x1 = 0.0, x2 = 0.0;  // uniform bounds, both reachable
    double mean = 0.0, std = 0.0;
    double arX0 = 0.0, arK = 0.0, arWstd = 0.0;
    double markovX0 = 0.0;
    double markovT = 1.0;  // sampling interval
    double markovt = 0.0;  // correlation time
    double markovStd = 0.0;
};

// The seed of a command run: the current time in whole seconds, so two runs
// within the same second give the same series.
uint64_t clockSeed();

// The values of one series, in file order.
class SampleSeries {
public:
    SampleSeries(const SampleParams& params, uint64_t seed);
    double next();

private:
    double standardNormal();

    SampleParams m_params;
    tess::Rand15 m_random;
    double m_previous = 0.0;     // AR(1), Markov(1): the value before the next
    double m_markovA = 0.0;      // e^(-T/t)
    double m_markovB = 0.0;      // std * sqrt(1 - e^(-2T/t))
};

// Creates path (truncating it), writes "% Xrand" and count values with
// "% .6lf", each line ended by "\r\n". False with "写入文件失败!" when the file
// cannot be created or written; false without a message when no method was
// chosen (the file then holds its first line only).
bool writeSampleFile(const std::string& path, const SampleParams& params, uint64_t seed, tess::Feedback& feedback);

}  // namespace cobbrin
