#pragma once
// Substitute and evaluate: the one routine by which the row commands (the
// recursive columns, the column operations) turn an expression and the
// values of a row into a number.
//
//   LibHolder morvath("Morvath.dll");
//   auto exprtoI = morvath.find<ExprtoIFn>("Fun_ExprtoI");
//   tess::expr::ColumnList x;
//   if (!tess::expr::listReferences(exprtoI, expr, 'X', x)) { /* "表达式错误!" */ }
//   tess::expr::SlotList slots;
//   std::int64_t count = tess::expr::addColumnSlots(slots, x, 'X', 0);  // X columns: slots 0..
//   slots.add("Y", count++);                                            // then a bare letter
//   tess::expr::RowEvaluator evaluate(morvath, expr, slots);
//   std::vector<double> values(count);
//   ... per row: fill values; double v = evaluate(values);
//
// The value is always that of Fun_ExprtoV on the text with every replacement
// made in the order given, each value written as valueText writes it. Where
// Morvath offers the compiled form it reads the expression once instead of
// once per row; it gives the same value, so callers never see which ran.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "libs/common/library.h"
#include "libs/expr/expr.h"

namespace tess::expr {

// Fun_ExprtoI as every caller uses it: the list is given 100 entries before
// the call and a list left as it was means no column is named. The entries
// are -1, which no reference can be, so an expression that names exactly 100
// columns is not taken for one that names none. columns ends up holding the
// referenced columns, ascending, or nothing. False when the text holds a
// stray mark (or exprtoI is null).
inline bool listReferences(ExprtoIFn exprtoI, const std::string& expr, char mark, ColumnList& columns) {
    columns.assign(100, -1);
    const bool ok = exprtoI != nullptr && exprtoI(expr.c_str(), &columns, mark);
    if (!columns.empty() && columns.front() < 0) columns.clear();
    return ok;
}

// Gives each listed column of one mark a slot of its own, first + its index in
// the list, and records the replacements highest column first (so X1 never
// replaces the front of X12). Returns the next free slot. Slots follow the
// list rather than the column numbers, so X100000 needs one value, not
// a hundred thousand.
inline std::int64_t addColumnSlots(SlotList& slots, const ColumnList& columns, char mark, std::int64_t first) {
    for (std::size_t i = columns.size(); i-- > 0;)
        slots.add(referenceText(mark, columns[i]), first + static_cast<std::int64_t>(i));
    return first + static_cast<std::int64_t>(columns.size());
}

class RowEvaluator {
public:
    // Text: always substitute into the text and call Fun_ExprtoV (for
    // comparing the two forms); Fastest: the compiled form when Morvath has it.
    enum class Path { Fastest, Text };

    RowEvaluator(LibHandle morvath, const std::string& expr, const SlotList& slots, Path path = Path::Fastest)
        : m_expr(expr), m_exprtoV(findExportAs<ExprtoVFn>(morvath, "Fun_ExprtoV")) {
        for (const ExprSlot& s : slots.slots()) {
            m_replacements.emplace_back(s.pattern, s.slot);
            m_slotsNeeded = std::max(m_slotsNeeded, s.slot + 1);
        }
        if (path == Path::Fastest) {
            m_compiled = std::make_unique<CompiledExpression>(morvath, m_expr.c_str(), slots);
            if (!m_compiled->valid()) m_compiled.reset();
        }
    }
    RowEvaluator(const RowEvaluator&) = delete;
    RowEvaluator& operator=(const RowEvaluator&) = delete;

    // Fun_ExprtoV is there: without it nothing can be evaluated.
    bool valid() const { return m_exprtoV != nullptr; }
    bool compiled() const { return m_compiled != nullptr; }

    // values must hold every slot named; with fewer the value is 0, as the
    // compiled form gives.
    double operator()(const double* values, std::int64_t count) const {
        if (count < m_slotsNeeded || (m_slotsNeeded > 0 && !values)) return 0.0;
        if (m_compiled) return (*m_compiled)(values, count);
        if (!m_exprtoV) return 0.0;
        std::string text = m_expr;
        for (const auto& [pattern, slot] : m_replacements) text = replaceAll(text, pattern, valueText(values[slot]));
        return m_exprtoV(text.c_str());
    }
    double operator()(const std::vector<double>& values) const {
        return (*this)(values.data(), static_cast<std::int64_t>(values.size()));
    }

private:
    std::string m_expr;
    std::vector<std::pair<std::string, std::int64_t>> m_replacements;  // in the order made
    std::int64_t m_slotsNeeded = 0;
    ExprtoVFn m_exprtoV;
    std::unique_ptr<CompiledExpression> m_compiled;
};

}  // namespace tess::expr
