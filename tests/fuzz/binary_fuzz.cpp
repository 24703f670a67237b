// The byte walkers of the toolbox's binary operations (field lists, frames,
// text sentences, frame copies, the dump, text encodings) over any bytes:
// the first bytes choose the fields, head, separators, count and mode, the
// rest is the stream (see binary_exercise.h).
#include <cstdint>
#include <cstdlib>

#include "libs/common/output.h"
#include "toolbox/files/binary/binary_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static tess::OutputFile* const sink = [] {
        auto* out = new tess::OutputFile;
        if (!out->create("/dev/null")) std::abort();
        return out;
    }();
    binary_exercise::run(data, size, *sink);
    return 0;
}
