#pragma once
// The expression library as the row condition uses it: the row's raw fields
// put into the expression text (Fun_ExprtoS, mark "X"), then the text
// evaluated (Fun_ExprtoV). The substituted text has no fixed limit: it is
// written into a buffer that grows until it fits.
//
// A condition tests every row of a file with one expression, so the
// expression is compiled once and rows whose referenced fields are all plain
// numbers are evaluated on the compiled form: it gives the value of the
// substituted text without reading that text again. Any other row (a field
// that is no number, a field the row lacks) goes through the text.
#include <memory>
#include <string>
#include <vector>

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
    bool complete() const { return toS_ && toV_; }
    bool loaded() const { return lib_.handle() != nullptr; }

    // Empty when an entry point is missing or the text outgrows any sane size.
    std::optional<double> evaluate(const std::string& expression, std::string_view rowText,
                                   int64_t rowNumber) override;

private:
    std::optional<double> evaluateCompiled(const std::string& expression, std::string_view rowText,
                                           int64_t rowNumber);

    LibHolder lib_;
    ExprtoSFn toS_ = nullptr;
    ExprtoVFn toV_ = nullptr;
    ExprtoIFn toI_ = nullptr;
    // The expression compiled last; no program when it cannot be compiled.
    std::optional<std::string> compiledFor_;
    std::unique_ptr<tess::expr::CompiledExpression> compiled_;
    tess::expr::ColumnList columns_;  // slot k holds column columns_[k]
    std::vector<double> values_;
    std::vector<std::string_view> fields_;
    std::string row_;
    std::vector<char> buffer_;
};

}  // namespace cond
