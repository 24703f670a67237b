#include "chart/window/window_pages.h"

#include <vector>

#include "chart/figure_dlg.h"
#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/dialogs/dialogs.h"

namespace chart {

namespace {

// Room for a long path: Quesmer refuses a value that does not fit rather
// than cutting it, so the buffers are well above its smallest size.
constexpr size_t kBufferSize = 4096;

}  // namespace

long long WindowPage::integer(int k) const { return rows[k] ? tess::toInteger(*rows[k]) : 0; }

double WindowPage::real(int k) const { return rows[k] ? tess::toDouble(*rows[k]) : 0.0; }

bool askWindowPage(WindowPage& page, tess::Feedback& feedback) {
    LibHolder quesmer("Quesmer.dll");
    auto ask = quesmer.find<CreatFileOpenSizedFn>("CreatFileOpenSized");
    if (!ask) {
        feedback.reportFailure(kQuesmerMissingText);
        return false;
    }
    std::vector<std::vector<char>> buffers(page.rows.size());
    char* p[10] = {};
    for (size_t i = 0; i < page.rows.size(); ++i) {
        if (!page.rows[i]) continue;
        buffers[i].assign(kBufferSize, '\0');
        page.rows[i]->copy(buffers[i].data(), kBufferSize - 1);
        p[i] = buffers[i].data();
    }
    if (!ask(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], page.note.empty() ? nullptr : page.note.c_str(), 0, nullptr, nullptr,
             kBufferSize))
        return false;
    for (size_t i = 0; i < page.rows.size(); ++i)
        if (p[i]) page.rows[i] = std::string(p[i]);
    return true;
}

PenwoldBinding bindPenwold() {
    // Kept loaded: the readers it makes are deleted through their own code.
    tess::LibHandle penwold = tess::keepLibrary("Penwold.dll");
    return {tess::findExportAs<PenwoldCreateFn>(penwold, "Fun_Create"),
            tess::findExportAs<PenwoldCreateFileSetFn>(penwold, "Fun_CreatFileSet"),
            tess::findExportAs<PenwoldGetMarkFn>(penwold, "Fun_GetMark")};
}

FileAdditions::FileAdditions(CFigureDlg& window) : m_window(window) {
    if (ChartWidget* c = window.chart()) {
        m_series = c->seriesCount();
        m_tools = c->toolCount();
    }
}

bool FileAdditions::whole() {
    if (!m_watch.failed()) return true;
    if (ChartWidget* c = m_window.chart()) {
        // From the last: the window keeps its cut tool's and replay's series
        // on theirs.
        while (c->seriesCount() > m_series) m_window.RemoveSeries(c->seriesCount() - 1);
        while (c->toolCount() > m_tools) c->removeTool(c->toolCount() - 1);
        c->repaintChart();
    }
    return false;
}

bool readLost(const tess::ReadWatch& watch, tess::Feedback& feedback) {
    if (!watch.failed()) return false;
    feedback.reportFailure(kOpenFailedText);
    return true;
}

void forEachDataRow(IDataReader& r, bool skipComments, const std::function<void()>& row) {
    for (bool more = r.MoveFirst() != 0; more; more = r.MoveNext() != 0) {
        if (skipComments && (r.GetLineLength() <= 0 || r.GetLine()[0] == r.GetMark())) continue;
        r.SplitLine();
        row();
    }
}

}  // namespace chart
