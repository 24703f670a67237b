#include "libs/condition/morvath_binding.h"

namespace cond {
namespace {
constexpr size_t kFirstBufferSize = 4096;
constexpr size_t kLargestBufferSize = size_t(1) << 30;
}  // namespace

MorvathBinding::MorvathBinding()
    : lib_("Morvath.dll"),
      toS_(lib_.find<ExprtoSFn>("Fun_ExprtoS")),
      toV_(lib_.find<ExprtoVFn>("Fun_ExprtoV")),
      buffer_(kFirstBufferSize) {}

std::optional<double> MorvathBinding::evaluate(const std::string& expression, std::string_view rowText,
                                               int64_t rowNumber) {
    if (!complete()) return std::nullopt;
    row_.assign(rowText);
    for (;;) {
        if (toS_(expression.c_str(), row_.c_str(), rowNumber, 'X', buffer_.data(),
                 static_cast<int64_t>(buffer_.size())))
            return toV_(buffer_.data());
        // Too long for the buffer: Morvath wrote nothing, so try again larger.
        if (buffer_.size() >= kLargestBufferSize) return std::nullopt;
        buffer_.resize(buffer_.size() * 4);
    }
}

}  // namespace cond
