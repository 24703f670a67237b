#include "libs/condition/morvath_binding.h"

#include <algorithm>
#include <cmath>

#include "libs/common/number.h"

namespace cond {
namespace {
constexpr size_t kFirstBufferSize = 4096;
constexpr size_t kLargestBufferSize = size_t(1) << 30;
}  // namespace

MorvathBinding::MorvathBinding()
    : lib_("Morvath.dll"),
      toS_(lib_.find<ExprtoSFn>("Fun_ExprtoS")),
      toV_(lib_.find<ExprtoVFn>("Fun_ExprtoV")),
      toI_(lib_.find<ExprtoIFn>("Fun_ExprtoI")),
      buffer_(kFirstBufferSize) {}

std::optional<double> MorvathBinding::evaluate(const std::string& expression, std::string_view rowText,
                                               int64_t rowNumber) {
    if (!complete()) return std::nullopt;
    if (auto value = evaluateCompiled(expression, rowText, rowNumber)) return value;
    row_.assign(rowText);
    // Each reference (two bytes at least) takes one token of the row or the
    // row number; a text that needs more than that allows is given up on
    // rather than chased with ever larger buffers.
    const size_t wanted = (expression.size() / 2 + 1) * (row_.size() + 24) + expression.size() + 1;
    const size_t largest = std::min(kLargestBufferSize, std::max(kFirstBufferSize, wanted));
    for (;;) {
        if (toS_(expression.c_str(), row_.c_str(), rowNumber, 'X', buffer_.data(),
                 static_cast<int64_t>(buffer_.size())))
            return toV_(buffer_.data());
        // Too long for the buffer: Morvath wrote nothing, so try again larger.
        if (buffer_.size() >= largest) return std::nullopt;
        buffer_.resize(std::min(largest, buffer_.size() * 4));
    }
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
