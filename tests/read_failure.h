#pragma once
// A read that runs out of memory in the middle of a file, made on purpose
// through Penwold's seam instead of a real memory limit: while a
// FailingLineRead lives, the n-th line read by any reader or file-set walk
// (counted from its making) fails as the reader fails when memory runs out.
// It holds Penwold loaded, so the commands a test runs meet the same seam
// and the same count of failed reads.
#include <cstdint>

#include "libs/common/library.h"
#include "libs/reader/data_reader.h"

namespace tess_test {

class FailingLineRead {
public:
    // Penwold is loaded from the library folder in force (tess::setLibraryFolder).
    explicit FailingLineRead(int64_t n) : m_penwold("Penwold.dll") {
        m_fail = m_penwold.find<PenwoldFailLineReadAfterFn>("Fun_FailLineReadAfter");
        m_count = m_penwold.find<PenwoldReadFailuresFn>("Fun_ReadFailures");
        if (m_fail) m_fail(n);
    }
    ~FailingLineRead() {
        if (m_fail) m_fail(0);
    }
    FailingLineRead(const FailingLineRead&) = delete;
    FailingLineRead& operator=(const FailingLineRead&) = delete;

    // Whether Penwold and its seam were found.
    bool armed() const { return m_fail && m_count; }
    // Penwold's count of reads that lost data.
    int64_t failures() const { return m_count ? m_count() : -1; }

private:
    LibHolder m_penwold;
    PenwoldFailLineReadAfterFn m_fail = nullptr;
    PenwoldReadFailuresFn m_count = nullptr;
};

}  // namespace tess_test
