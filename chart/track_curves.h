#pragma once
// Tracks drawn one curve per section, as lines, points, closed lines or
// filled areas, with a labelled "Mark" where each track begins: the chart
// window's polar plot and the toolbox's track plots draw them alike.
//
//   figure::TrackCurves tracks(chart, type);     // type 1..6 of the curve-type row
//   if (fromList) tracks.addMarks();
//   tracks.addFillSeries();                      // only type 6 makes one
//   tracks.startSection(name);
//   tracks.plot(x, y); ...
//   tracks.mark(xs, ys, name);                   // makes "Mark" when still missing
//   tracks.close(xs, ys);                        // closed types only
//
// Header only: it speaks nothing but the chart interface.
#include <string>

#include "chart/ifigure.h"

namespace figure {

class TrackCurves {
public:
    static constexpr plat::COLORREF kTrackColour = 0xFF0000;
    static constexpr plat::COLORREF kMarkColour = 0x0000FF;
    static constexpr plat::COLORREF kFillColour = 11202800;

    // type: 1 line, 2 points, 3 line and points, 4 closed line, 5 closed line
    // and points, 6 filled area.
    TrackCurves(IFigure& chart, int type)
        : m_chart(chart),
          m_lines(type == 1 || type == 3 || type == 4 || type == 5),
          m_points(type == 2 || type == 3 || type == 5),
          m_fill(type == 6),
          m_closed(type == 4 || type == 5) {}

    bool closed() const { return m_closed; }
    bool hasMarks() const { return m_marks >= 0; }
    int lineSeries() const { return m_line; }

    void addMarks() {
        m_marks = m_chart.AddPointSeries(0, true);
        m_chart.SetSeriesTitle(m_marks, "Mark");
        m_chart.SetSeriesColor(m_marks, kMarkColour);
    }
    void addFillSeries() {
        if (m_fill) m_fillSeries = m_chart.AddMapSeries(true, kFillColour);
    }

    void startSection(const std::string& title) {
        if (m_lines) {
            m_line = m_chart.AddSeries(kLine);
            m_chart.ChangeSeriesType(m_line, kSurveyLine);
            m_chart.SetSeriesTitle(m_line, title.c_str());
            m_chart.SetSeriesColor(m_line, kTrackColour);
        }
        if (m_points) {
            m_point = m_chart.AddPointSeries(8, false);
            m_chart.SetSeriesTitle(m_point, title.c_str());
            m_chart.SetSeriesColor(m_point, kTrackColour);
        }
        if (m_fill) m_shape = m_chart.AddShape(m_fillSeries);
    }

    void plot(double x, double y) {
        if (m_lines) m_chart.AddXY(m_line, x, y);
        if (m_points) m_chart.AddXYLabel(m_point, x, y, "");
        if (m_fill) m_chart.AddShapePoint(m_fillSeries, m_shape, x, y);
    }

    void mark(double x, double y, const std::string& name) {
        if (m_marks < 0) addMarks();
        m_chart.AddXYLabel(m_marks, x, y, name.c_str());
    }

    // Back to the section's start point.
    void close(double x, double y) {
        if (m_closed && m_lines) m_chart.AddXY(m_line, x, y);
    }

private:
    IFigure& m_chart;
    bool m_lines, m_points, m_fill, m_closed;
    int m_marks = -1;
    int m_fillSeries = -1;
    int m_line = -1, m_point = -1, m_shape = -1;
};

}  // namespace figure
