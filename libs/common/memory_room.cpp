#include "libs/common/memory_room.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace tess {
namespace {

// The process's address space and data segment now, in bytes (the first and
// the sixth figure of /proc/self/statm, in pages); 0 when unknown.
void usedNow(uint64_t& addressSpace, uint64_t& data) {
    addressSpace = data = 0;
    unsigned long long size = 0, resident = 0, shared = 0, text = 0, lib = 0, dataPages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%llu %llu %llu %llu %llu %llu", &size, &resident, &shared, &text, &lib, &dataPages) == 6) {
            const uint64_t page = static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
            addressSpace = size * page;
            data = dataPages * page;
        }
        std::fclose(f);
    }
}

// What a limit leaves beside what is used; unlimited when it is.
uint64_t leftUnder(int resource, uint64_t used) {
    struct rlimit limit{};
    if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return UINT64_MAX;
    const uint64_t cap = static_cast<uint64_t>(limit.rlim_cur);
    return cap > used ? cap - used : 0;
}

}  // namespace

uint64_t memoryRoom() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    uint64_t room = pages > 0 && pageSize > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize) : UINT64_MAX;
    uint64_t addressSpace = 0, data = 0;
    usedNow(addressSpace, data);
    room = std::min(room, leftUnder(RLIMIT_AS, addressSpace));
    room = std::min(room, leftUnder(RLIMIT_DATA, data));
    return room;
}

bool distributionGroupsFit(int64_t groups) {
    constexpr double kBytesPerGroup = 96;
    return groups < 1 || memoryHolds(static_cast<double>(groups), kBytesPerGroup);
}

bool memoryHolds(double count, double bytesEach) {
    const double bytes = count * bytesEach;
    if (!(bytes >= 0)) return false;
    return bytes <= static_cast<double>(memoryRoom());
}

}  // namespace tess
