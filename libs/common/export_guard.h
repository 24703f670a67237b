#pragma once
// Nothing thrown inside a library leaves it. Every export ends in a handler
// that turns what was thrown (running out of memory, most of all) into one
// message naming it, and returns the export's failure result; the host then
// runs its next command as if nothing had happened:
//
//   TESS_C_EXPORT bool Fun_Something(const char* path) try {
//       ...
//   } catch (...) {
//       return tess::reportThrown(false);
//   }
//
// (A void export ends in "tess::reportThrown();".) By the time the handler
// runs, the body's holders have released its readers and libraries, and an
// output it had created and not closed has been removed (OutputFile does
// that when it is destroyed by an exception). A command whose skeleton
// catches for itself reports the same text through its feedback:
// feedback.reportFailure(tess::thrownFailureText()).
//
// Libraries without windows (the reader, expressions, matrices, gravity and
// vessel objects) show nothing: their exports return their failure result
// and the caller reports. An export that cannot throw at all (it returns a
// constant) says so with noexcept instead; anything thrown through it would
// end the program, so that is for such bodies only. The test
// export_guard_test checks every export of the sources for one or the other.
#include <string>

#include "libs/common/tess_export.h"

namespace tess {

// Memory ran out; said instead of any other failure text, so that a failed
// allocation is never taken for a file that could not be written.
inline constexpr char kOutOfMemoryText[] = "内存不足!";
// Anything else that was thrown: a fault of the program, followed by what
// the exception says of itself.
inline constexpr char kInternalFailureText[] = "内部错误!";

// The text for the exception being handled: kOutOfMemoryText for a failed
// allocation (std::bad_alloc, or std::length_error for a size beyond what a
// container can hold), otherwise kInternalFailureText with the exception's
// own text on a second line. Only inside a handler.
TESS_EXPORT std::string thrownFailureText() noexcept;

// Shows thrownFailureText() once. Only inside a handler.
TESS_EXPORT void reportThrown() noexcept;
template <typename Result>
Result reportThrown(Result failure) noexcept {
    reportThrown();
    return failure;
}

// The same for a handler the window system runs (a menu command, a key, a
// mouse report): fn's result, or after reporting what it threw the result's
// default (false, nothing).
template <typename Fn>
auto guarded(Fn&& fn) noexcept -> decltype(fn()) {
    try {
        return fn();
    } catch (...) {
        reportThrown();
        return decltype(fn())();
    }
}

// Where reportThrown shows its text: a message box, installed by the
// windowing layer when it is loaded. Without one (programs and tests without
// windows) the text goes to standard error.
using FailureSink = void (*)(const std::string& text);
TESS_EXPORT void setFailureSink(FailureSink sink) noexcept;

}  // namespace tess
