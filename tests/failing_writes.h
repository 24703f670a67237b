#pragma once
// Memory running out halfway through a command, without running out of it:
// from its making, the n-th write to any output file of the process throws
// std::bad_alloc (the writes after it go through). Undone when it goes out
// of scope.
//
//   tess_test::FailingWrites failing(2);
//   EXPECT_FALSE(fix());
//   EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{tess::kOutOfMemoryText});
#include <atomic>
#include <new>

#include "libs/common/output.h"

namespace tess_test {

class FailingWrites {
public:
    explicit FailingWrites(int nth) {
        s_left = nth;
        tess::testing::setBeforeOutputWrite(&beforeWrite);
    }
    ~FailingWrites() { tess::testing::setBeforeOutputWrite(nullptr); }
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

    // Whether the failing write has come.
    static bool thrown() { return s_left <= 0; }

private:
    static void beforeWrite() {
        if (--s_left == 0) throw std::bad_alloc();
    }
    static inline std::atomic<int> s_left{0};
};

}  // namespace tess_test
