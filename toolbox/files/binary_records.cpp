/*
 * Converts binary record files to text rows and back, and decodes protocol frames, one output per
 * input file. The two decoding operations hand each input to the row writers of frames.h as a byte
 * stream, with the name row ahead of the body rows. The encoding operation instead walks lines and
 * columns through the reader and appends the encoded fields to a buffer that is written once per
 * head field or data row.
 */
#include "toolbox/files/binary_records.h"

#include <algorithm>
#include <climits>

#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/common/read_only_file.h"
#include "toolbox/files/binary/frames.h"
#include "toolbox/files/byte_inputs.h"

namespace brackwell {
namespace {

std::vector<std::string> namesOf(const FieldList& fields) {
    std::vector<std::string> names;
    for (const Field& f : fields) names.push_back(f.name);
    return names;
}

}  // namespace

bool runBinaryBreak(Operation& op, const BinaryBreakParams& p) {
    const char mark = penwoldMark();
    const auto parts = static_cast<RecordParts>(p.mode);
    return forEachByteInput(op, p.path, "_BinBreak", [&](tess::ByteInput& in, tess::OutputFile& out) {
        if (parts == RecordParts::All || parts == RecordParts::HeadOnly) writeHeadRows(in, p.head, mark, p.headNames, out);
        if (parts == RecordParts::HeadOnly) return;
        // After reading the head in mode All the stream already stands at the body, so only
        // BodyOnly has to pass over headLength bytes.
        if (parts == RecordParts::BodyOnly && p.headLength > 0) in.skip(p.headLength);
        if (p.nameRow) out.writeLine(nameRow(mark, namesOf(p.body)));
        writeBodyRows(in, p.body, out);
    });
}

bool runBinaryMake(Operation& op, const BinaryMakeParams& p) {
    const auto parts = static_cast<RecordParts>(p.mode);
    // Parsed once for all inputs; columns[k] belongs to p.body[k]. Clamping before the cast keeps
    // an oversized number at the int limit.
    std::vector<int> columns;
    for (const Field& f : p.body)
        columns.push_back(static_cast<int>(std::clamp<int64_t>(tess::toInteger(f.name), INT_MIN, INT_MAX)));
    return op.forEachInput(p.path, Inputs::FileSet, [&](Input& in) {
        IDataReader& r = in.reader;
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, "_BinMake"), {in.path})) return false;
        std::string bytes;
        if ((parts == RecordParts::All || parts == RecordParts::HeadOnly) && !p.head.empty() && r.MoveToTop()) {
            const char mark = r.GetMark();
            for (const Field& f : p.head) {
                std::string_view line = r.GetLine();
                // A line made only of marks gives npos, which min turns into the whole length,
                // leaving an empty value instead of throwing.
                line.remove_prefix(std::min(line.find_first_not_of(mark), line.size()));
                line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
                bytes.clear();
                appendEncoded(f, line, bytes);
                out.write(bytes);
                // When the input has fewer lines than the head has fields, the remaining fields
                // are not written at all.
                if (!r.MoveNext()) break;
            }
        }
        // The head pass has moved the reader, so it is placed again, now on the first data row;
        // the loop therefore encodes before it moves on.
        if ((parts == RecordParts::All || parts == RecordParts::BodyOnly) && !p.body.empty() && r.MoveFirst()) {
            do {
                r.SplitLine();
                bytes.clear();
                for (size_t k = 0; k < p.body.size(); ++k) appendEncoded(p.body[k], r.GetField(columns[k]), bytes);
                out.write(bytes);
            } while (r.MoveNext());
        }
        return op.closeOutput(out);
    });
}

bool runProtocolBreak(Operation& op, const ProtocolBreakParams& p) {
    const char mark = penwoldMark();
    return forEachByteInput(op, p.path, "_ProtBreak", [&](tess::ByteInput& in, tess::OutputFile& out) {
        if (p.nameRow) out.writeLine(nameRow(mark, namesOf(p.body)));
        // Built for each input, since a search changes the pattern while p stays const.
        BytePattern head(p.head);
        writeFrameRows(in, head, p.body, out);
    });
}

std::optional<std::string> headBytesOf(const std::vector<std::string>& rows) {
    std::string bytes;
    for (const std::string& row : rows) {
        const std::optional<std::string> b = row.size() == 2 ? hexBytes(row) : std::nullopt;
        if (!b) return std::nullopt;
        bytes += *b;
    }
    // The rows "FF" and "0d" give the bytes FF 0D. No rows give an empty string, not nothing, and
    // findHead accepts an empty head at once, so records are then read back to back.
    return bytes;
}

}  // namespace brackwell
