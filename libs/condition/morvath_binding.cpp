#include "libs/condition/morvath_binding.h"

namespace cond {
namespace {

// The longest substituted text the condition evaluates; a row that would
// need a longer one does not pass.
constexpr size_t kLongestText = size_t(1) << 30;

}  // namespace

MorvathBinding::MorvathBinding() : lib_("Morvath.dll"), toV_(lib_.find<ExprtoVFn>("Fun_ExprtoV")) {}

std::optional<double> MorvathBinding::evaluate(const std::string& expression, std::string_view rowText,
                                               int64_t rowNumber) {
    if (!complete()) return std::nullopt;
    if (!readFor_ || *readFor_ != expression) {
        expression_.reset();
        expression_ = std::make_unique<tess::expr::FieldExpression>(lib_.handle(), expression, "X");
        readFor_ = expression;
        ++readings_;
    }
    row_.assign(rowText, rowNumber);
    const tess::expr::RowFields* rows[] = {&row_};
    return expression_->evaluate(rows, {}, kLongestText);
}

}  // namespace cond
