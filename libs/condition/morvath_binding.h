#pragma once
// The expression library as the row condition uses it: the row's fields put
// into the expression as the toolbox's column expressions put them
// (tess::expr::FieldExpression, mark "X": every field one operand, so X1^2
// with X1 = -3 is 9), then evaluated.
//
// A condition tests every row of a file with one expression, so the
// expression is read once, when it is first met, and every row is evaluated
// on that reading, also a row whose fields are texts. Only a row that lacks
// a referenced field (or whose text cannot stand as one operand) goes
// through the substituted text, which has no fixed limit short of any sane
// size.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "libs/common/library.h"
#include "libs/condition/need_condition.h"
#include "libs/expr/expr.h"
#include "libs/expr/row_eval.h"

namespace cond {

class MorvathBinding : public ExpressionEvaluator {
public:
    // Loads "Morvath.dll"; the binding holds the library even when an entry
    // point is missing (complete() tells).
    MorvathBinding();
    bool complete() const { return toV_ != nullptr; }
    bool loaded() const { return lib_.handle() != nullptr; }

    // Empty when an entry point is missing or the text outgrows any sane size.
    std::optional<double> evaluate(const std::string& expression, std::string_view rowText,
                                   int64_t rowNumber) override;

    // How many times an expression was read: once for each expression
    // met, whatever its rows hold.
    int64_t readings() const { return readings_; }

private:
    LibHolder lib_;
    ExprtoVFn toV_ = nullptr;
    // The expression read last.
    std::optional<std::string> readFor_;
    std::unique_ptr<tess::expr::FieldExpression> expression_;
    tess::expr::RowFields row_;
    int64_t readings_ = 0;
};

}  // namespace cond
