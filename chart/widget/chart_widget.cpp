/*
 * Keeps a chart model and its QCustomPlot drawing in step. Edits go into the model and end in
 * changed(), which marks the render state dirty and schedules a redraw. The plot's beforeReplot
 * signal then runs sync(), which carries the model over in a fixed order: series, items, title and
 * legend layout, axis ranges. Queries that depend on the drawn axes run sync() or layoutNow()
 * first, so they answer for the current model before anything is painted. Appended points are
 * handed over alone, while dataChanged() makes a series be read again from its start and the
 * structure flag makes all plottables be built anew. Mouse events on the plot are filtered here
 * and become reports, new axis ranges or a return to automatic scaling.
 */
#include "chart/widget/chart_widget.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include <QMouseEvent>
#include <QPixmap>
#include <QResizeEvent>
#include <QRubberBand>
#include <QTimer>

#include "chart/widget/plottables.h"
#include "libs/common/read_only_file.h"
#include "libs/platform/app.h"

namespace chart {

namespace {

// Given to a graph as the y of a null point, which leaves a gap in the line instead of joining the
// neighbours.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The share of the data's span left free at each end of an automatic axis.
constexpr double kAutomaticMargin = 0.03;

// A bounding box that grows as points are added. While any is false the zeros are placeholders,
// not data. Adding (2, 5) and then (-1, 7) gives x from -1 to 2 and y from 5 to 7.
struct Extent {
    bool any = false;
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // bottom and left axis
    void add(double x, double y) {
        // One bad coordinate drops the whole point, its finite half included. A NaN taken as the
        // first point would stay in the box, since comparisons with it are false.
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        if (!any) {
            x0 = x1 = x;
            y0 = y1 = y;
            any = true;
            return;
        }
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    // Two opposite corners are enough to cover a box. An empty one has to be skipped, or its zeros
    // would pull the origin into the result.
    void add(const Extent& e) {
        if (!e.any) return;
        add(e.x0, e.y0);
        add(e.x1, e.y1);
    }
};

// Chosen in buildPlottables() and used in syncSeries() to decide how points are handed over. With
// None the plottable pointer stays null, yet the series is still measured for the axes.
enum class Kind { None, Graph, Curve, Custom, ColourMap };

// Which plottable draws a series, given its points.
Kind kindFor(const Series& s, bool sorted, bool evenGrid) {
    // QCPGraph keeps its data ordered by x, so a line that turns back would be joined in the wrong
    // order. Such a series takes the Curve kind, which does not need rising x.
    if (isLineClass(s.seriesClass)) return sorted ? Kind::Graph : Kind::Curve;
    // The cells of a QCPColorMap are all of one size, so a grid with uneven steps has to be drawn
    // another way.
    if (s.seriesClass == figure::kColourGrid) return evenGrid ? Kind::ColourMap : Kind::Custom;
    if (s.seriesClass == figure::kArrow) return Kind::None;  // items
    return Kind::Custom;
}

// Where point i of the series lies on the bottom and left axes.
void addPointExtent(Extent& e, const Series& s, int64_t i) {
    const Point p = s.points[static_cast<size_t>(i)];
    switch (s.seriesClass) {
    // For these classes the left axis shows the third value, so p.y plays no part in the extent.
    case figure::kContour:
    case figure::kColourGrid: e.add(p.x, s.thirdValue(i)); break;
    case figure::kBubble: {
        // The radius counts in units of the left axis and widens the y range alone. A point at y
        // 10 with radius -3 or 3 adds 7 and 13.
        const double r = std::fabs(s.thirdValue(i));
        e.add(p.x, p.y - r);
        e.add(p.x, p.y + r);
        break;
    }
    // Both ends count, otherwise an arrow could point out of an automatic range.
    case figure::kArrow:
        e.add(p.x, p.y);
        e.add(s.end(i).x, s.end(i).y);
        break;
    default: e.add(p.x, p.y); break;
    }
}

// Equal neighbours pass, so 1, 2, 2, 3 is in order and 1, 3, 2 is not. The negated comparison
// makes a NaN beside another point count as out of order. A series with no points or one point
// passes.
bool xNeverDecreases(const Series& s) {
    for (size_t i = 1; i < s.points.size(); ++i)
        if (!(s.points[i].x >= s.points[i - 1].x)) return false;
    return true;
}

Qt::PenStyle penStyle(int style) {
    switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

// Depth has no axis in the plot and would come out as the bottom one, so functions that take an id
// from a caller deal with Depth before they get here.
QCPAxis::AxisType qcpAxisType(AxisId id) {
    switch (id) {
    case AxisId::Left: return QCPAxis::atLeft;
    case AxisId::Right: return QCPAxis::atRight;
    case AxisId::Top: return QCPAxis::atTop;
    default: return QCPAxis::atBottom;
    }
}

// Leaves '\n' as the line break: "a\r\nb" becomes "a\nb". A '\r' standing alone is dropped without
// a break in its place.
std::string withoutCarriageReturns(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

}  // namespace

// What has been drawn of one model series, held at the same index as the series. The plottable
// belongs to the plot, so the pointer is good until the plot's plottables are cleared.
struct SeriesRender {
    Kind kind = Kind::None;
    QCPAbstractPlottable* plottable = nullptr;
    int64_t synced = 0;  // points handed to the plottable or measured
    // Starts true so that the first sync reads all points. It is set again when points already
    // handed over have changed or gone, which the synced count alone cannot show.
    bool dataDirty = true;
    Extent extent;
};

// The bookkeeping between model and plot. Const methods such as sync() can change it because they
// reach it through a pointer.
struct RenderState {
    // The model has changes the plot has not taken over yet.
    bool dirty = true;
    // The plottables no longer match the series in number, class or order of points and must be
    // made again.
    bool structure = true;
    // Keeps sync() from starting a second time inside itself.
    bool syncing = false;
    // A timer is already waiting, so further changes need not start another.
    bool redrawQueued = false;
    std::vector<SeriesRender> series;
    // Null while no title is shown; otherwise the plot's layout owns it.
    QCPTextElement* title = nullptr;
    QCPLayoutGrid* legendColumn = nullptr;  // the legend above an empty cell
    std::vector<std::pair<std::string, QPixmap>> pictures;  // decoded images by their bytes
    // Where the current drag began, in plot pixels. A pan moves it along with the pointer.
    QPoint pressAt;
    // NoButton means that no drag is under way.
    Qt::MouseButton pressed = Qt::NoButton;
    // Made at the first left drag and then reused; as a child of the plot it is deleted with it.
    QRubberBand* rubberBand = nullptr;
};

ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent), m_render(std::make_unique<RenderState>()) {
    plat::EnsureApplication();
    m_plot = new ChartPlot(this);
    // buildPlottables() adds its own entries with check boxes, and automatic ones would list the
    // series twice.
    m_plot->setAutoAddPlottableToLegend(false);
    // Lines on whole pixels, as the chart has always drawn them, and
    // faster with millions of points.
    m_plot->setNotAntialiasedElements(QCP::aeAll);
    // Without tracking, Qt reports moves only while a button is held, and the move handler would
    // hear nothing of a pointer that merely passes over.
    m_plot->setMouseTracking(true);
    m_plot->installEventFilter(this);
    // The legend sits to the right of the plot area, top-aligned.
    m_plot->axisRect()->insetLayout()->take(m_plot->legend);
    m_render->legendColumn = new QCPLayoutGrid;
    m_render->legendColumn->addElement(0, 0, m_plot->legend);
    // The empty element takes the height the legend leaves free, which keeps the legend at the top
    // of its column.
    m_render->legendColumn->addElement(1, 0, new QCPLayoutElement(m_plot));
    m_render->legendColumn->setRowSpacing(0);
    m_plot->legend->setVisible(false);
    m_plot->legend->setBorderPen(Qt::NoPen);
    m_plot->legend->setBrush(Qt::NoBrush);
    m_plot->legend->setIconSize(24, 12);
    // The signal comes at the start of a replot whoever asked for it, so pending model changes get
    // in before drawing.
    QObject::connect(m_plot, &QCustomPlot::beforeReplot, this, [this] { sync(); });
    QObject::connect(m_plot, &QCustomPlot::legendClick, this,
                     [this](QCPLegend*, QCPAbstractLegendItem* item, QMouseEvent* event) {
                         auto* entry = dynamic_cast<CheckLegendItem*>(item);
                         // A click on the legend between its entries comes with a null item, and a
                         // click beside the box must not toggle the series.
                         if (!entry || !entry->checkBoxRect().contains(event->pos())) return;
                         const int index = entry->seriesIndex();
                         setSeriesActive(index, !seriesActive(index));
                     });
    changed(true);
}

ChartWidget::~ChartWidget() {
    // The plot goes first, while the model its plottables read still exists;
    // the legend's column is the plot's to delete only while it is shown.
    m_plot->removeEventFilter(this);
    // Signals the plot sends while it is being deleted must not reach sync() or the legend
    // handler.
    QObject::disconnect(m_plot, nullptr, this, nullptr);
    if (!m_render->legendColumn->layout()) delete m_render->legendColumn;
    delete m_plot;
}

QCustomPlot* ChartWidget::plot() const { return m_plot; }

// The new contents are assigned into the same m_model, so the pointer the plottables hold stays
// good. The rebuild is needed even if the number of series is unchanged, because the synced counts
// refer to the replaced points.
void ChartWidget::setModel(const ChartModel& model) {
    m_model = model;
    m_render->pictures.clear();
    changed(true);
}

// ---- change tracking ----

void ChartWidget::changed(bool structure) {
    m_render->dirty = true;
    // The flag is raised here but not lowered, so a plain change that follows cannot cancel a
    // rebuild still waiting.
    if (structure) m_render->structure = true;
    if (m_render->redrawQueued) return;
    m_render->redrawQueued = true;
    // A delay of zero waits for the event loop, so a run of edits shares one timer. With this as
    // the context object, the timer is dropped if the widget is destroyed first.
    QTimer::singleShot(0, this, [this] {
        m_render->redrawQueued = false;
        if (m_render->dirty) m_plot->replot(QCustomPlot::rpQueuedRefresh);
    });
}

// For edits that touch points already handed over; appending needs changed() alone. A series added
// since the last sync has no entry here yet and needs none, since new entries start out dirty.
void ChartWidget::dataChanged(int index) {
    if (index >= 0 && index < static_cast<int>(m_render->series.size()))
        m_render->series[static_cast<size_t>(index)].dataDirty = true;
    changed();
}

// Null for a bad index, which callers take as nothing to do. The pointer leads into a vector, so
// it must not be kept across adding or removing a series.
Series* ChartWidget::seriesAt(int index) {
    return m_model.hasSeries(index) ? &m_model.series[static_cast<size_t>(index)] : nullptr;
}

const Series* ChartWidget::seriesAt(int index) const {
    return m_model.hasSeries(index) ? &m_model.series[static_cast<size_t>(index)] : nullptr;
}

// ---- series ----

int ChartWidget::seriesCount() const { return static_cast<int>(m_model.series.size()); }

int ChartWidget::addSeries(int seriesClass) {
    // New series take the next colour of a fixed palette, so series that
    // nobody colours can still be told apart.
    static const Colour kPalette[] = {0x0000FF, 0x008000, 0x00FFFF, 0xFF0000, 0x808080, 0xFF00FF, 0x808000, 0x800000,
                                      0x000080, 0x00FF00, 0x008080, 0x800080, 0xC0C0C0, 0xFFFF00, 0x000000};
    Series s;
    s.seriesClass = seriesClass;
    // The size before the push is the new index. Series 0 takes the first of the 15 colours, and
    // series 15 starts over with it.
    s.colour = kPalette[m_model.series.size() % std::size(kPalette)];
    m_model.series.push_back(std::move(s));
    changed(true);
    return seriesCount() - 1;
}

void ChartWidget::changeSeriesClass(int index, int seriesClass) {
    if (Series* s = seriesAt(index)) {
        s->seriesClass = seriesClass;
        // The class decides which plottable draws the points, so the old one cannot stay.
        changed(true);
    }
}

void ChartWidget::removeSeries(int index) {
    if (!seriesAt(index)) return;
    m_model.series.erase(m_model.series.begin() + index);
    // Pictures follow the series they are stretched over.
    for (Tool& t : m_model.tools) {
        // Removing series 1 sets a tool on 1 to -1, turns a tool on 3 into one on 2 and leaves a
        // tool on 0 alone.
        if (t.series == index)
            t.series = -1;
        else if (t.series > index)
            --t.series;
    }
    // Plottables and legend entries hold the index of their series, which has just shifted for
    // those behind the removed one. The rebuild gives them the right ones.
    changed(true);
}

void ChartWidget::removeAllSeries() {
    m_model.series.clear();
    for (Tool& t : m_model.tools) t.series = -1;
    changed(true);
}

// From here on, a getter answers a bad index with a neutral value such as 0, false or an empty
// string, and a setter ignores it.
int ChartWidget::seriesClass(int index) const {
    const Series* s = seriesAt(index);
    return s ? s->seriesClass : 0;
}

bool ChartWidget::seriesActive(int index) const {
    const Series* s = seriesAt(index);
    return s && s->active;
}

// The plottable is kept and just hidden. A hidden series also leaves the automatic axis ranges, so
// toggling one can rescale the chart.
void ChartWidget::setSeriesActive(int index, bool active) {
    if (Series* s = seriesAt(index)) {
        s->active = active;
        changed();
    }
}

Colour ChartWidget::seriesColour(int index) const {
    const Series* s = seriesAt(index);
    return s ? s->colour : 0;
}

void ChartWidget::setSeriesColour(int index, Colour colour) {
    if (Series* s = seriesAt(index)) {
        s->colour = colour;
        changed();
    }
}

std::string ChartWidget::seriesTitle(int index) const {
    const Series* s = seriesAt(index);
    return s ? s->title : std::string();
}

void ChartWidget::setSeriesTitle(int index, const std::string& title) {
    if (Series* s = seriesAt(index)) {
        s->title = title;
        changed();
    }
}

SeriesStyle ChartWidget::seriesStyle(int index) const {
    const Series* s = seriesAt(index);
    return s ? s->style : SeriesStyle();
}

void ChartWidget::setSeriesStyle(int index, const SeriesStyle& style) {
    if (Series* s = seriesAt(index)) {
        s->style = style;
        changed();
    }
}

void ChartWidget::clearPointColours(int index) {
    if (Series* s = seriesAt(index)) {
        s->colours.clear();
        changed();
    }
}

// ---- points ----

int64_t ChartWidget::addToSeries(int index, Point p, const std::string& label, Colour colour, bool isNull) {
    Series* s = seriesAt(index);
    if (!s) return -1;
    const int64_t at = s->append(p, label, colour, isNull);
    // No dataChanged() here: the new point lies past the synced count, so the next sync picks up
    // just what was added. Filling a long series point by point depends on this.
    changed();
    return at;
}

int64_t ChartWidget::addPoint(int index, double x, double y, const std::string& label, Colour colour) {
    return addToSeries(index, {x, y}, label, colour, false);
}

int64_t ChartWidget::addValue(int index, double y, const std::string& label, Colour colour) {
    const Series* s = seriesAt(index);
    if (!s) return -1;
    // The count before the add serves as x, so the first value lies at 0 and the fourth at 3.
    return addToSeries(index, {static_cast<double>(s->count()), y}, label, colour, false);
}

// The point takes up an index and keeps its x and y, but is marked null: a graph breaks its line
// there and an arrow is left out.
int64_t ChartWidget::addNull(int index, double x, double y, const std::string& label) {
    return addToSeries(index, {x, y}, label, kSeriesColour, true);
}

int64_t ChartWidget::addXYZ(int index, double x, double y, double z, const std::string& label, Colour colour) {
    const int64_t at = addToSeries(index, {x, y}, label, colour, false);
    // changed() has already run inside addToSeries(), but it only schedules the redraw, so z is in
    // place before the point is drawn. A result of 0 or more also proves that the series exists.
    if (at >= 0) seriesAt(index)->setThird(at, z);
    return at;
}

// The radius travels as the third value, where addPointExtent() reads it back.
int64_t ChartWidget::addBubble(int index, double x, double y, double radius, const std::string& label, Colour colour) {
    return addXYZ(index, x, y, radius, label, colour);
}

int64_t ChartWidget::addArrow(int index, double x0, double y0, double x1, double y1, const std::string& label,
                              Colour colour) {
    const int64_t at = addToSeries(index, {x0, y0}, label, colour, false);
    // The point itself is the tail; the head is stored beside it under the same index.
    if (at >= 0) seriesAt(index)->setEnd(at, {x1, y1});
    return at;
}

void ChartWidget::removePoint(int index, int64_t point) { removePoints(index, point, 1); }

void ChartWidget::removePoints(int index, int64_t start, int64_t count) {
    Series* s = seriesAt(index);
    if (!s || !s->has(start) || count <= 0) return;
    s->erase(start, count);
    // Points behind the gap have moved down, so neither the synced part nor the measured extent
    // holds any more.
    dataChanged(index);
}

void ChartWidget::clearPoints(int index) {
    Series* s = seriesAt(index);
    if (!s) return;
    s->clear();
    dataChanged(index);
}

int64_t ChartWidget::removePointsIf(int index, const std::function<bool(double, double)>& remove) {
    Series* s = seriesAt(index);
    if (!s || !remove) return 0;
    const int64_t removed = s->eraseIf([&](int64_t, const Point& p) { return remove(p.x, p.y); });
    // A pass that removes nothing leaves the drawing as it is and costs no second reading of the
    // points.
    if (removed) dataChanged(index);
    return removed;
}

int64_t ChartWidget::pointCount(int index) const {
    const Series* s = seriesAt(index);
    return s ? s->count() : 0;
}

// ---- value lists ----

double ChartWidget::value(int index, ValueList list, int64_t point) const {
    const Series* s = seriesAt(index);
    // A missing point reads as 0, the same as a real value of 0; pointCount() tells the two apart.
    if (!s || !s->has(point)) return 0;
    const Point p = s->points[static_cast<size_t>(point)];
    return list == ValueList::X ? p.x : p.y;
}

double ChartWidget::firstValue(int index, ValueList list) const { return value(index, list, 0); }

// With no points this asks for point -1, so the answer then rests on the has() check in value().
double ChartWidget::lastValue(int index, ValueList list) const { return value(index, list, pointCount(index) - 1); }

// A point holds both its x and its y, so the two lists are equally long.
int64_t ChartWidget::valueCount(int index, ValueList) const { return pointCount(index); }

bool ChartWidget::dateTime(int index, ValueList list) const {
    const Series* s = seriesAt(index);
    return s && (list == ValueList::X ? s->style.xDateTime : s->style.yDateTime);
}

void ChartWidget::setDateTime(int index, ValueList list, bool on) {
    if (Series* s = seriesAt(index)) {
        (list == ValueList::X ? s->style.xDateTime : s->style.yDateTime) = on;
        changed();
    }
}

// ---- shapes ----

int ChartWidget::addShape(int index) {
    Series* s = seriesAt(index);
    if (!s) return -1;
    // The shape starts out in the colour the series has now; setShapeColour() can change it later.
    const auto shape = static_cast<int>(s->addShape(s->colour));
    changed();
    return shape;
}

int64_t ChartWidget::addShapePoint(int index, int shape, double x, double y) {
    Series* s = seriesAt(index);
    if (!s) return -1;
    // A point for the last shape goes at the end of the series and can be synced as an append.
    // With shapes 0 to 2, a point for shape 1 goes in ahead of those of shape 2, so the points
    // already synced no longer line up and all are read again.
    const bool last = shape == s->shapeCount() - 1;
    const int64_t at = s->addShapePoint(shape, {x, y});
    if (at < 0) return -1;
    if (last)
        changed();
    else
        dataChanged(index);
    return at;
}

int ChartWidget::shapeCount(int index) const {
    const Series* s = seriesAt(index);
    return s ? static_cast<int>(s->shapeCount()) : 0;
}

void ChartWidget::setShapeColour(int index, int shape, Colour colour) {
    Series* s = seriesAt(index);
    if (!s || shape < 0 || shape >= s->shapeCount()) return;
    s->shapeColours[static_cast<size_t>(shape)] = colour;
    changed();
}

// ---- axes ----

Axis ChartWidget::axis(AxisId id) const { return m_model.axis(id); }

void ChartWidget::setAxis(AxisId id, const Axis& a) {
    m_model.axis(id) = a;
    changed();
}

void ChartWidget::setAxisAutomatic(AxisId id, bool automatic) {
    m_model.axis(id).automatic = automatic;
    changed();
}

void ChartWidget::setAxisRange(AxisId id, double minimum, double maximum) {
    Axis& a = m_model.axis(id);
    // With the flag left on, autoScale() would replace these limits at the next sync.
    a.automatic = false;
    a.minimum = minimum;
    a.maximum = maximum;
    changed();
}

double ChartWidget::axisMinimum(AxisId id) const {
    // Depth is not drawn as an axis, so there is only the model's own value to return.
    if (id == AxisId::Depth) return m_model.axis(id).minimum;
    // An automatic range is worked out during the sync. The answer is the drawn range with its
    // margin, so data from 0 to 100 gives -3 here.
    sync();
    return m_plot->axisRect()->axis(qcpAxisType(id))->range().lower;
}

double ChartWidget::axisMaximum(AxisId id) const {
    if (id == AxisId::Depth) return m_model.axis(id).maximum;
    sync();
    return m_plot->axisRect()->axis(qcpAxisType(id))->range().upper;
}

int ChartWidget::valueToPixel(AxisId id, double v) const {
    if (id == AxisId::Depth) return 0;
    // Pixels depend on the size of the plot area, which the widget's size, the title, the legend
    // and the tick labels all affect, so a sync without a layout is not enough.
    layoutNow();
    const double px = m_plot->axisRect()->axis(qcpAxisType(id))->coordToPixel(v);
    if (!std::isfinite(px)) return 0;
    // The clamp keeps a value far outside the range within what an int can hold before it is
    // rounded.
    return static_cast<int>(std::lround(std::clamp(px, -1e9, 1e9)));
}

double ChartWidget::pixelToValue(AxisId id, int pixel) const {
    if (id == AxisId::Depth) return 0;
    layoutNow();
    return m_plot->axisRect()->axis(qcpAxisType(id))->pixelToCoord(pixel);
}

int ChartWidget::axisPosition(AxisId id) const {
    if (id == AxisId::Depth) return 0;
    layoutNow();
    // QRect counts its last pixel as inside, so an area starting at 50 and 100 wide has its right
    // edge at 149.
    const QRect r = m_plot->axisRect()->rect();
    switch (id) {
    case AxisId::Left: return r.left();
    case AxisId::Right: return r.right();
    case AxisId::Top: return r.top();
    default: return r.bottom();
    }
}

// ---- title, legend, view ----

void ChartWidget::clearTitle() {
    m_model.titleLines.clear();
    changed();
}

int ChartWidget::addTitleLine(const std::string& text) {
    m_model.titleLines.push_back(text);
    changed();
    return static_cast<int>(m_model.titleLines.size()) - 1;
}

std::string ChartWidget::titleLine(int index) const {
    if (index < 0 || index >= static_cast<int>(m_model.titleLines.size())) return std::string();
    return m_model.titleLines[static_cast<size_t>(index)];
}

void ChartWidget::setTitleLine(int index, const std::string& text) {
    if (index < 0 || index >= static_cast<int>(m_model.titleLines.size())) return;
    m_model.titleLines[static_cast<size_t>(index)] = text;
    changed();
}

void ChartWidget::setTitleVisible(bool visible) {
    m_model.titleVisible = visible;
    changed();
}

void ChartWidget::setLegendVisible(bool visible) {
    m_model.legendVisible = visible;
    changed();
}

void ChartWidget::setView3D(bool on) {
    m_model.view3D = on;
    changed();
}

// ---- tools ----

int ChartWidget::addTool(int kind) {
    Tool t;
    t.kind = kind;
    m_model.tools.push_back(t);
    changed();
    return static_cast<int>(m_model.tools.size()) - 1;
}

void ChartWidget::removeTool(int index) {
    if (!m_model.hasTool(index)) return;
    // Tools behind this one move down by one, so an index kept for them no longer fits.
    m_model.tools.erase(m_model.tools.begin() + index);
    changed();
}

int ChartWidget::toolCount() const { return static_cast<int>(m_model.tools.size()); }

Tool ChartWidget::tool(int index) const { return m_model.hasTool(index) ? m_model.tools[static_cast<size_t>(index)] : Tool(); }

// The whole tool is replaced, picture bytes included. To alter one setting, take the tool with
// tool(), change it and pass it back.
void ChartWidget::setTool(int index, const Tool& settings) {
    if (!m_model.hasTool(index)) return;
    m_model.tools[static_cast<size_t>(index)] = settings;
    changed();
}

bool ChartWidget::loadToolPicture(int index, const std::string& path) {
    if (!m_model.hasTool(index)) return false;
    // Only a regular file: a named pipe would block the open for ever.
    tess::ByteInput in;
    if (!in.open(path)) return false;
    std::string bytes;
    in.read(std::numeric_limits<int64_t>::max(), bytes);
    if (in.failed()) return false;
    // Decoded here just to find out whether the bytes are a picture. The tool keeps the bytes
    // themselves, and syncItems() decodes them for drawing.
    QPixmap probe;
    if (!probe.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<uint>(bytes.size()))) return false;
    // Reached after all checks have passed, so a failed load leaves the earlier picture in place.
    m_model.tools[static_cast<size_t>(index)].image = std::move(bytes);
    changed();
    return true;
}

// ---- drawing ----

void ChartWidget::drawText(int x, int y, const std::string& text) {
    // The text is stored in the model instead of being painted at once, so it survives later
    // redraws.
    m_model.texts.push_back({x, y, text});
    changed();
}

void ChartWidget::repaintChart() {
    fitPlot();
    m_plot->replot(QCustomPlot::rpImmediateRefresh);
}

QImage ChartWidget::renderImage(int width, int height) {
    fitPlot();
    // Width and height fall back separately to the plot's own size, which fitPlot() has just
    // brought up to date.
    if (width <= 0) width = m_plot->width();
    if (height <= 0) height = m_plot->height();
    // toPixmap() draws without sending beforeReplot, so this replot is what brings the latest
    // model changes into the image.
    m_plot->replot(QCustomPlot::rpImmediateRefresh);
    return m_plot->toPixmap(width, height).toImage();
}

bool ChartWidget::savePng(const std::string& path, int width, int height) {
    return renderImage(width, height).save(plat::PathToQt(path), "PNG");
}

void ChartWidget::setMouseDownHandler(std::function<void(const MouseReport&)> handler) { m_onMouseDown = std::move(handler); }

void ChartWidget::setMouseMoveHandler(std::function<void(const MouseReport&)> handler) { m_onMouseMove = std::move(handler); }

void ChartWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // No Qt layout manages the plot, so its size has to follow the widget's by hand.
    fitPlot();
}

// ---- mouse ----

namespace {

// The keys add up as bits: Shift 1, Alt 2, Control 4, so Shift with Control gives 5.
int shiftState(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::AltModifier ? 2 : 0) | (m & Qt::ControlModifier ? 4 : 0);
}

int buttonCode(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// A zoom rectangle smaller than this, either way, is taken as a click.
constexpr int kMinimumZoomPixels = 11;

}  // namespace

// Sees the plot's events before the plot does: returning true keeps an event from it, false lets
// it through. A press stores the button and place, moves act on them, and the release of the same
// button ends the drag.
bool ChartWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_plot) return QWidget::eventFilter(watched, event);
    RenderState& r = *m_render;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint at = e->position().toPoint();
        // Comes before the legend test, so presses on the legend are reported too.
        if (m_onMouseDown) m_onMouseDown({buttonCode(e->button()), shiftState(e->modifiers()), at.x(), at.y()});
        // A press on the legend is the legend's (its check boxes).
        if (m_plot->legend->visible() && m_plot->legend->outerRect().contains(at)) return false;
        // Without a stored button, the move and release branches below leave the axes alone.
        if (m_dragNavigation && (e->button() == Qt::LeftButton || e->button() == Qt::RightButton)) {
            r.pressAt = at;
            r.pressed = e->button();
        }
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint at = e->position().toPoint();
        // The button code of a move is 0 even during a drag.
        if (m_onMouseMove) m_onMouseMove({0, shiftState(e->modifiers()), at.x(), at.y()});
        if (r.pressed == Qt::LeftButton) {
            if (!r.rubberBand) r.rubberBand = new QRubberBand(QRubberBand::Rectangle, m_plot);
            // Normalising gives a proper rectangle when the drag goes up or to the left.
            r.rubberBand->setGeometry(QRect(r.pressAt, at).normalized());
            r.rubberBand->show();
        } else if (r.pressed == Qt::RightButton && at != r.pressAt) {
            // Pan: the axes move with the pointer.
            sync();
            for (AxisId id : {AxisId::Bottom, AxisId::Left}) {
                QCPAxis* ax = m_plot->axisRect()->axis(qcpAxisType(id));
                const bool horizontal = id == AxisId::Bottom;
                const double from = ax->pixelToCoord(horizontal ? r.pressAt.x() : r.pressAt.y());
                const double to = ax->pixelToCoord(horizontal ? at.x() : at.y());
                // If the pointer goes from value 40 to 50 on a range of 0 to 100, the range
                // becomes -10 to 90, and 40 is again under the pointer.
                setAxisRange(id, ax->range().lower - (to - from), ax->range().upper - (to - from));
            }
            // The new range already includes this step; measuring the next move from the old start
            // would count it twice.
            r.pressAt = at;
            m_plot->replot(QCustomPlot::rpQueuedReplot);
        }
        return r.pressed != Qt::NoButton;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        // A release that ends no drag goes on to the plot. A click on a legend check box needs
        // this, as its press was let through as well.
        if (e->button() != r.pressed) return false;
        const QPoint at = e->position().toPoint();
        if (r.rubberBand) r.rubberBand->hide();
        if (r.pressed == Qt::LeftButton) {
            const QPoint d = at - r.pressAt;
            // Dragging right and down zooms in, and dragging left and up goes back to automatic
            // ranges. Both directions must reach the minimum and agree: a drag of 40 across and 5
            // down changes nothing, nor does one going right and up.
            if (d.x() >= kMinimumZoomPixels && d.y() >= kMinimumZoomPixels) {
                sync();
                QCPAxis* bottom = m_plot->xAxis;
                QCPAxis* left = m_plot->yAxis;
                const double x0 = bottom->pixelToCoord(r.pressAt.x()), x1 = bottom->pixelToCoord(at.x());
                // Pixels count downwards and values normally upwards, so the release point gives
                // the lower end. All four values are read before either range changes.
                const double y0 = left->pixelToCoord(at.y()), y1 = left->pixelToCoord(r.pressAt.y());
                setAxisRange(AxisId::Bottom, std::min(x0, x1), std::max(x0, x1));
                setAxisRange(AxisId::Left, std::min(y0, y1), std::max(y0, y1));
            } else if (d.x() <= -kMinimumZoomPixels && d.y() <= -kMinimumZoomPixels) {
                setAxisAutomatic(AxisId::Bottom, true);
                setAxisAutomatic(AxisId::Left, true);
            }
        }
        r.pressed = Qt::NoButton;
        return true;
    }
    default: return QWidget::eventFilter(watched, event);
    }
}

// ---- model into the plot ----

void ChartWidget::fitPlot() const {
    if (m_plot->geometry() != rect()) m_plot->setGeometry(rect());
    // A hidden plot gets its resize event only when shown; its viewport is
    // what it lays out and draws into.
    if (m_plot->viewport() != m_plot->rect()) m_plot->setViewport(m_plot->rect());
}

// The order matters. The size comes first, then the model with its fonts, title and ranges, which
// affect the margins, and last the layout from which pixels are worked out.
void ChartWidget::layoutNow() const {
    fitPlot();
    sync();
    m_plot->layoutNow();
}

void ChartWidget::sync() const {
    RenderState& r = *m_render;
    // With nothing to take over this returns at once, so getters can call it freely.
    if (!r.dirty || r.syncing) return;
    r.syncing = true;
    if (r.structure || r.series.size() != m_model.series.size()) buildPlottables();
    for (int i = 0; i < static_cast<int>(m_model.series.size()); ++i) syncSeries(i);
    // A series whose points no longer fit its plottable (x went back, a
    // grid's spacing changed) gets a new one; the order of drawing follows
    // the series order, so all are made again.
    if (r.structure) {
        // The kinds are chosen afresh from the points now in the model. The new plottables are
        // empty, so the loop has to run over all series again.
        buildPlottables();
        for (int i = 0; i < static_cast<int>(m_model.series.size()); ++i) syncSeries(i);
    }
    // Items come after the series because pictures are stretched over the extents just measured.
    // The automatic ranges rest on those extents too.
    syncItems();
    syncDecorations();
    autoScale();
    r.dirty = false;
    r.syncing = false;
}

// Makes empty plottables, one for each series that has one, in series order; syncSeries() must
// follow to fill them. Legend entries are made in the same pass so that their order matches.
void ChartWidget::buildPlottables() const {
    RenderState& r = *m_render;
    m_plot->clearPlottables();
    m_plot->legend->clearItems();
    // Clearing the plottables deleted them, so the old pointers go at once. Fresh entries start
    // with nothing synced and marked dirty.
    r.series.assign(m_model.series.size(), SeriesRender());
    QCPAxis* bottom = m_plot->xAxis;
    QCPAxis* left = m_plot->yAxis;
    for (size_t i = 0; i < m_model.series.size(); ++i) {
        const Series& s = m_model.series[i];
        SeriesRender& sr = r.series[i];
        const int index = static_cast<int>(i);
        // The check walks through all points, so it is run for line classes alone.
        const bool sorted = isLineClass(s.seriesClass) && xNeverDecreases(s);
        bool even = false;
        if (s.seriesClass == figure::kColourGrid) {
            const Grid g = buildGrid(s);
            even = evenlySpaced(g.xs) && evenlySpaced(g.depths);
        }
        sr.kind = kindFor(s, sorted, even);
        switch (sr.kind) {
        case Kind::Graph: {
            auto* graph = new QCPGraph(bottom, left);
            // Where many points share a pixel column, QCustomPlot then draws a reduced set, which
            // keeps long series quick.
            graph->setAdaptiveSampling(true);
            // The constructor has registered the graph with the plot, which owns it from here on.
            sr.plottable = graph;
            break;
        }
        case Kind::Curve: sr.plottable = new TrackPlottable(bottom, left, &m_model, index); break;
        case Kind::ColourMap: sr.plottable = new QCPColorMap(bottom, left); break;
        case Kind::Custom:
            switch (s.seriesClass) {
            case figure::kMap: sr.plottable = new MapPlottable(bottom, left, &m_model, index); break;
            case figure::kContour: sr.plottable = new ContourPlottable(bottom, left, &m_model, index); break;
            case figure::kColourGrid: sr.plottable = new GridRectsPlottable(bottom, left, &m_model, index); break;
            case figure::kSurface: sr.plottable = new SurfacePlottable(bottom, left, &m_model, index); break;
            default: sr.plottable = new PointsPlottable(bottom, left, &m_model, index); break;
            }
            break;
        case Kind::None: break;
        }
        if (s.style.inLegend) m_plot->legend->addItem(new CheckLegendItem(m_plot->legend, &m_model, index));
    }
    r.structure = false;
}

// Brings one plottable up to date, reading just the new points where it can. If the points no
// longer suit the kind chosen, it raises the structure flag and returns early, and sync() builds
// everything anew.
void ChartWidget::syncSeries(int index) const {
    RenderState& r = *m_render;
    const Series& s = m_model.series[static_cast<size_t>(index)];
    SeriesRender& sr = r.series[static_cast<size_t>(index)];
    // With 1000 points synced and 1010 in the series, only points 1000 to 1009 are read. A dirty
    // mark or a series that has become shorter means starting from 0.
    const bool appendOnly = !sr.dataDirty && sr.synced <= s.count();
    const int64_t from = appendOnly ? sr.synced : 0;
    // The box can grow but not shrink, so after a removal it has to be measured from nothing.
    if (!appendOnly) sr.extent = Extent();
    for (int64_t i = from; i < s.count(); ++i) addPointExtent(sr.extent, s, i);

    // Style.
    const QColor colour = toQColor(s.colour);
    if (QCPAbstractPlottable* p = sr.plottable) {
        p->setVisible(s.active);
        p->setName(plat::Ui(s.title));
        QPen pen(colour, std::max(1, s.style.lineWidth), penStyle(s.style.lineStyle));
        p->setPen(s.style.lineVisible ? pen : QPen(Qt::NoPen));
    }

    switch (sr.kind) {
    case Kind::Graph: {
        auto* graph = static_cast<QCPGraph*>(sr.plottable);
        graph->setLineStyle(s.style.lineVisible ? QCPGraph::lsLine : QCPGraph::lsNone);
        if (!appendOnly) graph->data()->clear();
        // Starting from the last point handed over makes the check cover the seam between old and
        // new points as well.
        double lastX = (from > 0) ? s.points[static_cast<size_t>(from - 1)].x : -std::numeric_limits<double>::infinity();
        QVector<QCPGraphData> add;
        add.reserve(static_cast<qsizetype>(s.count() - from));
        for (int64_t i = from; i < s.count(); ++i) {
            const Point p = s.points[static_cast<size_t>(i)];
            // The negated test also sends a NaN x this way.
            if (!(p.x >= lastX)) {
                // x went back: this series is a track from now on.
                r.structure = true;
                // The new points are still in the local list, so the graph is not left with part
                // of them.
                sr.dataDirty = true;
                return;
            }
            lastX = p.x;
            add.push_back(QCPGraphData(p.x, s.isNull(i) ? kNaN : p.y));
        }
        // The flag says the points are already sorted, which the loop above has checked, and saves
        // a sort.
        graph->data()->add(add, true);
        break;
    }
    case Kind::ColourMap: {
        auto* map = static_cast<QCPColorMap*>(sr.plottable);
        // One more point can add a row or a column, so the map is filled again as a whole rather
        // than extended.
        if (sr.synced != s.count() || sr.dataDirty) {
            const Grid g = buildGrid(s);
            if (!evenlySpaced(g.xs) || !evenlySpaced(g.depths)) {
                r.structure = true;
                sr.dataDirty = true;
                return;
            }
            const int nx = static_cast<int>(g.xs.size()), nz = static_cast<int>(g.depths.size());
            map->data()->setSize(nx, nz);
            if (nx > 0 && nz > 0) {
                // QCPColorMap takes the centres of its first and last cells as the range, so the
                // grid's end values go in as they are.
                map->data()->setRange(QCPRange(g.xs.front(), g.xs.back()), QCPRange(g.depths.front(), g.depths.back()));
                for (int iz = 0; iz < nz; ++iz)
                    for (int ix = 0; ix < nx; ++ix) map->data()->setCell(ix, iz, g.at(static_cast<size_t>(ix), static_cast<size_t>(iz)));
            }
            // The range needs some width to spread the colours over. A grid holding 5 throughout
            // gets 5 to 6, and its cells then show the low colour.
            map->setDataRange(QCPRange(g.lowest, g.highest > g.lowest ? g.highest : g.lowest + 1));
        }
        // Low, middle and high colours exactly at the ends and the middle:
        // an odd number of levels puts one level on the middle.
        QCPColorGradient gradient;
        // Done at each sync, even when the cells are unchanged, so that new style colours show.
        gradient.clearColorStops();
        gradient.setColorStopAt(0, toQColor(s.style.rangeLow));
        gradient.setColorStopAt(0.5, toQColor(s.style.rangeMid));
        gradient.setColorStopAt(1, toQColor(s.style.rangeHigh));
        // Of levels 0 to 1000, level 500 falls exactly on the middle colour.
        gradient.setLevelCount(1001);
        gradient.setNanHandling(QCPColorGradient::nhTransparent);
        map->setGradient(gradient);
        map->setInterpolate(false);
        map->setPen(Qt::NoPen);
        break;
    }
    case Kind::Custom:
    case Kind::Curve:
        // These plottables read the model themselves and have to be told when its points change; a
        // new colour or visibility does not count. Whatever buildPlottables() makes for these two
        // kinds must be a ModelPlottable, or the cast is wrong.
        if (sr.dataDirty || sr.synced != s.count()) static_cast<ModelPlottable*>(sr.plottable)->invalidate();
        break;
    case Kind::None: break;
    }
    // The early returns above skip this, so a series that did not fit is not recorded as handed
    // over.
    sr.synced = s.count();
    sr.dataDirty = false;
}

// Items are deleted and made again at each sync, so they need no tracking of their own. The
// decoded pictures are kept in r.pictures to spare that work.
void ChartWidget::syncItems() const {
    RenderState& r = *m_render;
    m_plot->clearItems();
    QCPAxis* bottom = m_plot->xAxis;
    QCPAxis* left = m_plot->yAxis;
    // Arrows.
    for (const Series& s : m_model.series) {
        if (s.seriesClass != figure::kArrow || !s.active) continue;
        for (int64_t i = 0; i < s.count(); ++i) {
            if (s.isNull(i)) continue;
            auto* line = new QCPItemLine(m_plot);
            line->start->setCoords(s.points[static_cast<size_t>(i)].x, s.points[static_cast<size_t>(i)].y);
            line->end->setCoords(s.end(i).x, s.end(i).y);
            line->setPen(QPen(toQColor(s.pointColour(i)), std::max(1, s.style.lineWidth)));
            line->setHead(QCPLineEnding(QCPLineEnding::esSpikeArrow, 12, 14));
        }
    }
    // Tools.
    for (const Tool& t : m_model.tools) {
        if (!t.active) continue;
        if (t.kind == ToolKind::ColourBand) {
            auto* band = new QCPItemRect(m_plot);
            const bool alongX = t.axis == AxisId::Bottom || t.axis == AxisId::Top;
            // A band follows plot values along its axis and fills the plot area across it, so each
            // corner mixes value coordinates with a share of the area from 0 to 1.
            for (QCPItemPosition* corner : {band->topLeft, band->bottomRight}) {
                corner->setAxes(bottom, left);
                corner->setAxisRect(m_plot->axisRect());
                if (alongX) {
                    corner->setTypeX(QCPItemPosition::ptPlotCoords);
                    corner->setTypeY(QCPItemPosition::ptAxisRectRatio);
                } else {
                    corner->setTypeX(QCPItemPosition::ptAxisRectRatio);
                    corner->setTypeY(QCPItemPosition::ptPlotCoords);
                }
            }
            if (alongX) {
                // A band from 10 to 20 along the bottom axis runs from (10, 0) to (20, 1), where 0
                // is the top of the area and 1 the bottom.
                band->topLeft->setCoords(t.start, 0);
                band->bottomRight->setCoords(t.end, 1);
            } else {
                // Values rise upwards, so the end value belongs to the top corner.
                band->topLeft->setCoords(0, t.end);
                band->bottomRight->setCoords(1, t.start);
            }
            // Transparency is a percentage: 0 gives an alpha of 255, 25 gives 191 and 100 gives 0.
            // Values outside that range are clamped first.
            const int alpha = 255 * (100 - std::clamp(t.transparency, 0, 100)) / 100;
            band->setPen(Qt::NoPen);
            band->setBrush(toQColor(t.colour, alpha));
            // This layer lies beneath the grid and the series, so the band does not cover them.
            band->setLayer("background");
        } else if (t.kind == ToolKind::Annotation) {
            auto* text = new QCPItemText(m_plot);
            text->position->setType(QCPItemPosition::ptAxisRectRatio);
            // Corner 0 is top left, 1 bottom left, 2 top right and 3 bottom right; other numbers
            // end up top left. The text is aligned to the same corner it is placed at, so its box
            // grows into the plot area.
            const bool rightSide = t.corner == 2 || t.corner == 3, bottomSide = t.corner == 1 || t.corner == 3;
            text->position->setCoords(rightSide ? 1 : 0, bottomSide ? 1 : 0);
            text->setPositionAlignment((rightSide ? Qt::AlignRight : Qt::AlignLeft) | (bottomSide ? Qt::AlignBottom : Qt::AlignTop));
            text->setTextAlignment(Qt::AlignLeft);
            text->setText(plat::Ui(withoutCarriageReturns(t.text)));
            text->setColor(toQColor(t.textColour));
            text->setFont(plat::UiFont("", 9));
            text->setPadding(QMargins(4, 2, 4, 2));
            text->setPen(QPen(Qt::gray));
            text->setBrush(QColor(255, 255, 255, 220));
        } else if (t.kind == ToolKind::Picture && !t.image.empty() && m_model.hasSeries(t.series)) {
            const SeriesRender* sr = t.series < static_cast<int>(r.series.size()) ? &r.series[static_cast<size_t>(t.series)] : nullptr;
            // Without a finite point there is no area to stretch the picture over.
            if (!sr || !sr->extent.any) continue;
            // The search goes by the image bytes, so tools with the same picture share one decoded
            // copy.
            auto cached = std::find_if(r.pictures.begin(), r.pictures.end(), [&](const auto& p) { return p.first == t.image; });
            if (cached == r.pictures.end()) {
                QPixmap pixmap;
                pixmap.loadFromData(reinterpret_cast<const uchar*>(t.image.data()), static_cast<uint>(t.image.size()));
                r.pictures.emplace_back(t.image, pixmap);
                cached = std::prev(r.pictures.end());
            }
            auto* picture = new QCPItemPixmap(m_plot);
            picture->setPixmap(cached->second);
            picture->setScaled(true, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // The top left corner is the smallest x with the largest y, because values rise
            // upwards.
            picture->topLeft->setCoords(sr->extent.x0, sr->extent.y1);
            picture->bottomRight->setCoords(sr->extent.x1, sr->extent.y0);
            picture->setLayer("background");
        }
    }
    // Decoded pictures no tool holds any more are let go.
    std::erase_if(r.pictures, [&](const auto& p) {
        // Inactive tools count as holders too, so switching one back on needs no new decoding.
        return std::none_of(m_model.tools.begin(), m_model.tools.end(), [&](const Tool& t) { return t.image == p.first; });
    });
    // Texts at a pixel.
    for (const CanvasText& c : m_model.texts) {
        auto* text = new QCPItemText(m_plot);
        // These texts are placed in pixels of the whole plot and may lie outside the axes, where
        // clipping would hide them.
        text->setClipToAxisRect(false);
        text->position->setType(QCPItemPosition::ptAbsolute);
        text->position->setCoords(c.x, c.y);
        text->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
        text->setTextAlignment(Qt::AlignLeft);
        text->setText(plat::Ui(withoutCarriageReturns(c.text)));
        text->setFont(plat::UiFont("", 9));
        text->setColor(Qt::black);
    }
}

void ChartWidget::syncDecorations() const {
    RenderState& r = *m_render;
    QCPLayoutGrid* layout = m_plot->plotLayout();
    // The layout is made again from the plot area alone: title row above,
    // legend column to the right, each only when shown.
    if (r.title) {
        // remove() deletes the title, so the pointer must be cleared with it.
        layout->remove(r.title);
        r.title = nullptr;
    }
    // take() only detaches the column, which is used again and holds the plot's legend.
    if (r.legendColumn->layout()) layout->take(r.legendColumn);
    // Drops the emptied row and column, so the plot area is back in cell (0, 0) before anything is
    // added.
    layout->simplify();
    const bool showTitle = m_model.titleVisible && !m_model.titleLines.empty();
    if (showTitle) {
        std::string text;
        for (const std::string& line : m_model.titleLines) {
            if (!text.empty()) text += '\n';
            text += withoutCarriageReturns(line);
        }
        // Moves the plot area down to row 1 and frees row 0 for the title.
        layout->insertRow(0);
        QFont font = plat::UiFont("", 9);
        font.setPixelSize(m_model.titleFontPixels);
        r.title = new QCPTextElement(m_plot, plat::Ui(text), font);
        r.title->setTextColor(toQColor(m_model.titleColour));
        layout->addElement(0, 0, r.title);
    }
    const bool showLegend = m_model.legendVisible && m_plot->legend->itemCount() > 0;
    m_plot->legend->setVisible(showLegend);
    if (showLegend) {
        QFont font = plat::UiFont("", 9);
        font.setPixelSize(m_model.legendFontPixels);
        // The fonts are set first because the height hint below is measured with them.
        m_plot->legend->setFont(font);
        for (int i = 0; i < m_plot->legend->itemCount(); ++i) m_plot->legend->item(i)->setFont(font);
        // As tall as its rows, at the top; the space below stays empty.
        m_plot->legend->setMaximumSize(QWIDGETSIZE_MAX, m_plot->legend->minimumOuterSizeHint().height());
        // The legend shares the plot area's row, which is 1 below a title and 0 without one.
        layout->addElement(showTitle ? 1 : 0, 1, r.legendColumn);
        // With almost no stretch, the legend column stays near the width it needs and the plot
        // area takes the rest.
        layout->setColumnStretchFactor(1, 0.001);
    }
    m_plot->setBackground(toQColor(m_model.background));

    // Axes: titles, fonts, visibility, date-time labels.
    bool xDates = false, yDates = false;
    // The first active series decides for all axes whether labels are dates. With none active they
    // are plain numbers.
    for (const Series& s : m_model.series) {
        if (!s.active) continue;
        xDates = s.style.xDateTime;
        yDates = s.style.yDateTime;
        break;
    }
    for (AxisId id : {AxisId::Left, AxisId::Right, AxisId::Top, AxisId::Bottom}) {
        const Axis& a = m_model.axis(id);
        QCPAxis* ax = m_plot->axisRect()->axis(qcpAxisType(id));
        // The 3D view hides all four axes whatever their own setting.
        ax->setVisible(a.visible && !m_model.view3D);
        ax->setLabel(plat::Ui(a.title));
        QFont font = plat::UiFont("", 9);
        font.setPixelSize(a.labelFontPixels);
        ax->setTickLabelFont(font);
        ax->setLabelFont(font);
        const bool horizontal = id == AxisId::Bottom || id == AxisId::Top;
        const bool dates = horizontal ? xDates : yDates;
        if (dates) {
            const std::string format = a.labelFormat.empty() ? "yyyy-MM-dd HH:mm:ss" : a.labelFormat;
            // Made anew at each sync, since the format may have changed.
            ax->setTicker(QSharedPointer<QCPAxisTicker>(new DateTimeTicker(format)));
        } else if (!dynamic_cast<DecimalTicker*>(ax->ticker().data())) {
            // Reached only while the axis has some other ticker, so a DecimalTicker is made once
            // and then kept.
            ax->setTicker(QSharedPointer<QCPAxisTicker>(new DecimalTicker));
        }
    }
}

// Sets the ranges of all four axes from the extents syncSeries() measured, or from the model where
// an axis is not automatic. Inactive series are left out.
void ChartWidget::autoScale() const {
    const RenderState& r = *m_render;
    Extent all;
    for (size_t i = 0; i < m_model.series.size() && i < r.series.size(); ++i)
        if (m_model.series[i].active) all.add(r.series[i].extent);
    auto apply = [&](AxisId id, bool horizontal) {
        const Axis& a = m_model.axis(id);
        QCPAxis* ax = m_plot->axisRect()->axis(qcpAxisType(id));
        double lo = a.minimum, hi = a.maximum;
        if (a.automatic) {
            if (!all.any) {
                // With nothing to measure, an automatic axis shows 0 to 1.
                lo = 0;
                hi = 1;
            } else {
                lo = horizontal ? all.x0 : all.y0;
                hi = horizontal ? all.x1 : all.y1;
            }
            // One value alone still needs a span to be drawn on. Otherwise
            // the data keeps a margin from the frame, so that a line along
            // its extent (a bounding box) is not hidden under the axes.
            if (hi <= lo) {
                // If all values are 5, the axis runs from 4 to 6.
                lo -= 1;
                hi += 1;
            } else {
                // Data from 0 to 100 gets a margin of 3 and an axis from -3 to 103.
                const double margin = (hi - lo) * kAutomaticMargin;
                lo -= margin;
                hi += margin;
            }
        }
        ax->setRange(lo, hi);
    };
    apply(AxisId::Bottom, true);
    apply(AxisId::Left, false);
    // Top and right use the same extents as bottom and left but have their own settings, so they
    // can be fixed while the others stay automatic.
    apply(AxisId::Top, true);
    apply(AxisId::Right, false);
}

}  // namespace chart
