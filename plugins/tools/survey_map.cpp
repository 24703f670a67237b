/*
 * Turns a list file into one chart and one mark file. A single reader is reused: it first yields
 * the list's entries, then is reopened on each entry in turn, so the entries are copied out before
 * the loop. Each line is read whole, converted if asked, and only then written to the marks and
 * the chart.
 */
#include "plugins/tools/survey_map.h"

#include <vector>

#include "chart/scovel_binding.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/common/read_watch.h"
#include "libs/reader/plain_text.h"
#include "plugins/tools/list_entries.h"
#include "plugins/tools/survey_line.h"
#include "plugins/tools/tool_run.h"

namespace gristane {

bool drawSurveyMap(const MapParams& p, tess::Feedback& feedback) {
    auto fail = [&](const char* text) {
        feedback.reportFailure(text);
        return false;
    };
    ToolReader reader;
    if (!reader) return fail(tess::kLoadFailedText);
    if (!reader->Open(p.listPath.c_str())) return fail(tess::kOpenFailedText);
    // One watch spans the list and the lines, so it is asked again after each of these reads.
    const tess::ReadWatch watch;
    const std::vector<std::string> entries = listEntries(*reader, p.listPath);
    if (watch.failed()) return fail(tess::kOpenFailedText);
    // A copy, because the list's own path joins the inputs but must not be drawn as a line.
    std::vector<std::string> inputs = entries;
    inputs.push_back(p.listPath);
    tess::OutputFile marks;
    if (!marks.create(tess::sidePathFor(p.listPath, "_Mark.dat"), inputs)) return fail(tess::kWriteFailedText);
    marks.write("%%LineName Lon Lat\r\n");
    // Made only after the mark file could be created, so a failure there leaves no empty window
    // behind.
    IFigure* chart = newToolChart(figure::bindScovel(), feedback, nullptr, plat::SW_SHOWNORMAL, p.chartName);
    if (!chart) return false;
    chart->Reserved(1);

    for (const std::string& entry : entries) {
        const std::string name(tess::fileTitleOf(entry));
        if (!reader->Open(entry.c_str())) {
            marks.close();
            return fail(tess::kOpenFailedText);
        }
        const int s = chart->AddSeries(figure::kSurveyLine);
        chart->SetSeriesTitle(s, name.c_str());
        chart->SetSeriesColor(s, 0xFF0000);
        // The map needs positions only; base and value are filled with 0.
        SurveyLine line = readSurveyLine(*reader, {kNoColumn, kNoColumn, p.longitude, p.latitude});
        // A map of part of the lines is no map of the list: the marks, which
        // span the lines, and the chart go.
        if (watch.failed()) {
            marks.discard();
            return figure::drawnWhole(watch, chart, feedback, tess::kOpenFailedText);
        }
        // Done before the marks are written, so the file and the chart both get degrees: 1.570796
        // becomes about 90.
        if (p.positionInRadians) {
            radiansToDegrees(line.longitude);
            radiansToDegrees(line.latitude);
        }
        // front() needs at least one sample; a line without rows keeps its titled series but gets
        // no mark.
        if (line.size() > 0)
            marks.write(name + tess::formatC(" %.6lf %.6lf\r\n", line.longitude.front(), line.latitude.front()));
        for (size_t k = 0; k < line.size(); ++k) chart->AddXY(s, line.longitude[k], line.latitude[k]);
    }
    if (!marks.close()) return fail(tess::kWriteFailedText);
    return true;
}

}  // namespace gristane
