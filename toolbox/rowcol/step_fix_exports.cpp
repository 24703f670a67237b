// The export of 阶跃修复: the first page, the condition, the columns, then the
// core.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/rowcol/column_choice.h"
#include "toolbox/rowcol/step_fix.h"

using namespace brackwell;

// Collects the answers of one page, an optional row condition and the column choice into
// StepFixParams, then runs the core. Each dialog depends on the one before: the page gives the
// path, and the column names read from that path feed the condition and the column choice.
TESS_C_EXPORT void Fun_StepFix() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_StepFix", feedback);
    Page page;
    page.file("")
        .row(1, kFileTypeRowListFirst)
        .row(2, "2 修复类型 1:顺时修复 2:逆时修复\n")
        .row(4, "1 阶跃模式 1:指定行 2:行条件\n")
        .row(5, "1 阶跃行号 6300 7200 7500")
        .row(7, "2 结果模式 1:替换原列 2:新增列\n")
        .row(8, "1 阶跃量 1:存储 2:不存\n")
        .row(9, "1 阶跃系数 1.0 60.0")
        .note("点击\"确定\"进入下一步.\r顺时修复,修复阶跃之后的数,-阶跃值.\r逆时修复,修复阶跃之前的数,+阶跃值.\r"
              "阶跃行号,发生阶跃的行号.\r行条件时,指第一次满足条件的行作为阶跃行.\n4:5:2;8:9:2\n\n2 1 1;2 2 2;5 * 3;4 2 4");
    if (!pages.ask(page)) return;
    StepFixParams params;
    params.path = page.path();
    params.inputs = inputsOfFileType(page.integer(1));
    params.forward = page.integer(2) == 1;
    params.byCondition = page.integer(4) == 2;
    // Read in both step modes, but runStepFix uses it only when byCondition is false.
    params.stepRow = page.integer(5);
    params.append = page.integer(7) == 2;
    params.record = page.integer(8) == 1;
    params.factor = page.real(9);

    Operation chooser("Fun_StepFix", feedback);
    SourceColumns file;
    if (!chooser.bindPenwold() || !readSourceColumns(chooser, params.path, params.inputs == Inputs::List, file)) return;
    RowCondition rowCondition;
    // Binding is tried in both modes, yet its failure stops the run only when a condition is
    // wanted.
    const bool bound = rowCondition.bind();
    if (params.byCondition) {
        if (!bound) {
            chooser.fail(chooser.texts().sieveronMissing);
            return;
        }
        if (!rowCondition.ask(file.columnLine)) return;
        params.meets = rowCondition.test();
    }
    ColumnChoiceTexts texts;
    if (!askColumnChoice(chooser, file, {}, texts)) return;
    const std::vector<ColumnChoice> columns = readColumnChoice(file.count, texts);
    // Order and length must be kept, since runStepFix takes element k for column k and size - 1 as
    // the column count: 4 entries mean 3 columns.
    for (const ColumnChoice& c : columns) params.chosen.push_back(c.chosen);

    StepFixResult result;
    if (!runStepFix(params, feedback, result)) return;
    // A file without a step does not make the run fail, so these files are listed first and the
    // done text still follows.
    if (!result.withoutStep.empty()) plat::MessageBox(withoutStepText(result.withoutStep));
    plat::MessageBox(kStepFixDoneText);
} catch (...) {
    tess::reportThrown();
}
