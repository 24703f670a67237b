// Expressions over any text: evaluated as text, with a row put in, listed for
// their references, and compiled; the compiled form must give the value of
// the text it stands for, also with field texts that are no number in its
// slots.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "libs/common/library.h"
#include "libs/expr/expr.h"
#include "libs/expr/row_eval.h"

namespace {

struct Morvath {
    LibHolder lib{"Morvath.dll"};
    ExprtoVProFn toVPro = lib.find<ExprtoVProFn>("Fun_ExprtoVPro");
    ExprtoVFn toV = lib.find<ExprtoVFn>("Fun_ExprtoV");
    ExprtoIFn toI = lib.find<ExprtoIFn>("Fun_ExprtoI");
    ExprtoSFn toS = lib.find<ExprtoSFn>("Fun_ExprtoS");
    ExprtoVRowFn toVRow = lib.find<ExprtoVRowFn>("Fun_ExprtoVRow");
};

Morvath& morvath() {
    static Morvath* m = [] {
        tess::setLibraryFolder(TESS_BIN_DIR);
        auto* made = new Morvath;
        if (!made->toVPro || !made->toV || !made->toI || !made->toS || !made->toVRow) std::abort();
        return made;
    }();
    return *m;
}

bool sameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Morvath& m = morvath();
    // The text ends at its first zero byte, as every caller hands it over.
    const std::string expr(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
    char ok = 1;
    m.toVPro(expr.c_str(), &ok);
    m.toVRow(expr.c_str(), "1.5 -2 3e2 x", 7, " ");
    char out[4096];
    m.toS(expr.c_str(), "1.5 -2 3e2 x", 7, 'X', out, sizeof out);

    // Fields as the column expressions and row conditions put them in:
    // numbers, texts, expressions of their own, parentheses that do and do
    // not balance, a comma.
    const tess::expr::FieldExpression fields(m.lib.handle(), expr, "X");
    const tess::expr::RowFields row("1.5 abc (1+2) 2*3 1)+(2 a,b -(4)^2 ((", 7);
    const tess::expr::RowFields* rows[] = {&row};
    if (!sameValue(fields(rows), m.toV(fields.text(rows).c_str()))) std::abort();

    tess::expr::ColumnList columns;
    if (!tess::expr::listReferences(m.toI, expr, 'X', columns)) return 0;
    tess::expr::SlotList slots;
    const int64_t count = tess::expr::addColumnSlots(slots, columns, 'X', 0);
    std::vector<double> values(static_cast<size_t>(count));
    for (size_t k = 0; k < values.size(); ++k) values[k] = k % 2 ? -0.25 * double(k) : 3.0 + double(k);
    tess::expr::RowEvaluator compiled(m.lib, expr, slots);
    tess::expr::RowEvaluator text(m.lib, expr, slots, tess::expr::RowEvaluator::Path::Text);
    if (!sameValue(compiled(values), text(values))) std::abort();
    return 0;
}
