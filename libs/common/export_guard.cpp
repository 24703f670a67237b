#include "libs/common/export_guard.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <new>
#include <stdexcept>

namespace tess {
namespace {

void toStandardError(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

std::atomic<FailureSink> g_sink{&toStandardError};

}  // namespace

std::string thrownFailureText() noexcept {
    try {
        try {
            throw;
        } catch (const std::bad_alloc&) {
            return kOutOfMemoryText;
        } catch (const std::length_error&) {
            return kOutOfMemoryText;
        } catch (const std::exception& e) {
            const std::string what = e.what();
            return what.empty() ? std::string(kInternalFailureText) : std::string(kInternalFailureText) + "\n" + what;
        } catch (...) {
            return kInternalFailureText;
        }
    } catch (...) {
        // Building the text ran out of memory too.
        return {};
    }
}

void reportThrown() noexcept {
    std::string text = thrownFailureText();
    try {
        g_sink.load()(text.empty() ? kOutOfMemoryText : text);
    } catch (...) {
        // The message itself could not be shown; the command ends all the same.
    }
}

void setFailureSink(FailureSink sink) noexcept { g_sink.store(sink ? sink : &toStandardError); }

}  // namespace tess
