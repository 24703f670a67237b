#include "toolbox/rowcol/stretch_scan.h"

#include <cmath>

namespace brackwell {

// ------------------------------------------------------------ near-straight

void LineWindow::Sums::add(int64_t i) {
    const double x = w->m_x[static_cast<size_t>(i)], y = w->m_y[static_cast<size_t>(i)];
    if (fit.n == 0) {
        minX = maxX = x;
        minY = maxY = y;
    } else {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    fit.add(x, y);
}

tess::OrthogonalLine LineWindow::fit(int64_t s, int64_t e) {
    const Sums& sums = m_sums.over(s, e, [this] {
        Sums fresh;
        fresh.w = this;
        return fresh;
    });
    return tess::fitOrthogonalLine(sums.fit).value_or(tess::OrthogonalLine{});
}

double LineWindow::distance(int64_t i, const tess::OrthogonalLine& line) const {
    const double a = line.a, b = line.b;
    const double c = m_scale.empty() ? 1.0 : m_scale[static_cast<size_t>(i)];
    const double r = std::fabs(a * m_x[static_cast<size_t>(i)] + b * m_y[static_cast<size_t>(i)] + line.c);
    return r * std::sqrt(a * a * c * c + b * b) / (a * a + b * b + 1e-30);
}

bool LineWindow::testEvery(int64_t s, int64_t e, const tess::OrthogonalLine& line, double& residual) const {
    residual = 0;
    for (int64_t i = s; i <= e; ++i) {
        if (!(distance(i, line) <= m_threshold)) return false;
        residual = std::max(residual, std::fabs(line.a * m_x[static_cast<size_t>(i)] +
                                                line.b * m_y[static_cast<size_t>(i)] + line.c));
    }
    return true;
}

bool LineWindow::certainlyPasses(const Proven& p, const tess::OrthogonalLine& line, double& bound) const {
    // Every proven row moves from its residual under p.line by at most the
    // change of line over the box; c <= 1 keeps the scaled distance at most
    // the residual times the line's own factor.
    const double da = line.a - p.line.a, db = line.b - p.line.b, dc = line.c - p.line.c;
    const double x0 = 0.5 * (p.minX + p.maxX), y0 = 0.5 * (p.minY + p.maxY);
    const double hw = 0.5 * (p.maxX - p.minX), hh = 0.5 * (p.maxY - p.minY);
    const double ax = std::max(std::fabs(p.minX), std::fabs(p.maxX));
    const double ay = std::max(std::fabs(p.minY), std::fabs(p.maxY));
    const double size = (std::fabs(line.a) + std::fabs(p.line.a)) * ax + (std::fabs(line.b) + std::fabs(p.line.b)) * ay +
                        std::fabs(line.c) + std::fabs(p.line.c);
    bound = p.residual + std::fabs(da) * hw + std::fabs(db) * hh + std::fabs(da * x0 + db * y0 + dc) + 1e-12 * size;
    const double ab = line.a * line.a + line.b * line.b;
    const double most = bound * std::sqrt(ab) / (ab + 1e-30) * (1.0 + 1e-9);
    return std::isfinite(most) && most < m_threshold;
}

bool LineWindow::passes(int64_t s, int64_t e, const tess::OrthogonalLine& line) {
    // The plain test looks at every row; a window growing from a start whose
    // rows were all looked at before only needs the new rows looked at, as
    // long as the old ones pass by a margin no rounding could undo. Every
    // other case (a slide, a line that moved too far) is the plain test.
    if (m_proven.s == s) {
        double bound = 0;
        if (certainlyPasses(m_proven, line, bound)) {
            const int64_t from = std::max(m_proven.e + 1, s);
            double residual = 0;
            if (from <= e) {
                if (!testEvery(from, e, line, residual)) return false;
                // The new rows join the proven ones, bounded under the proven
                // line over the whole window's box.
                Proven moved = m_proven;
                moved.residual = residual;
                moved.line = line;
                const Sums& box = m_sums.current();
                moved.minX = box.minX, moved.maxX = box.maxX, moved.minY = box.minY, moved.maxY = box.maxY;
                double back = 0;
                certainlyPasses(moved, m_proven.line, back);
                m_proven.residual = std::max(m_proven.residual, back);
                m_proven.e = e;
                m_proven.minX = box.minX, m_proven.maxX = box.maxX, m_proven.minY = box.minY, m_proven.maxY = box.maxY;
            }
            return true;
        }
    }
    double residual = 0;
    if (!testEvery(s, e, line, residual)) return false;
    const Sums& box = m_sums.current();
    m_proven = Proven{s, e, line, residual, box.minX, box.maxX, box.minY, box.maxY};
    return true;
}

void LineWindow::passed(int64_t, int64_t) { m_sums.keep(); }

// ------------------------------------------------------------ near-constant

void CentreWindow::Sums::add(int64_t i) {
    const double v = w->m_v[static_cast<size_t>(i)];
    sum += v;
    if (v < minimum) minimum = v;
    if (v > maximum) maximum = v;
    if (std::isnan(v)) {
        unordered = true;
    } else if (!any) {
        low = high = v;
        any = true;
    } else {
        low = std::min(low, v);
        high = std::max(high, v);
    }
}

double CentreWindow::fit(int64_t s, int64_t e) {
    const Sums& sums = m_sums.over(s, e, [this] {
        Sums fresh;
        fresh.w = this;
        return fresh;
    });
    switch (m_mode) {
    case CentreMode::Mean:
        return sums.sum / static_cast<double>(e - s + 1);
    case CentreMode::Minimum:
        return sums.minimum;
    case CentreMode::Maximum:
        return sums.maximum;
    case CentreMode::Fixed:
        break;
    }
    return m_fixed;
}

bool CentreWindow::passes(int64_t, int64_t, double centre) {
    // V - centre rounds monotonically in V, so the largest |V - centre| of
    // the window is that of its lowest or highest value: the same decision
    // as looking at every row. A NaN row fails any window holding it.
    const Sums& sums = m_sums.current();
    if (sums.unordered || !sums.any) return false;
    return std::fabs(sums.high - centre) <= m_range && std::fabs(sums.low - centre) <= m_range;
}

}  // namespace brackwell
