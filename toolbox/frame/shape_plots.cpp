/*
 * Draws rectangles, segments and circles from the rows of data files into one chart. The three
 * public functions wrap their parameters in a RowFigure and hand it to drawRowFigures, which walks
 * files, sections and rows and calls back for titles and drawing. Within a section the order is
 * newCurve, startSection, drawRow per row, then endSection; without whole, newCurve comes before
 * each drawRow instead. One figure object serves the entire run, so anything gathered for a
 * section must be reset in startSection.
 */
#include "toolbox/frame/shape_plots.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "libs/common/number.h"
#include "toolbox/frame/plot_frame.h"

namespace brackwell {
namespace {

constexpr double kDegree = 0.017453292519943295;

struct XY {
    double x = 0, y = 0;
};

double valueOf(IDataReader& reader, int column) { return tess::toDouble(reader.GetField(column)); }

// What one of the plots draws; the walk over files, sections and rows is
// drawRowFigures'.
class RowFigure {
public:
    virtual ~RowFigure() = default;
    // A curve for a whole section, or for one row, titled.
    virtual int newCurve(IFigure& chart, const std::string& title) = 0;
    virtual std::string sectionTitle(const PlotFile& file, const SectionWalker& walk) = 0;
    virtual std::string labelsTitle(const PlotFile&) { return "Mark"; }
    virtual void startSection() {}
    // Draws the current row into curve; returns where its label stands.
    virtual XY drawRow(IFigure& chart, int curve, IDataReader& row, bool whole) = 0;
    // curve is the section's curve, -1 when every row had its own.
    virtual void endSection(IFigure& chart, const PlotFile&, const SectionWalker&, int curve) {}
};

// The chart is fetched once, before the files are walked, so the sections of a list file land in
// the same chart. If binding fails or no chart is obtained, nothing is drawn.
void drawRowFigures(const RowFigureParams& p, IFigure* graph, tess::Feedback& feedback, const char* operation,
                    RowFigure& figure) {
    PlotRun run(operation, graph, feedback);
    if (!run.bind()) return;
    IFigure* chart = run.singleChart(kShapeChartTitle);
    if (!chart) return;
    run.forEachFile(p.path, [&](PlotFile& file) {
        SectionWalker walk(file.reader, file.title);
        while (walk.nextSection()) {
            // The curve is made before the section's rows are read, so a section without rows
            // still leaves a titled, empty curve.
            const int curve = p.whole ? figure.newCurve(*chart, figure.sectionTitle(file, walk)) : -1;
            int marks = -1;
            if (p.labels) {
                marks = chart->AddPointSeries(0, true);
                chart->SetSeriesTitle(marks, figure.labelsTitle(file).c_str());
                chart->SetSeriesColor(marks, kRed);
            }
            figure.startSection();
            while (walk.nextRow()) {
                const std::string name = file.reader.GetField(p.nameColumn);
                const int rowCurve = p.whole ? curve : figure.newCurve(*chart, name);
                const XY label = figure.drawRow(*chart, rowCurve, file.reader, p.whole);
                if (p.labels) chart->AddXYLabel(marks, label.x, label.y, name.c_str());
            }
            figure.endSection(*chart, file, walk, curve);
        }
        return true;
    });
}

int lineCurve(IFigure& chart, const std::string& title, plat::COLORREF colour) {
    const int curve = chart.AddSeries(figure::kSurveyLine);
    chart.SetSeriesTitle(curve, title.c_str());
    chart.SetSeriesColor(curve, colour);
    return curve;
}

class Rectangles : public RowFigure {
public:
    explicit Rectangles(const FileFrameParams& p) : m_p(p) {}

    int newCurve(IFigure& chart, const std::string& title) override {
        // Types other than 2 and 3 fall back to the outline. drawRow tests the same condition and
        // the two must agree, because a line series is filled through AddXY and a map series
        // through AddShape.
        if (m_p.type != 2 && m_p.type != 3) return lineCurve(chart, title, kBlue);
        const int curve = chart.AddMapSeries(m_p.type == 3, kMapFill);
        chart.SetSeriesTitle(curve, title.c_str());
        return curve;
    }
    std::string sectionTitle(const PlotFile& file, const SectionWalker&) override {
        return file.fromList ? file.title + "_框线图" : "框线图";
    }
    std::string labelsTitle(const PlotFile& file) override { return file.fromList ? file.title + "_Mark" : "Mark"; }
    XY drawRow(IFigure& chart, int curve, IDataReader& row, bool whole) override {
        const double x1 = valueOf(row, m_p.x1), y1 = valueOf(row, m_p.y1);
        const double x2 = valueOf(row, m_p.x2), y2 = valueOf(row, m_p.y2);
        // The corners run round the rectangle so that the outline does not cross itself, whichever
        // opposite corners the row gives: (1, 5) and (4, 3) yield (1, 5), (4, 5), (4, 3), (1, 3),
        // with the label at (2.5, 4).
        const XY corners[] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
        if (m_p.type != 2 && m_p.type != 3) {
            for (const XY& c : corners) chart.AddXY(curve, c.x, c.y);
            chart.AddXY(curve, x1, y1);
            // Keeps the next rectangle of the curve from being joined to this one.
            if (whole) chart.AddNullXY(curve, x1, y1);
        } else {
            // A shape per row keeps the rectangles of one series apart, so this branch needs no
            // null point.
            const int shape = chart.AddShape(curve);
            for (const XY& c : corners) chart.AddShapePoint(curve, shape, c.x, c.y);
        }
        return {(x1 + x2) / 2, (y1 + y2) / 2};
    }

private:
    const FileFrameParams& m_p;
};

class Segments : public RowFigure {
public:
    explicit Segments(const StraightLineParams& p) : m_p(p) {}

    int newCurve(IFigure& chart, const std::string& title) override { return lineCurve(chart, title, kBlue); }
    std::string sectionTitle(const PlotFile&, const SectionWalker& walk) override { return walk.name(); }
    void startSection() override {
        // Starting from reversed extremes lets the first end point replace both limits. Without
        // the reset the box would also take in earlier sections.
        m_min = {1e100, 1e100};
        m_max = {-1e100, -1e100};
        m_rows = 0;
    }
    XY drawRow(IFigure& chart, int curve, IDataReader& row, bool whole) override {
        const XY a{valueOf(row, m_p.x1), valueOf(row, m_p.y1)};
        const XY b{valueOf(row, m_p.x2), valueOf(row, m_p.y2)};
        chart.AddXY(curve, a.x, a.y);
        chart.AddXY(curve, b.x, b.y);
        if (whole) chart.AddNullXY(curve, b.x, b.y);
        for (const XY& p : {a, b}) {
            m_min = {std::min(m_min.x, p.x), std::min(m_min.y, p.y)};
            m_max = {std::max(m_max.x, p.x), std::max(m_max.y, p.y)};
        }
        ++m_rows;
        return a;
    }
    void endSection(IFigure& chart, const PlotFile& file, const SectionWalker& walk, int curve) override {
        // Rows with their own curves pass -1 here and keep their row names as titles.
        if (curve >= 0 && walk.isFirst() && walk.endedAtComment())
            chart.SetSeriesTitle(curve, file.headerName.c_str());
        // Without rows the limits still hold 1e100 and -1e100, which must not reach the chart as a
        // box.
        if (!m_p.border || m_rows == 0) return;
        const int box = lineCurve(chart, "边界线", kRed);
        // Segments (1, 5)-(3, 2) and (0, 4)-(2, 6) give limits (0, 2) and (3, 6); the path goes
        // (0, 2), (3, 2), (3, 6), (0, 6) and back to (0, 2), which closes the box.
        const XY corners[] = {m_min, {m_max.x, m_min.y}, m_max, {m_min.x, m_max.y}, m_min};
        for (const XY& c : corners) chart.AddXY(box, c.x, c.y);
    }

private:
    const StraightLineParams& m_p;
    XY m_min, m_max;
    int64_t m_rows = 0;
};

class Circles : public RowFigure {
public:
    explicit Circles(const CircleFigParams& p) : m_p(p) {}

    int newCurve(IFigure& chart, const std::string& title) override { return lineCurve(chart, title, kBlue); }
    std::string sectionTitle(const PlotFile&, const SectionWalker&) override { return "Circle"; }
    XY drawRow(IFigure& chart, int curve, IDataReader& row, bool whole) override {
        const double x0 = valueOf(row, m_p.x0), y0 = valueOf(row, m_p.y0), r = valueOf(row, m_p.radius);
        // On the sphere a degree of longitude shrinks with the latitude, so
        // the X half-axis widens by 1/cos to stay a circle on the ground.
        double c = 1;
        // At latitude 60 degrees c is 0.5, so a radius of 1 reaches 2 to either side in X but
        // still 1 in Y.
        if (m_p.coordinates == 2) c = std::cos(y0 * kDegree);
        if (m_p.coordinates == 3) c = std::cos(y0);
        const double turn = m_p.rotation * kDegree;
        auto point = [&](double a) { return XY{r * std::cos(a) / c + x0, r * std::sin(a) + y0}; };
        // With 4 divisions the angles are 0, 90, 180 and 270 degrees plus the rotation, and the
        // closing point repeats the first. A count of zero or less skips the loop, so the division
        // by it is not reached and a single point is drawn.
        for (int64_t i = 0; i < m_p.divisions; ++i) {
            const XY p = point(static_cast<double>(i) * 360.0 / static_cast<double>(m_p.divisions) * kDegree + turn);
            chart.AddXY(curve, p.x, p.y);
        }
        const XY closing = point(turn);
        chart.AddXY(curve, closing.x, closing.y);
        if (whole) chart.AddNullXY(curve, closing.x, closing.y);
        return {x0, y0};
    }

private:
    const CircleFigParams& m_p;
};

}  // namespace

void drawFileFrame(const FileFrameParams& params, IFigure* graph, tess::Feedback& feedback) {
    Rectangles figure(params);
    drawRowFigures(params, graph, feedback, "Fun_FileFrame", figure);
}

void drawStraightLine(const StraightLineParams& params, IFigure* graph, tess::Feedback& feedback) {
    Segments figure(params);
    drawRowFigures(params, graph, feedback, "Fun_StraightLine", figure);
}

void drawCircleFig(const CircleFigParams& params, IFigure* graph, tess::Feedback& feedback) {
    Circles figure(params);
    drawRowFigures(params, graph, feedback, "Fun_CircleFig", figure);
}

}  // namespace brackwell
