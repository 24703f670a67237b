#pragma once
// The amplitude spectrum of one column taken as a series sampled at fs: a
// power-of-two slice of the column, less its mean, transformed, and the
// magnitudes of the bins from 0 up to the Nyquist frequency.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart/ifigure.h"
#include "libs/reader/data_reader.h"

namespace lumaret {

inline constexpr char kSpectrumTitle[] = "频谱图(Hz-)";
// A sample rate that gives no spectrum is refused with this, before a chart
// is made.
inline constexpr char kSampleRateErrorText[] = "采样率错误!";

// The sample rate typed or chosen: the number at the start of the text, as
// atof reads it, when it is positive and finite; none otherwise ("abc" would
// read as 0 and put every bin on x = 0).
std::optional<double> sampleRateOf(const std::string& text);

// The unscaled discrete Fourier transform of the n = 2^stages complex values
// in re and im, in place: X(k) = sum of x(j) e^(-2 pi i jk/n) for sign 1, the
// other direction for any other sign. False when the transform could not be
// set up (no memory), the arrays then as they were.
bool RadixTwoFFT(double* re, double* im, int64_t n, int stages, int sign);

// The stages m of a file of n data rows: the power of two nearest to n on a
// logarithmic scale, m = floor(log2(n) + 0.5) (1500 rows give 2048, 1400
// rows 1024). None for a file without data rows, which has no such size.
std::optional<int> spectrumStages(int64_t rows);

// The magnitudes of bins 0..N/2 of N = 2^stages values: the values given
// (at most N; the rest 0), the mean S/N of all N subtracted from every one,
// then the unscaled transform. Empty when it cannot be computed.
std::vector<double> amplitudeSpectrum(const std::vector<double>& values, int stages);

// "频谱曲线" (blue) with (k fs / N, magnitude of bin k) for k = 0..N/2, from
// the first N rows of the column; no point for a file without data rows.
void drawSpectrum(IDataReader& reader, int column, double fs, IFigure& chart);

}  // namespace lumaret
