// List files over any bytes: the walker expands the list (and lists it names)
// beside it in a scratch folder; names that lead nowhere are passed over.
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz_files.h"
#include "libs/common/library.h"
#include "libs/reader/data_reader.h"

namespace {

PenwoldCreateFileSetFn createFileSet() {
    static LibHolder* penwold = [] {
        tess::setLibraryFolder(TESS_BIN_DIR);
        return new LibHolder("Penwold.dll");
    }();
    static PenwoldCreateFileSetFn create = penwold->find<PenwoldCreateFileSetFn>("Fun_CreatFileSet");
    if (!create) std::abort();
    return create;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = fuzz::scratchFolder();
    // The list itself, and two files it may name: a data file and itself.
    const std::string list = tess_test::writeFile(folder, "list.lst", std::string(reinterpret_cast<const char*>(data), size));
    tess_test::writeFile(folder, "a.dat", "1 2\n3 4\n");
    ReaderHolder<IFileSet> set(createFileSet()());
    if (!set) return 0;
    for (int depth : {0, 1, 3, -1}) {
        if (!set->Open(list.c_str(), depth)) continue;
        // A list naming itself must still come to an end.
        for (int k = 0; k < 10000 && set->Next(); ++k) std::string(set->GetPath()).size();
    }
    return 0;
}
