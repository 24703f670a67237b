/*
 * Evaluates one expression on one data row, checking the row number, then the library's entry
 * points, then the expression, so each failure is reported before the reader is stepped and leaves
 * text untouched.
 */
#include "plugins/compute/function_value.h"

#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/expr/expr.h"
#include "plugins/compute/column_expression.h"

namespace abaquin {

bool functionValueText(tess::CommandContext& c, const std::string& expression, int64_t row, std::string& text) {
    IDataReader& reader = c.reader;
    const int64_t rows = reader.GetRowCount();
    if (row < 1 || row > rows) {
        c.feedback.reportFailure(kRowErrorText);
        return false;
    }
    LibHolder morvath("Morvath.dll");
    auto exprtoI = morvath.find<ExprtoIFn>("Fun_ExprtoI");
    if (!morvath.find<ExprtoVFn>("Fun_ExprtoV") || !exprtoI) {
        c.feedback.reportFailure(tess::kLoadFailedText);
        return false;
    }
    ColumnExpression value;
    if (!value.prepare(morvath, exprtoI, expression)) {
        c.feedback.reportFailure(kExpressionErrorText);
        return false;
    }
    reader.MoveFirst();
    // Rows count from 1 and MoveFirst already stands on row 1, so row 3 takes two MoveNext calls.
    for (int64_t r = 1; r < row; ++r) reader.MoveNext();
    reader.SplitLine();
    text = tess::formatC("%s第%ld行值:%.8lf.", expression.c_str(), static_cast<long>(row), value(reader));
    return true;
}

}  // namespace abaquin
