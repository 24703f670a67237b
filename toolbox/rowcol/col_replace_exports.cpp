// The exports of 列值替换 and 列值替换(随机): the first page, the condition,
// the column selection, then the core.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/rowcol/col_replace.h"

namespace brackwell {
namespace {

// The selection dialog with names, an expression and decimals per column.
bool askReplacements(const Operation& op, const SourceColumns& file, ColReplaceParams& params) {
    ColumnChoiceTexts texts;
    // The dialog shows a name cell and two further columns, Expression and Point. The answers
    // travel twice: split per column in params.columns, where file column k is element k and
    // element 0 stays unused, and as the raw name text in params.names.
    if (!askColumnChoice(op, file, {true, "Expression", "Point"}, texts)) return false;
    params.columns = readColumnChoice(file.count, texts);
    params.names = texts.names;
    return true;
}

}  // namespace
}  // namespace brackwell

using namespace brackwell;

// Each dialog can end the operation, and the core runs only after the last one is accepted. The
// handler belongs to the whole function body, so an exception from any step is reported here and
// does not leave through the C interface; the locals are already destroyed by then.
TESS_C_EXPORT void Fun_ColReplace() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_ColReplace", feedback);
    Page page;
    page.file("").row(2, kFileTypeRowListFirst).row(5, "2 替换条件 1:是 2:否\n").note("点击\"确定\"进入下一步");
    if (!pages.ask(page)) return;
    ColReplaceParams params;
    params.path = page.path();
    params.inputs = inputsOfFileType(page.integer(2));
    const bool condition = page.integer(5) == 1;

    Operation chooser("Fun_ColReplace", feedback);
    SourceColumns file;
    if (!chooser.bindPenwold() || !readSourceColumns(chooser, params.path, params.inputs == Inputs::List, file)) return;
    RowCondition rowCondition;
    // Binding is attempted whatever the page said, but its failure counts only when a condition
    // was asked for; with answer 2 the operation goes on without it.
    const bool bound = rowCondition.bind();
    if (condition) {
        if (!bound) {
            chooser.fail(chooser.texts().sieveronMissing);
            return;
        }
        if (!rowCondition.ask(file.columnLine)) return;
        // Without a condition, meets keeps its default. rowCondition is declared outside this
        // block, so a test that refers back to it stays valid until runColReplace has returned.
        params.meets = rowCondition.test();
    }
    if (!askReplacements(chooser, file, params)) return;
    if (runColReplace(params, feedback)) plat::MessageBox(kColReplaceDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_RandColReplace() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_RandColReplace", feedback);
    Page page;
    page.file("")
        .row(1, kFileTypeRow)
        .row(2, "1 随机类型 1:均匀 2:正态 3:AR(1) 4:Markov(1)\n")
        .row(3, "1 采样周期 1 10 100")
        .row(4, "1 初值X0 0")
        .row(5, "1 X1 0")
        .row(6, "1 X2 0")
        .row(7, "1 Mean 0")
        .row(8, "1 K(t) 1.0")
        .row(9, "1 Std 0")
        .note("注:X表变换,R表随机. 点击\"确定\"进入下一步\n2:3:1 2 3;2:4:1 2;2:5:2 3 4;2:6:2 3 4;2:7:1 3 4;2:8:1 2;2:9:1");
    if (!pages.ask(page)) return;
    ColReplaceParams params;
    params.path = page.path();
    params.inputs = inputsOfFileType(page.integer(1));
    params.random = true;
    // A reference into params, so the assignments below land in what runColReplace receives. The
    // numbers passed to integer and real are the row numbers given to the page above and must
    // change together with them.
    RandomSeries& s = params.series;
    s.type = page.integer(2);
    s.period = page.real(3);
    s.x0 = page.real(4);
    s.low = page.real(5);
    s.high = page.real(6);
    s.mean = page.real(7);
    s.k = page.real(8);
    s.std = page.real(9);

    Operation chooser("Fun_RandColReplace", feedback);
    SourceColumns file;
    if (!chooser.bindPenwold() || !readSourceColumns(chooser, params.path, params.inputs == Inputs::List, file)) return;
    if (!askReplacements(chooser, file, params)) return;
    if (runColReplace(params, feedback)) plat::MessageBox(kRandColReplaceDoneText);
} catch (...) {
    tess::reportThrown();
}
