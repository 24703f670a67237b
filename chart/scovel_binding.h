#pragma once
// Binding the chart library for a plot: Fun_Create of "Scovel.dll", the
// library loaded by name and then held for good, because the chart windows
// it makes outlive the command that drew them and nobody may unload the code
// they run.
//
//   ScovelCreateFn create = figure::bindScovel();
//   IFigure* chart = create ? create() : nullptr;
//   if (!chart) { /* "内存映射读取失败!" */ }
//   chart->Create(nullptr, plat::SW_SHOWNORMAL);
#include <memory>
#include <vector>

#include "chart/ifigure.h"
#include "libs/common/library.h"

namespace figure {

// Null when the library or its export is missing. Each Scovel a chart came
// from is kept reachable (so it is no leak), once; the library is still
// looked up by name each time.
inline ScovelCreateFn bindScovel() {
    static auto* const kept = new std::vector<std::unique_ptr<LibHolder>>;
    auto holder = std::make_unique<LibHolder>("Scovel.dll");
    auto create = holder->find<ScovelCreateFn>("Fun_Create");
    if (!create) return nullptr;
    for (const auto& k : *kept)
        if (k->handle() == holder->handle()) return create;
    kept->push_back(std::move(holder));
    return create;
}

}  // namespace figure
