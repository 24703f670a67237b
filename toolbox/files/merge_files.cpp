/*
 * Joins files into one output, or repeats a file's content in an output of its own. Byte merging
 * copies blocks; row and column merging go through readers, which know the header and the comment
 * mark. Where files are dealt out in turn, bytes and rows share one loop, which asks a callback
 * for up to n elements and learns from the count returned when a source is running dry. Outputs
 * are created with the input paths passed along, and are closed on the failure paths too, so a
 * write error can still come to light.
 */
#include "toolbox/files/merge_files.h"

#include <memory>

#include "libs/common/output.h"
#include "libs/common/read_only_file.h"
#include "libs/reader/plain_text.h"
#include "toolbox/files/file_inputs.h"
#include "toolbox/files/line_repair.h"
#include "toolbox/spatial/split_format.h"

namespace brackwell {
namespace {

inline constexpr char kExpandOpenFailedText[] = ":Open File Failed!";
inline constexpr char kExpandWriteFailedText[] = ":Write File Failed!";

void failPath(Operation& op, const std::string& path, const char* text) { op.fail((path + text).c_str()); }

// Copies up to n bytes of in to out; the count copied.
int64_t copyBytes(tess::ByteInput& in, tess::OutputFile& out, int64_t n) {
    // A block may hold fewer bytes than asked for, so copying goes on until n is reached or the
    // input has no more. A count below n therefore means that the input has ended or cannot be
    // read further.
    int64_t copied = 0;
    while (copied < n) {
        const std::string_view block = in.block();
        if (block.empty()) break;
        // The minimum is taken in 64 bits and is never above the block's size, so the cast to
        // size_t loses nothing.
        const size_t k = static_cast<size_t>(std::min<int64_t>(n - copied, static_cast<int64_t>(block.size())));
        out.write(block.substr(0, k));
        in.take(k);
        copied += static_cast<int64_t>(k);
    }
    return copied;
}

// Cycles of dealing: each source in turn gives up to `deal` elements, a
// cycle ending early once it has given `limit` (when limited); until a
// cycle gives nothing. give(i, n) hands on up to n elements of source i and
// returns how many it had.
template <typename Give>
void dealCycles(size_t sources, const MergeParams& p, Give give) {
    // With deal 4, limit 10 and three full sources a cycle gives 4, 4 and 2, and the next begins
    // again at the first source. When the first source has just 1 element left, the cycle gives 1,
    // 4 and 4, as the limit counts what was given, not what was asked for.
    for (;;) {
        int64_t cycle = 0;
        for (size_t i = 0; i < sources; ++i) {
            const int64_t want = p.limited ? std::min(p.deal, p.limit - cycle) : p.deal;
            // Ends the cycle once the limit is used up. A deal of zero or less also stops here
            // with nothing given, and the test below then ends the dealing instead of looping
            // forever.
            if (want <= 0) break;
            cycle += give(i, want);
        }
        // A source that has run out gives 0 and is passed over while others still have elements,
        // so the end is a whole cycle without any.
        if (cycle == 0) return;
    }
}

// Needs at least one file: front() on an empty list is undefined. The exported entry points check
// this before they call the merges.
std::string joinPath(const std::vector<std::string>& files) { return tess::outputPathFor(files.front(), "_Join"); }

// Bytes, into an output named after the first file that none of the files
// can be (selecting the output of an earlier run among them leaves it be).
bool mergeBytes(Operation& op, const MergeParams& p) {
    const std::string path = joinPath(p.files);
    tess::OutputFile out;
    if (!out.create(path, p.files)) {
        failPath(op, path, kBytesWriteFailedText);
        return false;
    }
    // The output is closed whatever happened before, but a close error is reported just when
    // nothing else has failed, so the first failure is the one the user sees.
    auto finish = [&](bool ok) {
        if (!out.close() && ok) {
            failPath(op, path, kBytesWriteFailedText);
            return false;
        }
        return ok;
    };
    if (p.order == 1) {
        for (const std::string& file : p.files) {
            tess::ReadOnlyFile in;
            if (!in.open(file) || !out.copyRest(in.descriptor())) {
                failPath(op, file, kBytesOpenFailedText);
                return finish(false);
            }
        }
        return finish(true);
    }
    // Dealing comes back to a file many times, so all inputs stay open together, each keeping its
    // own read position. They are all opened before the first byte is dealt.
    std::vector<std::unique_ptr<tess::ByteInput>> inputs;
    for (const std::string& file : p.files) {
        auto in = std::make_unique<tess::ByteInput>();
        if (!in->open(file)) {
            failPath(op, file, kBytesOpenFailedText);
            return finish(false);
        }
        inputs.push_back(std::move(in));
    }
    dealCycles(inputs.size(), p, [&](size_t i, int64_t n) { return copyBytes(*inputs[i], out, n); });
    return finish(true);
}

// A reader together with its place in the body rows. The current row has to be written or copied
// before MoveNext, which puts the next one in its place.
struct OpenInput {
    ReaderHolder<IDataReader> reader;
    bool more = false;  // a row is current and not yet taken
};

bool openAll(Operation& op, const std::vector<std::string>& files, std::vector<OpenInput>& inputs) {
    // inputs holds one element per file already.
    if (!op.bindPenwold()) return false;
    for (size_t i = 0; i < files.size(); ++i) {
        inputs[i].reader.reset(op.newReader());
        if (!inputs[i].reader || !inputs[i].reader->Open(files[i].c_str())) {
            op.fail(op.texts().openFailed);
            return false;
        }
        // A file without body rows is no failure: more is false from the start and the file gives
        // nothing.
        inputs[i].more = inputs[i].reader->MoveFirst();
    }
    return true;
}

// The lines of one file that pre-repair keeps: whole, not blank, and body
// lines, save the comment lines the first file begins with.
bool writeRepaired(const std::string& file, char mark, bool keepLeadingComments, bool opensOutput,
                   tess::OutputFile& out) {
    FileLines lines;
    if (!lines.open(file)) return false;
    // FileLines has passed over the byte-order mark, so it is put back here, and just for the file
    // whose bytes begin the output. Further on it would be stray bytes within the text.
    if (opensOutput) out.write(lines.byteOrderMark());
    std::string_view raw;
    bool terminated = false;
    bool leading = keepLeadingComments;
    while (lines.next(raw, terminated)) {
        const bool comment = !raw.empty() && raw.front() == mark;
        // The first line that is no comment ends the leading block, even when that line is itself
        // dropped. With mark '%', the lines "%a", "", "%b", "1 2" leave "%a" and "1 2".
        if (!comment) leading = false;
        if (!isWholeLine(raw, terminated) || isBlankLine(raw) || (comment && !leading)) continue;
        // writeLine adds the line end itself, so a CR kept from a CRLF file would give mixed line
        // ends.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        out.writeLine(raw);
    }
    // next() returns false at the end of the file and on a read error alike; without this test a
    // half-read file would pass as complete.
    return !lines.failed();
}

bool mergeRows(Operation& op, const MergeParams& p) {
    tess::OutputFile out;
    if (!op.createOutput(out, joinPath(p.files), p.files)) return false;
    // closeOutput stands first in the condition: the other way round, a false ok would skip it and
    // leave the output unclosed.
    auto finish = [&](bool ok) { return op.closeOutput(out) && ok; };

    if (p.order == 2) {
        std::vector<OpenInput> inputs(p.files.size());
        if (!openAll(op, p.files, inputs)) return finish(false);
        out.write(inputs.front().reader->GetHeader());
        dealCycles(inputs.size(), p, [&](size_t i, int64_t n) {
            OpenInput& in = inputs[i];
            int64_t given = 0;
            for (; given < n && in.more; ++given) {
                out.writeLine(lineBytes(*in.reader.get()));
                in.more = in.reader->MoveNext();
            }
            return given;
        });
        return finish(true);
    }

    if (!op.bindPenwold()) return finish(false);
    // One writer serves all files, made at the first with that file's mark and header.
    std::unique_ptr<SplitFormatWriter> split;
    for (size_t i = 0; i < p.files.size(); ++i) {
        const std::string& file = p.files[i];
        ReaderHolder<IDataReader> reader(op.newReader());
        if (!reader || !reader->Open(file.c_str())) {
            op.fail(op.texts().openFailed);
            return finish(false);
        }
        // Pre-repair takes the first file's header from its own lines.
        const std::string header = i == 0 && !p.preRepair ? reader->GetHeader() : "";
        if (p.openers) {
            if (!split) split = std::make_unique<SplitFormatWriter>(out, reader->GetMark(), header);
            split->beginSection(tess::fileTitleOf(file));
        } else {
            out.write(header);
        }
        if (p.preRepair) {
            // Here the reader serves for its comment mark; the lines themselves are read afresh as
            // bytes, since the tests need the raw line ends and zero bytes.
            if (!writeRepaired(file, reader->GetMark(), i == 0, i == 0 && !p.openers, out)) {
                op.fail(op.texts().openFailed);
                return finish(false);
            }
        } else if (reader->MoveFirst()) {
            do out.writeLine(lineBytes(*reader.get()));
            while (reader->MoveNext());
        }
    }
    return finish(true);
}

// Takes off all marks in front but no blanks after them: with mark '%', "%%x y" becomes "x y" and
// "% x" becomes " x". Otherwise a mark would stand in the middle of the joined name line.
std::string withoutLeadingMarks(std::string_view line, char mark) {
    while (!line.empty() && line.front() == mark) line.remove_prefix(1);
    return std::string(line);
}

// Columns: every row of the first file with the rows of the others beside
// it, a file that has run out giving its last row again.
bool mergeColumns(Operation& op, const MergeParams& p) {
    tess::OutputFile out;
    if (!op.createOutput(out, joinPath(p.files), p.files)) return false;
    auto finish = [&](bool ok) { return op.closeOutput(out) && ok; };
    std::vector<OpenInput> inputs(p.files.size());
    if (!openAll(op, p.files, inputs)) return finish(false);

    IDataReader& first = *inputs.front().reader.get();
    // The column line is taken apart from the rest of the header so that the other files' names
    // can be added to its end.
    std::string names = first.GetHeaderWithoutColumnLine();
    names += first.GetColumnLine();
    for (size_t i = 1; i < inputs.size(); ++i)
        names += " " + withoutLeadingMarks(inputs[i].reader->GetColumnLine(), inputs[i].reader->GetMark());
    out.writeLine(names);

    // The first file sets the number of rows. If it has three and the second has "7" and "8", the
    // second gives 7, 8, 8; rows it has beyond the third are not written. A file without body rows
    // adds a blank and an empty text.
    std::vector<std::string> last(inputs.size());
    while (inputs.front().more) {
        std::string row(lineBytes(first));
        for (size_t i = 1; i < inputs.size(); ++i) {
            OpenInput& in = inputs[i];
            if (in.more) {
                last[i] = lineBytes(*in.reader.get());
                in.more = in.reader->MoveNext();
            }
            row += ' ';
            row += last[i];
        }
        out.writeLine(row);
        inputs.front().more = first.MoveNext();
    }
    return finish(true);
}

bool expandInput(Operation& op, const ExpandParams& p, const std::string& input, const std::vector<std::string>& guarded) {
    const std::string path = tess::outputPathFor(input, "_Expand");
    tess::OutputFile out;
    if (p.mode == 2) {
        tess::ReadOnlyFile in;
        if (!in.open(input)) {
            failPath(op, input, kExpandOpenFailedText);
            return false;
        }
        if (!out.create(path, guarded)) {
            failPath(op, path, kExpandWriteFailedText);
            return false;
        }
        // copyRest leaves the descriptor at the end of the file, so every pass must rewind first.
        // Zero times leaves an empty output.
        for (int64_t k = 0; k < p.times; ++k)
            if (!in.rewind() || !out.copyRest(in.descriptor())) {
                failPath(op, input, kExpandOpenFailedText);
                out.close();
                return false;
            }
        if (!out.close()) {
            failPath(op, path, kExpandWriteFailedText);
            return false;
        }
        return true;
    }

    ReaderHolder<IDataReader> reader(op.newReader());
    if (!reader || !reader->Open(input.c_str())) {
        op.fail(op.texts().openFailed);
        return false;
    }
    if (!op.createOutput(out, path, guarded)) return false;
    out.write(reader->GetHeader());
    // The body lines as they are in the file, a CR before the line feed kept
    // and zero bytes too: each ended by "\n".
    const int64_t headerLines = reader->GetHeaderCount();
    for (int64_t k = 0; k < p.times; ++k) {
        FileLines lines;
        if (!lines.open(input)) {
            op.fail(op.texts().openFailed);
            out.close();
            return false;
        }
        std::string_view raw;
        bool terminated = false;
        for (int64_t line = 0; lines.next(raw, terminated); ++line) {
            if (line < headerLines) continue;
            out.write(raw);
            // A last line without a line feed gets one here; otherwise the first body line of the
            // next pass would run on from it.
            out.write("\n");
        }
    }
    return op.closeOutput(out);
}

}  // namespace

bool runFileMerge(const MergeParams& p, tess::Feedback& feedback) {
    Operation op("Fun_FileMerge", feedback);
    if (p.files.empty()) {
        op.fail(kNoneSelectedText);
        return false;
    }
    switch (p.mode) {
    case 2: return mergeRows(op, p);
    case 3: return mergeColumns(op, p);
    // Any mode other than 2 or 3 merges bytes.
    default: return mergeBytes(op, p);
    }
}

bool runFileJoin(const std::vector<std::string>& files, tess::Feedback& feedback) {
    // The defaults carry the meaning: order 1 makes mergeBytes append the files whole, without
    // dealing.
    MergeParams p;
    p.files = files;
    Operation op("Fun_FileJoin", feedback);
    if (files.empty()) {
        op.fail(kNoneSelectedText);
        return false;
    }
    return mergeBytes(op, p);
}

bool runFileExpand(const ExpandParams& p, tess::Feedback& feedback) {
    Operation op("Fun_FileExpand", feedback);
    std::vector<std::string> inputs;
    if (!inputPaths(op, p.path, Inputs::FileSet, inputs)) return false;
    for (const std::string& input : inputs) {
        // An output name may coincide with another input or with the list itself, so all of them
        // are guarded, not just the file being expanded.
        std::vector<std::string> guarded = inputs;
        guarded.push_back(p.path);
        // The first failure ends the run; outputs already finished for earlier inputs stay.
        if (!expandInput(op, p, input, guarded)) return false;
    }
    return true;
}

}  // namespace brackwell
