/*
 * Fits a line, a parabola or an orthogonal line to the first active series and shows the result as
 * a new series and a message. Each handler copies the points through takeSource, gathers them in
 * FitSums, solves, and then runs over the points a second time for the residuals. The source is
 * copied before the result series is added, so the fit works on its own data.
 */
#include "chart/window/regressions.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "chart/figure_dlg.h"
#include "chart/window/track_replay.h"
#include "libs/common/fits.h"
#include "libs/common/number.h"
#include "libs/platform/message_box.h"

namespace chart {

namespace {

struct Source {
    int series = -1;
    std::string title;
    std::vector<Point> points;
};

// The first active series and its points; said and empty when no series is
// active, so the fit never reads past the last series.
bool takeSource(CFigureDlg& window, bool shortestList, Source& out) {
    ChartWidget* c = window.chart();
    if (!c) return false;
    out.series = firstActiveSeries(*c);
    if (out.series < 0) {
        plat::MessageBox(kNoSeriesText, "", plat::MB_OK, &window);
        return false;
    }
    out.title = c->seriesTitle(out.series);
    int64_t n = c->valueCount(out.series, ValueList::X);
    // With shortestList a series of 5 X and 4 Y values yields 4 points.
    if (shortestList) n = std::min(n, c->valueCount(out.series, ValueList::Y));
    out.points.reserve(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i)
        out.points.push_back({c->value(out.series, ValueList::X, i), c->value(out.series, ValueList::Y, i)});
    return true;
}

int addResult(CFigureDlg& window, const std::string& prefix, const std::string& title, plat::COLORREF colour) {
    const int s = window.AddSeries(figure::kSurveyLine);
    window.SetSeriesTitle(s, (prefix + title).c_str());
    window.SetSeriesColor(s, colour);
    return s;
}

void say(CFigureDlg& window, const std::string& text) { plat::MessageBox(text, "", plat::MB_OK, &window); }

// The residual statistics; Remain only where its divisor is positive, since
// with no more points than parameters the fit is exact and the figure
// meaningless.
std::string residualText(const tess::Residuals& r, double divisor) {
    std::string text = tess::formatC("\r\nMin=%.8lf\r\nMax=%.8lf", r.minimum, r.maximum);
    if (divisor > 0) text += tess::formatC("\r\nRemain=%.8lf", std::sqrt(r.sumSquares / divisor));
    return text;
}

}  // namespace

int firstActiveSeries(const ChartWidget& chart) {
    for (int i = 0; i < chart.seriesCount(); ++i)
        if (chart.seriesActive(i)) return i;
    return -1;
}

void OnLinearRegression(CFigureDlg& window) {
    Source src;
    if (!takeSource(window, false, src) || src.points.empty()) return;
    const double n = static_cast<double>(src.points.size());
    tess::FitSums sums;
    for (const Point& p : src.points) sums.add(p.x, p.y);
    // The spread of x about its mean, kept for the warning below; near zero it means that x is
    // practically constant.
    const double sxx = sums.centred().xx;
    const tess::LineFit f = tess::fitLine(sums);
    const int s = addResult(window, "Linear_", src.title, 0xFF0080);
    tess::Residuals r;
    for (const Point& p : src.points) {
        const double v = f.at(p.x);
        // The line is evaluated at the source's own x values, so the new series has as many points
        // as the source, in the same order.
        window.AddXY(s, p.x, v);
        r.add(p.y - v);
    }
    // The warning comes in a box of its own before the figures, which are still shown.
    if (std::fabs(f.slope) > 573 || sxx < 1e-30) say(window, kSteepLineText);
    say(window, tess::formatC("Y=%.8lf*X+%0.8lf", f.slope, f.intercept) + residualText(r, n - 2));
}

void OnQuadraticRegression(CFigureDlg& window) {
    Source src;
    if (!takeSource(window, false, src) || src.points.empty()) return;
    tess::FitSums sums;
    for (const Point& p : src.points) sums.add(p.x, p.y);
    // Fewer than three distinct x leave the parabola undetermined: the fit
    // of lower degree they do determine is shown, a = 0, without a warning.
    const tess::Parabola f = tess::fitParabolaOrLower(sums);
    const int s = addResult(window, "Second_", src.title, 0xFF8000);
    tess::Residuals r;
    for (const Point& p : src.points) {
        const double v = f.at(p.x);
        window.AddXY(s, p.x, v);
        r.add(p.y - v);
    }
    // The count becomes a double before 3 is taken off, so 2 points give -1 and no Remain line,
    // where an unsigned count would wrap round to a huge divisor.
    say(window, tess::formatC("Y=%.8lf*X^2+%0.8lf*X+%0.8lf", f.a, f.b, f.c) +
                    residualText(r, static_cast<double>(src.points.size()) - 3));
}

void OnPlanarRegression(CFigureDlg& window) {
    Source src;
    if (!takeSource(window, true, src) || src.points.empty()) return;
    tess::FitSums sums;
    for (const Point& p : src.points) sums.add(p.x, p.y);
    const tess::OrthogonalLine f = *tess::fitOrthogonalLine(sums);
    const double norm = std::sqrt(f.a * f.a + f.b * f.b);
    tess::Residuals r(1e100);
    // These bounds lie beyond ordinary data, so the first point sets both ends; a single point
    // gives a segment whose ends coincide.
    double lowest = 1e100, highest = -1e100;
    Point start, end;
    for (const Point& p : src.points) {
        // For (a, b) of unit length u is the signed distance from the line, and stepping back by u
        // along (a, b) gives the perpendicular foot. With a = 0, b = 1, c = -2 the point (3, 5)
        // has u = 3, foot (3, 2) and along = 3, its place on the line.
        const double u = f.a * p.x + f.b * p.y + f.c;
        const Point foot{p.x - f.a * u, p.y - f.b * u};
        const double along = f.b * foot.x - f.a * foot.y;
        if (along < lowest) {
            lowest = along;
            start = foot;
        }
        if (along > highest) {
            highest = along;
            end = foot;
        }
        // Distances go in without sign, unlike the y differences of the other two fits.
        r.add(std::fabs(u) / norm);
    }
    // Two points are enough: the feet lying furthest apart along the line bound the segment.
    const int s = addResult(window, "Planar_", src.title, 0x00FF00);
    window.AddXY(s, start.x, start.y);
    window.AddXY(s, end.x, end.y);
    say(window, tess::formatC("%.8lf*X+%.8lf*Y+%0.8lf=0", f.a, f.b, f.c) +
                    residualText(r, static_cast<double>(src.points.size())));
}

}  // namespace chart
