/*
 * Turns the rows of a data file into points whose x is a day number in calendar time. OnDatePlot
 * gathers the settings from one page, a second page for kind 4 or the column dialog for kind 5,
 * opens the reader and hands both to plotDates. That adds the series and asks dayOf for each row's
 * time, which goes through splitInto and secondsOf when it is built from calendar fields. A row
 * without a valid time yields an empty optional and adds no point.
 */
#include "chart/window/date_plot.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "chart/figure_dlg.h"
#include "chart/window/note_bands.h"
#include "chart/window/window_pages.h"
#include "libs/common/calendar.h"
#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/dialogs/dialogs.h"

namespace chart {

namespace {

// year, month, day, hour, minute, second from the numbers of text between
// separators; a part not there is year 2000 or 0.
void splitInto(std::string_view text, std::string_view separators, int64_t* parts, size_t count) {
    // A run of separators counts as one, and leading ones are skipped, so "2000:01:01" with " :"
    // gives 2000, 1, 1. Parts beyond count are ignored. Entries of parts that the text does not
    // reach keep the value they had, so the caller must fill the array first.
    size_t k = 0;
    size_t at = text.find_first_not_of(separators);
    while (at != std::string_view::npos && k < count) {
        const size_t end = std::min(text.find_first_of(separators, at), text.size());
        parts[k++] = tess::toInteger(std::string(text.substr(at, end - at)));
        at = text.find_first_not_of(separators, end);
    }
}

// The zeros for month and day are deliberate: a row that lacks them fails the calendar check,
// while a missing hour, minute or second simply reads as 0.
struct Fields {
    int64_t v[6] = {2000, 0, 0, 0, 0, 0};
};

// Seconds since 1970 of the fields; empty when they are no calendar time
// (month 0, a missing day), which the row then cannot be placed at.
std::optional<int64_t> secondsOf(const Fields& f) {
    // This runs before the narrowing to int below, so a huge number in a column cannot wrap round
    // into a valid month or hour. The year, v[0], is not limited here.
    for (int i = 1; i < 6; ++i)
        if (f.v[i] < 0 || f.v[i] > 99) return std::nullopt;
    const tess::CivilTime t{f.v[0], int(f.v[1]), int(f.v[2]), int(f.v[3]), int(f.v[4]), int(f.v[5])};
    if (!tess::isCalendarTime(t)) return std::nullopt;
    return tess::secondsFromCivil(t);
}

std::optional<int64_t> startSeconds(const DatePlotSettings& p) {
    // The page's start texts are always split at blanks and colons; the user's separators apply to
    // file columns only. Date and time fill separate halves, so a short date cannot shift the
    // hours.
    Fields f;
    splitInto(p.startDate, " :", f.v, 3);
    splitInto(p.startTime, " :", f.v + 3, 3);
    return secondsOf(f);
}

std::optional<double> dayOf(const DatePlotSettings& p, std::optional<int64_t> start, IDataReader& row, int64_t k) {
    // Hours become seconds: a zone of 8.0 gives 28800.
    const double zone = p.zoneHours * 3600;
    if (p.kind == 1) return tess::oleDayFromSeconds(tess::toDouble(row.GetField(p.lutc)) + zone);
    if (p.kind == 2) {
        if (!start) return std::nullopt;
        // The first row has k = 0 and lies on the start itself. With a start of 00:00:00, a period
        // of 60 and zone 0, the row with k = 2 lies at 00:02:00.
        return tess::oleDayFromSeconds(double(*start) - zone + double(k) * p.period);
    }
    Fields f;
    if (p.kind == 3) {
        splitInto(row.GetField(p.dateColumn), p.separators, f.v, 6);
    } else if (p.kind == 4) {
        // Two calls with their own target keep the time in v[3] to v[5] even when the date column
        // holds fewer than three parts.
        splitInto(row.GetField(p.dateColumn), p.separators, f.v, 3);
        splitInto(row.GetField(p.timeColumn), p.separators, f.v + 3, 3);
    } else {
        for (int i = 0; i < 6; ++i) f.v[i] = tess::toInteger(row.GetField(p.columns[static_cast<size_t>(i)]));
    }
    const std::optional<int64_t> s = secondsOf(f);
    if (!s) return std::nullopt;
    return tess::oleDayFromSeconds(double(*s) - zone);
}

}  // namespace

int plotDates(const DatePlotSettings& p, CFigureDlg& window, IDataReader& reader) {
    // The start is parsed once for the whole file. If it is no calendar time, dayOf returns
    // nothing for each row and the series stays empty.
    const std::optional<int64_t> start = p.kind == 2 ? startSeconds(p) : std::nullopt;
    const int s = window.AddSeries(figure::kSurveyLine);
    window.SetSeriesColor(s, 0xFF0000);
    window.SetSeriesTitle(s, "Date_Val");
    if (ChartWidget* c = window.chart()) {
        // The x values are plain day numbers, so the series must be marked as date-time and the
        // axis given a date format for them to read as dates.
        c->setDateTime(s, ValueList::X, true);
        Axis bottom = c->axis(AxisId::Bottom);
        bottom.labelFormat = "yyyy-MM-dd HH:mm:ss";
        c->setAxis(AxisId::Bottom, bottom);
    }
    int64_t k = 0;
    forEachDataRow(reader, false, [&] {
        // The increment sits in the call, so k moves on for each row visited, including one that
        // is then left out.
        if (const std::optional<double> day = dayOf(p, start, reader, k++))
            window.AddXY(s, *day, tess::toDouble(reader.GetField(p.value)));
    });
    return s;
}

void OnDatePlot(CFigureDlg& window) {
    WindowFeedback feedback(window);
    WindowPage page;
    page.rows[0] = "";
    page.rows[1] = "1 日期类型 1:LUTC类型 2:初始日期+计数 3:年月日-单列 4:年月日-两列 5:年月日-多列\n150";
    page.rows[2] = "-1 LUTC";
    page.rows[3] = "1 初始日期 2000:01:01 年:月:日";
    page.rows[4] = "1 分割符集 .:;";
    page.rows[5] = "-1 Val";
    page.rows[6] = "1 初始时间 00:00:00 时:分:秒";
    page.rows[7] = "-1 日期列";
    page.rows[8] = "1 时区(h) 0.0 8.0";
    page.rows[9] = "1 周期(s) 1.0";
    page.note =
        "点击\"确定\"进入下一步,进行\r\"年月日\"列和\"时分秒\"列选择.\r\"年月日时分秒\"各列选择.\n"
        "1:2:2 3 4 5;\t\t1:3:1 3 4 5;1:6:1 3 4 5;1:9:1 3 4 5;  1:4:1 2 5;1:7:1 2 4 5;  1:10:1 2 3\n\n1 4 1;1 5 2";
    if (!askWindowPage(page, feedback) || !window.chart()) return;
    DatePlotSettings p;
    const std::string path = page.rows[0].value_or("");
    p.kind = static_cast<int>(page.integer(1));
    p.lutc = static_cast<int>(page.integer(2));
    p.startDate = page.rows[3].value_or("");
    p.separators = page.rows[4].value_or("");
    p.value = static_cast<int>(page.integer(5));
    p.startTime = page.rows[6].value_or("");
    p.dateColumn = static_cast<int>(page.integer(7));
    p.zoneHours = page.real(8);
    p.period = page.real(9);
    // Kind 4 needs two columns, so a second page asks for both, and its date column replaces the
    // one from the first page. Cancelling here leaves the chart as it was.
    if (p.kind == 4) {
        WindowPage columns;
        columns.rows[0] = "-3 文件 " + path;
        columns.rows[2] = "-1 年月日";
        columns.rows[5] = "-1 时分秒";
        if (!askWindowPage(columns, feedback)) return;
        p.dateColumn = static_cast<int>(columns.integer(2));
        p.timeColumn = static_cast<int>(columns.integer(5));
    }
    const PenwoldBinding penwold = bindPenwold();
    if (!penwold.create) {
        feedback.reportFailure(kPenwoldLoadFailedText);
        return;
    }
    ReaderHolder<IDataReader> reader(penwold.create());
    if (!reader || !reader->Open(path.c_str())) {
        feedback.reportFailure(kOpenFailedText);
        return;
    }
    if (p.kind == 5) {
        LibHolder quesmer("Quesmer.dll");
        auto colAdd = quesmer.find<CreateColAddFn>("CreateColAdd");
        if (!colAdd) {
            feedback.reportFailure(kQuesmerLowerMissingText);
            return;
        }
        std::string_view names = reader->GetColumnLine();
        // Leading separator marks are cut off the header line. When it holds nothing but marks,
        // find_first_not_of gives npos and the min limits the cut to the whole length.
        names.remove_prefix(std::min(names.find_first_not_of(reader->GetMark()), names.size()));
        // Each entry the user builds from a file column carries that
        // column's number in Quesmer's source texts.
        QuesmerStringList* sources = nullptr;
        // A false result ends the command without a message and before anything is added to the
        // chart.
        if (!colAdd(reader->GetColumnCount(), std::string(names).c_str(), reader->GetFirstLine(), nullptr, nullptr, &sources,
                    nullptr))
            return;
        // Exactly six entries are needed, since the loop below fills year to second by position.
        if (!sources || sources->size() != 6) {
            feedback.reportFailure(kDateSelectErrorText);
            return;
        }
        for (size_t i = 0; i < 6; ++i) p.columns[i] = static_cast<int>(tess::toInteger((*sources)[i]));
    }
    FileAdditions added(window);
    plotDates(p, window, *reader.get());
    if (!added.whole()) feedback.reportFailure(kOpenFailedText);
}

}  // namespace chart
