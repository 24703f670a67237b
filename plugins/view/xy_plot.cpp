/*
 * Turns each data row into an (X, Y) pair and either plots the pairs or computes statistics and
 * fits from them. bind prepares what the mode needs, pairOf makes one pair from the current row,
 * and forEachPair walks the reader and hands each pair to a callback. draw and statistics both
 * stand on that walk, so they see the same pairs. In modes 1 and 2 bind must have succeeded before
 * either is called, since pairOf uses the evaluators without checking them.
 */
#include "plugins/view/xy_plot.h"

#include <cmath>
#include <utility>

#include "libs/common/fits.h"
#include "libs/common/number.h"
#include "libs/common/running_stats.h"
#include "plugins/view/column_plots.h"

namespace lumaret {

XYRun::XYRun(XYParams params) : m_params(std::move(params)) {}

// Later code relies on this range: bind and pairOf single out modes 0 and 2 and treat what is left
// as mode 1.
bool XYRun::checkMode(tess::Feedback& feedback) const {
    if (m_params.mode >= 0 && m_params.mode <= 2) return true;
    feedback.reportFailure(kCombinationErrorText);
    return false;
}

bool XYRun::bind(tess::Feedback& feedback) {
    const XYParams& p = m_params;
    if (p.mode == 0) return true;
    m_morvath = std::make_unique<LibHolder>("Morvath.dll");
    auto exprtoI = m_morvath->find<ExprtoIFn>("Fun_ExprtoI");
    // Fun_ExprtoV is looked up only to make sure it is there; the evaluators get the library
    // handle instead. The holder is a member, so the library stays loaded while they are in use.
    if (!m_morvath->find<ExprtoVFn>("Fun_ExprtoV") || !exprtoI) {
        feedback.reportFailure(tess::kLoadFailedText);
        return false;
    }
    if (p.mode == 2) {
        if (!m_xColumns.bind(m_morvath->handle(), exprtoI, p.xExpression, 'X') ||
            !m_yColumns.bind(m_morvath->handle(), exprtoI, p.yExpression, 'X')) {
            feedback.reportFailure(kExpressionErrorText);
            return false;
        }
        return true;
    }
    // Both expressions see the unchanged values of the two columns.
    tess::expr::SlotList slots;
    // The slot numbers are the indexes into m_xy, which pairOf fills in the same order.
    slots.add("X", 0);
    slots.add("Y", 1);
    m_xy.resize(2);
    m_x = std::make_unique<tess::expr::RowEvaluator>(m_morvath->handle(), p.xExpression, slots);
    m_y = std::make_unique<tess::expr::RowEvaluator>(m_morvath->handle(), p.yExpression, slots);
    return true;
}

void XYRun::pairOf(IDataReader& reader, double& x, double& y) {
    const XYParams& p = m_params;
    if (p.mode == 2) {
        auto field = [&](int64_t column) { return tess::toDouble(fieldAt(reader, column)); };
        x = m_xColumns(field);
        y = m_yColumns(field);
        return;
    }
    x = tess::toDouble(reader.GetField(p.columnA));
    y = tess::toDouble(reader.GetField(p.columnB));
    if (p.mode == 1) {
        // Both inputs are stored before x is overwritten. With X = 3, Y = 1 and the expressions
        // X+Y and X-Y the pair is (4, 2); feeding the new x into the second would give 3.
        m_xy[0] = x;
        m_xy[1] = y;
        x = (*m_x)(m_xy);
        y = (*m_y)(m_xy);
    }
}

// Starts again from the first row on every call, which lets statistics walk the same reader three
// times. The row is split before pairOf runs, and an empty file calls nothing.
template <typename OnPair>
void XYRun::forEachPair(IDataReader& reader, OnPair onPair) {
    if (!reader.MoveFirst()) return;
    double x = 0, y = 0;
    do {
        reader.SplitLine();
        pairOf(reader, x, y);
        onPair(x, y);
    } while (reader.MoveNext());
}

void XYRun::draw(IDataReader& reader, IFigure& chart) {
    const XYParams& p = m_params;
    const std::string title =
        p.mode == 2 ? std::string()
                    : tess::formatC("曲线(%ld列_%ld列)", static_cast<long>(p.columnA), static_cast<long>(p.columnB));
    const int series = addSeries(chart, figure::kSurveyLine, title, kRed);
    forEachPair(reader, [&](double x, double y) { chart.AddXY(series, x, y); });
}

StatisticFields XYRun::statistics(IDataReader& reader) {
    const XYParams& p = m_params;
    // Results of expressions have no source text in the file, so only plain columns can show their
    // extremes as written.
    const bool asWritten = p.mode == 0;
    tess::RunningStats xs, ys;
    // Mode 0 keeps the texts of the extremes: the fields are still split
    // when the pair comes back.
    forEachPair(reader, [&](double x, double y) {
        if (asWritten) {
            xs.add(x, reader.GetField(p.columnA));
            ys.add(y, reader.GetField(p.columnB));
        } else {
            xs.add(x);
            ys.add(y);
        }
    });
    StatisticFields f;
    f.count = xs.count();
    f.x = seriesFields(xs, asWritten);
    f.y = seriesFields(ys, asWritten);
    if (xs.empty()) return f;

    // The sums about the means need the means first; the residuals the fits.
    tess::FitSums sums(xs.mean(), ys.mean());
    // Second walk: the sums are taken about the means from the first, which keeps digits when the
    // values are large but their spread is small.
    forEachPair(reader, [&](double x, double y) { sums.add(x, y); });
    const tess::LineFit line = tess::fitLine(sums);
    const std::optional<tess::OrthogonalLine> plane = tess::fitOrthogonalLine(sums);
    const std::optional<tess::Parabola> parabola = tess::fitParabola(sums);
    // The length of the normal (a, b) turns a*x + b*y + c into a distance: for 3x + 4y - 10 at (2,
    // 3) it is 8 / 5 = 1.6.
    const double planeNorm = std::sqrt(plane->a * plane->a + plane->b * plane->b);

    tess::Residuals lineResiduals(1e308), planeResiduals(1e100), parabolaResiduals(1e308);
    // Third walk. Line and parabola residuals are signed vertical differences, while those of the
    // orthogonal line are perpendicular distances and never negative, so its minimum is the
    // closest point's distance.
    forEachPair(reader, [&](double x, double y) {
        lineResiduals.add(y - line.at(x));
        planeResiduals.add(std::fabs(plane->a * x + plane->b * y + plane->c) / planeNorm);
        if (parabola) parabolaResiduals.add(y - parabola->at(x));
    });

    const int64_t n = f.count;
    // The divisors below are the rows less the fitted coefficients: a line over 4 rows with a sum
    // of squares of 8 gives sqrt(8 / 2) = 2.
    const double count = static_cast<double>(n);
    f.linear.fit = tess::formatC("Y=%.8lf*X+%0.8lf", line.slope, line.intercept);
    f.linear.minimum = fieldNumber(lineResiduals.minimum);
    f.linear.maximum = fieldNumber(lineResiduals.maximum);
    // Without more rows than the fit has coefficients the divisor is 0 or
    // less, and the residual is no figure at all.
    if (n > 2) f.linear.residual = fieldNumber(std::sqrt(lineResiduals.sumSquares / (count - 2)));
    if (parabola) {
        f.quadratic.fit = tess::formatC("Y=%.8lf*X^2+%0.8lf*X+%0.8lf", parabola->a, parabola->b, parabola->c);
        f.quadratic.minimum = fieldNumber(parabolaResiduals.minimum);
        f.quadratic.maximum = fieldNumber(parabolaResiduals.maximum);
        if (n > 3) f.quadratic.residual = fieldNumber(std::sqrt(parabolaResiduals.sumSquares / (count - 3)));
    }
    f.plane.fit = tess::formatC("%.8lf*X+%.8lf*Y+%0.8lf=0", plane->a, plane->b, plane->c);
    f.plane.minimum = fieldNumber(planeResiduals.minimum);
    f.plane.maximum = fieldNumber(planeResiduals.maximum);
    // Divides by the full count, unlike the other two fits, so it needs no row guard: the early
    // return for an empty series leaves at least one row here.
    f.plane.residual = fieldNumber(std::sqrt(planeResiduals.sumSquares / count));
    return f;
}

}  // namespace lumaret
