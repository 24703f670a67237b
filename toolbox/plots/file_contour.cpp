/*
 * Draws the X, Y and V columns of a file set on one chart, in the form p.kind chooses. Regular
 * data, and kind 2 in either case, go through drawRows, which makes one series per section.
 * Scattered data are read whole per file, gridded inside their convex hull and followed by a white
 * map series over the outside. The hulls pile up along the file walk, so a later file's cover
 * takes the earlier files' hulls into account.
 */
#include "toolbox/plots/file_contour.h"

#include <algorithm>
#include <vector>

#include "libs/common/number.h"
#include "toolbox/frame/plot_frame.h"
#include "toolbox/plots/scatter_grid.h"

namespace brackwell {
namespace {

const char* titleOf(int kind) {
    switch (kind) {
    case 2: return "位置标记图(Lon(o)-Lat(o))";
    case 3: return "三维曲面图";
    case 4: return "平面染色图";
    default: return "等值线图(Lon(o)-Lat(o))";
    }
}

// The series type must match the call addValue makes for the same kind; kind 2 has no case there
// because drawRows labels its points itself.
int addSeries(IFigure& chart, int kind) {
    switch (kind) {
    case 2: return chart.AddPointSeries(0, true);
    case 3: return chart.AddSurfaceSeries();
    case 4: return chart.AddGridSeries();
    default: return chart.AddContourSeries();
    }
}

// A node or row of the three-dimensional kinds: the value is the second
// coordinate, y the third.
void addValue(IFigure& chart, int kind, int series, double x, double y, double v) {
    switch (kind) {
    case 3: chart.AddSurfaceXYZ(series, x, v, y); break;
    case 4: chart.AddGridXYZ(series, x, v, y); break;
    default: chart.AddContourXYZ(series, x, v, y); break;
    }
}

void drawRows(const FileContourParams& p, IFigure& chart, PlotFile& file) {
    SectionWalker walk(file.reader, file.title);
    while (walk.nextSection()) {
        const int series = addSeries(chart, p.kind);
        chart.SetSeriesTitle(series, walk.name().c_str());
        while (walk.nextRow()) {
            IDataReader& r = file.reader;
            const double x = tess::toDouble(r.GetField(p.x)) + p.dx, y = tess::toDouble(r.GetField(p.y)) + p.dy;
            // The label takes the V field as text, so the digits appear as the file writes them.
            if (p.kind == 2)
                chart.AddXYLabel(series, x, y, r.GetField(p.v));
            else
                addValue(chart, p.kind, series, x, y, tess::toDouble(r.GetField(p.v)));
        }
        // Whether the section ended at a comment is known only after its rows are read, so the
        // first title is replaced here.
        if (walk.isFirst() && walk.endedAtComment()) chart.SetSeriesTitle(series, file.headerName.c_str());
    }
}

// Every line after the header, comment or not.
ScatterSet readScattered(const FileContourParams& p, IDataReader& r) {
    ScatterSet set;
    // With no line after the header the set stays empty, and the caller falls back to drawRows.
    if (!r.SkipLines(r.GetHeaderCount())) return set;
    do {
        r.SplitLine();
        // Stored without dx and dy: hull, spacing and cover are worked out in the file's own
        // coordinates, and the offsets are added at drawing.
        set.xs.push_back(tess::toDouble(r.GetField(p.x)));
        set.ys.push_back(tess::toDouble(r.GetField(p.y)));
        set.vs.push_back(tess::toDouble(r.GetField(p.v)));
    } while (r.MoveNext());
    return set;
}

}  // namespace

void drawFileContour(const FileContourParams& p, IFigure* graph, tess::Feedback& feedback) {
    PlotRun run("Fun_FileContour", graph, feedback, "内存映射读取失败!");
    if (!run.bind()) return;
    IFigure* chart = run.singleChart(titleOf(p.kind));
    if (!chart) return;
    std::vector<ScatterHull> hulls;  // of every file gridded so far
    run.forEachFile(p.path, [&](PlotFile& file) {
        if (!p.scattered || p.kind == 2) {
            drawRows(p, *chart, file);
            return true;
        }
        const ScatterSet set = readScattered(p, file.reader);
        ScatterHull hull = convexHull(set.xs, set.ys);
        // Fewer than four points leave a node without its four neighbours,
        // and a hull of no area no inside to grid: such a file is drawn as
        // its rows stand.
        if (!griddable(set, hull)) {
            drawRows(p, *chart, file);
            return true;
        }
        const int series = addSeries(*chart, p.kind);
        chart->SetSeriesTitle(series, file.title.c_str());
        gridNodes(set, gridSpacing(set, hull),
                  [&](double x, double y, double v) { addValue(*chart, p.kind, series, x + p.dx, y + p.dy, v); });
        // Moved only after the gridding has used it, and before coverOutside, which must see this
        // file's own hull as well.
        hulls.push_back(std::move(hull));

        // The iterators can be dereferenced because a set that reaches this point is not empty.
        // The ranges are this file's alone, while the hulls are those of the files gridded so far.
        const auto [x0, x1] = std::minmax_element(set.xs.begin(), set.xs.end());
        const auto [y0, y1] = std::minmax_element(set.ys.begin(), set.ys.end());
        const CoverRegions cover = coverOutside(*x0, *x1, *y0, *y1, hulls);
        const int white = chart->AddMapSeries(false, 0xFFFFFF);
        for (size_t r = 0; r < cover.xs.size(); ++r) {
            const int shape = chart->AddShape(white);
            for (size_t i = 0; i < cover.xs[r].size(); ++i)
                chart->AddShapePoint(white, shape, cover.xs[r][i] + p.dx, cover.ys[r][i] + p.dy);
        }
        return true;
    });
}

}  // namespace brackwell
