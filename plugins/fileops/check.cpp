#include "plugins/fileops/check.h"

#include <cstring>
#include <memory>

#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/common/read_only_file.h"
#include "libs/reader/plain_text.h"

namespace cobbrin {
namespace {

constexpr size_t kByteBlock = size_t(1) << 20;

// Where the bar stands after done units of a pass that spans length units,
// the pass covering first .. first + 50. A file that grew since it was
// measured stops at the end of its pass instead of running past it.
int passPosition(int first, int64_t done, int64_t length) {
    if (length <= 0 || done >= length) return first + 50;
    return first + static_cast<int>(done * 50 / length);
}

// Counts units towards the next bar update: one every step units (every
// unit when the file is shorter than a hundred bytes).
class PassCounter {
public:
    PassCounter(int first, int64_t length, const CheckProgress& progress)
        : m_first(first), m_length(length), m_step(length / 100), m_progress(progress) {}
    void add(int64_t units) {
        m_done += units;
        m_sinceUpdate += units;
        if (m_sinceUpdate >= m_step) {
            m_sinceUpdate = 0;
            if (m_progress) m_progress(passPosition(m_first, m_done, m_length));
        }
    }

private:
    int m_first;
    int64_t m_length;
    int64_t m_step;
    int64_t m_done = 0;
    int64_t m_sinceUpdate = 0;
    const CheckProgress& m_progress;
};

enum class BytePass { Clean, ZeroByte, Unreadable };

BytePass scanForZeroBytes(tess::ReadOnlyFile& file, const CheckProgress& progress) {
    std::unique_ptr<char[]> block(new char[kByteBlock]);
    PassCounter counter(0, file.size(), progress);
    for (;;) {
        const ssize_t n = file.read(block.get(), kByteBlock);
        if (n < 0) return BytePass::Unreadable;
        if (n == 0) return BytePass::Clean;
        if (std::memchr(block.get(), 0, static_cast<size_t>(n))) return BytePass::ZeroByte;
        counter.add(n);
    }
}

bool holdsAField(std::string_view line) { return line.find_first_not_of(" \t") != std::string_view::npos; }

}  // namespace

bool checkFile(const std::string& path, tess::Feedback& feedback, const CheckProgress& progress) {
    int64_t length = 0;
    {
        tess::ReadOnlyFile file;
        if (!file.open(path)) {
            feedback.reportFailure(kCheckOpenFailedText);
            return false;
        }
        length = file.size();
        switch (scanForZeroBytes(file, progress)) {
            case BytePass::Clean: break;
            case BytePass::ZeroByte: feedback.reportFailure(kCheckZeroByteText); return false;
            // A file that cannot be read to its end has not passed.
            case BytePass::Unreadable: feedback.reportFailure(kCheckOpenFailedText); return false;
        }
    }

    tess::PlainTextFile text;
    if (!text.open(path)) {
        feedback.reportFailure(kCheckOpenFailedText);
        return false;
    }
    PassCounter counter(50, length, progress);
    bool inBody = false;
    int64_t fieldCount = -1;
    std::string line;
    while (text.readLine(line)) {
        if (!inBody) {
            if (tess::isPlainHeaderLine(line)) continue;
            inBody = true;
        }
        counter.add(static_cast<int64_t>(line.size()) + 1);
        const int64_t fields = static_cast<int64_t>(tess::splitBlanksTabs(tess::withoutTrailingCRs(line)).size());
        if (fields == 0) {
            feedback.reportFailure(kCheckBlankLineText);
            return false;
        }
        if (fieldCount < 0) {
            fieldCount = fields;
        } else if (fields != fieldCount) {
            feedback.reportFailure(kCheckColumnCountText);
            return false;
        }
    }
    if (text.failed()) {
        feedback.reportFailure(kCheckOpenFailedText);
        return false;
    }
    if (!inBody) {
        feedback.reportFailure(kCheckEmptyBodyText);
        return false;
    }
    return true;
}

FixResult fixFile(const std::string& path, tess::Feedback& feedback) {
    FixResult result;
    tess::PlainTextFile in;
    if (!in.open(path)) {
        feedback.reportFailure(kCheckOpenFailedText);
        return result;
    }
    result.outputPath = tess::outputPathFor(path, kFixSuffix);
    tess::OutputFile out;
    if (!out.create(result.outputPath, {path})) {
        feedback.reportFailure(kCheckOpenFailedText);
        return result;
    }
    // The repaired copy of the file keeps its byte-order mark.
    out.write(in.byteOrderMark());
    std::string line;
    while (in.readLine(line)) {
        const std::string_view kept = tess::withoutTrailingCRs(line);
        if (holdsAField(kept)) out.writeLine(kept);
        else ++result.droppedLines;
    }
    // A copy cut short by a read or write error must not pass for the
    // repaired file.
    if (in.failed()) {
        feedback.reportFailure(kCheckOpenFailedText);
        return result;
    }
    if (!out.close()) {
        feedback.reportFailure(tess::kWriteFailedText);
        return result;
    }
    result.ok = true;
    return result;
}

std::string fixCountText(int64_t droppedLines) {
    return tess::formatC(kFixCountFormat, static_cast<long>(droppedLines));
}

}  // namespace cobbrin
