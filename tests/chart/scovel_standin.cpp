// Stands in for the chart library in plot tests: its one export that plots
// use, Fun_Create, hands out whatever chart the test's factory makes (a
// recording chart, standin_charts.h), so a plot runs its real path of
// loading "Scovel.dll" by name.
#include "recording_figure.h"

namespace {
IFigure* (*g_factory)() = nullptr;
}

extern "C" __attribute__((visibility("default"))) void Standin_SetFactory(IFigure* (*factory)()) {
    g_factory = factory;
}

extern "C" __attribute__((visibility("default"))) IFigure* Fun_Create() { return g_factory ? g_factory() : nullptr; }

// The charts are the test's (standin_charts.h): closing one only marks it.
extern "C" __attribute__((visibility("default"))) void Fun_CloseFigure(IFigure* figure) {
    if (auto* recording = dynamic_cast<tess_test::RecordingFigure*>(figure)) recording->closed = true;
}
