#include "chart/widget/plottables.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "libs/platform/app.h"

namespace chart {

QColor toQColor(Colour c, int alpha) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF),
                  alpha);
}

namespace {

// How a series' marks are painted: filled in their colour, or hollow with a
// wider outline.
void setMarkPaint(QPainter* p, const SeriesStyle& style, const QColor& colour) {
    if (style.markerHollow) {
        p->setPen(QPen(colour, std::max(1, style.markerOutlineWidth)));
        p->setBrush(Qt::NoBrush);
    } else {
        p->setPen(QPen(colour, 1));
        p->setBrush(colour);
    }
}

// The painter's pen and brush are set.
void drawMarker(QPainter* p, QPointF at, int style, double half) {
    const double x = at.x(), y = at.y(), h = half;
    switch (style) {
    case Marker::Nothing: return;
    case Marker::SmallDot: p->drawPoint(at); return;
    case Marker::Circle: p->drawEllipse(at, h, h); return;
    case Marker::Cross:
        p->drawLine(QPointF(x - h, y), QPointF(x + h, y));
        p->drawLine(QPointF(x, y - h), QPointF(x, y + h));
        return;
    case Marker::DiagCross:
        p->drawLine(QPointF(x - h, y - h), QPointF(x + h, y + h));
        p->drawLine(QPointF(x - h, y + h), QPointF(x + h, y - h));
        return;
    case Marker::Star:
        p->drawLine(QPointF(x - h, y), QPointF(x + h, y));
        p->drawLine(QPointF(x, y - h), QPointF(x, y + h));
        p->drawLine(QPointF(x - h, y - h), QPointF(x + h, y + h));
        p->drawLine(QPointF(x - h, y + h), QPointF(x + h, y - h));
        return;
    default: break;
    }
    QPolygonF shape;
    switch (style) {
    case Marker::Triangle: shape << QPointF(x, y - h) << QPointF(x + h, y + h) << QPointF(x - h, y + h); break;
    case Marker::DownTriangle: shape << QPointF(x, y + h) << QPointF(x + h, y - h) << QPointF(x - h, y - h); break;
    case Marker::LeftTriangle: shape << QPointF(x - h, y) << QPointF(x + h, y - h) << QPointF(x + h, y + h); break;
    case Marker::RightTriangle: shape << QPointF(x + h, y) << QPointF(x - h, y - h) << QPointF(x - h, y + h); break;
    case Marker::Diamond: shape << QPointF(x, y - h) << QPointF(x + h, y) << QPointF(x, y + h) << QPointF(x - h, y); break;
    default: p->drawRect(QRectF(x - h, y - h, 2 * h, 2 * h)); return;
    }
    p->drawPolygon(shape);
}

// What stands for the series in the legend: a line, its marker, or a patch
// of its colour.
void drawSeriesIcon(QCPPainter* p, const QRectF& rect, const Series& s) {
    const QColor colour = toQColor(s.colour);
    if (isLineClass(s.seriesClass)) {
        p->setPen(QPen(colour, std::max(1, s.style.lineWidth)));
        p->drawLine(QLineF(rect.left(), rect.center().y(), rect.right(), rect.center().y()));
    } else if (s.seriesClass == figure::kPoint) {
        setMarkPaint(p, s.style, colour);
        drawMarker(p, rect.center(), s.style.markerStyle == Marker::SmallDot ? Marker::Rectangle : s.style.markerStyle,
                   std::min(rect.height() / 2 - 1, 4.0));
    } else if (s.seriesClass == figure::kBubble) {
        setMarkPaint(p, s.style, colour);
        const double r = rect.height() / 2 - 1;
        p->drawEllipse(rect.center(), r, r);
    } else {
        p->setPen(Qt::NoPen);
        p->setBrush(colour);
        p->drawRect(rect.adjusted(2, 2, -2, -2));
    }
}

}  // namespace

ModelPlottable::ModelPlottable(QCPAxis* keyAxis, QCPAxis* valueAxis, const ChartModel* model, int index)
    : QCPAbstractPlottable(keyAxis, valueAxis), m_model(model), m_index(index) {}

const Series* ModelPlottable::series() const {
    return m_model->hasSeries(m_index) ? &m_model->series[static_cast<size_t>(m_index)] : nullptr;
}

// The widget scales the axes from the model itself; these only answer
// QCustomPlot's own questions.
QCPRange ModelPlottable::getKeyRange(bool& found, QCP::SignDomain) const {
    found = false;
    return QCPRange();
}

QCPRange ModelPlottable::getValueRange(bool& found, QCP::SignDomain, const QCPRange&) const {
    found = false;
    return QCPRange();
}

void ModelPlottable::drawLegendIcon(QCPPainter* painter, const QRectF& rect) const {
    if (const Series* s = series()) drawSeriesIcon(painter, rect, *s);
}

// ---- points and bubbles ----

void PointsPlottable::draw(QCPPainter* painter) {
    const Series* s = series();
    if (!s || !mKeyAxis || !mValueAxis) return;
    QCPAxis* key = mKeyAxis.data();
    QCPAxis* value = mValueAxis.data();
    const QRectF area = clipRect().adjusted(-20, -20, 20, 20);
    const bool bubbles = s->seriesClass == figure::kBubble;
    const QFont labelFont = plat::UiFont("", 9);
    painter->setFont(labelFont);
    for (int64_t i = 0; i < s->count(); ++i) {
        if (s->isNull(i)) continue;
        const Point pt = s->points[static_cast<size_t>(i)];
        const QPointF at(key->coordToPixel(pt.x), value->coordToPixel(pt.y));
        if (!std::isfinite(at.x()) || !std::isfinite(at.y())) continue;
        const QColor colour = toQColor(s->style.colourEach ? s->pointColour(i) : s->colour);
        double half = s->style.markerSize;
        if (bubbles) {
            // The radius is in value-axis units and the bubble stays round.
            half = std::fabs(value->coordToPixel(pt.y + s->thirdValue(i)) - at.y());
            if (!std::isfinite(half)) continue;
            if (!area.adjusted(-half, -half, half, half).contains(at)) continue;
            setMarkPaint(painter, s->style, colour);
            painter->drawEllipse(at, half, half);
        } else {
            if (!area.contains(at)) continue;
            setMarkPaint(painter, s->style, colour);
            drawMarker(painter, at, s->style.markerStyle, half);
        }
        if (s->style.showLabels && !s->label(i).empty()) {
            painter->setPen(Qt::black);
            const QString text = plat::Ui(s->label(i));
            const QRectF box(at.x() - 200, at.y() - half - 2 - 200, 400, 200);
            painter->drawText(box, Qt::AlignHCenter | Qt::AlignBottom, text);
        }
    }
}

// ---- maps ----

void MapPlottable::draw(QCPPainter* painter) {
    const Series* s = series();
    if (!s || !mKeyAxis || !mValueAxis) return;
    QCPAxis* key = mKeyAxis.data();
    QCPAxis* value = mValueAxis.data();
    if (s->style.outlineVisible)
        painter->setPen(QPen(toQColor(s->style.outlineColour), 1));
    else
        painter->setPen(Qt::NoPen);
    for (int64_t sh = 0; sh < s->shapeCount(); ++sh) {
        QPolygonF polygon;
        for (int64_t i = s->shapeBegin(sh); i < s->shapeEnd(sh); ++i) {
            if (s->isNull(i)) continue;
            const Point pt = s->points[static_cast<size_t>(i)];
            polygon << QPointF(key->coordToPixel(pt.x), value->coordToPixel(pt.y));
        }
        if (polygon.isEmpty()) continue;
        painter->setBrush(toQColor(s->shapeColours[static_cast<size_t>(sh)]));
        if (polygon.size() < 3) {
            painter->drawPolyline(polygon);
        } else {
            painter->drawPolygon(polygon);
        }
    }
}

// ---- contours ----

void ContourPlottable::draw(QCPPainter* painter) {
    const Series* s = series();
    if (!s || !mKeyAxis || !mValueAxis) return;
    if (m_cached != m_version) {
        const Grid grid = buildGrid(*s);
        m_lo = grid.lowest;
        m_hi = grid.highest;
        m_levels = contourLevels(m_lo, m_hi);
        m_segments = contourSegments(grid, m_levels);
        m_cached = m_version;
    }
    QCPAxis* key = mKeyAxis.data();
    QCPAxis* value = mValueAxis.data();
    for (size_t li = 0; li < m_levels.size(); ++li) {
        const Colour c = rangeColour(m_levels[li], m_lo, m_hi, s->style.rangeLow, s->style.rangeMid, s->style.rangeHigh);
        painter->setPen(QPen(toQColor(c), std::max(1, s->style.lineWidth)));
        QVector<QLineF> lines;
        for (const ContourSegment& seg : m_segments)
            if (seg.level == static_cast<int>(li))
                lines.push_back(QLineF(key->coordToPixel(seg.a.x), value->coordToPixel(seg.a.y),
                                       key->coordToPixel(seg.b.x), value->coordToPixel(seg.b.y)));
        painter->drawLines(lines);
    }
}

// ---- colour grids with uneven cells ----

namespace {

// Edges of the cells centred on sorted values: halfway between neighbours,
// the outer cells as wide as their inner halves mirrored.
std::vector<double> cellEdges(const std::vector<double>& centres) {
    std::vector<double> edges(centres.size() + 1);
    if (centres.size() == 1) {
        edges[0] = centres[0] - 0.5;
        edges[1] = centres[0] + 0.5;
        return edges;
    }
    for (size_t i = 1; i < centres.size(); ++i) edges[i] = (centres[i - 1] + centres[i]) / 2;
    edges.front() = centres.front() - (edges[1] - centres.front());
    edges.back() = centres.back() + (centres.back() - edges[centres.size() - 1]);
    return edges;
}

}  // namespace

const Grid& GridPlottable::grid() {
    if (m_cached != m_version) {
        if (const Series* s = series()) m_grid = buildGrid(*s);
        m_cached = m_version;
    }
    return m_grid;
}

void GridRectsPlottable::draw(QCPPainter* painter) {
    const Series* s = series();
    if (!s || !mKeyAxis || !mValueAxis) return;
    const Grid& g = grid();
    if (g.empty()) return;
    QCPAxis* key = mKeyAxis.data();
    QCPAxis* value = mValueAxis.data();
    const std::vector<double> xe = cellEdges(g.xs), ze = cellEdges(g.depths);
    painter->setPen(Qt::NoPen);
    for (size_t iz = 0; iz < g.depths.size(); ++iz) {
        for (size_t ix = 0; ix < g.xs.size(); ++ix) {
            const double v = g.at(ix, iz);
            if (std::isnan(v)) continue;
            painter->setBrush(toQColor(rangeColour(v, g.lowest, g.highest, s->style.rangeLow,
                                                   s->style.rangeMid, s->style.rangeHigh)));
            const QPointF a(key->coordToPixel(xe[ix]), value->coordToPixel(ze[iz]));
            const QPointF b(key->coordToPixel(xe[ix + 1]), value->coordToPixel(ze[iz + 1]));
            painter->drawRect(QRectF(a, b).normalized());
        }
    }
}

// ---- surfaces ----

void SurfacePlottable::draw(QCPPainter* painter) {
    const Series* s = series();
    if (!s || !mKeyAxis) return;
    const Grid& g = grid();
    if (g.xs.size() < 2 || g.depths.size() < 2) return;
    const QRectF area = mKeyAxis->axisRect()->rect();
    const double x0 = g.xs.front(), xSpan = g.xs.back() - x0;
    const double z0 = g.depths.front(), zSpan = g.depths.back() - z0;
    const double lo = g.lowest, span = g.highest - g.lowest;
    // The unit cube around the grid, turned 45° about the vertical and seen
    // from 45° above: screen x and y, and the distance from the viewer.
    const double c = std::sqrt(0.5);
    struct Projected {
        QPointF at;
        double depth;
    };
    auto project = [&](size_t ix, size_t iz) {
        const double u = (g.xs[ix] - x0) / xSpan - 0.5;
        const double w = (g.depths[iz] - z0) / zSpan - 0.5;
        const double h = span > 0 ? (g.at(ix, iz) - lo) / span - 0.5 : 0.0;
        const double across = (u - w) * c;    // screen x
        const double inward = (u + w) * c;    // away from the viewer on the ground
        const double up = h * c + inward * c; // screen y, up
        const double depth = inward * c - h * c;
        return Projected{QPointF(across, up), depth};
    };
    // The projection of the cube fits in a square of side about 1.8.
    const double scale = std::min(area.width(), area.height()) / 1.9;
    auto toScreen = [&](QPointF p) { return QPointF(area.center().x() + p.x() * scale, area.center().y() - p.y() * scale); };
    struct Quad {
        QPolygonF polygon;
        double depth;
        Colour colour;
    };
    std::vector<Quad> quads;
    for (size_t iz = 0; iz + 1 < g.depths.size(); ++iz) {
        for (size_t ix = 0; ix + 1 < g.xs.size(); ++ix) {
            const double v[4] = {g.at(ix, iz), g.at(ix + 1, iz), g.at(ix + 1, iz + 1), g.at(ix, iz + 1)};
            if (std::isnan(v[0]) || std::isnan(v[1]) || std::isnan(v[2]) || std::isnan(v[3])) continue;
            const Projected p[4] = {project(ix, iz), project(ix + 1, iz), project(ix + 1, iz + 1), project(ix, iz + 1)};
            Quad q;
            for (const Projected& corner : p) q.polygon << toScreen(corner.at);
            q.depth = (p[0].depth + p[1].depth + p[2].depth + p[3].depth) / 4;
            q.colour = rangeColour((v[0] + v[1] + v[2] + v[3]) / 4, g.lowest, g.highest, s->style.rangeLow,
                                   s->style.rangeMid, s->style.rangeHigh);
            quads.push_back(std::move(q));
        }
    }
    // Farthest first, so nearer quads paint over them.
    std::sort(quads.begin(), quads.end(), [](const Quad& a, const Quad& b) { return a.depth > b.depth; });
    painter->setPen(QPen(QColor(0, 0, 0, 90), 1));
    for (const Quad& q : quads) {
        painter->setBrush(toQColor(q.colour));
        painter->drawPolygon(q.polygon);
    }
}

// ---- legend ----

CheckLegendItem::CheckLegendItem(QCPLegend* parent, const ChartModel* model, int index)
    : QCPAbstractLegendItem(parent), m_model(model), m_index(index) {}

namespace {
constexpr int kPad = 4;
}

QRect CheckLegendItem::checkBoxRect() const {
    const int side = std::max(8, QFontMetrics(mFont).height() * 3 / 4);
    return QRect(mRect.left(), mRect.center().y() - side / 2, side, side);
}

void CheckLegendItem::draw(QCPPainter* painter) {
    if (!m_model->hasSeries(m_index)) return;
    const Series& s = m_model->series[static_cast<size_t>(m_index)];
    const QRect box = checkBoxRect();
    painter->setPen(QPen(Qt::black, 1));
    painter->setBrush(Qt::white);
    painter->drawRect(box);
    if (s.active) {
        painter->setPen(QPen(Qt::black, 2));
        painter->drawLine(QPointF(box.left() + 2, box.center().y()), QPointF(box.center().x(), box.bottom() - 2));
        painter->drawLine(QPointF(box.center().x(), box.bottom() - 2), QPointF(box.right() - 2, box.top() + 2));
    }
    const QSize icon = mParentLegend->iconSize();
    const QRectF iconRect(box.right() + kPad, mRect.center().y() - icon.height() / 2.0, icon.width(), icon.height());
    drawSeriesIcon(painter, iconRect, s);
    painter->setFont(mFont);
    // The text takes the series' colour.
    painter->setPen(toQColor(s.colour));
    const QRectF textRect(iconRect.right() + kPad, mRect.top(), mRect.right() - iconRect.right() - kPad, mRect.height());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, plat::Ui(s.title));
}

QSize CheckLegendItem::minimumOuterSizeHint() const {
    const QFontMetrics fm(mFont);
    const QString title = m_model->hasSeries(m_index) ? plat::Ui(m_model->series[static_cast<size_t>(m_index)].title) : QString();
    const QSize icon = mParentLegend->iconSize();
    const int side = std::max(8, fm.height() * 3 / 4);
    const int w = side + kPad + icon.width() + kPad + fm.horizontalAdvance(title);
    const int h = std::max({fm.height(), icon.height(), side});
    return QSize(w + mMargins.left() + mMargins.right(), h + mMargins.top() + mMargins.bottom());
}

// ---- ticker and plot ----

int tickDecimals(double step) {
    if (!std::isfinite(step) || !(step > 0)) return -1;
    // The steps QCustomPlot chooses are 1, 2, 2.5 or 5 times a power of ten
    // (or such a step times a whole number); the first count of decimals
    // that makes it whole is the one.
    constexpr int kMost = 9;
    double scaled = step;
    for (int d = 0; d <= kMost; ++d, scaled *= 10)
        if (std::fabs(scaled - std::round(scaled)) <= 1e-6 * scaled) return d;
    return -1;
}

QVector<QString> DecimalTicker::createLabelVector(const QVector<double>& ticks, const QLocale& locale, QChar formatChar,
                                                  int precision) {
    double step = std::numeric_limits<double>::infinity(), largest = 0;
    for (qsizetype i = 0; i < ticks.size(); ++i) {
        largest = std::max(largest, std::fabs(ticks[i]));
        if (i > 0) step = std::min(step, std::fabs(ticks[i] - ticks[i - 1]));
    }
    // A lone tick: the decimals its own value needs.
    if (ticks.size() == 1) step = ticks[0] != 0 ? std::fabs(ticks[0]) : 1;
    const int decimals = tickDecimals(step);
    // Very large values or tiny steps read better in QCustomPlot's powers of ten.
    QVector<QString> labels;
    if (decimals < 0 || largest >= 1e15) {
        labels = QCPAxisTicker::createLabelVector(ticks, locale, formatChar, precision);
    } else {
        labels.reserve(ticks.size());
        for (double t : ticks) {
            // A tick at 0 may carry the rounding of the steps that led to it;
            // it reads 0, not -0.000.
            if (std::fabs(t) < step * 1e-6) t = 0;
            labels.push_back(QString::number(t, 'f', decimals));
        }
    }
    if (hidden) {
        for (qsizetype i = 0; i < ticks.size(); ++i)
            if (ticks[i] == *hidden) labels[i].clear();
    }
    return labels;
}

QString DateTimeTicker::getTickLabel(double tick, const QLocale&, QChar, int) {
    return plat::Ui(formatDateTime(tick, m_format));
}

void ChartPlot::updateLayout() {
    auto* left = dynamic_cast<DecimalTicker*>(yAxis->ticker().data());
    // Every layout starts with all labels: the one left out last time may
    // have room now.
    if (left) left->hidden.reset();
    QCustomPlot::updateLayout();
    if (left && hideCornerClash()) axisRect()->update(QCPLayoutElement::upPreparation);
    if (afterLayout) afterLayout();
}

bool ChartPlot::hideCornerClash() {
    QCPAxis* left = yAxis;
    QCPAxis* bottom = xAxis;
    if (!left->visible() || !bottom->visible() || !left->tickLabels() || !bottom->tickLabels()) return false;
    const QVector<double> leftTicks = left->tickVector(), bottomTicks = bottom->tickVector();
    const QVector<QString> leftLabels = left->tickVectorLabels(), bottomLabels = bottom->tickVectorLabels();
    if (leftTicks.isEmpty() || bottomTicks.isEmpty() || leftLabels.size() != leftTicks.size() ||
        bottomLabels.size() != bottomTicks.size())
        return false;
    // The label lowest on the left axis and the leftmost one on the bottom axis.
    qsizetype low = 0, first = 0;
    for (qsizetype i = 1; i < leftTicks.size(); ++i)
        if (left->coordToPixel(leftTicks[i]) > left->coordToPixel(leftTicks[low])) low = i;
    for (qsizetype i = 1; i < bottomTicks.size(); ++i)
        if (bottom->coordToPixel(bottomTicks[i]) < bottom->coordToPixel(bottomTicks[first])) first = i;
    const QRect area = axisRect()->rect();
    const QFontMetrics leftFont(left->tickLabelFont()), bottomFont(bottom->tickLabelFont());
    const int leftWidth = leftFont.horizontalAdvance(leftLabels[low]);
    const int leftGap = left->offset() + std::max(0, left->tickLengthOut()) + left->tickLabelPadding();
    const int y = static_cast<int>(std::lround(left->coordToPixel(leftTicks[low])));
    const QRect lowLabel(area.left() - leftGap - leftWidth, y - leftFont.height() / 2, leftWidth, leftFont.height());
    const int bottomWidth = bottomFont.horizontalAdvance(bottomLabels[first]);
    const int bottomGap = bottom->offset() + std::max(0, bottom->tickLengthOut()) + bottom->tickLabelPadding();
    const int x = static_cast<int>(std::lround(bottom->coordToPixel(bottomTicks[first])));
    const QRect firstLabel(x - bottomWidth / 2, area.bottom() + bottomGap, bottomWidth, bottomFont.height());
    if (!lowLabel.adjusted(-1, -1, 1, 1).intersects(firstLabel)) return false;
    static_cast<DecimalTicker*>(left->ticker().data())->hidden = leftTicks[low];
    return true;
}

}  // namespace chart
