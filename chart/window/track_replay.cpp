/*
 * Moves a one-point marker series along a data series in answer to the arrow keys. The state lives
 * in the window's ReplayState: OnReplay fills it, each key moves pos and the marker together, and
 * OnStopReplay takes the marker away. endShown links key down and key up, blocking further steps
 * from the message at an end until a key is released.
 */
#include "chart/window/track_replay.h"

#include <algorithm>
#include <cmath>

#include "chart/figure_dlg.h"
#include "chart/figure_menu.h"
#include "chart/window/regressions.h"
#include "libs/platform/message_box.h"
#include "libs/platform/types.h"

namespace chart {

namespace {

// The marker series holds exactly one point, which the key handler reads back as the current
// place; hence the clearing before each add.
void moveMarker(ChartWidget& c, int marker, double x, double y) {
    if (marker < 0) return;
    c.clearPoints(marker);
    c.addPoint(marker, x, y, "", kMarkerColour);
}

// The end was reached: keys wait for a release before the next step.
void reachedEnd(CFigureDlg& window, const char* text) {
    // Set before the box opens, so a key handled while it is up is already ignored.
    window.replay().endShown = true;
    plat::MessageBox(text, "", plat::MB_OK, &window);
}

}  // namespace

void OnReplay(CFigureDlg& window) {
    ChartWidget* c = window.chart();
    if (!c) return;
    const int series = firstActiveSeries(*c);
    // A series without points has no point 0 to stand on.
    if (series < 0 || c->pointCount(series) == 0) {
        plat::MessageBox(kNoSeriesText, "", plat::MB_OK, &window);
        return;
    }
    ReplayState& r = window.replay();
    r.series = series;
    r.marker = c->addSeries(figure::kPoint);
    c->setSeriesColour(r.marker, kMarkerColour);
    SeriesStyle style = c->seriesStyle(r.marker);
    style.markerStyle = Marker::Circle;
    style.markerSize = 6;
    c->setSeriesStyle(r.marker, style);
    r.pos = 0;
    r.endShown = false;
    r.running = true;
    moveMarker(*c, r.marker, c->value(series, ValueList::X, 0), c->value(series, ValueList::Y, 0));
    window.EnableMenuItem(FigureId::kStopReplay, true);
}

void OnStopReplay(CFigureDlg& window) {
    ReplayState& r = window.replay();
    // A second stop finds running false and does not remove a series again.
    if (!r.running) return;
    r.running = false;
    window.RemoveSeries(r.marker);
    r.marker = -1;
    window.EnableMenuItem(FigureId::kStopReplay, false);
}

void OnReplayKeyDown(CFigureDlg& window, int vk) {
    ReplayState& r = window.replay();
    ChartWidget* c = window.chart();
    if (!c || !r.running || window.cutTool().cutMode || r.endShown) return;
    if (vk != plat::VK_LEFT && vk != plat::VK_RIGHT && vk != plat::VK_UP && vk != plat::VK_DOWN) return;
    // Points may have gone since the replay started (清除, 删点): the count
    // is taken at every key and the marker's point kept within it.
    const int64_t count = c->pointCount(r.series);
    if (count == 0) {
        reachedEnd(window, kNoSeriesText);
        return;
    }
    // With pos 9 and 5 points left, pos becomes 4. The test for zero has to come first, since
    // clamp needs an upper bound not below the lower.
    r.pos = std::clamp<int64_t>(r.pos, 0, count - 1);
    const double x0 = c->value(r.marker, ValueList::X, 0), y0 = c->value(r.marker, ValueList::Y, 0);
    auto at = [&](int64_t i) { return Point{c->value(r.series, ValueList::X, i), c->value(r.series, ValueList::Y, i)}; };
    Point to{x0, y0};
    if (vk == plat::VK_LEFT || vk == plat::VK_RIGHT) {
        for (AxisId id : {AxisId::Left, AxisId::Bottom}) {
            Axis axis = c->axis(id);
            axis.labelStyle = 2;
            c->setAxis(id, axis);
        }
        // Axes showing 0 to 200 and 0 to 100 give a step of 3.
        const double d = 0.01 * (std::fabs(c->axisMaximum(AxisId::Left) - c->axisMinimum(AxisId::Left)) +
                                 std::fabs(c->axisMaximum(AxisId::Bottom) - c->axisMinimum(AxisId::Bottom)));
        const int64_t step = vk == plat::VK_LEFT ? -1 : 1;
        // The distance is measured from where the marker stood, not along the track, so points
        // circling near it are passed over. If none is far enough, the walk stops at the end
        // point.
        while (vk == plat::VK_LEFT ? r.pos > 0 : r.pos < count - 1) {
            r.pos += step;
            to = at(r.pos);
            if (std::fabs(to.y - y0) + std::fabs(to.x - x0) >= d) break;
        }
    } else if (vk == plat::VK_DOWN) {
        if (r.pos > 0) --r.pos;
        to = at(r.pos);
    } else {
        if (r.pos < count - 1) ++r.pos;
        to = at(r.pos);
    }
    // The marker moves before an end is reported, so it already stands there when the box appears.
    moveMarker(*c, r.marker, to.x, to.y);
    const bool backward = vk == plat::VK_LEFT || vk == plat::VK_DOWN;
    // Testing the direction keeps a step away from an end silent, and a series of one point shows
    // one message per key, not two.
    if (backward && r.pos == 0) reachedEnd(window, kStartReachedText);
    if (!backward && r.pos == count - 1) reachedEnd(window, kEndReachedText);
}

void OnReplayKeyUp(CFigureDlg& window) { window.replay().endShown = false; }

}  // namespace chart
