// The data-file reader over any bytes: opening, walking forwards and back,
// splitting lines and the header, counting rows.
#include <cstdint>
#include <string>

#include "fuzz_files.h"
#include "libs/common/library.h"
#include "libs/reader/data_reader.h"

namespace {

PenwoldCreateFn createReader() {
    static LibHolder* penwold = [] {
        tess::setLibraryFolder(TESS_BIN_DIR);
        return new LibHolder("Penwold.dll");
    }();
    static PenwoldCreateFn create = penwold->find<PenwoldCreateFn>("Fun_Create");
    if (!create) std::abort();
    return create;
}

// Reads every field the split made, and one past them.
size_t touchFields(IDataReader& r) {
    size_t bytes = 0;
    for (int i = 0; i <= r.GetFieldCount() + 1; ++i) bytes += std::string(r.GetField(i)).size();
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::MemoryFile file(data, size);
    ReaderHolder<IDataReader> r(createReader()());
    if (!r || !r->Open(file.path().c_str())) return 0;
    r->GetHeaderFieldCount();
    touchFields(*r.get());
    r->GetColumnLineEx(" new");
    const int64_t rows = r->GetRowCount();
    if (r->MoveFirst()) {
        do {
            r->SplitLine();
            touchFields(*r.get());
            lineBytes(*r.get());
        } while (r->MoveNext());
    }
    // Backwards from the end, and by line number.
    if (r->MoveLast()) {
        for (int k = 0; k < 8 && r->MovePrev(); ++k) r->SplitLine();
    }
    r->StepBack(3);
    r->GoToLine(rows / 2 + 1);
    r->SkipLines(r->GetHeaderCount());
    // The same text as a set line, with other separators.
    std::string text(reinterpret_cast<const char*>(data), size);
    r->SetLine(text.c_str(), ";");
    r->SplitLine();
    touchFields(*r.get());
    return 0;
}
