#pragma once
// Keeps exceptions (running out of memory on a line of several gigabytes,
// say) inside the plug-in: the host calls these exports as C functions.
#include <exception>
#include <string>

#include "libs/platform/message_box.h"

namespace cobbrin {

// fn's result, or a default one after failureText was shown when fn threw.
template <typename Fn>
auto guardedExport(const char* failureText, Fn&& fn) -> decltype(fn()) {
    try {
        return fn();
    } catch (const std::exception&) {
        plat::MessageBox(failureText);
        return decltype(fn())();
    }
}

}  // namespace cobbrin
