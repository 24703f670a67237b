#include "toolbox/files/split_files.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "libs/common/output.h"
#include "libs/common/read_only_file.h"
#include "libs/reader/plain_text.h"
#include "toolbox/files/file_inputs.h"
#include "toolbox/frame/sections.h"
#include "toolbox/spatial/split_format.h"

namespace brackwell {
namespace {

constexpr int64_t kEndless = std::numeric_limits<int64_t>::max();

int64_t addCapped(int64_t a, int64_t b) { return a > kEndless - b ? kEndless : a + b; }

// The chosen line of a comment block: 1 the first, 2 the last, 3 the
// line-th; null when the block has no such line.
const std::string* blockLine(const std::vector<std::string>& block, int choice, int64_t line) {
    if (block.empty()) return nullptr;
    switch (choice) {
    case 1: return &block.front();
    case 2: return &block.back();
    case 3: return line >= 1 && line <= static_cast<int64_t>(block.size()) ? &block[static_cast<size_t>(line - 1)] : nullptr;
    default: return nullptr;
    }
}

// The inputs an output must never be: every input of the run, and the list
// naming them.
std::vector<std::string> guardedFiles(const std::vector<std::string>& inputs, const std::string& chosen, Inputs kind) {
    std::vector<std::string> guarded = inputs;
    if (kind != Inputs::OneFile) guarded.push_back(chosen);
    return guarded;
}

bool openReader(Operation& op, ReaderHolder<IDataReader>& reader, const std::string& path) {
    if (!op.bindPenwold()) return false;
    reader.reset(op.newReader());
    if (reader && reader->Open(path.c_str())) return true;
    op.fail(op.texts().openFailed);
    return false;
}

// ------------------------------------------------------------ 分割式文件分解

bool sepSubInput(Operation& op, const SepSubParams& p, IDataReader& reader, const std::string& input,
                 ContentNamedFiles& names) {
    const char mark = reader.GetMark();
    const char* seps = reader.GetSeps();
    const std::string title(tess::fileTitleOf(input));
    const std::string extension = extensionOf(input);

    tess::OutputFile out;
    if (p.processing == 2 && !op.createOutput(out, tess::outputPathFor(input, "_Seped"), names.inputs())) return false;

    SectionWalker walk(reader, "", {}, SectionWalker::Start::FileTop);
    std::string firstHead;
    while (walk.nextSection()) {
        const int64_t k = walk.number();
        const std::vector<std::string>& block = walk.commentBlock();
        std::string name = title + "_Sub" + std::to_string(k);
        if (p.nameMode >= 2 && p.nameMode <= 4)
            if (const std::string* line = blockLine(block, p.nameMode - 1, p.nameLine))
                name = lineField(*line, p.nameColumn, seps);

        std::string head;
        if (walk.isFirst()) {
            const std::string* line = p.firstHead != 4 ? blockLine(block, p.firstHead, p.firstHeadLine) : nullptr;
            head = line ? *line : std::string(1, mark) + " " + p.manualHead;
            firstHead = head;
        } else {
            const std::string* line = p.otherHead != 4 ? blockLine(block, p.otherHead, p.otherHeadLine) : nullptr;
            head = line ? *line : firstHead;
        }

        if (p.processing == 2) {
            out.write(sectionLine('%', k, name));
        } else {
            if (out.isOpen() && !op.closeOutput(out)) return false;
            if (!op.createOutput(out, names.pathFor(name, k, extension), names.inputs())) return false;
        }
        for (const std::string& line : block) out.writeLine(line);
        // Every section gets its head line, a comment block at the file's
        // end too: the sub-file is then a data file like the others.
        out.writeLine(head);
        while (walk.nextRow()) out.writeLine(lineBytes(reader));
    }
    return op.closeOutput(out);
}

// ------------------------------------------------------------ 文件分解: where each element goes

struct Route {
    int64_t dest;  // 0 nowhere, else the output (the part, or 1 for the one output)
    int64_t end;   // the same holds up to this element
    bool stop;     // nothing further is written
};

class Router {
public:
    Router(const SubParams& p, const PartCut& cut, int64_t firstPart, int64_t lastPart)
        : m_p(p), m_cut(cut), m_first(firstPart), m_last(lastPart) {}

    Route at(int64_t i) const {
        if (m_p.extract == 1) {
            const int64_t lo = std::max<int64_t>(m_p.from - 1, 0);
            if (i < lo) return {0, lo, false};
            if (i < m_p.to) return {1, m_p.to, false};
            return {0, kEndless, true};
        }
        const int64_t first = m_p.extract == 2 ? m_p.from : m_first;
        const int64_t last = m_p.extract == 2 ? m_p.to : m_last;
        const PartCut::Run run = m_cut.at(i);
        // Parts follow each other in file order except when alternating.
        if (run.part > last && m_cut.mode() != PartCut::Alternating) return {0, kEndless, true};
        const bool chosen = run.part >= first && run.part <= last;
        return {chosen ? (m_p.extract == 2 ? 1 : run.part) : 0, run.end, false};
    }

private:
    const SubParams& m_p;
    const PartCut& m_cut;
    int64_t m_first, m_last;
};

// The outputs of one input: "_Sub" for a range, "_Sub<p>" per part, each
// created when its first element comes and begun with header.
class PartFiles {
public:
    PartFiles(Operation& op, const SubParams& p, std::string input, std::vector<std::string> guarded,
              std::string header, bool bytes)
        : m_op(op), m_p(p), m_input(std::move(input)), m_guarded(std::move(guarded)),
          m_header(std::move(header)), m_bytes(bytes) {}

    // Null once the file could not be created (said).
    tess::OutputFile* file(int64_t dest) {
        auto found = m_open.find(dest);
        if (found != m_open.end()) return found->second.get();
        // Parts in file order: the one before is finished.
        if (m_p.extract == 3 && m_p.split != PartCut::Alternating && !closeAll()) return nullptr;
        const std::string path = m_p.extract == 3 ? tess::numberedOutputPathFor(m_input, "_Sub%ld", dest)
                                                  : tess::outputPathFor(m_input, "_Sub");
        auto out = std::make_unique<tess::OutputFile>();
        if (!out->create(path, m_guarded)) {
            failed(path);
            return nullptr;
        }
        out->write(m_header);
        return m_open.emplace(dest, std::move(out)).first->second.get();
    }

    bool closeAll() {
        bool ok = true;
        for (auto& [part, out] : m_open)
            if (!out->close()) {
                if (ok) failed(out->path());
                ok = false;
            }
        m_open.clear();
        return ok;
    }

private:
    void failed(const std::string& path) {
        if (m_bytes)
            m_op.fail((path + kBytesWriteFailedText).c_str());
        else
            m_op.fail(m_op.texts().writeFailed);
    }

    Operation& m_op;
    const SubParams& m_p;
    std::string m_input;
    std::vector<std::string> m_guarded;
    std::string m_header;
    bool m_bytes;
    std::map<int64_t, std::unique_ptr<tess::OutputFile>> m_open;
};

// At most this many part files are open at once while alternating: the
// parts beyond take a further pass over the input.
constexpr int64_t kOpenParts = 256;

// Runs the passes an input needs: one, or while alternating into a file
// per part one per batch of open part files. pass(router) feeds every
// element once and returns false when it reported a failure.
template <typename Pass>
bool runPasses(const SubParams& p, const PartCut& cut, int64_t elements, Pass pass) {
    if (p.extract != 3 || p.split != PartCut::Alternating) return pass(Router(p, cut, 1, kEndless));
    if (elements == 0) return true;
    const int64_t parts = cut.partsFor(elements);
    for (int64_t first = 1; first <= parts; first += kOpenParts)
        if (!pass(Router(p, cut, first, addCapped(first, kOpenParts - 1)))) return false;
    return true;
}

enum class Outcome { Done, Skipped, Ended };

Outcome subBytes(Operation& op, const SubParams& p, const std::string& input, const std::vector<std::string>& guarded) {
    std::error_code error;
    const auto size = std::filesystem::file_size(input, error);
    tess::ByteInput in;
    if (error || !in.open(input)) {
        op.fail((input + kBytesOpenFailedText).c_str());
        return Outcome::Skipped;
    }
    const int64_t length = static_cast<int64_t>(size);
    const PartCut cut(p.split, p.size, p.count, length);
    PartFiles files(op, p, input, guarded, "", true);
    // A range gets its file however few elements it holds.
    if (p.extract != 3 && !files.file(1)) return Outcome::Skipped;

    bool readFailed = false;
    const bool ok = runPasses(p, cut, length, [&](const Router& route) {
        if (!in.rewind()) {
            readFailed = true;
            return false;
        }
        int64_t i = 0;
        while (i < length) {
            std::string_view block = in.block();
            if (block.empty()) break;
            if (static_cast<int64_t>(block.size()) > length - i) block = block.substr(0, static_cast<size_t>(length - i));
            for (size_t at = 0; at < block.size();) {
                const Route r = route.at(i);
                if (r.stop) return files.closeAll();
                const size_t n = static_cast<size_t>(std::min<int64_t>(r.end - i, static_cast<int64_t>(block.size() - at)));
                if (r.dest) {
                    tess::OutputFile* out = files.file(r.dest);
                    if (!out) return false;
                    out->write(block.substr(at, n));
                }
                at += n;
                i += static_cast<int64_t>(n);
            }
            in.take(block.size());
        }
        if (in.failed()) {
            readFailed = true;
            return false;
        }
        return files.closeAll();
    });
    if (readFailed) {
        files.closeAll();
        op.fail((input + kBytesOpenFailedText).c_str());
        return Outcome::Skipped;
    }
    if (ok) return Outcome::Done;
    // A part that cannot be created ends the whole split: its bytes must not
    // run on into the part before. A range's file only skips its input.
    return p.extract == 3 ? Outcome::Ended : Outcome::Skipped;
}

bool subRows(Operation& op, const SubParams& p, IDataReader& reader, const std::string& input,
             const std::vector<std::string>& guarded) {
    // Counting the rows takes a pass of its own: only where the cut needs it.
    const bool counted = p.split == PartCut::ByCount || (p.extract == 3 && p.split == PartCut::Alternating);
    const int64_t rows = counted ? reader.GetRowCount() : 0;
    const PartCut cut(p.split, p.size, p.count, rows);
    PartFiles files(op, p, input, guarded, reader.GetHeader(), false);
    if (p.extract != 3 && !files.file(1)) return false;
    return runPasses(p, cut, rows, [&](const Router& route) {
        if (reader.MoveFirst()) {
            int64_t i = 0;
            do {
                const Route r = route.at(i++);
                if (r.stop) break;
                if (!r.dest) continue;
                tess::OutputFile* out = files.file(r.dest);
                if (!out) return false;
                out->writeLine(lineBytes(reader));
            } while (reader.MoveNext());
        }
        return files.closeAll();
    });
}

// Each section to a file of its own named by its section line, the section
// line itself left out; from the second on the file's column-name line
// comes after the section's own comment lines.
bool subSections(Operation& op, IDataReader& reader, const std::string& input, ContentNamedFiles& names) {
    const std::string extension = extensionOf(input);
    const std::string columnLine = reader.GetColumnLineEx(nullptr);
    SectionWalker walk(reader, "", {}, SectionWalker::Start::FileTop);
    tess::OutputFile out;
    while (walk.nextSection()) {
        const std::vector<std::string>& block = walk.commentBlock();
        if (out.isOpen() && !op.closeOutput(out)) return false;
        std::string path;
        if (block.empty()) {
            path = tess::outputPathFor(input, "_Sub1");
            names.reserve(path);
        } else {
            path = names.pathFor(lineField(block.front(), 2, reader.GetSeps()), walk.number(), extension);
        }
        if (!op.createOutput(out, path, names.inputs())) return false;
        for (size_t i = 1; i < block.size(); ++i) out.writeLine(block[i]);
        if (!walk.isFirst()) out.write(columnLine);
        while (walk.nextRow()) out.writeLine(lineBytes(reader));
    }
    return !out.isOpen() || op.closeOutput(out);
}

bool partSizesValid(const SubParams& p) {
    if (p.kind == 3 || p.extract == 1) return true;
    const bool needsSize = p.split != PartCut::ByCount;
    const bool needsCount = p.split == PartCut::ByCount || p.split == PartCut::Alternating;
    return (!needsSize || p.size > 0) && (!needsCount || p.count > 0);
}

}  // namespace

// ------------------------------------------------------------ PartCut

PartCut::PartCut(int mode, int64_t size, int64_t count, int64_t elements)
    : m_mode(mode == ByCount ? ByCount : mode == Alternating ? Alternating : BySize),
      m_size(std::max<int64_t>(size, 1)),
      m_count(std::max<int64_t>(count, 1)) {
    if (m_mode == ByCount && elements > 0) {
        m_small = (elements - 1) / m_count;
        m_bigParts = elements - m_small * m_count;
    }
}

PartCut::Run PartCut::at(int64_t i) const {
    switch (m_mode) {
    case ByCount: {
        const int64_t big = m_small + 1;
        const int64_t bigEnd = m_bigParts * big;
        if (i < bigEnd) {
            const int64_t part = i / big + 1;
            return {part, part * big};
        }
        // Past what was counted (a file that grew since): the last part.
        if (m_small == 0) return {m_count, kEndless};
        const int64_t part = std::min(m_bigParts + (i - bigEnd) / m_small + 1, m_count);
        return {part, part == m_count ? kEndless : bigEnd + (part - m_bigParts) * m_small};
    }
    case Alternating: {
        const int64_t q = i % m_size;
        const int64_t part = q / m_count + 1;
        return {part, addCapped(i - q, std::min(m_size, addCapped(q - q % m_count, m_count)))};
    }
    case BySize:
    default: return {i / m_size + 1, addCapped(i - i % m_size, m_size)};
    }
}

int64_t PartCut::partsFor(int64_t elements) const {
    if (elements <= 0) return 0;
    switch (m_mode) {
    case ByCount: return std::min(m_count, elements);
    case Alternating: return (m_size - 1) / m_count + 1;
    case BySize:
    default: return (elements - 1) / m_size + 1;
    }
}

// ------------------------------------------------------------ the runs

bool runFileSepSub(const SepSubParams& p, tess::Feedback& feedback) {
    Operation op("Fun_FileSepSub", feedback);
    std::vector<std::string> inputs;
    if (!inputPaths(op, p.path, p.inputs, inputs)) return false;
    ContentNamedFiles names(folderOf(p.path), guardedFiles(inputs, p.path, p.inputs));
    for (const std::string& input : inputs) {
        ReaderHolder<IDataReader> reader;
        if (!openReader(op, reader, input)) return false;
        if (!sepSubInput(op, p, *reader.get(), input, names)) return false;
    }
    return true;
}

bool runFileSub(const SubParams& p, tess::Feedback& feedback) {
    if (!partSizesValid(p)) {
        feedback.reportFailure(kBadPartSizeText);
        return false;
    }
    Operation op("Fun_FileSub", feedback);
    std::vector<std::string> inputs;
    if (!inputPaths(op, p.path, p.inputs, inputs)) return false;
    const std::vector<std::string> guarded = guardedFiles(inputs, p.path, p.inputs);
    ContentNamedFiles names(folderOf(p.path), guarded);
    bool all = true;
    for (const std::string& input : inputs) {
        if (p.kind == 1) {
            const Outcome outcome = subBytes(op, p, input, guarded);
            if (outcome == Outcome::Ended) return false;
            all = all && outcome == Outcome::Done;
            continue;
        }
        ReaderHolder<IDataReader> reader;
        if (!openReader(op, reader, input)) return false;
        const bool ok = p.kind == 3 ? subSections(op, *reader.get(), input, names) : subRows(op, p, *reader.get(), input, guarded);
        if (!ok) return false;
    }
    return all;
}

}  // namespace brackwell
