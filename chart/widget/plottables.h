#pragma once
// Our own QCustomPlot pieces: plottables for the series classes QCustomPlot
// has no plottable for (points with their own colours and labels, bubbles,
// maps, contours, irregular colour grids, surfaces), the legend item with a
// check box, the date-time ticker and the plot that tells us when it has
// laid itself out. Internal to the chart widget.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <qcustomplot.h>

#include "chart/widget/chart_model.h"
#include "chart/widget/grid.h"

namespace chart {

QColor toQColor(Colour c, int alpha = 255);

// A plottable that reads its points straight from series `index` of the
// model, so they are kept once.
class ModelPlottable : public QCPAbstractPlottable {
public:
    ModelPlottable(QCPAxis* keyAxis, QCPAxis* valueAxis, const ChartModel* model, int index);
    double selectTest(const QPointF&, bool, QVariant*) const override { return -1; }
    QCPRange getKeyRange(bool& found, QCP::SignDomain) const override;
    QCPRange getValueRange(bool& found, QCP::SignDomain, const QCPRange&) const override;
    // The data changed beyond appends: cached shapes are recomputed.
    void invalidate() { ++m_version; }

protected:
    void drawLegendIcon(QCPPainter* painter, const QRectF& rect) const override;
    const Series* series() const;
    const ChartModel* m_model;
    int m_index;
    uint64_t m_version = 1;
};

// Class 4 (markers) and class 9 (bubbles, radius in value-axis units).
class PointsPlottable : public ModelPlottable {
public:
    using ModelPlottable::ModelPlottable;

protected:
    void draw(QCPPainter* painter) override;
};

// Where values land on the plot: pixel = scale * (value - origin) + at, for
// the bottom axis (x) and the left axis (y).
struct PixelMap {
    double xOrigin = 0, xScale = 1, xAt = 0;
    double yOrigin = 0, yScale = 1, yAt = 0;
};

// The pixel positions of the points of a line (n points, those with
// nulls[i] set or not finite breaking it) that change its picture in
// `area` (pixels), in order, a NaN point where the line breaks: of a run of
// points in one pixel only its ends stay, a segment that lies wholly beside
// the area goes, and with `skipDrawn` (a solid pen one pixel wide) so does
// a segment between neighbouring pixels that earlier segments have drawn
// already. Every segment kept is one of the line's own, or lies within one
// pixel, so drawn as polylines between the breaks it gives the picture of
// the whole line. `drawn` is scratch space, one byte a pixel of the area.
void thinTrack(const Point* points, int64_t n, const uint8_t* nulls, const PixelMap& map, const QRect& area,
               bool skipDrawn, std::vector<QPointF>& out, std::vector<uint8_t>& drawn);

// Line classes whose x goes back (tracks, lon/lat plots): a polyline through
// the points in their order, thinned first by thinTrack to the pixels of the
// plot. Null points break it.
//
// A redraw after a pan or a zoom would walk every point; instead the track
// is kept coarsened too, once for each scale it was drawn at: a point within
// half a pixel (across and up) of the last one kept is left out, so no
// segment drawn strays more than half a pixel from the track. Kept until
// the points change; a scale at which most points would stay is drawn from
// the points themselves.
class TrackPlottable : public ModelPlottable {
public:
    using ModelPlottable::ModelPlottable;

protected:
    void draw(QCPPainter* painter) override;

private:
    struct Coarse {
        int level = 0;              // left out within extent / 2^level
        std::vector<Point> points;  // a NaN point where the line breaks
        bool worthIt = false;       // half the track's points or fewer
    };
    // The coarsened track for pixels of that size (in values), null when
    // the points themselves are to be drawn.
    const Coarse* coarseFor(const Series& s, double pixelX, double pixelY);

    uint64_t m_coarseVersion = 0;
    int64_t m_coarseCount = -1;
    bool m_anyPoint = false;
    double m_spanX = 0, m_spanY = 0;  // the extent the levels divide
    std::vector<Coarse> m_coarse;
    std::vector<QPointF> m_kept;   // reused from one redraw to the next
    std::vector<uint8_t> m_drawn;
};

// Class 36: one filled polygon per shape.
class MapPlottable : public ModelPlottable {
public:
    using ModelPlottable::ModelPlottable;

protected:
    void draw(QCPPainter* painter) override;
};

// Class 17 over x and depth.
class ContourPlottable : public ModelPlottable {
public:
    using ModelPlottable::ModelPlottable;

protected:
    void draw(QCPPainter* painter) override;

private:
    uint64_t m_cached = 0;
    std::vector<ContourSegment> m_segments;
    std::vector<double> m_levels;
    double m_lo = 0, m_hi = 0;
};

// A series drawn from its grid, which is made again when the points change.
class GridPlottable : public ModelPlottable {
public:
    using ModelPlottable::ModelPlottable;

protected:
    const Grid& grid();

private:
    uint64_t m_cached = 0;
    Grid m_grid;
};

// Class 30 with unevenly spaced cells: each cell reaches halfway to its
// neighbours.
class GridRectsPlottable : public GridPlottable {
public:
    using GridPlottable::GridPlottable;

protected:
    void draw(QCPPainter* painter) override;
};

// Class 13: the grid's quads seen from 45° above and 45° to the side,
// farthest first, over the whole plot area.
class SurfacePlottable : public GridPlottable {
public:
    using GridPlottable::GridPlottable;

protected:
    void draw(QCPPainter* painter) override;
};

// A legend row with a check box in front: clicking it makes the series
// active or not.
class CheckLegendItem : public QCPAbstractLegendItem {
public:
    CheckLegendItem(QCPLegend* parent, const ChartModel* model, int index);
    int seriesIndex() const { return m_index; }
    // The check box, in widget pixels.
    QRect checkBoxRect() const;

protected:
    void draw(QCPPainter* painter) override;
    QSize minimumOuterSizeHint() const override;

private:
    const ChartModel* m_model;
    int m_index;
};

// The decimals that tell ticks `step` apart, each written with the same
// number: 0.0025 needs 4, 0.5 needs 1, 20 none. -1 for a step too small or
// not finite, whose labels are better in powers of ten.
int tickDecimals(double step);

// Tick labels of numbers: every label of an axis with the same number of
// decimals, as many as the step between its ticks needs (120.0025,
// 120.0050, ...), not each value's shortest form.
class DecimalTicker : public QCPAxisTicker {
public:
    // The tick whose label is left out this time (a left axis' lowest label
    // where it would run into the bottom axis' first one).
    std::optional<double> hidden;

protected:
    QVector<QString> createLabelVector(const QVector<double>& ticks, const QLocale& locale, QChar formatChar,
                                       int precision) override;
};

// Tick labels as dates and times: values are days since 1899-12-30.
class DateTimeTicker : public QCPAxisTicker {
public:
    explicit DateTimeTicker(std::string format) : m_format(std::move(format)) {}

protected:
    QString getTickLabel(double tick, const QLocale&, QChar, int) override;

private:
    std::string m_format;
};

// The plot. Its layout leaves out the left axis' lowest tick label where it
// would overlap the bottom axis' first one in the corner.
class ChartPlot : public QCustomPlot {
public:
    using QCustomPlot::QCustomPlot;
    void layoutNow() { updateLayout(); }

protected:
    void updateLayout() override;

private:
    bool hideCornerClash();
};

}  // namespace chart
