#pragma once
// Files the host tests write for themselves, in a folder removed afterwards.
#include <cstdint>
#include <string>

#include "test_files.h"

namespace tess::host::testing {

using TempDir = tess_test::TempDir;

// "line 1" .. "line n", each ended by `eol`, the last one by `lastEol`.
inline std::string numberedLines(uint64_t n, const std::string& eol, const std::string& lastEol) {
    std::string text;
    for (uint64_t i = 1; i <= n; ++i) text += "line " + std::to_string(i) + (i == n ? lastEol : eol);
    return text;
}

}  // namespace tess::host::testing
