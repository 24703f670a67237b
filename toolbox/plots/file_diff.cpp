/*
 * Draws the differences of one value column over a whole file set as a single line series, with a
 * second series of labelled marks unless p.labels is 1. The first row of a section is compared
 * with the last row read before it, and later rows with the row above them. The state of that
 * comparison lives outside the file loop, so a jump crosses from one file to the next just as it
 * does between two sections of one file.
 */
#include "toolbox/plots/file_diff.h"

#include <cstdint>
#include <string>

#include "libs/common/number.h"
#include "toolbox/frame/plot_frame.h"

namespace brackwell {

void drawFileDiff(const FileDiffParams& p, IFigure* graph, tess::Feedback& feedback) {
    PlotRun run("Fun_FileDiff", graph, feedback);
    if (!run.bind()) return;
    IFigure* chart = run.singleChart("文件差分图");
    if (!chart) return;
    const int diffs = chart->AddSeries(figure::kLine);
    chart->SetSeriesTitle(diffs, "Diff");
    chart->SetSeriesColor(diffs, kBlue);
    // Stays -1 when no labels are wanted, which is what the test before AddXYLabel looks for.
    int marks = -1;
    if (p.labels != 1) {
        marks = chart->AddPointSeries(0, true);
        chart->SetSeriesTitle(marks, "Mark");
        chart->SetSeriesColor(marks, kRed);
    }
    const bool between = p.mode == 2 || p.mode == 3;
    const bool within = p.mode == 1 || p.mode == 3;
    // The first section is number 0: with 4 rows its inner points fall at 0.25, 0.5 and 0.75, and
    // the jump to the next section at 1.
    const bool spread = p.xAxis == 1 && within;  // within-section points spread over [s, s + 1)

    // Carried over the whole walk.
    double previous = 0;
    // -1 until the first row of the walk, which has nothing before it to subtract and so only sets
    // this to 0. Sections without rows take no number.
    int64_t section = -1;
    int64_t rows = 0;
    std::string previousName;
    int64_t decimals = 0;

    run.forEachFile(p.path, [&](PlotFile& file) {
        SectionWalker walk(file.reader, file.title, run.readerMaker());
        while (walk.nextSection()) {
            const std::string name =
                !walk.isFirst() ? walk.name() : file.number == 1 ? file.headerName : file.title;
            int64_t width = 1;
            if (spread) {
                // The row count must be known before the first point is placed, so the section is
                // read twice with a rewind between.
                width = 0;
                while (walk.nextRow()) ++width;
                if (!walk.rewind()) {
                    feedback.reportFailure(operationTexts("Fun_FileDiff").openFailed);
                    return false;
                }
            }
            int64_t j = 0;
            while (walk.nextRow()) {
                const std::string text = file.reader.GetField(p.value);
                const double v = tess::toDouble(text);
                ++rows;
                if (j == 0) {
                    std::string examined = text;
                    if (section >= 0) {
                        ++section;
                        const double delta = (v - previous) * p.factor;
                        // rows already includes the current row, so rows - 1 is the position, from
                        // 1, of the row the difference starts at.
                        const double x = p.xAxis == 1 ? static_cast<double>(section)
                                         : p.xAxis == 2 ? previous
                                                        : static_cast<double>(rows - 1);
                        if (between) {
                            chart->AddXY(diffs, x, delta);
                            std::string label;
                            // decimals still holds the count left by an earlier section's first
                            // row; this row's text is examined only afterwards.
                            const std::string number =
                                tess::formatNumber(tess::fixedFormat(decimals).c_str(), delta);
                            if (p.labels == 2) label = previousName;
                            if (p.labels == 3) label = number;
                            if (p.labels == 4) label = previousName + "," + number;
                            if (marks >= 0) chart->AddXYLabel(marks, x, delta, label.c_str());
                            if (p.labels == 3 || p.labels == 4) examined = label;
                        }
                    } else {
                        section = 0;
                    }
                    // Counts the characters after the first point: 12.345 gives 6 - 2 - 1 = 3. A
                    // text without a point leaves the earlier count in force.
                    const size_t dot = examined.find('.');
                    if (dot != std::string::npos) decimals = static_cast<int64_t>(examined.size() - dot - 1);
                } else if (within) {
                    const double delta = (v - previous) * p.factor;
                    const double x = p.xAxis == 1   ? static_cast<double>(section) +
                                                        static_cast<double>(j) / static_cast<double>(width)
                                     : p.xAxis == 2 ? previous
                                                    : static_cast<double>(rows - 1);
                    chart->AddXY(diffs, x, delta);
                }
                // Updated on every row, even in modes that draw nothing within sections, so that
                // the next jump starts from the section's last row.
                previous = v;
                ++j;
            }
            // Set after the rows, so a mark carries the name of the section it jumps from; an
            // empty section does not replace it.
            if (j > 0) previousName = name;
        }
        return true;
    });
}

}  // namespace brackwell
