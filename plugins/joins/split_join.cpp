#include "plugins/joins/split_join.h"

#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "libs/common/crlf_lines.h"
#include "libs/common/output.h"
#include "libs/reader/plain_text.h"

namespace jessamond {

using tess::PlainTextFile;
using tess::withoutTrailingCRs;

namespace {

// The header of a plain file: its leading lines that are not empty and begin
// with "%". A CRLF file's empty line reads as a lone CR: a data line.
struct PlainHeader {
    std::string text;        // each line without trailing CRs, with "\r\n"
    std::string columnLine;  // the last header line without CRs; "" without header
    int64_t lines = 0;
};

// Reads the header from the start; firstLine receives the line that ended it
// ("" when the file ended first) and the result tells whether there was one.
bool readHeader(PlainTextFile& in, PlainHeader& header, std::string& firstLine) {
    std::string line;
    while (in.readLine(line)) {
        if (!tess::isPlainHeaderLine(line)) {
            firstLine = line;
            return true;
        }
        ++header.lines;
        header.columnLine.assign(withoutTrailingCRs(line));
        header.text.append(header.columnLine).append("\r\n");
    }
    firstLine.clear();
    return false;
}

bool skipLines(PlainTextFile& in, int64_t n) {
    std::string line;
    for (int64_t i = 0; i < n; ++i)
        if (!in.readLine(line)) return false;
    return true;
}

std::string nameLines(const std::vector<std::string>& inputs) {
    std::string text;
    for (const std::string& input : inputs) text.append("% ").append(tess::fileNameOf(input)).append("\r\n");
    return text;
}

bool finish(tess::OutputFile& out, tess::Feedback& feedback) {
    if (out.close()) return true;
    feedback.reportFailure(tess::kWriteFailedText);
    return false;
}

}  // namespace

BreakResult runBreak(const BreakParams& params, tess::Feedback& feedback) {
    BreakResult result;
    PlainTextFile in;
    if (!in.open(params.path)) {
        feedback.reportFailure(tess::kOpenFailedText);
        return result;
    }
    PlainHeader header;
    std::string line;
    const bool hasData = readHeader(in, header, line);
    int64_t total = header.lines + (hasData ? 1 : 0);
    while (in.readLine(line)) ++total;
    const int64_t count = params.bodyOnly ? total - header.lines : total;

    if (count <= 0) {
        feedback.reportFailure(kEmptySourceText);
        return result;
    }
    if (params.pieces == 0) {
        feedback.reportFailure(kPieceCountText);
        return result;
    }
    if (count < static_cast<int64_t>(params.pieces)) {
        feedback.reportFailure(kPieceOverflowText);
        return result;
    }

    const int64_t pieces = params.pieces;
    const int64_t per = count / pieces;
    in.rewind();
    if (params.bodyOnly) skipLines(in, header.lines);
    for (int64_t k = 1; k <= pieces; ++k) {
        tess::OutputFile out;
        const std::string path = tess::numberedOutputPathFor(params.path, kBreakSuffixFormat, k);
        if (!out.create(path, {params.path})) {
            feedback.reportFailure(tess::kWriteFailedText);
            return result;
        }
        // A piece that begins with the input's header or its line 1 begins
        // with its byte-order mark too.
        if (k == 1 || (params.bodyOnly && header.lines > 0)) out.write(in.byteOrderMark());
        if (params.bodyOnly) out.write(header.text);
        if (k < pieces) {
            for (int64_t i = 0; i < per && in.readLine(line); ++i) out.writeLine(withoutTrailingCRs(line));
        } else {
            while (in.readLine(line)) out.writeLine(withoutTrailingCRs(line));
        }
        if (!finish(out, feedback)) return result;
        result.outputs.push_back(path);
    }
    result.ok = true;
    return result;
}

JoinResult runJoinRow(const JoinRowParams& params, tess::Feedback& feedback) {
    JoinResult result;
    if (params.inputs.empty()) {
        feedback.reportFailure(kNoFileChosenText);
        return result;
    }
    result.outputPath = tess::outputPathFor(params.inputs.front(), kJoinRowSuffix);
    tess::OutputFile out;
    if (!out.create(result.outputPath, params.inputs)) {
        feedback.reportFailure(tess::kWriteFailedText);
        return result;
    }
    // Line 1 of every input begins after its byte-order mark, so that a
    // header behind one is seen as a header. The first input's mark opens
    // the output, which holds its text; a later one's would stand inside it,
    // where it marks nothing, and is left out.
    auto first = std::make_unique<tess::ByteInput>();
    const bool firstOpen = first->open(params.inputs.front());
    if (firstOpen && tess::skipByteOrderMark(*first)) out.write(tess::kByteOrderMark);
    out.write(nameLines(params.inputs));
    tess::CrLfLines lines(out);
    std::string line;
    for (size_t i = 0; i < params.inputs.size(); ++i) {
        std::unique_ptr<tess::ByteInput> in = std::move(first);
        bool read = firstOpen;
        if (i > 0) {
            in = std::make_unique<tess::ByteInput>();
            read = in->open(params.inputs[i]);
            if (read) tess::skipByteOrderMark(*in);
        }
        if (read && !params.keepAllHeaders && i > 0) {
            // A file of header lines only still gives its (empty) first line.
            bool more = tess::readLine(*in, line);
            while (more && tess::isPlainHeaderLine(line)) more = tess::readLine(*in, line);
            lines.line(line);
        }
        if (!read || !lines.copyRest(*in)) {
            lines.flush();
            out.close();
            feedback.reportFailure(kReadFailedText);
            return result;
        }
    }
    lines.flush();
    result.ok = finish(out, feedback);
    return result;
}

namespace {

// What the first pass learns of one input of a column join.
struct ColumnInput {
    std::string path;
    int64_t skip = 0;  // lines before its second data line
};

// The inputs a column join may hold open at once: the process's soft limit
// on open files, raised towards its hard limit when the join needs more,
// less the files already open and a margin for the output and temporaries.
// Capped, because every open input holds a read buffer.
size_t openInputBudget(size_t wanted) {
    constexpr size_t kCap = 4096;
    constexpr size_t kMargin = 16;
    size_t inUse = 0;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        while (::readdir(dir)) ++inUse;
        ::closedir(dir);
    }
    rlimit rl{};
    if (::getrlimit(RLIMIT_NOFILE, &rl) != 0) return 2;
    const rlim_t needed = std::min(wanted, kCap) + inUse + kMargin;
    if (rl.rlim_cur != RLIM_INFINITY && rl.rlim_cur < needed) {
        rlimit raised = rl;
        raised.rlim_cur = (rl.rlim_max == RLIM_INFINITY || rl.rlim_max >= needed) ? needed : rl.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) rl = raised;
    }
    const rlim_t limit = rl.rlim_cur == RLIM_INFINITY ? needed : rl.rlim_cur;
    const size_t free = limit > inUse + kMargin ? static_cast<size_t>(limit - inUse - kMargin) : 0;
    return std::clamp<size_t>(free, 2, kCap);
}

// A temporary file beside the output, removed when dropped.
struct TempFile {
    std::string path;
    ~TempFile() {
        if (!path.empty()) ::unlink(path.c_str());
    }
};

class RowJoiner {
public:
    RowJoiner(int64_t rows, size_t budget, std::string tempFolder)
        : m_rows(rows), m_budget(std::max<size_t>(budget, 2)), m_tempFolder(std::move(tempFolder)) {}

    // The text to report when join failed; "" for a failed write.
    const char* failure = "";

    // Writes rows lines, each the next line of every source in order joined
    // by single blanks, a source out of lines giving a lone blank. With more
    // sources than may be open, batches of them are joined into temporary
    // files first: every temporary holds exactly rows lines, and joining its
    // lines by blanks again gives the very rows a single pass would.
    bool join(const std::vector<ColumnInput>& sources, tess::OutputFile& out, const char* lineEnd) {
        if (sources.size() <= m_budget) return joinOpen(sources, out, lineEnd);
        std::vector<std::unique_ptr<TempFile>> temps;
        std::vector<ColumnInput> next;
        for (size_t at = 0; at < sources.size(); at += m_budget) {
            const std::vector<ColumnInput> batch(sources.begin() + at,
                                                 sources.begin() + std::min(sources.size(), at + m_budget));
            auto temp = std::make_unique<TempFile>();
            std::string pattern = m_tempFolder + ".tess_joincol_XXXXXX";
            const int fd = ::mkstemp(pattern.data());
            if (fd < 0) return false;
            ::close(fd);
            temp->path = pattern;
            tess::OutputFile part;
            const bool joined = part.create(temp->path) && join(batch, part, "\n");
            if (!part.close() || !joined) return false;
            next.push_back({temp->path, 0});
            temps.push_back(std::move(temp));
        }
        return join(next, out, lineEnd);
    }

private:
    bool joinOpen(const std::vector<ColumnInput>& sources, tess::OutputFile& out, const char* lineEnd) {
        std::vector<std::unique_ptr<PlainTextFile>> files;
        constexpr size_t kSmallBuffer = 8192;
        for (const ColumnInput& s : sources) {
            auto f = std::make_unique<PlainTextFile>();
            if (!f->open(s.path, sources.size() > 64 ? kSmallBuffer : 0)) {
                // Read once already: it went away or the process ran out of files.
                failure = kReadFailedText;
                return false;
            }
            skipLines(*f, s.skip);
            files.push_back(std::move(f));
        }
        std::string row, line;
        for (int64_t j = 0; j < m_rows; ++j) {
            row.clear();
            for (size_t i = 0; i < files.size(); ++i) {
                if (i > 0) row.push_back(' ');
                if (files[i]->readLine(line))
                    row.append(withoutTrailingCRs(line));
                else
                    row.push_back(' ');
            }
            row.append(lineEnd);
            if (!out.write(row)) return false;
        }
        return true;
    }

    int64_t m_rows;
    size_t m_budget;
    std::string m_tempFolder;
};

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

JoinResult runJoinCol(const JoinColParams& params, tess::Feedback& feedback) {
    JoinResult result;
    if (params.inputs.empty()) {
        feedback.reportFailure(kNoFileChosenText);
        return result;
    }
    // First pass, one input at a time: headers, first rows and row counts.
    std::string joinedHeader, joinedColumns, firstRow, line;
    std::string_view bom;
    std::vector<ColumnInput> sources;
    int64_t rows = 0;
    bool equal = true;
    for (size_t i = 0; i < params.inputs.size(); ++i) {
        PlainTextFile in;
        if (!in.open(params.inputs[i])) {
            feedback.reportFailure(kReadFailedText);
            return result;
        }
        PlainHeader header;
        const bool hasData = readHeader(in, header, line);
        int64_t dataLines = hasData ? 1 : 0;
        std::string more;
        while (in.readLine(more)) ++dataLines;
        dataLines = std::max<int64_t>(dataLines, 1);
        if (i == 0) {
            // The first input's byte-order mark opens the output, which
            // holds its text; a later one's would stand inside it.
            bom = in.byteOrderMark();
            joinedHeader = header.text;
            joinedColumns = header.columnLine;
            firstRow.assign(withoutTrailingCRs(line));
            rows = dataLines;
        } else {
            if (params.includeHeaders) joinedHeader += header.text;
            firstRow.append(" ").append(withoutTrailingCRs(line));
            if (header.lines > 0) {
                const size_t marks = header.columnLine.find_first_not_of(tess::kPlainMark);
                joinedColumns.append(" ").append(marks == std::string::npos ? "" : header.columnLine.substr(marks));
            }
            if (dataLines != rows) equal = false;
            rows = std::max(rows, dataLines);
        }
        sources.push_back({params.inputs[i], header.lines + (hasData ? 1 : 0)});
    }
    if (!equal && params.continueWithUnequalRows && !params.continueWithUnequalRows()) {
        result.cancelled = true;
        return result;
    }

    result.outputPath = tess::outputPathFor(params.inputs.front(), kJoinColSuffix);
    tess::OutputFile out;
    if (!out.create(result.outputPath, params.inputs)) {
        feedback.reportFailure(tess::kWriteFailedText);
        return result;
    }
    out.write(bom);
    out.write(nameLines(params.inputs));
    out.writeLine("% ");
    if (!joinedHeader.empty()) out.write(joinedHeader);
    if (!joinedColumns.empty()) {
        if (joinedColumns.front() != tess::kPlainMark) out.write("% ");
        out.writeLine(joinedColumns);
    }
    out.writeLine(firstRow);

    const size_t budget = params.maxOpenInputs ? params.maxOpenInputs : openInputBudget(sources.size());
    RowJoiner joiner(rows - 1, budget, folderOf(result.outputPath));
    if (!joiner.join(sources, out, "\r\n")) {
        out.close();
        feedback.reportFailure(*joiner.failure ? joiner.failure : tess::kWriteFailedText);
        return result;
    }
    result.ok = finish(out, feedback);
    return result;
}

}  // namespace jessamond
