#pragma once
// Where the test plug-ins report their calls. The probe is a shared library
// linked by the test and by every test plug-in, so it outlives the plug-ins
// that the host loads and frees.
#include <string>
#include <vector>

#include "libs/common/tess_export.h"

namespace tess::host::testing {

struct FakeCall {
    std::string library;
    std::string exportName;
    bool hasText = false;   // a text argument was passed
    std::string text;
    const void* handle = nullptr;
    int x = 0;
    int y = 0;
    int callsInThisLoad = 0;  // 1 for the first call after the plug-in was loaded
};

// Called by the plug-ins; returns the result the test chose.
TESS_EXPORT bool fakeProbeCall(const FakeCall& call);
TESS_EXPORT std::vector<FakeCall>& fakeProbeCalls();
TESS_EXPORT void fakeProbeSetResult(bool result);

}  // namespace tess::host::testing
