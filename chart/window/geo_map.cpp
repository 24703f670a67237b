/*
 * Reads X, Y and V from one or more files into one series each and works out matching colours.
 * drawGeoMap first settles the list of files, then fills the series while noting each file's
 * lowest and highest V, and only then, with the extremes of all files known, computes the colour
 * ranges. OnGeoMap collects the settings, calls it and writes the returned ranges into the series
 * styles.
 */
#include "chart/window/geo_map.h"

#include <algorithm>

#include "chart/figure_commands.h"
#include "chart/figure_dlg.h"
#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/reader/file_set.h"
#include "libs/reader/plain_text.h"

namespace chart {

namespace {

// Starts with lo above hi, so the first value replaces both. If lo is still above hi at the end,
// the file had no rows.
struct FileRange {
    int series;
    double lo = 1e100, hi = -1e100;
};

}  // namespace

std::vector<SeriesRange> drawGeoMap(const GeoMapSettings& p, IFigure& chart, const PenwoldBinding& penwold,
                                    tess::Feedback& feedback) {
    chart.SetTitle(p.kind == 2 ? "三维曲面图" : p.kind == 3 ? "平面染色图" : "等值线图(Lon(o)-Lat(o)");
    // The chosen file is opened in both modes before a series is added: a list is read through
    // this reader, while a single file is opened again in the loop below.
    ReaderHolder<IDataReader> chosen(penwold.create());
    if (!chosen || !chosen->Open(p.path.c_str())) {
        feedback.reportFailure(kOpenFailedText);
        return {};
    }
    const tess::ReadWatch watch;
    std::vector<std::string> files;
    if (!p.list) {
        files.push_back(p.path);
    } else if (chosen->MoveFirst()) {
        do {
            // The list's own path goes in with each line, since an entry is resolved in relation
            // to it.
            files.push_back(tess::resolveListEntry(chosen->GetLine(), p.path, tess::kFileSetEntryRule));
        } while (chosen->MoveNext());
        if (readLost(watch, feedback)) return {};
    }

    std::vector<FileRange> ranges;
    for (const std::string& path : files) {
        ReaderHolder<IDataReader> r(penwold.create());
        if (!r || !r->Open(path.c_str())) {
            feedback.reportFailure(kOpenFailedText);
            return {};
        }
        // Kinds 2 and 3 are tested and any other number gives contours; the title above and the
        // calls in the row loop follow the same rule and must stay in step with it.
        FileRange range{p.kind == 2 ? chart.AddSurfaceSeries() : p.kind == 3 ? chart.AddGridSeries() : chart.AddContourSeries()};
        chart.SetSeriesTitle(range.series, std::string(tess::fileTitleOf(path)).c_str());
        if (r->MoveFirst()) {
            do {
                r->SplitLine();
                const double x = tess::toDouble(r->GetField(p.x)), y = tess::toDouble(r->GetField(p.y));
                const double v = tess::toDouble(r->GetField(p.v));
                range.lo = std::min(range.lo, v);
                range.hi = std::max(range.hi, v);
                // V goes in as the middle coordinate and Y as the last, in all three calls.
                if (p.kind == 2)
                    chart.AddSurfaceXYZ(range.series, x, v, y);
                else if (p.kind == 3)
                    chart.AddGridXYZ(range.series, x, v, y);
                else
                    chart.AddContourXYZ(range.series, x, v, y);
            } while (r->MoveNext());
        }
        if (readLost(watch, feedback)) return {};
        ranges.push_back(range);
    }
    if (!p.list) return {};

    // The common scale needs the extremes of all files, so this waits until the last one is read.
    // Files spanning 0 to 10 and 5 to 20 give a scale of 0 to 20: the first file then runs from
    // the colour at 0 to the one at 10, the second from 5 to 20, with its middle taken at 12.5.
    double lo = 1e100, hi = -1e100;
    for (const FileRange& f : ranges) {
        lo = std::min(lo, f.lo);
        hi = std::max(hi, f.hi);
    }
    auto colour = [&](double v) { return rangeColour(v, lo, hi, kBlue, kYellow, kRed); };
    std::vector<SeriesRange> out;
    for (const FileRange& f : ranges) {
        if (f.lo > f.hi) continue;  // a file without rows has no values to colour by
        out.push_back({f.series, colour(f.lo), colour((f.lo + f.hi) / 2), colour(f.hi)});
    }
    return out;
}

void OnGeoMap(CFigureDlg& window) {
    WindowFeedback feedback(window);
    WindowPage page;
    page.rows[0] = "";
    page.rows[1] = "2 文件类型 1:文件集 2:单文件";
    page.rows[2] = "1 图类型 1:等值线图 2:三维曲面图 3:平面染色图";
    page.rows[4] = "-1 X 1";
    page.rows[5] = "-1 Y 2";
    page.rows[6] = "-1 V 3";
    if (!askWindowPage(page, feedback)) return;
    const PenwoldBinding penwold = bindPenwold();
    if (!penwold.create) {
        feedback.reportFailure(kPenwoldMissingText);
        return;
    }
    GeoMapSettings p;
    p.path = page.rows[0].value_or("");
    p.list = page.integer(1) == 1;
    p.kind = static_cast<int>(page.integer(2));
    p.x = static_cast<int>(page.integer(4));
    p.y = static_cast<int>(page.integer(5));
    p.v = static_cast<int>(page.integer(6));
    FileAdditions added(window);
    const std::vector<SeriesRange> ranges = drawGeoMap(p, window, penwold, feedback);
    ChartWidget* c = window.chart();
    // The styles are touched only when the additions are whole and a chart exists. For a single
    // file the ranges are empty and the loop does nothing.
    if (!added.whole() || !c) return;
    for (const SeriesRange& r : ranges) {
        // Fetching the current style first keeps its other settings; only the three range colours
        // change.
        SeriesStyle style = c->seriesStyle(r.series);
        style.rangeLow = r.low;
        style.rangeMid = r.mid;
        style.rangeHigh = r.high;
        c->setSeriesStyle(r.series, style);
    }
}

}  // namespace chart
