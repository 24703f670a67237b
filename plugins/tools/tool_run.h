#pragma once
// What a run of a tool binds: Penwold, with the one reader the run opens
// its files with (deleted before Penwold is freed), and the chart windows it
// draws into.
//
//   gristane::ToolReader reader;
//   if (!reader) return fail(tess::kLoadFailedText);
//   if (!reader->Open(path.c_str())) return fail(tess::kOpenFailedText);
//   IFigure* chart = gristane::newToolChart(figure::bindScovel(), feedback, nullptr, plat::SW_SHOWNORMAL, "Map");
#include <string>

#include "chart/ifigure.h"
#include "libs/common/command.h"
#include "libs/common/library.h"
#include "libs/reader/data_reader.h"

namespace gristane {

class ToolReader {
public:
    ToolReader() : m_penwold("Penwold.dll") {
        if (auto create = m_penwold.find<PenwoldCreateFn>("Fun_Create")) m_reader.reset(create());
    }
    // False when Penwold or its reader is missing.
    explicit operator bool() const { return static_cast<bool>(m_reader); }
    IDataReader& operator*() const { return *m_reader.get(); }
    IDataReader* operator->() const { return m_reader.get(); }

private:
    LibHolder m_penwold;
    ReaderHolder<IDataReader> m_reader;
};

// A new chart window from create, made with parent and shown with show,
// titled; null after reporting "内存映射读取失败!" when there is none.
inline IFigure* newToolChart(ScovelCreateFn create, tess::Feedback& feedback, plat::HWND parent, int show,
                             const std::string& title) {
    IFigure* chart = create ? create() : nullptr;
    if (!chart) {
        feedback.reportFailure(tess::kLoadFailedText);
        return nullptr;
    }
    chart->Create(parent, show);
    chart->SetTitle(title.c_str());
    return chart;
}

}  // namespace gristane
