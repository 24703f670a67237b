// The row condition over any settings and row: the first bytes choose the
// kind, columns and switches, the rest is the condition's text, a line feed,
// and the row. Every kind is tried on the row as text and as split cells.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "libs/common/library.h"
#include "libs/condition/morvath_binding.h"
#include "libs/condition/need_condition.h"

namespace {

cond::MorvathBinding& binding() {
    static cond::MorvathBinding* b = [] {
        tess::setLibraryFolder(TESS_BIN_DIR);
        return new cond::MorvathBinding;
    }();
    return *b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8) return 0;
    cond::NeedCondition c;
    c.kind = data[0] % cond::kNeedKindCount;
    c.column = static_cast<int8_t>(data[1]);
    c.secondColumn = static_cast<int8_t>(data[2]);
    c.combine = data[3] & 1;
    c.byLength = data[3] & 2;
    c.useExpression = data[3] & 4;
    c.wholeRow = data[3] & 8;
    c.secondary = data[3] & 16;
    c.i1 = data[4];
    c.i2 = static_cast<int8_t>(data[5]);
    c.wholeNumber = static_cast<int8_t>(data[6]);
    c.d1 = static_cast<int8_t>(data[7]) / 4.0;
    c.d2 = c.d1 + data[5];
    const std::string_view rest(reinterpret_cast<const char*>(data + 8), size - 8);
    const size_t lf = rest.find('\n');
    c.text = std::string(rest.substr(0, lf));
    c.expression = c.text;
    c.intervals = tess::IntervalSet({{c.d1, c.d2}, {c.d2 + 1, c.d2 + 2}});
    const std::string_view row = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);

    cond::NeedRow asText{static_cast<int64_t>(data[4]) + 1, 300, row, nullptr};
    cond::isNeed(c, asText, " ,\t", &binding());
    // The same row handed over as cells.
    std::vector<std::string_view> cells;
    for (size_t at = 0; at <= row.size();) {
        size_t end = row.find(' ', at);
        if (end == std::string_view::npos) end = row.size();
        cells.push_back(row.substr(at, end - at));
        at = end + 1;
    }
    cond::NeedRow asCells{asText.number, asText.rowCount, {}, &cells};
    cond::isNeed(c, asCells, " ,\t", &binding());
    return 0;
}
