#pragma once
// The message of the workbook error a call throws, or "" when it throws none:
// tests compare refusals by their texts.
#include <functional>
#include <string>

#include "libs/workbook/workbook.h"

namespace tess_test {

inline std::string failureOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const wb::Error& e) {
        return e.what();
    }
    return "";
}

}  // namespace tess_test
