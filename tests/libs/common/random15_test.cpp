// The 15-bit draws.
#include <gtest/gtest.h>

#include <algorithm>

#include "libs/common/random15.h"

namespace {

constexpr uint64_t kSeed = 20261217;

TEST(Rand15Test, DrawsCoverZeroTo32767) {
    tess::Rand15 random(kSeed);
    int lowest = tess::Rand15::kMax, highest = 0;
    // Even draws would hit each of the 32768 values about 30 times in a million, so both ends
    // should turn up; the fixed seed makes runs repeatable.
    for (int i = 0; i < 1000000; ++i) {
        const int r = random.next();
        ASSERT_TRUE(r >= 0 && r <= tess::Rand15::kMax) << r;
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, tess::Rand15::kMax);
}

}  // namespace
