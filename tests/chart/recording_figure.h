/*
 * Keeps a plain-data model of a chart next to a text log of the calls made on it. A drawing method
 * looks its series up with at, changes the model through addPoint or newSeries, then passes the
 * arguments and any index to record, which adds one line to calls and returns that index. The log
 * shows what was asked for and the vectors show what came of it, so a refused call appears only in
 * the log. The free functions at the end flatten the model into short strings that a test can
 * compare in one line.
 */
#pragma once
// A chart for tests: it records every IFigure call with its arguments, in
// order, and keeps what was drawn, returning indexes the way a chart does
// (a series index is the series' position, a point index the point's position
// in its series, a shape index the polygon's position in its map series).
// Plot code under test draws into it exactly as into a chart window.
//
//   tess_test::RecordingFigure fig;
//   Fun_FileFrame(&fig);
//   EXPECT_EQ(fig.calls[1], "AddSeries(0) -> 0");
//   EXPECT_EQ(fig.series[0].points.size(), 4u);
//
// An index the chart does not hold is recorded, changes nothing and returns -1.
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chart/ifigure.h"

namespace tess_test {

// The data is public so that a test can read it directly. References into series or points go
// stale once the vector holding them grows, so read them after the drawing is done.
class RecordingFigure : public IFigure {
public:
    struct Point {
        // z stays 0 unless a surface, contour or grid call gives it, because {x, y} leaves the
        // remaining members at their defaults.
        double x = 0, y = 0, z = 0;
        std::string label;
        bool isNull = false;  // AddNullXY: kept, not drawn
    };
    struct Series {
        int seriesClass = 0;
        // Stays 0 until SetSeriesColor, except in a map series, which gets its colour when it is
        // made.
        plat::COLORREF colour = 0;
        std::string title;
        std::vector<Point> points;
        // Indexed by shape, then by vertex. Vertices are not put in points, so GetPointCount does
        // not count them.
        std::vector<std::vector<std::pair<double, double>>> shapes;  // map series: the polygons' vertices
    };

    // Calls that return an index end in " -> n". The others, GetWindow included, have no arrow.
    std::vector<std::string> calls;  // "AddXY(0, 1.5, -2) -> 3", "SetTitle(\"平面图\")"
    std::vector<Series> series;
    std::string title;       // the chart title: SetTitle's, or the last series title before one
    bool titleSet = false;   // SetTitle was called
    bool created = false;
    bool closed = false;     // the stand-in's Fun_CloseFigure: a plot gave its window up
    int* validFlag = nullptr;
    std::vector<std::pair<std::pair<double, double>, std::string>> texts;  // PutText

    // Calls whose text starts with name ("AddXY" matches "AddXY(...)").
    std::vector<std::string> callsOf(const std::string& name) const {
        std::vector<std::string> out;
        // The comparison takes in the opening parenthesis, so "AddXY" does not pick up
        // "AddXYLabel(...)", whose sixth character is "L".
        for (const std::string& c : calls)
            if (c.compare(0, name.size() + 1, name + "(") == 0) out.push_back(c);
        return out;
    }

    void Create(plat::HWND parent, int nCmdShow) override {
        created = true;
        record("Create", {pointer(parent), num(nCmdShow)});
    }
    int AddSeries(int seriesClass) override { return record("AddSeries", {num(seriesClass)}, newSeries(seriesClass)); }
    void ChangeSeriesType(int s, int seriesClass) override {
        // A series index out of range skips the change but not the log line below. The other
        // setters follow the same pattern.
        if (Series* p = at(s)) p->seriesClass = seriesClass;
        record("ChangeSeriesType", {num(s), num(seriesClass)});
    }
    void SetSeriesColor(int s, plat::COLORREF colour) override {
        if (Series* p = at(s)) p->colour = colour;
        record("SetSeriesColor", {num(s), num(colour)});
    }
    void SetSeriesTitle(int s, const char* text) override {
        if (Series* p = at(s)) {
            p->title = str(text);
            // Until SetTitle is called, the latest series title becomes the chart's. Afterwards
            // titleSet keeps series titles from replacing it.
            if (!titleSet) title = p->title;
        }
        record("SetSeriesTitle", {num(s), quoted(text)});
    }
    void SeriesAction(int s, int n) override { record("SeriesAction", {num(s), num(n)}); }
    // addPoint runs while the arguments are evaluated, so the point is already stored when record
    // writes its index into the text.
    int AddXY(int s, double x, double y) override { return record("AddXY", {num(s), num(x), num(y)}, addPoint(s, {x, y})); }
    int Add(int s, double y) override {
        Series* p = at(s);
        // x is the number of points held before this one, nulls included: with two points present
        // the new one gets x = 2. The log shows only s and y, so read the derived x from the
        // model.
        const double x = p ? static_cast<double>(p->points.size()) : 0;
        return record("Add", {num(s), num(y)}, addPoint(s, {x, y}));
    }
    void SetTitle(const char* text) override {
        // A null text is stored as an empty string here but logged as null, so only the log tells
        // the two apart.
        title = str(text);
        titleSet = true;
        record("SetTitle", {quoted(text)});
    }
    void Show(int nCmdShow) override { record("Show", {num(nCmdShow)}); }
    void Reserved(int n) override { record("Reserved", {num(n)}); }
    void SetIcon(plat::HICON icon) override { record("SetIcon", {pointer(icon)}); }
    void PutText(double x, double y, const char* text) override {
        texts.push_back({{x, y}, str(text)});
        record("PutText", {num(x), num(y), quoted(text)});
    }
    int AddSurfaceSeries() override { return record("AddSurfaceSeries", {}, newSeries(figure::kSurface)); }
    int AddSurfaceXYZ(int s, double x, double y, double z) override {
        return record("AddSurfaceXYZ", {num(s), num(x), num(y), num(z)}, addPoint(s, {x, y, z}));
    }
    int AddContourSeries() override { return record("AddContourSeries", {}, newSeries(figure::kContour)); }
    int AddContourXYZ(int s, double x, double y, double z) override {
        return record("AddContourXYZ", {num(s), num(x), num(y), num(z)}, addPoint(s, {x, y, z}));
    }
    int AddNullXY(int s, double x, double y) override {
        // The values fill Point in member order: x, y, z, label, isNull. Reordering those members
        // would break this call and AddXYLabel.
        return record("AddNullXY", {num(s), num(x), num(y)}, addPoint(s, {x, y, 0, "", true}));
    }
    int AddPointSeries(int markerStyle, bool showLabels) override {
        // The marker style and label switch are kept only in the log; Series has no member for
        // them.
        return record("AddPointSeries", {num(markerStyle), num(showLabels)}, newSeries(figure::kPoint));
    }
    int AddXYLabel(int s, double x, double y, const char* label) override {
        return record("AddXYLabel", {num(s), num(x), num(y), quoted(label)}, addPoint(s, {x, y, 0, str(label)}));
    }
    int AddMapSeries(bool border, plat::COLORREF colour) override {
        // The series is made first so that its index can be used both to set the colour and as the
        // logged result.
        const int s = newSeries(figure::kMap);
        series[static_cast<size_t>(s)].colour = colour;
        return record("AddMapSeries", {num(border), num(colour)}, s);
    }
    int AddShape(int s) override {
        // Stays -1 if there is no such series. The class of the series is not checked, so a series
        // of another class accepts shapes too.
        int shape = -1;
        if (Series* p = at(s)) {
            p->shapes.emplace_back();
            shape = static_cast<int>(p->shapes.size()) - 1;
        }
        return record("AddShape", {num(s)}, shape);
    }
    int AddShapePoint(int s, int shape, double x, double y) override {
        int vertex = -1;
        Series* p = at(s);
        // The sign is tested before the cast, since -1 turned into size_t would be a huge number.
        if (p && shape >= 0 && static_cast<size_t>(shape) < p->shapes.size()) {
            auto& vertices = p->shapes[static_cast<size_t>(shape)];
            vertices.push_back({x, y});
            vertex = static_cast<int>(vertices.size()) - 1;
        }
        return record("AddShapePoint", {num(s), num(shape), num(x), num(y)}, vertex);
    }
    int AddGridSeries() override { return record("AddGridSeries", {}, newSeries(figure::kColourGrid)); }
    int AddGridXYZ(int s, double x, double y, double z) override {
        return record("AddGridXYZ", {num(s), num(x), num(y), num(z)}, addPoint(s, {x, y, z}));
    }
    CFigureDlg* GetWindow() override {
        record("GetWindow", {});
        // There is no window behind this chart, so code that asks for one gets null.
        return nullptr;
    }
    void CopyFrom(IFigure* other) override {
        // Copies what another recording chart holds; its calls stay its own.
        if (auto* o = dynamic_cast<RecordingFigure*>(other); o && o != this) {
            // The cast gives null for a null pointer or another kind of chart, and copying from
            // itself is skipped; both cases are still logged. created, closed and validFlag stay
            // this chart's own.
            series = o->series;
            title = o->title;
            titleSet = o->titleSet;
            texts = o->texts;
        }
        record("CopyFrom", {pointer(other)});
    }
    void SetValidFlag(int* flag) override {
        validFlag = flag;
        record("SetValidFlag", {pointer(flag)});
    }
    void ClearSeries(int s) override {
        if (Series* p = at(s)) {
            // The series itself stays, with its class, colour and title, so the indexes of later
            // series still hold. The next point added gets index 0 again.
            p->points.clear();
            p->shapes.clear();
        }
        record("ClearSeries", {num(s)});
    }
    void DeletePoint(int s, int index) override {
        Series* p = at(s);
        if (p && index >= 0 && static_cast<size_t>(index) < p->points.size())
            p->points.erase(p->points.begin() + index);
        record("DeletePoint", {num(s), num(index)});
    }
    int GetPointCount(int s) override {
        Series* p = at(s);
        // -1 means there is no such series; an empty series gives 0.
        return record("GetPointCount", {num(s)}, p ? static_cast<int>(p->points.size()) : -1);
    }

private:
    // The pointer holds only until series next grows, so callers use it within one call and do not
    // keep it.
    Series* at(int s) {
        return s >= 0 && static_cast<size_t>(s) < series.size() ? &series[static_cast<size_t>(s)] : nullptr;
    }
    int newSeries(int seriesClass) {
        series.push_back(Series{seriesClass, 0, "", {}, {}});
        return static_cast<int>(series.size()) - 1;
    }
    int addPoint(int s, Point p) {
        Series* target = at(s);
        if (!target) return -1;
        target->points.push_back(std::move(p));
        return static_cast<int>(target->points.size()) - 1;
    }

    // Numbers in their shortest exact form: 0.1, 1e+300, -2.
    static std::string num(double v) {
        char buf[64];
        // to_chars writes no terminating zero, so the string is built from the range up to end.
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
        return ec == std::errc() ? std::string(buf, end) : std::string("?");
    }
    static std::string num(int v) { return std::to_string(v); }
    static std::string num(unsigned v) { return std::to_string(v); }
    // Without this overload a bool would be promoted to int and logged as 1 or 0.
    static std::string num(bool v) { return v ? "true" : "false"; }
    static std::string str(const char* text) { return text ? text : ""; }
    // Quotes inside the text are not escaped. A null has no quotes around it, which sets it apart
    // from the text "null".
    static std::string quoted(const char* text) { return text ? "\"" + std::string(text) + "\"" : "null"; }
    // Addresses change from run to run, so only null or not null is logged, which keeps expected
    // texts fixed.
    static std::string pointer(const void* p) { return p ? "ptr" : "null"; }

    void record(const char* name, const std::vector<std::string>& args, std::optional<int> result = std::nullopt) {
        std::string text = std::string(name) + "(";
        for (size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + args[i];
        text += ")";
        if (result) text += " -> " + std::to_string(*result);
        calls.push_back(std::move(text));
    }
    int record(const char* name, const std::vector<std::string>& args, int result) {
        // Wrapping result in an optional selects the overload above. A plain int would match this
        // one again and recurse without end.
        record(name, args, std::optional<int>(result));
        return result;
    }
};

// A series' points as "x,y x,y ...", each number as %g writes it.
inline std::string plainPoints(const tess_test::RecordingFigure::Series& s) {
    // %g keeps six significant digits, so 1234567 appears as 1.23457e+06; compare the points
    // themselves where more precision matters. Null points are listed like the others.
    std::string text;
    for (const auto& p : s.points) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%g,%g", p.x, p.y);
        text += (text.empty() ? "" : " ") + std::string(buf);
    }
    return text;
}

// The same with a break point written "~x,y".
inline std::string pointsWithBreaks(const tess_test::RecordingFigure::Series& s) {
    std::string text;
    for (const auto& p : s.points) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s%g,%g", p.isNull ? "~" : "", p.x, p.y);
        text += (text.empty() ? "" : " ") + std::string(buf);
    }
    return text;
}

// The titles of a chart's series, in order.
inline std::vector<std::string> titlesOf(const tess_test::RecordingFigure& chart) {
    // An untitled series adds an empty string, so positions in the result match series indexes.
    std::vector<std::string> titles;
    for (const auto& s : chart.series) titles.push_back(s.title);
    return titles;
}

}  // namespace tess_test
