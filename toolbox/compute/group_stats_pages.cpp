// The exports of the group, interval and row statistics: their pages (and
// the column choice of 行统计), then the cores.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/compute/column_picks.h"
#include "toolbox/compute/group_stats.h"
#include "toolbox/rowcol/column_choice.h"

using namespace brackwell;

// The row numbers given to the page are the keys its answers are read back by, so integer(2) and
// column(5) must match the rows declared above. The function try block hands whatever the body
// throws to tess::reportThrown instead of letting it pass through the C export.
TESS_C_EXPORT void Fun_SameStatis() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_SameStatis", feedback);
    Page page;
    page.file("").row(2, kFileTypeRow).row(5, "-1 分组列号");
    if (!pages.ask(page)) return;
    SameStatisParams p;
    p.path = page.path();
    // The same file-type answer decides how the chosen path is walked, so it is turned into Inputs
    // here and the run takes it from there.
    p.inputs = inputsOfFileType(page.integer(2));
    p.groupColumn = page.column(5);
    if (runSameStatis(p, feedback)) plat::MessageBox(kSameStatisDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_SameDataStatis() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_SameDataStatis", feedback);
    Page page;
    page.file("").row(2, kFileTypeRow).row(5, "-1 分组列号").row(8, "-1 数值列号").row(9, "1 小数位 6");
    if (!pages.ask(page)) return;
    SameDataStatisParams p;
    p.path = page.path();
    p.inputs = inputsOfFileType(page.integer(2));
    p.groupColumn = page.column(5);
    p.valueColumn = page.column(8);
    p.decimals = page.integer(9);
    // The done text appears when the run returns true; a false return ends here with no further
    // message.
    if (runSameDataStatis(p, feedback)) plat::MessageBox(kSameDataStatisDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_GroupStatis() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_GroupStatis", feedback);
    Page page;
    page.file("")
        .row(2, kFileTypeRow)
        .row(4, "-1 分组列号")
        .row(5, kGroupingCriterionRow)
        .row(6, kGroupThresholdRow)
        .row(8, "-1 数值列号")
        .row(9, "1 小数位 3 6")
        .note("\n5:6:1;5:4:3 4 5 6");
    if (!pages.ask(page)) return;
    GroupStatisParams p;
    p.path = page.path();
    p.inputs = inputsOfFileType(page.integer(2));
    // groupingChoiceOf is given row numbers, not answers: 4, 5 and 6 must stay the group column,
    // criterion and threshold rows declared above.
    p.grouping = groupingChoiceOf(page, 4, 5, 6);
    p.valueColumn = page.column(8);
    p.decimals = page.integer(9);
    if (runGroupStatis(p, feedback)) plat::MessageBox(kGroupStatisDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_IntervalStatis() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_IntervalStatis", feedback);
    // The two-file form is what gives the page a path2(): the data file goes with rows 1 to 3, the
    // interval file with rows 4 and 5.
    Page page(Page::Form::TwoFiles);
    page.file("")
        .row(1, kFileTypeRow)
        .row(2, "-1 数值列号")
        .row(3, "1 小数位 3 6")
        .file2("1 区间文件")
        .row(4, "-1 X1")
        .row(5, "-1 X2");
    if (!pages.ask(page)) return;
    IntervalStatisParams p;
    p.path = page.path();
    // The file type sits in row 1 on this page, not in row 2 as on the other pages here.
    p.inputs = inputsOfFileType(page.integer(1));
    p.valueColumn = page.column(2);
    p.decimals = page.integer(3);
    p.intervalPath = page.path2();
    p.lowerColumn = page.column(4);
    p.upperColumn = page.column(5);
    if (runIntervalStatis(p, feedback)) plat::MessageBox(kIntervalStatisDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_RowStatis() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_RowStatis", feedback);
    Page page;
    page.file("").row(2, kFileTypeRow).row(5, "1 小数位 2 4 6").note("点击\"确定\"进入下一步");
    if (!pages.ask(page)) return;
    RowStatisParams p;
    p.path = page.path();
    p.inputs = inputsOfFileType(page.integer(2));
    p.decimals = page.integer(5);

    // The columns offered are the list's own for a list, with no sample row.
    Operation chooser("Fun_RowStatis", feedback);
    SourceColumns file;
    // The order matters: Penwold is bound before the source is read, and a failure of either ends
    // the operation before the column choice is shown.
    if (!chooser.bindPenwold() || !readSourceColumns(chooser, p.path, p.inputs == Inputs::List, file)) return;
    ColumnChoiceTexts texts;
    if (!askColumnChoice(chooser, file, {}, texts)) return;
    // The result is indexed by column number, so entry 0 stands for no column and the loop starts
    // at 1. With entries 1 and 3 chosen, p.columns becomes 1, 3, in ascending order whatever order
    // they were chosen in.
    const std::vector<ColumnChoice> columns = readColumnChoice(file.count, texts);
    for (size_t k = 1; k < columns.size(); ++k)
        if (columns[k].chosen) p.columns.push_back(static_cast<int>(k));
    if (runRowStatis(p, feedback)) plat::MessageBox(kRowStatisDoneText);
} catch (...) {
    tess::reportThrown();
}
