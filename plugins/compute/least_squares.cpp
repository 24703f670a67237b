#include "plugins/compute/least_squares.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "libs/common/number.h"
#include "libs/matrix/matrix.h"

namespace abaquin {
namespace {

// Reads the p X values and Y of the current row.
void readRow(IDataReader& reader, const std::vector<int>& columns, std::vector<double>& x, double& y) {
    reader.SplitLine();
    const size_t p = columns.size() - 1;
    for (size_t j = 0; j < p; ++j) x[j] = tess::toDouble(reader.GetField(columns[j]));
    y = tess::toDouble(reader.GetField(columns[p]));
}

// The solution of smallest norm of N c = b, N symmetric p x p, through its
// singular values. A singular value that is only the rounding of the sums
// (a sum of n products gathers an error growing like the square root of n)
// counts as zero, so exactly or numerically dependent columns share their
// weight instead of blowing up.
std::vector<double> solveNormalEquations(CMatrix& normal, CMatrix& rhs, int64_t rows) {
    const unsigned p = normal.GetRow();
    std::vector<double> c(p, 0.0);
    CMatrix u, d, v;
    if (!normal.Split_SVD(u, d, v, DBL_EPSILON)) return c;
    double largest = 0;
    for (unsigned k = 1; k <= p; ++k) largest = std::max(largest, d(k, k));
    const double noise = DBL_EPSILON * std::max(static_cast<double>(p), std::sqrt(static_cast<double>(rows)));
    const double threshold = largest * noise;
    for (unsigned k = 1; k <= p; ++k) {
        const double dk = d(k, k);
        if (!(dk > threshold) || dk == 0) continue;
        double ub = 0;
        for (unsigned i = 1; i <= p; ++i) ub += u(i, k) * rhs(i, 1);
        const double weight = ub / dk;
        for (unsigned i = 1; i <= p; ++i) c[i - 1] += v(i, k) * weight;
    }
    return c;
}

}  // namespace

LsmFit fitLeastSquares(IDataReader& reader, const std::vector<int>& columns) {
    LsmFit fit;
    if (columns.size() < 2) return fit;
    const unsigned p = static_cast<unsigned>(columns.size() - 1);
    fit.rows = reader.GetRowCount();
    std::vector<double> x(p);
    double y = 0;

    // The normal equations summed while streaming: only p x p numbers are kept.
    std::vector<double> ata(static_cast<size_t>(p) * p, 0.0), aty(p, 0.0);
    int64_t seen = 0;
    if (fit.rows > 0 && reader.MoveFirst()) {
        do {
            readRow(reader, columns, x, y);
            for (unsigned i = 0; i < p; ++i) {
                aty[i] += x[i] * y;
                for (unsigned j = i; j < p; ++j) ata[i * p + j] += x[i] * x[j];
            }
        } while (++seen < fit.rows && reader.MoveNext());
    }
    CMatrix normal(p, p), rhs(p, 1);
    for (unsigned i = 0; i < p; ++i) {
        rhs(i + 1, 1) = aty[i];
        for (unsigned j = i; j < p; ++j) normal(i + 1, j + 1) = normal(j + 1, i + 1) = ata[i * p + j];
    }
    fit.coefficients = solveNormalEquations(normal, rhs, fit.rows);

    double sumOfSquares = 0;
    seen = 0;
    if (fit.rows > 0 && reader.MoveFirst()) {
        do {
            readRow(reader, columns, x, y);
            double v = y;
            for (unsigned j = 0; j < p; ++j) v -= fit.coefficients[j] * x[j];
            fit.minimum = std::min(fit.minimum, v);
            fit.maximum = std::max(fit.maximum, v);
            sumOfSquares += v * v;
        } while (++seen < fit.rows && reader.MoveNext());
    }
    if (fit.rows > 0) fit.rms = std::sqrt(sumOfSquares / static_cast<double>(fit.rows));
    return fit;
}

std::string lsmText(const LsmFit& fit) {
    std::string text = tess::formatC("数据个数：%ld;\r\n变量个数：%ld;\r\n", static_cast<long>(fit.rows),
                                     static_cast<long>(fit.coefficients.size()));
    for (size_t j = 0; j < fit.coefficients.size(); ++j)
        text += tess::formatC("X%ld=%.6lf;  ", static_cast<long>(j + 1), fit.coefficients[j]);
    text += tess::formatC("\r\n最小(min)：%.6lf;\r\n最大(max)：%.6lf;\r\n标准残差(/n)：%.6lf;\r\n", fit.minimum,
                          fit.maximum, fit.rms);
    // With two rows or fewer n - 2 leaves no degree of freedom to estimate from.
    if (fit.rows > 2) {
        const double n = static_cast<double>(fit.rows);
        text += tess::formatC("残差估计(/n-2)：%.6lf;\r\n", fit.rms * std::sqrt(n / (n - 2)));
    }
    return text;
}

}  // namespace abaquin
