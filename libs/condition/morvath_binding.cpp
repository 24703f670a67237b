#include "libs/condition/morvath_binding.h"

#include <algorithm>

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

}  // namespace cond
