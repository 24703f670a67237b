// A library for the function-call tool to call: it counts the calls of its
// one function without arguments.
#include "libs/common/tess_export.h"

namespace {
int g_calls = 0;
}

TESS_C_EXPORT void MarkCalled() { ++g_calls; }
TESS_C_EXPORT int CallCount() { return g_calls; }
