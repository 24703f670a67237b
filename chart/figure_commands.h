#pragma once
// The chart window's commands, each named in its row of the menu table
// (figure_menu.cpp). A command runs on the window whose menu sent it.
class CFigureDlg;

namespace chart {

// 文件 (file_commands.cpp)
void OnNewFigure(CFigureDlg& window);   // 新建: a further empty chart window
void OnOpenChart(CFigureDlg& window);   // 打开: a chart file replaces this chart
void OnSaveChart(CFigureDlg& window);   // 保存: this chart into a chart file
void OnCopyPicture(CFigureDlg& window); // 复制: a picture of the chart on the clipboard
void OnClearPoints(CFigureDlg& window); // 清除: every series loses its points
void OnDeleteSeries(CFigureDlg& window);// 删除: every series goes

// 编辑 (edit_commands.cpp, handover.cpp)
void OnPass(CFigureDlg& window);        // 传递: names this chart on the clipboard
void OnMerge(CFigureDlg& window);       // 合并: the named chart's active series into this one
void OnColour(CFigureDlg& window);      // 颜色: one colour for every active series
void OnLegend(CFigureDlg& window);      // 图注: legend shown or hidden, with a check mark

// 添加 (window/polar_plot.cpp, window/geo_map.cpp)
void OnPolarPlot(CFigureDlg& window);   // 极坐标图: tracks around a pole, then the polar grid
void OnPolarFrame(CFigureDlg& window);  // 极坐标框架: the polar grid alone
void OnGeoMap(CFigureDlg& window);      // 地理信息图: contours, surfaces or colour maps of files

// 作图 (edit_commands.cpp)
void OnPlot(CFigureDlg& window);        // the toolbox's plot popup for this chart

}  // namespace chart
