// The exports of 经纬积分 and 一般积分: their pages, the columns integrated
// and where each starts, the row condition of the segment mode, then the
// core.
#include <algorithm>
#include <climits>

#include "libs/common/export_guard.h"
#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/common/tess_export.h"
#include "libs/dialogs/dialogs.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/compute/column_picks.h"
#include "toolbox/compute/integration.h"

using namespace brackwell;

namespace {

// These row texts are shared by both pages. The item numbers in them are what ruleOf, readShared
// and the range tests compare against, so they must change together.
constexpr char kRuleRow[] = "1 积分模式 1:当前积分 2:前刻积分 3:中值积分\n";
constexpr char kTimeModeRow[] = "1 时间模式 1:行间隔常值 2:时戳列\n";
constexpr char kPeriodRow[] = "1 周期(s) 1.0";
constexpr char kTimeColumnRow[] = "-1 Time";
constexpr char kRangeRow[] = "1 范围模式 1:全部 2:分段\n";
constexpr char kDecimalsRow[] = "1 小数位 6 8";

IntegrationRule ruleOf(int64_t item) {
    // Any item other than 2 or 3 gives the current-value rule.
    return item == 2 ? IntegrationRule::Previous : item == 3 ? IntegrationRule::Mean : IntegrationRule::Current;
}

// The settings both pages share, read from their rows.
void readShared(const Page& page, int rule, int timeMode, int period, int timeColumn, IntegrationRun& run) {
    // The int parameters are row numbers, not answers, because the two pages place these rows
    // differently: 2, 7, 8, 9 on one and 3, 4, 5, 6 on the other.
    run.settings.rule = ruleOf(page.integer(rule));
    run.settings.timeStamps = page.integer(timeMode) == 2;
    run.settings.period = page.real(period);
    run.timeColumn = page.column(timeColumn);
}

// The segment mode's condition, set over the chosen file's column-name line.
// False when the operation ends here (Cancel, or a failure said).
bool askCondition(const Operation& op, const SourceColumns& chosen, IntegrationRun& run) {
    RowCondition condition;
    // Bound before it is asked. A failed bind is reported here, while a false from ask below ends
    // the operation without a message from this function.
    if (!condition.bind()) {
        op.fail(op.texts().sieveronMissing);
        return false;
    }
    if (!condition.ask(chosen.columnLine)) return false;
    // The test is kept in the run and called later for each row after a file's first.
    run.continues = condition.test();
    return true;
}

// Pairs of an integrated column and the column holding its start, built in
// Quesmer's pairing list over the chosen file's columns on both sides.
bool pairStartColumns(const Operation& op, const SourceColumns& chosen, std::vector<IntegratedColumn>& columns) {
    // Held beside the pages' own, which showed the page.
    LibHolder quesmer("Quesmer.dll");
    auto colReform = quesmer.find<CreateColReformFn>("CreateColReform");
    if (!colReform) {
        op.fail(op.texts().quesmerMissing);
        return false;
    }
    // The list takes an int, so the 64-bit count is clamped before the cast; a negative count
    // becomes 0 and a huge one cannot wrap.
    const int count = static_cast<int>(std::clamp<int64_t>(chosen.count, 0, INT32_MAX));
    // Started as null so that a list the call does not set can be recognised afterwards.
    QuesmerStringList *cols1 = nullptr, *names1 = nullptr, *cols2 = nullptr, *names2 = nullptr;
    if (!colReform(true, count, chosen.nameLine.c_str(), chosen.row.c_str(), count, chosen.nameLine.c_str(),
                   chosen.row.c_str(), &cols1, &names1, &cols2, &names2))
        return false;
    // A missing list is not a failure: the function returns true and adds no columns.
    if (!cols1 || !cols2) return true;
    // Stops at the shorter list, so an entry without a partner is dropped. Entries "3" and "5"
    // give column 3 starting from column 5; the 0.0 is a filler, as the start is read from the
    // file.
    for (size_t k = 0; k < cols1->size() && k < cols2->size(); ++k)
        columns.push_back({tess::toInteger((*cols1)[k]), tess::toInteger((*cols2)[k]), 0.0});
    return true;
}

}  // namespace

// Asks two pages in turn: the first for the velocities and the time step, the second for the
// range, the start and the decimals. The segment mode adds the row condition before the run.
// Cancelling at any stage returns before runLonLatInteg is called, so no output has been started.
TESS_C_EXPORT void Fun_LonLatInteg() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_LonLatInteg", feedback);
    Page first;
    first.file("")
        .row(1, kFileTypeRow)
        .row(2, kRuleRow)
        .row(4, "-1 Ve")
        .row(5, "-1 Vn")
        .row(6, "1 速度单位 1:m/s 2:Knot\n")
        .row(7, kTimeModeRow)
        .row(8, kPeriodRow)
        .row(9, kTimeColumnRow)
        .note("注:点击\"确定\"进入下一步.\n7:9:1");
    if (!pages.ask(first)) return;
    Page second;
    // The second page is given the first page's path in its heading row; the run's path and file
    // type are still taken from the first page.
    second.file("-3 文件 " + first.path())
        .row(1, kRangeRow)
        .row(2, "-1 Lon0")
        .row(3, "-1 Lat0")
        .row(4, "1 起点模式 1:取文件值 2:手动输入\n")
        .row(5, "-1 Lon0")
        .row(6, "-1 Lat0")
        .row(7, kDecimalsRow)
        .note("注:取\"分段\"模式时,起点只能取文件值,且需进一步设置分段逻辑.\n 1:2:1;1:3:1; 1:4:2;1:5:2;1:6:2   \n"
              "4:5:2;4:6:2");
    if (!pages.ask(second)) return;

    LonLatIntegParams p;
    p.run.path = first.path();
    p.run.inputs = inputsOfFileType(first.integer(1));
    readShared(first, 2, 7, 8, 9, p.run);
    p.veColumn = first.column(4);
    p.vnColumn = first.column(5);
    p.knots = first.integer(6) == 2;
    p.run.range = second.integer(1) == 2 ? IntegrationRange::Segments : IntegrationRange::WholeFile;
    // Rows 2 and 3 serve the segment mode, rows 5 and 6 the whole-file mode. All are read here
    // whatever the mode, and the run picks the pair that applies.
    p.restartLonColumn = second.column(2);
    p.restartLatColumn = second.column(3);
    p.typedStart = second.integer(4) == 2;
    // Rows 5 and 6 name the start columns, or hold the typed start itself.
    p.startLonColumn = second.column(5);
    p.startLatColumn = second.column(6);
    // The same two rows are read a second time as numbers. Which reading counts depends on
    // typedStart: the columns when it is false, these values when it is true.
    p.startLon = second.real(5);
    p.startLat = second.real(6);
    p.run.decimals = second.integer(7);
    // The chosen file's columns are needed here for the row condition alone, so the whole-file
    // mode skips reading them.
    if (p.run.range == IntegrationRange::Segments) {
        Operation op("Fun_LonLatInteg", feedback);
        SourceColumns chosen;
        if (!op.bindPenwold() || !readSourceColumns(op, p.run.path, p.run.inputs == Inputs::List, chosen) ||
            !askCondition(op, chosen, p.run))
            return;
    }
    if (runLonLatInteg(p, feedback)) plat::MessageBox(kLonLatIntegDoneText);
} catch (...) {
    tess::reportThrown();
}

// Asks one page, then the columns: with a typed start they are picked together with a value each,
// otherwise each is paired with the column holding its start. The segment mode's row condition
// comes last, once the columns are known.
TESS_C_EXPORT void Fun_GeneralInteg() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_GeneralInteg", feedback);
    Page page;
    page.file("")
        .row(1, kFileTypeRow)
        .row(2, kRangeRow)
        .row(3, kRuleRow)
        .row(4, kTimeModeRow)
        .row(5, kPeriodRow)
        .row(6, kTimeColumnRow)
        .row(7, "1 初值模式 1:取文件值 2:手动输入\n")
        .row(8, kDecimalsRow)
        .note("注:点击\"确定\"进入下一步.\r\"分段\"模式需进一步设置分段条件,且初值只能取文件值.\r取文件开始积分行为初值."
              "\n4:6:1;2:7:2 \n\n2 2 1;7 1 2");
    if (!pages.ask(page)) return;

    GeneralIntegParams p;
    p.run.path = page.path();
    p.run.inputs = inputsOfFileType(page.integer(1));
    p.run.range = page.integer(2) == 2 ? IntegrationRange::Segments : IntegrationRange::WholeFile;
    readShared(page, 3, 4, 5, 6, p.run);
    // A typed start is dropped in the segment mode. This also steers the choice below, sending
    // that mode to the pairing list.
    p.typedStart = page.integer(7) == 2 && p.run.range != IntegrationRange::Segments;
    p.run.decimals = page.integer(8);

    Operation op("Fun_GeneralInteg", feedback);
    SourceColumns chosen;
    // Read in both range modes, unlike in the longitude and latitude operation, because the column
    // lists below need the names and the sample row.
    if (!op.bindPenwold() || !readSourceColumns(op, p.run.path, p.run.inputs == Inputs::List, chosen)) return;
    if (p.typedStart) {
        ColumnPick pick;
        pick.count = chosen.count;
        pick.nameLine = chosen.nameLine;
        pick.row = chosen.row;
        // Asks for a typed start value beside each picked column.
        pick.extra = std::vector<std::string>{"Start Value"};
        ColumnPicks picks;
        if (!pages.pickColumns(pick, picks)) return;
        // Picking column 3 with the value 1.5 stores 3, -1 and 1.5; the -1 marks that no start
        // column is used. A pick without a matching extra entry starts at 0.
        for (size_t k = 0; k < picks.sources.size(); ++k)
            p.columns.push_back({tess::toInteger(picks.sources[k]), -1,
                                 k < picks.extra.size() ? tess::toDouble(picks.extra[k]) : 0.0});
    } else if (!pairStartColumns(op, chosen, p.columns)) {
        return;
    }
    // Asked after the columns are settled; a cancel here still ends the operation before any file
    // is written.
    if (p.run.range == IntegrationRange::Segments && !askCondition(op, chosen, p.run)) return;
    if (runGeneralInteg(p, feedback)) plat::MessageBox(kGeneralIntegDoneText);
} catch (...) {
    tess::reportThrown();
}
