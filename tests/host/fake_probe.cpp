/*
 * Keeps one shared list of recorded calls and one result, initially true, that each call returns
 * until changed.
 */
#include "fake_probe.h"

namespace tess::host::testing {
namespace {
bool g_result = true;
}

bool fakeProbeCall(const FakeCall& call) {
    fakeProbeCalls().push_back(call);
    return g_result;
}

std::vector<FakeCall>& fakeProbeCalls() {
    static std::vector<FakeCall> calls;
    return calls;
}

void fakeProbeSetResult(bool result) { g_result = result; }

}  // namespace tess::host::testing
