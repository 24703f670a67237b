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
        const QColor colour = toQColor(s->pointColour(i));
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

// ---- tracks ----

void thinTrack(const Point* points, int64_t n, const uint8_t* nulls, const PixelMap& map, const QRect& area,
               bool skipDrawn, std::vector<QPointF>& out, std::vector<uint8_t>& drawn) {
    out.clear();
    if (n <= 0 || area.isEmpty()) return;
    const int64_t width = area.width(), height = area.height();
    drawn.assign(static_cast<size_t>(width * height), 0);
    uint8_t* const painted = drawn.data();
    const double x0 = area.left(), y0 = area.top();
    const double w = static_cast<double>(width), h = static_cast<double>(height);
    const QPointF gap(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN());

    // The previous point: its pixel position, its pixel (column, row) and
    // on which sides of the area it lies (0: inside). And the last point
    // put out, with its pixel.
    bool havePrevious = false;
    double px = 0, py = 0;
    int64_t pcol = 0, prow = 0;
    unsigned psides = 0;
    int64_t lastOut = -1;
    bool lastOutInside = false;
    int64_t lastCol = 0, lastRow = 0;
    // Whether a point passed over since lay outside the pixel of the last
    // one put out.
    bool wandered = false;
    for (int64_t k = 0; k < n; ++k) {
        const double fx = map.xScale * (points[k].x - map.xOrigin) + map.xAt;
        const double fy = map.yScale * (points[k].y - map.yOrigin) + map.yAt;
        const double rx = fx - x0, ry = fy - y0;
        int64_t col = 0, row = 0;
        unsigned sides = 0;
        if (rx >= 0 && rx < w && ry >= 0 && ry < h) {
            col = static_cast<int64_t>(rx);
            row = static_cast<int64_t>(ry);
            // Most points of a dense track stay in the pixel of the one
            // before, drawn already.
            if (havePrevious && psides == 0 && col == pcol && row == prow && (!nulls || !nulls[k]) &&
                (!skipDrawn || painted[row * width + col])) {
                wandered = wandered || col != lastCol || row != lastRow || !lastOutInside;
                px = fx;
                py = fy;
                continue;
            }
        } else if (std::isfinite(fx) && std::isfinite(fy)) {
            sides = (rx < 0 ? 1u : 0u) | (rx >= w ? 2u : 0u) | (ry < 0 ? 4u : 0u) | (ry >= h ? 8u : 0u);
        } else {
            sides = 16;  // no pixel shows it: the line breaks, as at a null point
        }
        if ((nulls && nulls[k]) || sides == 16) {
            // The piece drawn so far ends here; the next one starts apart.
            if (!out.empty() && !std::isnan(out.back().x())) out.push_back(gap);
            havePrevious = false;
            lastOut = -1;
            continue;
        }
        if (!havePrevious) {
            havePrevious = true;
            px = fx;
            py = fy;
            pcol = col;
            prow = row;
            psides = sides;
            continue;
        }
        bool changes = true;
        if (psides & sides) {
            changes = false;  // both ends beside the same edge
        } else if (sides == 0 && psides == 0) {
            const int64_t dc = col - pcol, dr = row - prow;
            if (dc == 0 && dr == 0)
                changes = skipDrawn && !painted[row * width + col];
            else if (skipDrawn && dc >= -1 && dc <= 1 && dr >= -1 && dr <= 1)
                changes = !painted[row * width + col] || !painted[prow * width + pcol];
        }
        if (!changes) {
            wandered = wandered || sides != 0 || col != lastCol || row != lastRow || !lastOutInside;
        } else {
            if (lastOut == k - 1) {
                out.emplace_back(fx, fy);
            } else if (lastOut >= 0 && !wandered && lastOutInside && psides == 0 && lastCol == pcol && lastRow == prow) {
                // Every point passed over since lies in the pixel where the
                // line ends: on through the previous one, within that pixel.
                out.emplace_back(px, py);
                out.emplace_back(fx, fy);
            } else {
                if (lastOut >= 0) out.push_back(gap);
                out.emplace_back(px, py);
                out.emplace_back(fx, fy);
            }
            lastOut = k;
            lastOutInside = sides == 0;
            lastCol = col;
            lastRow = row;
            wandered = false;
            if (skipDrawn) {
                if (sides == 0) painted[row * width + col] = 1;
                if (psides == 0) painted[prow * width + pcol] = 1;
            }
        }
        px = fx;
        py = fy;
        pcol = col;
        prow = row;
        psides = sides;
    }
}

namespace {

constexpr int kFinestLevel = 30;

// The track with each point left out that lies within one cell's width and
// height of the last point kept: no kept segment strays further from the
// points it stands for. The last point before a break and the very last
// stay, so a line ends where it ends.
std::vector<Point> coarsen(const Series& s, double cellX, double cellY) {
    std::vector<Point> out;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    bool open = false;  // out ends in a point of the current piece
    Point kept{}, last{};
    bool lastKept = true;
    for (int64_t k = 0; k < s.count(); ++k) {
        const Point p = s.points[static_cast<size_t>(k)];
        if (s.isNull(k) || !std::isfinite(p.x) || !std::isfinite(p.y)) {
            if (open && !lastKept) out.push_back(last);
            if (open) out.push_back({nan, nan});
            open = false;
            continue;
        }
        last = p;
        if (open && std::fabs(p.x - kept.x) <= cellX && std::fabs(p.y - kept.y) <= cellY) {
            lastKept = false;
            continue;
        }
        out.push_back(p);
        kept = p;
        lastKept = true;
        open = true;
    }
    if (open && !lastKept) out.push_back(last);
    return out;
}

}  // namespace

const TrackPlottable::Coarse* TrackPlottable::coarseFor(const Series& s, double pixelX, double pixelY) {
    if (m_coarseVersion != m_version || m_coarseCount != s.count()) {
        m_coarse.clear();
        m_coarseVersion = m_version;
        m_coarseCount = s.count();
        double x0 = std::numeric_limits<double>::infinity(), x1 = -x0, y0 = x0, y1 = -x0;
        for (const Point& p : s.points) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        m_anyPoint = x0 <= x1;
        m_spanX = x1 > x0 ? x1 - x0 : 1;
        m_spanY = y1 > y0 ? y1 - y0 : 1;
    }
    if (!m_anyPoint || !(pixelX > 0) || !(pixelY > 0)) return nullptr;
    // The coarsest grid whose cells are half a pixel or smaller.
    const double need = std::max(std::log2(m_spanX / (pixelX / 2)), std::log2(m_spanY / (pixelY / 2)));
    if (!(need <= kFinestLevel)) return nullptr;
    const int level = std::max(0, static_cast<int>(std::ceil(need)));
    for (const Coarse& c : m_coarse)
        if (c.level == level) return c.worthIt ? &c : nullptr;
    Coarse c;
    c.level = level;
    const double cells = std::ldexp(1.0, level);
    c.points = coarsen(s, m_spanX / cells, m_spanY / cells);
    // A grid that leaves most points is not worth its memory: remember only
    // that.
    c.worthIt = static_cast<int64_t>(c.points.size()) <= s.count() / 2;
    if (!c.worthIt) std::vector<Point>().swap(c.points);
    // The scales drawn at last, together no more points than the track: one
    // a user has zoomed away from goes first.
    int64_t held = static_cast<int64_t>(c.points.size());
    for (const Coarse& kept : m_coarse) held += static_cast<int64_t>(kept.points.size());
    while (!m_coarse.empty() && (held > s.count() || m_coarse.size() >= 8)) {
        held -= static_cast<int64_t>(m_coarse.front().points.size());
        m_coarse.erase(m_coarse.begin());
    }
    m_coarse.push_back(std::move(c));
    return m_coarse.back().worthIt ? &m_coarse.back() : nullptr;
}

void TrackPlottable::draw(QCPPainter* painter) {
    const Series* s = series();
    if (!s || !mKeyAxis || !mValueAxis || mPen.style() == Qt::NoPen) return;
    QCPAxis* key = mKeyAxis.data();
    QCPAxis* value = mValueAxis.data();
    PixelMap map;
    const QCPRange kr = key->range(), vr = value->range();
    if (!(kr.size() > 0) || !(vr.size() > 0)) return;
    map.xOrigin = kr.lower;
    map.xAt = key->coordToPixel(kr.lower);
    map.xScale = (key->coordToPixel(kr.upper) - map.xAt) / kr.size();
    map.yOrigin = vr.lower;
    map.yAt = value->coordToPixel(vr.lower);
    map.yScale = (value->coordToPixel(vr.upper) - map.yAt) / vr.size();
    // Wide enough that a line just beside the plot still reaches in with
    // its pen.
    const int reach = static_cast<int>(std::ceil(mPen.widthF())) + 2;
    const QRect area = clipRect().adjusted(-reach, -reach, reach, reach);
    // Segments between pixels drawn already may be left out only where they
    // cover no more than those pixels: a solid line a pixel wide.
    const bool solid = mPen.style() == Qt::SolidLine && mPen.widthF() <= 1;
    if (const Coarse* c = coarseFor(*s, 1 / std::fabs(map.xScale), 1 / std::fabs(map.yScale)))
        thinTrack(c->points.data(), static_cast<int64_t>(c->points.size()), nullptr, map, area, solid, m_kept, m_drawn);
    else
        thinTrack(s->points.data(), s->count(), s->nulls.empty() ? nullptr : s->nulls.data(), map, area, solid, m_kept,
                  m_drawn);
    painter->setPen(mPen);
    painter->setBrush(Qt::NoBrush);
    applyDefaultAntialiasingHint(painter);
    size_t from = 0;
    for (size_t i = 0; i <= m_kept.size(); ++i) {
        if (i < m_kept.size() && !std::isnan(m_kept[i].x())) continue;
        if (i - from >= 2) painter->drawPolyline(m_kept.data() + from, static_cast<int>(i - from));
        from = i + 1;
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
