/*
 * Builds the dialog row texts, keeps the plots' values and runs a plot's drawing. In a run, bind
 * comes first because it obtains the function that makes chart windows; charts are then fetched
 * and the file set is walked. Windows made by the run are remembered so that an incomplete read
 * can discard them, while a chart handed in by the caller stays out of that list.
 */
#include "toolbox/frame/plot_frame.h"

#include "libs/common/export_guard.h"
#include "libs/common/number.h"
#include "libs/common/tess_export.h"
#include "libs/platform/dialog.h"
#include "libs/platform/message_box.h"
#include "libs/platform/profile.h"
#include "libs/reader/plain_text.h"

namespace brackwell {

std::string plotFileRow(std::string_view v) { return "4 文件 " + std::string(v); }

std::string plotColumnRow(std::string_view label, std::string_view v) {
    return "-1 " + std::string(label) + " " + std::string(v);
}

std::string plotChoiceRow(std::string_view v, std::string_view rest) { return std::string(v) + std::string(rest); }

std::string plotNumberRow(std::string_view label, std::string_view v, std::string_view suggestions) {
    return "1 " + std::string(label) + " " + std::string(v) + std::string(suggestions);
}

PlotSettings::PlotSettings(std::string_view operation) : m_section(settingsSection(operation)) {}

std::string PlotSettings::get(const char* key, const char* def) const {
    const auto file = plat::settingsFileFor(kSettingsFileName);
    return file ? plat::GetPrivateProfileString(m_section, key, def, file->readPath) : std::string(def);
}

// Without a settings file the value is dropped silently, and get then answers with its default.
void PlotSettings::keep(const char* key, std::string_view value) const {
    if (const auto file = plat::settingsFileFor(kSettingsFileName))
        plat::writeSetting(*file, m_section, key, std::string(value));
}

void PlotSettings::keepNumber(const char* key, int64_t value) const {
    keep(key, tess::formatC("%ld", static_cast<long>(value)));
}

// The range check guards the index k - 1: 1 gives 255, 6 gives 0xFF8000, while 0 and 7 give no
// colour.
std::optional<plat::COLORREF> curveColour(int64_t k) {
    static constexpr plat::COLORREF kSequence[] = {255, 0xFF0000, 0xFF00, 0, 33023, 0xFF8000};
    if (k < 1 || k > 6) return std::nullopt;
    return kSequence[k - 1];
}

PlotRun::PlotRun(std::string_view operation, IFigure* graph, tess::Feedback& feedback, const char* scovelMissing)
    : m_op(operation, feedback), m_graph(graph), m_scovelMissing(scovelMissing) {}

bool PlotRun::bind() {
    if (!m_op.bindPenwold(true)) return false;
    m_createChart = bindScovel();
    if (!m_createChart) {
        m_op.fail(m_scovelMissing);
        return false;
    }
    return true;
}

// A run that was not bound has no create function and ends in the same message as a failed
// creation.
IFigure* PlotRun::newWindow(plat::HWND parent) {
    IFigure* chart = m_createChart ? m_createChart() : nullptr;
    if (!chart) {
        m_op.fail(m_scovelMissing);
        return nullptr;
    }
    chart->Create(parent, 1);
    m_made.push_back(chart);
    return chart;
}

IFigure* PlotRun::singleChart(const std::string& title) {
    IFigure* chart = m_graph ? m_graph : newWindow(nullptr);
    if (chart) chart->SetTitle(title.c_str());
    return chart;
}

IFigure* PlotRun::sectionChart(const std::string& title) {
    IFigure* chart = newWindow(plat::GetDesktopWindow());
    if (!chart) return nullptr;
    if (m_graph) chart->CopyFrom(m_graph);
    // Set after CopyFrom, so the section's own title stands whatever the copy brought along.
    chart->SetTitle(title.c_str());
    return chart;
}

bool PlotRun::forEachFile(const std::string& path, const std::function<bool(PlotFile&)>& each) {
    const bool walked = m_op.forEachInput(path, Inputs::FileSet, [&](Input& in) {
        PlotFile file{in.reader, in.path, std::string(tess::fileTitleOf(in.path)), {}, in.fromList, in.number};
        in.reader.MoveToTop();
        in.reader.SplitLine();
        file.headerName = in.reader.GetHeaderCount() < 2 ? file.title : in.reader.GetField(2);
        return each(file);
    });
    // A false from the callback or a file that would not open leaves the windows standing; they go
    // only if readsWhole fails too. Chart pointers the plot still holds from this run must not be
    // used after that.
    if (!walked && !m_op.readsWhole()) {
        for (IFigure* chart : m_made) figure::discardChart(chart);
        m_made.clear();
    }
    return walked;
}

}  // namespace brackwell

TESS_C_EXPORT void Fun_NewFig() try {
    ScovelCreateFn create = brackwell::bindScovel();
    IFigure* chart = create ? create() : nullptr;
    if (!chart) {
        plat::MessageBox(brackwell::kScovelMissingText);
        return;
    }
    chart->Create(nullptr, 1);
} catch (...) {
    tess::reportThrown();
}
