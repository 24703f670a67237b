#include "toolbox/files/byte_inputs.h"

namespace brackwell {

bool forEachByteInput(Operation& op, const std::string& path, const char* suffix,
                      const std::function<void(tess::ByteInput&, tess::OutputFile&)>& write) {
    return op.forEachInputPath(path, Inputs::FileSet, [&](const std::string& inputPath, int64_t) {
        tess::ByteInput in;
        if (!in.open(inputPath)) {
            op.fail(op.texts().openFailed);
            return false;
        }
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(inputPath, suffix), {inputPath})) return false;
        write(in, out);
        if (in.failed()) {
            // A read error is no end of the file: no output that stops short
            // of it stays, and no completion text follows.
            out.discard();
            op.fail(op.texts().openFailed);
            return false;
        }
        return op.closeOutput(out);
    });
}

}  // namespace brackwell
