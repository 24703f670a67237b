// The exports of the column conversions (LUTC times, degree-minute-second
// angles) and of 小数位重置: their pages, the column dialog of the chosen
// file, then the core.
#include <algorithm>

#include "libs/common/export_guard.h"
#include "libs/common/number.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/compute/column_picks.h"
#include "toolbox/rowcol/column_choice.h"
#include "toolbox/rowcol/dms_convert.h"
#include "toolbox/rowcol/lutc_convert.h"
#include "toolbox/rowcol/set_point.h"

namespace brackwell {
namespace {

// The chosen file's columns in Quesmer's column dialog; false when the
// operation ends here (Cancel, or a failure said).
bool pickSourceColumns(const char* operation, tess::Feedback& feedback, Pages& pages, const Page& page,
                       bool list, ColumnPick pick, ColumnPicks& picks) {
    // pick arrives by value: the caller sets what kind of dialog it wants, and the file's count,
    // name line and sample row are filled in here without touching the caller's copy.
    Operation op(operation, feedback);
    SourceColumns source;
    // Binding comes first, and the short circuit keeps the file from being read when it fails.
    if (!op.bindPenwold() || !readSourceColumns(op, page.path(), list, source)) return false;
    pick.count = source.count;
    pick.nameLine = source.nameLine;
    pick.row = source.row;
    return pages.pickColumns(pick, picks);
}

// Said when some rows could not be converted, before the completion text.
void sayDone(int64_t invalidRows, const char* doneText) {
    // Two separate boxes: rows that could not be converted do not make the operation a failure, so
    // the completion text follows in either case.
    if (invalidRows > 0) plat::MessageBox(invalidRowsText(invalidRows));
    plat::MessageBox(doneText);
}

}  // namespace
}  // namespace brackwell

using namespace brackwell;

// Everything the conversion needs is on one page, so no column dialog follows. An exception from
// any step ends in the handler and does not cross the C interface.
TESS_C_EXPORT void Fun_LUTCToYMD() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_LUTCToYMD", feedback);
    Page page;
    page.file("")
        .row(1, kFileTypeRow)
        .row(2, "-1 LUTC列")
        .row(5, "1 时区(h) 0.0 8.0")
        .row(8, "1 结果形式 1:单列 2:两列(日期+时间) 3:多列\n160")
        .note("LUTC兼容UTC,但支持更广时间(>9999年).\r单列形式-XXXX.XX.XX;XX:XX:XX.\r两列形式-XXXX.XX.XX  "
              "XX:XX:XX.\r多列形式-XXXX XX XX XX XX XX.\n\n\n8 1 1;8 2 2;8 3 3");
    if (!pages.ask(page)) return;
    LutcToYmdParams params;
    params.path = page.path();
    params.inputs = inputsOfFileType(page.integer(1));
    params.column = page.column(2);
    params.zoneHours = page.integer(5);
    params.layout = ymdLayoutOf(page.integer(8));
    // The core takes the counter by reference. Its return value alone decides whether a completion
    // text appears; the count only adds the message about invalid rows.
    int64_t invalidRows = 0;
    if (runLutcToYmd(params, feedback, invalidRows)) sayDone(invalidRows, kLutcToYmdDoneText);
} catch (...) {
    tess::reportThrown();
}

// Most layouts take their columns and fixed values from the page alone. Layout 3 needs a second
// dialog, in which each date part is either a file column or a typed value, before the core can
// run.
TESS_C_EXPORT void Fun_YMDToLUTC() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_YMDToLUTC", feedback);
    Page page;
    page.file("")
        .row(1, kFileTypeRow)
        .row(2, "1 日期形式 1:单列 2:两列(日期+时间) 3:多列 4:单列-年+月日时分秒 5:单列-年+月+日时分秒 "
                "6:两列-年+月日 7:两列-年+月+日\n180")
        .row(3, "1 时区(h) 0.0 8.0")
        .row(4, "1 年 2020")
        .row(5, "1 分割符集 .:;")
        .row(6, "-1 时间列")
        .row(7, "1 月 1")
        .row(8, "-1 日期")
        .row(9, "-1 时分秒")
        .note("LUTC兼容UTC,但支持更广时间(>9999年).\r点击\"确定\"进入下一步,分别选择年月日时分秒列,其中新增的指定值."
              "\r年为指定,时间列只含月日时分秒.\r年月为指定,时间列只含日时分秒.\t\t\r年为指定,日期列只含月日."
              "\r年月为指定,日期列只含日.\t\t\n2:4:1 2 3; 2:7:1 2 3 4 6; 2:5:3; 2:6:2 3 6 7; 2:8:1 3 4 5;2:9:1 3 4 "
              "5;\n\n2 3 1;2 4 2;2 5 3;2 6 4;2 7 5");
    if (!pages.ask(page)) return;
    YmdToLutcParams params;
    params.path = page.path();
    params.inputs = inputsOfFileType(page.integer(1));
    // Kept as the page's own number, so the comparison with 3 below depends on the numbering in
    // the row text above.
    params.layout = page.integer(2);
    params.zoneHours = page.integer(3);
    // These entries are copied whatever the layout, including those it has no use for; the layout
    // passed along with them tells the core which ones count.
    params.year = page.integer(4);
    params.separators = page.text(5);
    params.timeColumn = page.integer(6);
    params.month = page.integer(7);
    params.dateColumn = page.integer(8);
    params.hmsColumn = page.integer(9);
    if (params.layout == 3) {
        ColumnPick pick;
        // Asks the dialog to return a kind beside every source, which is what tells a column
        // number from a typed value afterwards.
        pick.kinds = true;
        pick.sourceTitle = "文件列_or_指定值";
        ColumnPicks picks;
        if (!pickSourceColumns("Fun_YMDToLUTC", feedback, pages, page, params.inputs == Inputs::List, pick, picks))
            return;
        // The shorter of the two lists must have exactly as many entries as there are date parts,
        // so the loop below stays inside both. If six parts are expected, five picks are refused,
        // while six kinds and seven sources pass with the last source ignored.
        if (std::min(picks.kinds.size(), picks.sources.size()) != params.sources.size()) {
            feedback.reportFailure(kDateSelectErrorText);
            return;
        }
        // A copied column is read on every row; a typed entry is the value itself.
        for (size_t k = 0; k < params.sources.size(); ++k)
            params.sources[k] = DateSource{picks.kinds[k] == 1, tess::toInteger(picks.sources[k])};
    }
    int64_t invalidRows = 0;
    if (runYmdToLutc(params, feedback, invalidRows)) sayDone(invalidRows, kYmdToLutcDoneText);
} catch (...) {
    tess::reportThrown();
}

// The page settles the form of the result and the dialog the columns; both must be complete before
// runToDms starts, since it does no asking of its own.
TESS_C_EXPORT void Fun_ToDMS() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_ToDMS", feedback);
    Page page;
    page.file("")
        .row(2, kFileTypeRow)
        .row(4, "1 模式 1:度->度分秒 2:度->度分 3:弧->度分秒 4:弧->度分\n")
        .row(5, "1 结果形式 1:多列 2:单列(含单位)\n")
        .row(7, "1 分小数位 0 4")
        .row(8, "2 秒小数位 0 2")
        .note("点击\"确定\"进入下一步\n4:7:1 3;4:8:2 4");
    if (!pages.ask(page)) return;
    ToDmsParams params;
    params.path = page.path();
    params.inputs = inputsOfFileType(page.integer(2));
    const int64_t mode = page.integer(4);
    // The four modes are two independent choices: 1 sets neither flag, 2 only minutesOnly, 3 only
    // radians and 4 both.
    params.radians = mode == 3 || mode == 4;
    params.minutesOnly = mode == 2 || mode == 4;
    params.withUnits = page.integer(5) == 2;
    // Both decimal counts are passed on, but appendDms reads only one of them: minutes when
    // minutesOnly is set, seconds otherwise.
    params.minuteDecimals = page.integer(7);
    params.secondDecimals = page.integer(8);
    ColumnPicks picks;
    // A default ColumnPick suffices because the helper fills in the file's part and no kinds are
    // needed here.
    if (!pickSourceColumns("Fun_ToDMS", feedback, pages, page, params.inputs == Inputs::List, ColumnPick{}, picks))
        return;
    params.columns = pickedColumns(picks.sources);
    if (runToDms(params, feedback)) plat::MessageBox(kToDmsDoneText);
} catch (...) {
    tess::reportThrown();
}

// The layout chosen on the page decides how the columns picked afterwards are grouped, and the
// core rejects a selection that does not divide into whole groups.
TESS_C_EXPORT void Fun_DMSToDeg() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_DMSToDeg", feedback);
    Page page;
    page.file("")
        .row(2, kFileTypeRow)
        .row(5, "1 度分秒 1:单列 2:多列-度分 3:多列-度分秒\n")
        .row(8, "1 小数位 6")
        .note("点击\"确定\"进入下一步.单列时,取前3组数字分别为度分秒,含-,S,s,W,s取负号.");
    if (!pages.ask(page)) return;
    DmsToDegParams params;
    params.path = page.path();
    params.inputs = inputsOfFileType(page.integer(2));
    params.layout = page.integer(5);
    params.decimals = page.integer(8);
    ColumnPicks picks;
    if (!pickSourceColumns("Fun_DMSToDeg", feedback, pages, page, params.inputs == Inputs::List, ColumnPick{}, picks))
        return;
    // The order of the picks matters: with layout 3, picks 4, 5, 6, 7, 8, 9 make two angles, one
    // from columns 4 to 6 and one from 7 to 9.
    params.columns = pickedColumns(picks.sources);
    if (runDmsToDeg(params, feedback)) plat::MessageBox(kDmsToDegDoneText);
} catch (...) {
    tess::reportThrown();
}

// The page asks only for the file and its type; the decimals come per column from the selection
// dialog. Cancelling either ends the operation before the core is called.
TESS_C_EXPORT void Fun_SetPoint() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_SetPoint", feedback);
    Page page;
    page.file("").row(2, kFileTypeRow).note("点击\"确定\"进入下一步");
    if (!pages.ask(page)) return;
    SetPointParams params;
    params.path = page.path();
    params.inputs = inputsOfFileType(page.integer(2));
    Operation chooser("Fun_SetPoint", feedback);
    SourceColumns file;
    if (!chooser.bindPenwold() || !readSourceColumns(chooser, params.path, params.inputs == Inputs::List, file)) return;
    ColumnChoiceTexts texts;
    // No names and an empty first title leave only the check boxes and the Point column. In the
    // records read from these texts, name and expression are therefore "0", and only chosen and
    // decimals carry an answer.
    if (!askColumnChoice(chooser, file, {false, "", "Point"}, texts)) return;
    params.columns = readColumnChoice(file.count, texts);
    if (runSetPoint(params, feedback)) plat::MessageBox(kSetPointDoneText);
} catch (...) {
    tess::reportThrown();
}
