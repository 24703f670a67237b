/*
 * Reads files as bytes and writes their frames as rows of fields, the frames unchanged, or a
 * hexadecimal dump. Each run function first settles what is the same for the whole run, then hands
 * forEachByteInput an output suffix and a callback joining one input to one output. The result
 * goes back to the caller, which shows its completion message on true.
 */
#include "toolbox/files/protocol_frames.h"

#include <optional>

#include "toolbox/files/binary/field_list.h"
#include "toolbox/files/binary/frames.h"
#include "toolbox/files/binary_records.h"
#include "toolbox/files/byte_inputs.h"
#include "toolbox/frame/operation.h"

namespace brackwell {

bool runProtTextBreak(const ProtTextBreakParams& p, tess::Feedback& feedback) {
    Operation op("Fun_ProtTextBreak", feedback);
    // Fetched once for the run; it is '%' when Penwold.dll does not provide Fun_GetMark.
    const char mark = penwoldMark();
    return forEachByteInput(op, p.path, "_ProtTextBreak", [&](tess::ByteInput& in, tess::OutputFile& out) {
        out.writeLine(nameRow(mark, p.names));
        BytePattern head(p.head);
        writeTextFrames(in, head, p.separators, static_cast<int64_t>(p.names.size()), out);
    });
}

bool runProtocolExtract(const ProtocolExtractParams& p, tess::Feedback& feedback) {
    Operation op("Fun_ProtocolExtract", feedback);
    FrameBody body{p.bodyMode, p.count, p.separators, p.tail};
    std::string head = p.head;
    if (p.hex) {
        // Only the texts the body mode uses must be hexadecimal.
        const std::optional<std::string> h = hexBytes(p.head);
        // A text the mode does not use becomes an empty but present value, so stray characters in
        // it cannot stop the run and *s and *t below stay valid.
        const std::optional<std::string> s = p.bodyMode == 2 ? hexBytes(p.separators) : std::string();
        const std::optional<std::string> t = p.bodyMode == 3 ? hexBytes(p.tail) : std::string();
        if (!h) {
            op.fail(kHeadErrorText);
            return false;
        }
        if (!s || !t) {
            op.fail(kTailErrorText);
            return false;
        }
        // A head typed as "FFEF" is now the two bytes FF and EF.
        head = *h;
        body.separators = *s;
        body.tail = *t;
    }
    return forEachByteInput(op, p.path, "_ProtocolExtract", [&](tess::ByteInput& in, tess::OutputFile& out) {
        BytePattern frameHead(head);
        extractFrames(in, frameHead, body, out);
    });
}

bool runFileToBin(const std::string& path, tess::Feedback& feedback) {
    Operation op("Fun_FileToBin", feedback);
    return forEachByteInput(op, path, "_bin", [](tess::ByteInput& in, tess::OutputFile& out) { writeHexDump(in, out); });
}

}  // namespace brackwell
