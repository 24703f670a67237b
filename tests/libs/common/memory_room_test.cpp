// Whether a typed count can be given memory: the machine's memory, lowered
// by the process's limits (ulimit -v, ulimit -d), as a user running with a
// 3 GB limit meets it.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "libs/common/memory_room.h"

namespace {

// In a child, a limit of `resource` at what it uses now plus `room` bytes;
// then the answers for 2 GB and 6 GB (about what the repeat grid asks for a
// degree of base at 0.001 m in degrees) must be yes and no.
void expectLimitDecides(int resource, int statmField) {
    auto child = [&] {
        long pages[7] = {};
        std::ifstream statm("/proc/self/statm");
        for (long& p : pages) statm >> p;
        const rlim_t page = static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
        struct rlimit limit{};
        limit.rlim_cur = static_cast<rlim_t>(pages[statmField]) * page + (rlim_t{3} << 30);
        limit.rlim_max = RLIM_INFINITY;
        if (::setrlimit(resource, &limit) != 0) std::_Exit(10);
        if (tess::memoryRoom() > (uint64_t{3} << 30)) std::_Exit(2);
        if (!tess::memoryHolds(1, 2e9)) std::_Exit(3);
        if (tess::memoryHolds(6e9, 1)) std::_Exit(4);
        if (tess::memoryHolds(6e6, 1000)) std::_Exit(5);
        std::_Exit(0);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

}  // namespace

TEST(MemoryRoom, TheAddressSpaceAndDataLimitsLowerTheRoom) {
    SCOPED_TRACE("ulimit -v");
    expectLimitDecides(RLIMIT_AS, 0);
    SCOPED_TRACE("ulimit -d");
    expectLimitDecides(RLIMIT_DATA, 5);
}

TEST(MemoryRoom, CountsThatAreNoNumberOrBeyondAnyMachineNeverFit) {
    EXPECT_TRUE(tess::memoryHolds(0, 1000));
    EXPECT_TRUE(tess::memoryHolds(1000, 8));
    EXPECT_FALSE(tess::memoryHolds(NAN, 8));
    EXPECT_FALSE(tess::memoryHolds(-1, 8));
    EXPECT_FALSE(tess::memoryHolds(INFINITY, 8));
    EXPECT_FALSE(tess::memoryHolds(1e300, 1e300));
}
