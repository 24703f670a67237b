#pragma once
// The expression library as the row condition uses it: the row's raw fields
// put into the expression text (Fun_ExprtoS, mark "X"), then the text
// evaluated (Fun_ExprtoV). The substituted text has no fixed limit: it is
// written into a buffer that grows until it fits.
#include <memory>
#include <string>
#include <vector>

#include "libs/common/library.h"
#include "libs/condition/need_condition.h"
#include "libs/expr/expr.h"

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
    LibHolder lib_;
    ExprtoSFn toS_ = nullptr;
    ExprtoVFn toV_ = nullptr;
    std::string row_;
    std::vector<char> buffer_;
};

}  // namespace cond
