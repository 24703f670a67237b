// The export of 文件差分图: its page from the kept values, kept again after OK.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "toolbox/frame/plot_frame.h"
#include "toolbox/plots/file_diff.h"

using namespace brackwell;

// Exceptions from the page, the settings or the drawing all end in reportThrown, since the
// function try block encloses them.
TESS_C_EXPORT void Fun_FileDiff(IFigure* graph) try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_FileDiff", feedback, Pages::Keep::Nothing);
    const PlotSettings kept("Fun_FileDiff");
    Page page;
    page.file(plotFileRow(kept.get("Path", "")))
        .row(2, plotColumnRow("值列号", kept.get("Com2", "")))
        .row(3, plotNumberRow("差分系数", kept.get("Com3", "1.0"), " 1.0 60.0"))
        .row(5, plotChoiceRow(kept.get("Com5", "1"), " X轴 1:文件序号 2:变量值 3:总行数\n"))
        .row(8, plotChoiceRow(kept.get("Com8", "2"), " 差分模式 1:文件内 2:文件间 3:全部\n"))
        .row(9, plotChoiceRow(kept.get("Com9", "2"), " 标注 1:无 2:文件名 3:差分值 4:文件名+差分值\n"))
        .note("注:文件序号从1,...,N-1,对应差分值F2-F1,...,FN-FN-1.文件内差分时,且以文件序号为X轴时,X轴作归一化处理."
              "\n8:9:1");
    // A page that is not accepted returns before any keep call, leaving the kept values as they
    // were.
    if (!pages.ask(page)) return;
    kept.keep("Path", page.path());
    // The factor is kept as typed rather than as a parsed number, so the row shows the same text
    // next time.
    kept.keep("Com3", page.text(3));
    // The digit in the key is also the page row number, "Com8" reading row 8. Rows must therefore
    // keep their numbers, gaps included, or kept values would land in the wrong row.
    for (const char* key : {"Com2", "Com5", "Com8", "Com9"}) kept.keepNumber(key, page.integer(key[3] - '0'));

    FileDiffParams p;
    p.path = page.path();
    p.value = page.column(2);
    p.factor = page.real(3);
    p.xAxis = static_cast<int>(page.integer(5));
    p.mode = static_cast<int>(page.integer(8));
    p.labels = static_cast<int>(page.integer(9));
    drawFileDiff(p, graph, feedback);
} catch (...) {
    tess::reportThrown();
}
