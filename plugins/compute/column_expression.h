#pragma once
// An expression over the columns of a data row ("X1", "X2", ...), read once
// for every row of a walk: its references are listed once, and each row puts
// the referenced fields in, the highest column first.
#include <cstdint>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/expr/row_eval.h"
#include "libs/reader/data_reader.h"

namespace abaquin {

inline constexpr char kExpressionErrorText[] = "表达式错误!";

class ColumnExpression {
public:
    // False when the text holds a use of 'X' that names no column.
    bool prepare(tess::LibHandle morvath, ExprtoIFn exprtoI, const std::string& expression) {
        if (!tess::expr::listReferences(exprtoI, expression, 'X', m_columns)) return false;
        tess::expr::SlotList slots;
        m_values.assign(static_cast<size_t>(tess::expr::addColumnSlots(slots, m_columns, 'X', 0)), 0.0);
        m_evaluate = std::make_unique<tess::expr::RowEvaluator>(morvath, expression, slots);
        return true;
    }

    // The value on the reader's last split row; a field the row lacks (or a
    // column beyond any the reader can number) reads as 0.
    double operator()(IDataReader& reader) {
        for (size_t k = 0; k < m_columns.size(); ++k)
            m_values[k] = m_columns[k] > INT32_MAX ? 0.0 : tess::toDouble(reader.GetField(static_cast<int>(m_columns[k])));
        return (*m_evaluate)(m_values);
    }

private:
    tess::expr::ColumnList m_columns;
    std::vector<double> m_values;
    std::unique_ptr<tess::expr::RowEvaluator> m_evaluate;
};

}  // namespace abaquin
