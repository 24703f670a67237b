// Archive expansion over any bytes, into a scratch folder: nothing may be
// written outside it, whatever names the records carry.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz_files.h"
#include "libs/common/dcl_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const fs::path folder = fuzz::scratchFolder();
    const fs::path root = folder / "root" / "inside";
    std::error_code ec;
    fs::remove_all(folder / "root", ec);
    fs::create_directories(folder / "root", ec);
    fuzz::MemoryFile archive(data, size);
    tess::RecordingFeedback feedback;
    tess::ExpandArchive(archive.path(), root.string(), feedback);
    // Everything made lies below root.
    for (const auto& e : fs::directory_iterator(folder / "root"))
        if (e.path() != root) std::abort();
    return 0;
}
