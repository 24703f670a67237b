/*
 * Copies the rows of one input file that pass a numeric test into a new file named after the
 * input. The two run functions supply a suffix and a per-row predicate, and selectRows does the
 * file work for both. The exported commands fill a parameter struct from a page of answers and
 * show the completion text only when the run returns true.
 */
#include "toolbox/spatial/range_choice.h"

#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/frame/operation.h"
#include "toolbox/spatial/row_selection.h"

namespace brackwell {
namespace {

// One file in, "<input><suffix>" out: its header, then the rows keep takes.
template <typename Keep>
bool selectRows(const char* operation, const std::string& path, const char* suffix, tess::Feedback& feedback,
                Keep&& keep) {
    Operation op(operation, feedback);
    return op.forEachInput(path, Inputs::OneFile, [&](Input& in) {
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, suffix), {in.path})) return false;
        // Written ahead of the row loop, so the header stands first even when keep takes no row.
        out.write(in.reader.GetHeader());
        writeRowsWhere(in.reader, out, keep);
        return op.closeOutput(out);
    });
}

}  // namespace

bool runAreaChoice(const AreaChoiceParams& p, tess::Feedback& feedback) {
    return selectRows("Fun_AreaChoice", p.path, "_Choice", feedback, [&](IDataReader& reader) {
        const double v = fieldNumber(reader, p.column);
        // With min 2 and max 5, both 2 and 5 are kept and 5.01 is not; a NaN would fail the test.
        return p.min <= v && v <= p.max;
    });
}

bool runRectChoice(const RectChoiceParams& p, tess::Feedback& feedback) {
    // The negated form also refuses NaN bounds. Equal bounds fail too: xMin = xMax = 3 is a range
    // error, while runAreaChoice accepts min = max.
    if (!(p.xMin < p.xMax && p.yMin < p.yMax)) {
        feedback.reportFailure(kRangeErrorText);
        return false;
    }
    return selectRows("Fun_RectChoice", p.path, "_Rect", feedback, [&](IDataReader& reader) {
        const double x = fieldNumber(reader, p.xColumn), y = fieldNumber(reader, p.yColumn);
        return p.xMin <= x && x <= p.xMax && p.yMin <= y && y <= p.yMax;
    });
}

}  // namespace brackwell

using namespace brackwell;

TESS_C_EXPORT void Fun_AreaChoice() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_AreaChoice", feedback);
    Page page;
    page.file("").row(1, "-3").row(2, "-3").row(3, "-3").row(4, "-1 特征参数").row(5, "-2 min").row(6, "-2 max");
    page.row(7, "-3").row(8, "-3").row(9, "-3");
    if (!pages.ask(page)) return;
    AreaChoiceParams p;
    p.path = page.path();
    // Rows are read back by the numbers given above, so both must change together.
    p.column = static_cast<int>(page.integer(4));
    p.min = page.real(5);
    p.max = page.real(6);
    if (runAreaChoice(p, feedback)) plat::MessageBox(kAreaChoiceDoneText);
} catch (...) {
    // The locals are already destroyed when this handler runs, so it cannot use feedback.
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_RectChoice() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_RectChoice", feedback);
    Page page;
    page.file("").row(1, "-1 X").row(2, "-2 min").row(3, "-2 max").row(4, "-1 Y").row(5, "-2 min").row(6, "-2 max");
    page.row(7, "-3").row(8, "-3").row(9, "-3").note("注:更多功能可用\"矩形内选取\".");
    if (!pages.ask(page)) return;
    RectChoiceParams p;
    p.path = page.path();
    // Rows 1 to 3 describe X, 4 to 6 Y.
    p.xColumn = static_cast<int>(page.integer(1));
    p.xMin = page.real(2);
    p.xMax = page.real(3);
    p.yColumn = static_cast<int>(page.integer(4));
    p.yMin = page.real(5);
    p.yMax = page.real(6);
    if (runRectChoice(p, feedback)) plat::MessageBox(kRectChoiceDoneText);
} catch (...) {
    tess::reportThrown();
}
