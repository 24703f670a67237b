#pragma once
// 添加 > 日期作图: one value column of a data file over calendar time, with
// date-time labels on the bottom axis. A row's time comes from seconds since
// 1970, a start time plus a period per row, one date-time column, a date
// and a time column, or six columns; the time zone is added to seconds
// since 1970 and taken off calendar times.
#include <array>
#include <string>

#include "libs/reader/data_reader.h"

class CFigureDlg;

namespace chart {

inline constexpr char kDateSelectErrorText[] = "Date Select Error!";
inline constexpr char kQuesmerLowerMissingText[] = "Load QuesmerDll failed!";

namespace FigureId {
constexpr int kDatePlot = 32801;
}

struct DatePlotSettings {
    int kind = 1;  // 1 seconds since 1970, 2 start + count, 3 one column, 4 two columns, 5 six columns
    int value = 1;      // the Val column
    int lutc = 1;       // kind 1
    std::string startDate = "2000:01:01", startTime = "00:00:00";  // kind 2
    double period = 1;  // kind 2, seconds a row
    std::string separators = ".:;";  // kinds 3 and 4
    int dateColumn = 1;  // kinds 3 and 4
    int timeColumn = 2;  // kind 4
    std::array<int, 6> columns{};  // kind 5: year, month, day, hour, minute, second
    double zoneHours = 0;
};

// Adds the series "Date_Val" of every row from the first data row on, x in
// days since 1899-12-30; rows whose fields make no calendar time (month 0,
// a missing day) are left out. Returns the series.
int plotDates(const DatePlotSettings& p, CFigureDlg& window, IDataReader& reader);

void OnDatePlot(CFigureDlg& window);

}  // namespace chart
