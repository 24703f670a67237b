#pragma once
// 视图 > 轨迹重放 and 停止回放: a marker stepped along the first active series
// with the arrow keys of this window. Left and right jump by 1% of the
// shown axis ranges (the sum of coordinate differences), up and down by
// one point. An end is reported once per key press: a held key shows it
// once, the next press after the release again.
class CFigureDlg;

namespace chart {

inline constexpr char kNoSeriesText[] = "No Series Selected!";
inline constexpr char kStartReachedText[] = "Start Reached!";
inline constexpr char kEndReachedText[] = "End Reached!";
inline constexpr unsigned kMarkerColour = 0xFF8000;

namespace FigureId {
constexpr int kReplay = 32787;
}

void OnReplay(CFigureDlg& window);
void OnStopReplay(CFigureDlg& window);
// The window's keys: only while its replay runs and no cut tool is active.
void OnReplayKeyDown(CFigureDlg& window, int vk);
void OnReplayKeyUp(CFigureDlg& window);

}  // namespace chart
