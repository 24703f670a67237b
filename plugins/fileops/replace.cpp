#include "plugins/fileops/replace.h"

#include <algorithm>
#include <memory>

#include "libs/common/output.h"
#include "libs/common/read_only_file.h"

namespace cobbrin {

std::string replaceAll(std::string_view text, std::string_view search, std::string_view replacement) {
    if (search.empty()) return std::string(text);
    std::string result;
    result.reserve(text.size());
    size_t from = 0;
    for (size_t hit = text.find(search); hit != std::string_view::npos; hit = text.find(search, from)) {
        result.append(text.substr(from, hit - from));
        result.append(replacement);
        from = hit + search.size();
    }
    result.append(text.substr(from));
    return result;
}

tess::CommandResult replaceText(const ReplaceParams& params, tess::Feedback& feedback) {
    tess::CommandSteps steps;
    steps.suffix = kReplaceSuffix;
    steps.writeRows = [&](tess::CommandContext& c, tess::OutputFile& out) {
        IDataReader& in = c.reader;
        if (!in.MoveFirst()) return true;
        do out.writeLine(replaceAll(lineBytes(in), params.search, params.replacement));
        while (in.MoveNext());
        return true;
    };
    return tess::runCommand(params.path, steps, feedback);
}

std::string decodeByteEscapes(std::string_view typed) {
    std::string bytes;
    bytes.reserve(typed.size());
    for (size_t i = 0; i < typed.size(); ++i) {
        if (typed[i] == '\\' && i + 1 < typed.size()) {
            const char next = typed[i + 1];
            if (next == '\\' || next == 'r' || next == 'n') {
                bytes += next == '\\' ? '\\' : next == 'r' ? '\r' : '\n';
                ++i;
                continue;
            }
        }
        bytes += typed[i];
    }
    return bytes;
}

ByteReplaceResult replaceBytes(const ReplaceParams& params, tess::Feedback& feedback, size_t blockSize) {
    ByteReplaceResult result;
    const std::string search = decodeByteEscapes(params.search);
    const std::string replacement = decodeByteEscapes(params.replacement);

    tess::ReadOnlyFile in;
    if (!in.open(params.path)) {
        feedback.reportFailure(tess::kOpenFailedText);
        return result;
    }
    result.outputPath = tess::outputPathFor(params.path, kReplaceBinSuffix);
    tess::OutputFile out;
    if (!out.create(result.outputPath, {params.path})) {
        feedback.reportFailure(tess::kWriteFailedText);
        return result;
    }

    blockSize = std::max<size_t>(blockSize, 1);
    std::unique_ptr<char[]> block(new char[blockSize]);
    // Bytes read but not yet written: the unmatched tail of the last block,
    // shorter than the search text, then the new block. Only a search text
    // and a block are ever held, whatever the size of the file.
    std::string pending;
    const size_t keepBack = search.empty() ? 0 : search.size() - 1;
    for (bool atEnd = false; !atEnd;) {
        const ssize_t n = in.read(block.get(), blockSize);
        if (n < 0) {
            // A copy cut short by a read error must not pass for the result.
            feedback.reportFailure(tess::kOpenFailedText);
            return result;
        }
        atEnd = n == 0;
        pending.append(block.get(), static_cast<size_t>(n));

        size_t from = 0;
        if (!search.empty()) {
            for (size_t hit = pending.find(search); hit != std::string::npos; hit = pending.find(search, from)) {
                out.write(std::string_view(pending).substr(from, hit - from));
                out.write(replacement);
                from = hit + search.size();
            }
        }
        // Every place before the last keepBack bytes has been tried as the
        // start of a match; those bytes may still begin one that the next
        // block completes.
        size_t decided = pending.size();
        if (!atEnd) decided = std::max(from, pending.size() - std::min(pending.size(), keepBack));
        out.write(std::string_view(pending).substr(from, decided - from));
        pending.erase(0, decided);
    }
    if (!out.close()) {
        feedback.reportFailure(tess::kWriteFailedText);
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace cobbrin
