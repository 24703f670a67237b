/*
 * Spreads a picture over a rectangle given in axis values. addPictureFrame adds a series with two
 * opposite corners, ties a picture tool to it and then loads the image into that tool;
 * OnPictureFrame supplies path and corners from its page.
 */
#include "chart/window/picture_frame.h"

#include "chart/figure_dlg.h"
#include "chart/window/window_pages.h"

namespace chart {

bool addPictureFrame(const PictureFrame& p, CFigureDlg& window, tess::Feedback& feedback) {
    ChartWidget* c = window.chart();
    if (!c) return false;
    const int frame = window.AddSeries(figure::kSurveyLine);
    window.SetSeriesTitle(frame, "Frame");
    SeriesStyle style = c->seriesStyle(frame);
    // The series only carries the corner positions, so its line and legend entry are switched off.
    style.inLegend = false;
    style.lineVisible = false;
    c->setSeriesStyle(frame, style);
    window.AddXY(frame, p.x1, p.y1);
    window.AddXY(frame, p.x2, p.y2);

    const int tool = c->addTool(ToolKind::Picture);
    // Starting from the new tool's own settings changes just the two fields set here.
    Tool picture = c->tool(tool);
    picture.active = true;
    picture.series = frame;
    c->setTool(tool, picture);
    if (!c->loadToolPicture(tool, p.path)) {
        feedback.reportFailure(kOpenFailedText);
        return false;
    }
    return true;
}

void OnPictureFrame(CFigureDlg& window) {
    WindowFeedback feedback(window);
    WindowPage page;
    page.rows[0] = "";
    page.rows[1] = "-2 X1";
    page.rows[2] = "-2 X2";
    page.rows[4] = "-2 Y1";
    page.rows[5] = "-2 Y2";
    page.note = "注:图片铺展范围X1-X2,Y1-Y2.";
    if (!askWindowPage(page, feedback)) return;
    addPictureFrame({page.rows[0].value_or(""), page.real(1), page.real(2), page.real(4), page.real(5)}, window, feedback);
}

}  // namespace chart
