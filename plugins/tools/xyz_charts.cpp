/*
 * Streams three columns of a file straight into one chart, without holding the rows in memory. The
 * file is opened before the chart is made, and the kind picks first the series to create and then
 * the call that adds each point.
 */
#include "plugins/tools/xyz_charts.h"

#include "chart/scovel_binding.h"
#include "libs/common/number.h"
#include "libs/common/read_watch.h"
#include "plugins/tools/tool_run.h"

namespace gristane {

bool drawThreeColumns(const XYZParams& p, XYZChart kind, tess::Feedback& feedback) {
    auto fail = [&](const char* text) {
        feedback.reportFailure(text);
        return false;
    };
    ToolReader reader;
    if (!reader) return fail(tess::kLoadFailedText);
    if (!reader->Open(p.path.c_str())) return fail(tess::kOpenFailedText);
    const tess::ReadWatch watch;
    const ScovelCreateFn newChart = figure::bindScovel();
    IFigure* chart = newChart ? newChart() : nullptr;
    if (!chart) return fail(tess::kLoadFailedText);
    chart->Create(nullptr, plat::SW_SHOWNORMAL);
    int s = 0;
    switch (kind) {
        case XYZChart::Surface: s = chart->AddSurfaceSeries(); break;
        case XYZChart::Contour: s = chart->AddContourSeries(); break;
        // The series is added as a line and then switched to points; its colour is set after the
        // switch.
        case XYZChart::Scatter:
            s = chart->AddSeries(figure::kLine);
            chart->ChangeSeriesType(s, figure::kPoint);
            chart->SetSeriesColor(s, 0xFF0000);
            break;
    }
    if (reader->MoveFirst()) {
        do {
            // The row is split once, and all three fields are then taken from it.
            reader->SplitLine();
            const double x = tess::toDouble(reader->GetField(p.x));
            const double y = tess::toDouble(reader->GetField(p.y));
            const double z = tess::toDouble(reader->GetField(p.z));
            switch (kind) {
                // Z goes second and Y third: a row 1, 2, 30 read with columns 1, 2, 3 is added as
                // (1, 30, 2). The contour uses the same order, while the scatter reads z but does
                // not plot it.
                case XYZChart::Surface: chart->AddSurfaceXYZ(s, x, z, y); break;
                case XYZChart::Contour: chart->AddContourXYZ(s, x, z, y); break;
                case XYZChart::Scatter: chart->AddXY(s, x, y); break;
            }
        } while (reader->MoveNext());
    }
    // A read failure among the rows can be judged only here, after points have already reached the
    // chart.
    return figure::drawnWhole(watch, chart, feedback, tess::kOpenFailedText);
}

}  // namespace gristane
