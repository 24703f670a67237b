#include "libs/condition/morvath_binding.h"

#include <algorithm>
#include <cmath>

#include "libs/common/number.h"

namespace cond {

MorvathBinding::MorvathBinding()
    : lib_("Morvath.dll"),
      toS_(lib_.find<ExprtoSFn>("Fun_ExprtoS")),
      toV_(lib_.find<ExprtoVFn>("Fun_ExprtoV")),
      toI_(lib_.find<ExprtoIFn>("Fun_ExprtoI")) {}

std::optional<double> MorvathBinding::evaluate(const std::string& expression, std::string_view rowText,
                                               int64_t rowNumber) {
    if (!complete()) return std::nullopt;
    if (auto value = evaluateCompiled(expression, rowText, rowNumber)) return value;
    row_.assign(rowText);
    const char* text = tess::expr::substituteRowInto(toS_, expression, row_, rowNumber, 'X', buffer_);
    if (!text) return std::nullopt;
    return toV_(text);
}

std::optional<double> MorvathBinding::evaluateCompiled(const std::string& expression, std::string_view rowText,
                                                       int64_t rowNumber) {
    if (!compiledFor_ || *compiledFor_ != expression) {
        compiledFor_ = expression;
        compiled_.reset();
        // A stray mark stays in the text as it is: only the text path knows
        // what it makes of it.
        if (!tess::expr::listReferences(toI_, expression, 'X', columns_)) return std::nullopt;
        tess::expr::SlotList slots;
        values_.assign(static_cast<size_t>(tess::expr::addColumnSlots(slots, columns_, 'X', 0)), 0.0);
        compiled_ = std::make_unique<tess::expr::CompiledExpression>(lib_.handle(), expression.c_str(), slots);
        if (!compiled_->valid()) compiled_.reset();
    }
    if (!compiled_) return std::nullopt;
    // The fields as the text path splits them: at runs of blanks and TABs.
    fields_.clear();
    for (size_t at = 0; at < rowText.size();) {
        at = rowText.find_first_not_of(" \t", at);
        if (at == std::string_view::npos) break;
        size_t end = std::min(rowText.find_first_of(" \t", at), rowText.size());
        fields_.push_back(rowText.substr(at, end - at));
        at = end;
    }
    for (size_t k = 0; k < columns_.size(); ++k) {
        const int64_t column = columns_[k];
        if (column == 0) {
            values_[k] = static_cast<double>(rowNumber);
            continue;
        }
        if (column > static_cast<int64_t>(fields_.size())) return std::nullopt;
        const std::string_view token = fields_[static_cast<size_t>(column - 1)];
        const tess::ParsedNumber n = tess::parseNumber(token, tess::NumberSyntax::Decimal);
        if (n.length != token.size() || !std::isfinite(n.value)) return std::nullopt;
        values_[k] = n.value;
    }
    return (*compiled_)(values_.data(), static_cast<int64_t>(values_.size()));
}

}  // namespace cond
