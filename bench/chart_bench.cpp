// Redraw time of the chart widget with ten million points: a line whose x
// never decreases (noise and spikes), redrawn after each step of a pan and
// of a zoom, next to drawing the same points as plain QPainter polylines
// into an image of the same size; then a track (a random walk, x back and
// forth) of the same size after each step of a pan, next to QPainter
// drawing all of its points.
//
//   chart_bench [points]     (default 10000000)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include "bench/bench_util.h"
#include "chart/widget/chart_widget.h"
#include "libs/platform/app.h"

namespace {

constexpr int kWidth = 800, kHeight = 600, kFrames = 20;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Milliseconds of each of kFrames redraws, the axes moved by `step` before
// each one.
template <typename Step>
std::vector<double> frames(chart::ChartWidget& chart, Step step) {
    std::vector<double> ms;
    for (int i = 0; i < kFrames; ++i) {
        step(i);
        const auto start = bench::Clock::now();
        chart.repaintChart();
        ms.push_back(bench::secondsSince(start) * 1000);
    }
    return ms;
}

// Milliseconds to draw [first, last) mapped to pixels, in their order, as
// one polyline per block of points into an image: the reference the chart
// is measured against.
double painterPolylines(std::vector<chart::Point>::const_iterator first, std::vector<chart::Point>::const_iterator last,
                        double x0, double x1, double y0, double y1) {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    const auto start = bench::Clock::now();
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::blue, 1));
    const double sx = kWidth / (x1 - x0), sy = kHeight / (y1 - y0);
    QPolygonF block;
    constexpr int kBlock = 65536;
    block.reserve(kBlock + 1);
    for (auto it = first; it != last; ++it) {
        block.push_back(QPointF((it->x - x0) * sx, kHeight - (it->y - y0) * sy));
        if (block.size() == kBlock) {
            painter.drawPolyline(block);
            const QPointF joint = block.back();
            block.clear();
            block.push_back(joint);
        }
    }
    if (block.size() > 1) painter.drawPolyline(block);
    painter.end();
    return bench::secondsSince(start) * 1000;
}

// A line: only the points within the shown x range are drawn, all of them.
double painterFrame(const std::vector<chart::Point>& points, double x0, double x1, double y0, double y1) {
    const auto first = std::lower_bound(points.begin(), points.end(), x0, [](const chart::Point& p, double x) { return p.x < x; });
    const auto last = std::upper_bound(points.begin(), points.end(), x1, [](double x, const chart::Point& p) { return x < p.x; });
    return painterPolylines(first, last, x0, x1, y0, y1);
}

// A track: every point, since its x goes back and forth.
double painterTrackFrame(const std::vector<chart::Point>& points, double x0, double x1, double y0, double y1) {
    return painterPolylines(points.begin(), points.end(), x0, x1, y0, y1);
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const long long n = argc > 1 ? std::atoll(argv[1]) : 10000000LL;
    plat::EnsureApplication();
    std::mt19937_64 random(7);
    std::normal_distribution<double> noise(0, 1);
    std::uniform_real_distribution<double> unit(0, 1);

    std::vector<chart::Point> points(static_cast<size_t>(n));
    for (long long i = 0; i < n; ++i)
        points[static_cast<size_t>(i)] = {i * 0.01, std::sin(i * 1e-5) * 10 + noise(random) + (unit(random) < 1e-5 ? 40 : 0)};

    chart::ChartWidget chart;
    chart.resize(kWidth, kHeight);
    chart.setLegendVisible(false);
    const int s = chart.addSeries(figure::kLine);
    auto start = bench::Clock::now();
    for (const chart::Point& p : points) chart.addPoint(s, p.x, p.y);
    chart.repaintChart();
    std::printf("points: %lld, added and first drawn in %.0f ms\n", n, bench::secondsSince(start) * 1000);

    const double x0 = chart.axisMinimum(chart::AxisId::Bottom), x1 = chart.axisMaximum(chart::AxisId::Bottom);
    const double y0 = chart.axisMinimum(chart::AxisId::Left), y1 = chart.axisMaximum(chart::AxisId::Left);
    const double span = x1 - x0;
    // Pan: the whole range shifted by 1 % a frame; zoom: 10 % narrower a frame.
    const std::vector<double> pan = frames(chart, [&](int i) {
        chart.setAxisRange(chart::AxisId::Bottom, x0 + span * 0.01 * (i + 1), x1 + span * 0.01 * (i + 1));
    });
    const std::vector<double> zoom = frames(chart, [&](int i) {
        const double half = span / 2 * std::pow(0.9, i + 1), mid = x0 + span / 2;
        chart.setAxisRange(chart::AxisId::Bottom, mid - half, mid + half);
    });
    std::vector<double> painterPan, painterZoom;
    for (int i = 0; i < kFrames; ++i) {
        painterPan.push_back(painterFrame(points, x0 + span * 0.01 * (i + 1), x1 + span * 0.01 * (i + 1), y0, y1));
        const double half = span / 2 * std::pow(0.9, i + 1), mid = x0 + span / 2;
        painterZoom.push_back(painterFrame(points, mid - half, mid + half, y0, y1));
    }
    std::printf("%-28s %10s %14s %8s\n", "line, median of 20 frames", "chart ms", "QPainter ms", "ratio");
    std::printf("%-28s %10.1f %14.1f %8.3f\n", "after a pan", median(pan), median(painterPan), median(pan) / median(painterPan));
    std::printf("%-28s %10.1f %14.1f %8.3f\n", "after a zoom", median(zoom), median(painterZoom), median(zoom) / median(painterZoom));

    // A track: a random walk, drawn in the order of its points.
    chart.removeAllSeries();
    const int t = chart.addSeries(figure::kLine);
    double x = 0, y = 0;
    std::vector<chart::Point> track(static_cast<size_t>(n));
    for (long long i = 0; i < n; ++i) {
        x += noise(random);
        y += noise(random);
        chart.addPoint(t, x, y);
        track[static_cast<size_t>(i)] = {x, y};
    }
    chart.setAxisAutomatic(chart::AxisId::Bottom, true);
    start = bench::Clock::now();
    chart.repaintChart();
    // The first redraw at a scale also coarsens the track for it.
    std::printf("track first drawn in %.0f ms\n", bench::secondsSince(start) * 1000);
    const double tx0 = chart.axisMinimum(chart::AxisId::Bottom), tspan = chart.axisMaximum(chart::AxisId::Bottom) - tx0;
    const double ty0 = chart.axisMinimum(chart::AxisId::Left), ty1 = chart.axisMaximum(chart::AxisId::Left);
    const std::vector<double> trackPan = frames(chart, [&](int i) {
        chart.setAxisRange(chart::AxisId::Bottom, tx0 + tspan * 0.01 * (i + 1), tx0 + tspan * (1 + 0.01 * (i + 1)));
    });
    std::vector<double> painterTrack;
    for (int i = 0; i < 5; ++i)
        painterTrack.push_back(
            painterTrackFrame(track, tx0 + tspan * 0.01 * (i + 1), tx0 + tspan * (1 + 0.01 * (i + 1)), ty0, ty1));
    std::printf("%-28s %10.1f %14.1f %8.3f\n", "track, after a pan", median(trackPan), median(painterTrack),
                median(trackPan) / median(painterTrack));
    return 0;
}
