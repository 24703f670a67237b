#pragma once
// Scovel's start-up, run once while the library is loaded.
//
// Nothing needs registering: QCustomPlot is linked, so a machine without it
// cannot load Scovel at all and each caller reports that as a missing
// library. What is left to check is that this process can make a chart:
// it has an application object that can host widgets, or can make one.

namespace chart {

// Whether the check passed at load; a chart window made when it did not
// cannot show its chart.
bool chartControlReady();

}  // namespace chart
