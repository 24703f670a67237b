#pragma once
// The chart interface: the one way every module draws charts. Scovel
// ("Scovel.dll", loaded by name) hands out a new chart window as an IFigure;
// the caller calls Create first, then adds series, points, shapes and titles.
//
//   LibHolder* scovel = new LibHolder("Scovel.dll");   // never freed: the window outlives the command
//   auto create = scovel->find<ScovelCreateFn>("Fun_Create");
//   IFigure* fig = create ? create() : nullptr;
//   if (!fig) { /* report "Not Find Scovel!" */ }
//   fig->Create(nullptr, 1);
//   int s = fig->AddSeries(figure::kLine);
//   fig->SetSeriesTitle(s, "Lat");
//   fig->AddXY(s, 120.5, 30.25);
//
// Nobody deletes an IFigure: the window deletes itself when the user closes
// it. Hold one only while drawing the chart of one command.
//
// Separately built modules call these operations by their position in the
// table of virtual functions: never reorder, insert or remove one.
//
// Series, points and shapes are named by the index the chart returns when
// they are added: a series index is the series' position in the chart, a
// point index the point's position in its series, a shape index the polygon's
// position in its map series. Texts are the system's bytes; colours are
// 0x00BBGGRR.
#include <cstdint>

#include "libs/platform/types.h"

class CFigureDlg;  // the chart window behind the interface

// Series classes, the numbers every caller passes to AddSeries and
// ChangeSeriesType.
namespace figure {
constexpr int kLine = 0;
constexpr int kPoint = 4;
constexpr int kSurface = 13;
constexpr int kContour = 17;
constexpr int kColourGrid = 30;
constexpr int kMap = 36;         // filled polygons built from shapes
constexpr int kSurveyLine = 37;  // survey lines and cut lines
}  // namespace figure

class IFigure {
public:
    // Destroys the whole window object; only the window itself calls it.
    virtual ~IFigure() = default;

    // Makes the window and shows it with nCmdShow (1 normal, 3 maximised);
    // called once, before anything else. parent may be null.
    virtual void Create(plat::HWND parent, int nCmdShow) = 0;
    // A new series of that class; returns its index.
    virtual int AddSeries(int seriesClass) = 0;
    virtual void ChangeSeriesType(int series, int seriesClass) = 0;
    virtual void SetSeriesColor(int series, plat::COLORREF colour) = 0;
    // Also the chart's title as long as no SetTitle was made.
    virtual void SetSeriesTitle(int series, const char* title) = 0;
    virtual void SeriesAction(int series, int n) = 0;
    // Returns the point's index.
    virtual int AddXY(int series, double x, double y) = 0;
    // y at the series' next x position; returns the point's index.
    virtual int Add(int series, double y) = 0;
    virtual void SetTitle(const char* text) = 0;
    virtual void Show(int nCmdShow) = 0;
    virtual void Reserved(int) = 0;
    virtual void SetIcon(plat::HICON icon) = 0;
    // Text at a chart position.
    virtual void PutText(double x, double y, const char* text) = 0;
    // Turns the chart into a 3-D view; returns the series' index.
    virtual int AddSurfaceSeries() = 0;
    virtual int AddSurfaceXYZ(int series, double x, double y, double z) = 0;
    virtual int AddContourSeries() = 0;
    virtual int AddContourXYZ(int series, double x, double y, double z) = 0;
    // A point that is not drawn: a line series is broken there.
    virtual int AddNullXY(int series, double x, double y) = 0;
    virtual int AddPointSeries(int markerStyle, bool showLabels) = 0;
    virtual int AddXYLabel(int series, double x, double y, const char* label) = 0;
    virtual int AddMapSeries(bool border, plat::COLORREF colour) = 0;
    // A new polygon of a map series; returns the shape's index.
    virtual int AddShape(int series) = 0;
    // Returns the vertex's index within the shape.
    virtual int AddShapePoint(int series, int shape, double x, double y) = 0;
    virtual int AddGridSeries() = 0;
    virtual int AddGridXYZ(int series, double x, double y, double z) = 0;
    virtual CFigureDlg* GetWindow() = 0;
    // Replaces this chart by a copy of the other's (series, points, titles, settings).
    virtual void CopyFrom(IFigure* other) = 0;
    // The window writes 0 there once, when its series are deleted or it closes.
    virtual void SetValidFlag(int* flag) = 0;
    virtual void ClearSeries(int series) = 0;
    virtual void DeletePoint(int series, int index) = 0;
    virtual int GetPointCount(int series) = 0;
};

// Exports of Scovel, looked up by name with tess::findExportAs.
using ScovelCreateFn = IFigure* (*)();  // "Fun_Create": a window not yet made; null only when memory runs out
using ScovelNewViewFn = void (*)();     // "Fun_NewView": an empty chart window, shown
// "Fun_CloseFigure": closes a chart window that Fun_Create made, as its close
// box does: for a plot that could not finish (figure::discardChart).
using ScovelCloseFigureFn = void (*)(IFigure* figure);

// Brackwell's "Fun_CreateMenuSub1": the toolbox's plot group as a popup at the
// screen point (x, y); the chosen plot draws into graph.
using BrackwellCreateMenuSub1Fn = void (*)(int32_t x, int32_t y, IFigure* graph);
