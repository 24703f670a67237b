#include "plugins/compute/least_squares.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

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

// The rows reduced to a triangle as they stream past: Givens rotations fold
// each row (x, y) into R (p x p, upper) and z, so that R c = z has the
// least-squares solution of the rows, with the rounding of the rows
// themselves rather than of their squares. The normal equations square the
// condition: columns 1, t, t² with t up to 3000, or UTC seconds beside a
// column of ones, lost their small singular values there.
class StreamedQr {
public:
    explicit StreamedQr(unsigned p) : m_p(p), m_r(static_cast<size_t>(p) * p, 0.0), m_z(p, 0.0), m_row(p) {}

    void add(const std::vector<double>& x, double y) {
        m_row.assign(x.begin(), x.end());
        for (unsigned j = 0; j < m_p; ++j) {
            const double w = m_row[j];
            if (w == 0) continue;
            double& d = r(j, j);
            const double h = std::hypot(d, w);
            const double c = d / h, s = w / h;
            d = h;
            for (unsigned k = j + 1; k < m_p; ++k) {
                const double t = r(j, k);
                r(j, k) = c * t + s * m_row[k];
                m_row[k] = c * m_row[k] - s * t;
            }
            const double t = m_z[j];
            m_z[j] = c * t + s * y;
            y = c * y - s * t;
        }
    }

    // The least-squares solution of smallest norm. Singular values are
    // judged on the columns scaled to unit length, so a column of ones beside
    // one of UTC seconds keeps its weight; a singular value that is only the
    // rounding of the rows (a sum of n rows gathers an error growing like the
    // square root of n) counts as zero, and exactly or numerically dependent
    // columns share their weight instead of blowing up.
    std::vector<double> solve(int64_t rows) const {
        const unsigned p = m_p;
        std::vector<double> c(p, 0.0);
        std::vector<double> length(p, 0.0);
        for (unsigned j = 0; j < p; ++j) {
            double sum = 0;
            for (unsigned i = 0; i <= j; ++i) sum += r(i, j) * r(i, j);
            length[j] = std::sqrt(sum);
        }
        CMatrix scaled(p, p);
        for (unsigned i = 0; i < p; ++i)
            for (unsigned j = i; j < p; ++j)
                if (length[j] > 0) scaled(i + 1, j + 1) = r(i, j) / length[j];
        CMatrix u, d, v;
        if (!scaled.Split_SVD(u, d, v, DBL_EPSILON)) return c;
        double largest = 0;
        for (unsigned k = 1; k <= p; ++k) largest = std::max(largest, d(k, k));
        const double threshold =
            largest * DBL_EPSILON * std::max(static_cast<double>(p), std::sqrt(static_cast<double>(rows)));
        // In the unscaled coefficients: a solution, and the directions the
        // dropped singular values leave free (made orthonormal).
        std::vector<std::vector<double>> free;
        for (unsigned k = 1; k <= p; ++k) {
            const double dk = d(k, k);
            if (dk > threshold) {
                double uz = 0;
                for (unsigned i = 1; i <= p; ++i) uz += u(i, k) * m_z[i - 1];
                const double weight = uz / dk;
                for (unsigned i = 1; i <= p; ++i)
                    if (length[i - 1] > 0) c[i - 1] += v(i, k) * weight / length[i - 1];
                continue;
            }
            std::vector<double> n(p, 0.0);
            for (unsigned i = 1; i <= p; ++i) n[i - 1] = length[i - 1] > 0 ? v(i, k) / length[i - 1] : v(i, k);
            for (const std::vector<double>& e : free) {
                double dot = 0;
                for (unsigned i = 0; i < p; ++i) dot += e[i] * n[i];
                for (unsigned i = 0; i < p; ++i) n[i] -= dot * e[i];
            }
            double norm = 0;
            for (double value : n) norm += value * value;
            norm = std::sqrt(norm);
            if (!(norm > 0)) continue;
            for (double& value : n) value /= norm;
            free.push_back(std::move(n));
        }
        // The solution of smallest norm has nothing along the free directions.
        for (const std::vector<double>& e : free) {
            double dot = 0;
            for (unsigned i = 0; i < p; ++i) dot += e[i] * c[i];
            for (unsigned i = 0; i < p; ++i) c[i] -= dot * e[i];
        }
        return c;
    }

private:
    double& r(unsigned i, unsigned j) { return m_r[static_cast<size_t>(i) * m_p + j]; }
    double r(unsigned i, unsigned j) const { return m_r[static_cast<size_t>(i) * m_p + j]; }

    unsigned m_p;
    std::vector<double> m_r;
    std::vector<double> m_z;
    std::vector<double> m_row;
};

// The rows twice over: as they are, and with every column and y less its
// value in the first row beside a column of ones. Where one column holds
// the same number on every row (the ones column of a fit with an offset),
// both span the same fits, and the second is the one to solve: a line over
// UTC seconds then turns on seconds from the first row, and only the offset
// goes back to second 0.
class LeastSquaresRows {
public:
    explicit LeastSquaresRows(unsigned p) : m_p(p), m_raw(p), m_shifted(p + 1), m_u(p + 1), m_constant(p, true) {}

    void add(const std::vector<double>& x, double y) {
        if (m_rows == 0) {
            m_firstX = x;
            m_firstY = y;
        }
        ++m_rows;
        m_raw.add(x, y);
        for (unsigned j = 0; j < m_p; ++j) {
            m_u[j] = x[j] - m_firstX[j];
            if (x[j] != m_firstX[j]) m_constant[j] = false;
        }
        m_u[m_p] = 1.0;
        m_shifted.add(m_u, y - m_firstY);
    }

    std::vector<double> solve(int64_t rows) const {
        unsigned constants = 0, k = 0;
        for (unsigned j = 0; j < m_p; ++j)
            if (m_constant[j] && m_rows > 0) ++constants, k = j;
        if (constants != 1 || !(m_firstX[k] != 0) || !std::isfinite(m_firstX[k])) return m_raw.solve(rows);
        // Column k is all zeros in the shifted rows, so its coefficient there
        // is 0 and the offset takes its part.
        std::vector<double> c = m_shifted.solve(rows);
        double offset = c[m_p] + m_firstY;
        for (unsigned j = 0; j < m_p; ++j)
            if (j != k) offset -= c[j] * m_firstX[j];
        c[k] = offset / m_firstX[k];
        c.resize(m_p);
        return c;
    }

private:
    unsigned m_p;
    StreamedQr m_raw, m_shifted;
    std::vector<double> m_u;
    std::vector<bool> m_constant;
    std::vector<double> m_firstX;
    double m_firstY = 0;
    int64_t m_rows = 0;
};

}  // namespace

LsmFit fitLeastSquares(IDataReader& reader, const std::vector<int>& columns) {
    LsmFit fit;
    if (columns.size() < 2) return fit;
    const unsigned p = static_cast<unsigned>(columns.size() - 1);
    fit.rows = reader.GetRowCount();
    std::vector<double> x(p);
    double y = 0;

    // The triangles of the rows while streaming: only p x p numbers are kept.
    LeastSquaresRows qr(p);
    int64_t seen = 0;
    if (fit.rows > 0 && reader.MoveFirst()) {
        do {
            readRow(reader, columns, x, y);
            qr.add(x, y);
        } while (++seen < fit.rows && reader.MoveNext());
    }
    fit.coefficients = qr.solve(fit.rows);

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
