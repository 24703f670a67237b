#include "plugins/view/spectrum.h"

#include <fftw3.h>

#include <cmath>
#include <new>

#include "libs/common/number.h"
#include "plugins/view/column_plots.h"
#include "plugins/view/spread_plots.h"

namespace lumaret {

bool RadixTwoFFT(double* re, double* im, int64_t n, int stages, int sign) {
    if (n != (int64_t{1} << stages)) return false;
    // FFTW's split form works in place on the two arrays as they are. Its
    // own transform has the kernel e^(-2 pi i jk/n); the other direction is
    // the same transform with the real and imaginary parts swapped.
    double* r = sign == 1 ? re : im;
    double* i = sign == 1 ? im : re;
    fftw_iodim64 dim{static_cast<ptrdiff_t>(n), 1, 1};
    fftw_plan plan = fftw_plan_guru64_split_dft(1, &dim, 0, nullptr, r, i, r, i, FFTW_ESTIMATE);
    if (!plan) return false;
    fftw_execute(plan);
    fftw_destroy_plan(plan);
    return true;
}

std::optional<double> sampleRateOf(const std::string& text) {
    const tess::ParsedNumber n = tess::parseNumber(text);
    if (n.length == 0 || !std::isfinite(n.value) || !(n.value > 0)) return std::nullopt;
    return n.value;
}

std::optional<int> spectrumStages(int64_t rows) {
    if (rows <= 0) return std::nullopt;
    return static_cast<int>(std::floor(std::log2(static_cast<double>(rows)) + 0.5));
}

std::vector<double> amplitudeSpectrum(const std::vector<double>& values, int stages) {
    std::vector<double> magnitudes;
    if (stages < 0 || stages > 62) return magnitudes;
    const int64_t n = int64_t{1} << stages;
    try {
        std::vector<double> re(static_cast<size_t>(n)), im(static_cast<size_t>(n));
        double sum = 0;
        for (size_t k = 0; k < values.size() && k < re.size(); ++k) {
            re[k] = values[k];
            sum += values[k];
        }
        // The mean of the zero-padded series: the padding is made less it too.
        const double mean = sum / static_cast<double>(n);
        for (double& v : re) v -= mean;
        if (!RadixTwoFFT(re.data(), im.data(), n, stages, 1)) return magnitudes;
        magnitudes.resize(static_cast<size_t>(n / 2 + 1));
        for (size_t k = 0; k < magnitudes.size(); ++k) magnitudes[k] = std::hypot(re[k], im[k]);
    } catch (const std::bad_alloc&) {
        magnitudes.clear();
    }
    return magnitudes;
}

void drawSpectrum(IDataReader& reader, int column, double fs, IFigure& chart) {
    const int s = addSeries(chart, figure::kLine, "频谱曲线", kBlue);
    const std::optional<int> stages = spectrumStages(reader.GetRowCount());
    if (!stages || *stages > 62) return;
    const int64_t n = int64_t{1} << *stages;
    const std::vector<double> magnitudes = amplitudeSpectrum(columnValues(reader, column, n), *stages);
    const double step = fs / static_cast<double>(n);
    for (size_t k = 0; k < magnitudes.size(); ++k) chart.AddXY(s, static_cast<double>(k) * step, magnitudes[k]);
}

}  // namespace lumaret
