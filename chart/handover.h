#pragma once
// The hand-over record between chart windows of one process: 传递 puts it on
// the clipboard under a type of our own, 合并 reads it back. It names the
// source window by its number among the open chart windows of this process
// (figure_registry.h), never by an address, so a record from another
// process, from a window since closed, or any other bytes name nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace chart {

inline constexpr char kHandoverMimeType[] = "application/x-tessaline-chart-handover";

std::string handoverRecord(uint64_t figureId);
// The window number of a record made by this process; nullopt otherwise.
std::optional<uint64_t> parseHandoverRecord(std::string_view record);

}  // namespace chart
