// The row-condition and value-condition exports that need no dialog.
#include <climits>

#include "libs/common/export_guard.h"
#include "libs/condition/condition.h"
#include "libs/condition/sieveron_module.h"
#include "libs/reader/data_reader.h"

namespace cond {

// A setting whose entry point is missing keeps its default from the struct. A null separator
// string keeps it too, because a std::string can't be assigned from null.
SieveronModule::SieveronModule() : penwold("Penwold.dll") {
    if (auto getMark = penwold.find<PenwoldGetMarkFn>("Fun_GetMark")) mark = getMark();
    if (auto getSeps = penwold.find<PenwoldGetSepsFn>("Fun_GetSeps")) {
        if (const char* s = getSeps()) seps = s;
    }
}

SieveronModule& sieveronModule() {
    static SieveronModule module;
    return module;
}

bool bindExpressionLibrary(bool needed) {
    // Built beside the current binding and moved in only after the check. With needed false, even
    // an incomplete binding replaces the old one.
    auto binding = std::make_unique<MorvathBinding>();
    if (needed && !binding->complete()) return false;
    sieveronModule().morvath = std::move(binding);
    return true;
}

namespace {

// Column numbers are 64-bit inside but int in the exports: 3000000000 comes out as 2147483647
// instead of wrapping.
int clampToInt(int64_t v) {
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

}  // namespace
}  // namespace cond

using cond::sieveronModule;

// The try spans the whole function so that no exception leaves the library; a row whose test
// throws counts as not needed.
bool Fun_IsNeed(int64_t rowNumber, const char* rowText, int64_t rowCount) try {
    auto& m = sieveronModule();
    cond::NeedRow row;
    row.number = rowNumber;
    row.rowCount = rowCount;
    row.text = rowText ? rowText : "";
    return cond::isNeed(m.need, row, m.seps, m.morvath.get());
} catch (...) {
    return tess::reportThrown(false);
}

bool Fun_IsNeedEx(int64_t rowNumber, const std::vector<std::string>& columns, int64_t rowCount) try {
    auto& m = sieveronModule();
    // The views point into the caller's strings, and row.cells points at this local vector, so
    // neither may be kept after isNeed returns.
    std::vector<std::string_view> cells(columns.begin(), columns.end());
    cond::NeedRow row;
    row.number = rowNumber;
    row.rowCount = rowCount;
    row.cells = &cells;
    return cond::isNeed(m.need, row, m.seps, m.morvath.get());
} catch (...) {
    return tess::reportThrown(false);
}

void Fun_FreeNeedDlg() try {
    // Only the expression binding goes. The conditions stay, and the row tests pass a null binding
    // until bindExpressionLibrary succeeds again.
    sieveronModule().morvath.reset();
} catch (...) {
    tess::reportThrown();
}

int Fun_NeedParmGetCol1() try {
    return cond::clampToInt(sieveronModule().need.column);
} catch (...) {
    return tess::reportThrown(0);
}

int Fun_NeedParmGetCol2() try {
    return cond::clampToInt(sieveronModule().need.secondColumn);
} catch (...) {
    return tess::reportThrown(0);
}

const char* Fun_NeedParmGetExp() try {
    // Points into the module's own string, so it holds only until the expression is next changed,
    // for instance by Fun_NeedParmSet.
    return sieveronModule().need.expression.c_str();
} catch (...) {
    return tess::reportThrown(static_cast<const char*>(""));
}

void Fun_NeedParmSet(int column, int secondColumn, const char* expression) try {
    auto& need = sieveronModule().need;
    // Only the columns and the expression change; the kind, its parameters and the switches stay
    // as they were.
    need.column = column;
    need.secondColumn = secondColumn;
    need.expression = expression ? expression : "";
} catch (...) {
    tess::reportThrown();
}

bool Fun_IsNeedResult(double value) try {
    return cond::isNeedResult(sieveronModule().result, value);
} catch (...) {
    return tess::reportThrown(false);
}
