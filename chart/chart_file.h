#pragma once
// Chart files (".tee"): a whole chart as the chart window shows it, written
// and read back member by member.
//
// The file starts with the line "Tessaline chart <version>\n"; the rest is
// the model in little-endian binary: numbers of fixed width, texts and lists
// as a 64-bit count followed by their bytes or items. Every count is checked
// against the bytes left, so a damaged or foreign file is refused instead of
// read into a chart that is not there.
//
// A member added to the chart model gets written at the end of its record
// with the version raised; files of earlier versions keep their defaults for
// it. Version 3 changed no member but what one means: a point's own colour
// shows whether or not its series colours each point (see readSeries).
#include <optional>
#include <string>
#include <string_view>

#include "chart/widget/chart_model.h"

namespace chart {

inline constexpr int kChartFileVersion = 3;

std::string encodeChart(const ChartModel& model);
// nullopt when bytes are not a chart of a version we read, or are damaged.
std::optional<ChartModel> decodeChart(std::string_view bytes);

// false when the file cannot be written completely; a file left half written
// is removed.
bool saveChartFile(const ChartModel& model, const std::string& path);
// nullopt when the file cannot be read or is not a chart file.
std::optional<ChartModel> loadChartFile(const std::string& path);

}  // namespace chart
