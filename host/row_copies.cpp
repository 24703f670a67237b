#include "host/row_copies.h"

#include <algorithm>

#include "libs/common/output.h"

namespace tess::host {
namespace {

std::string_view withoutTrailingCRs(std::string_view line) {
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// Creates the output (never the shown file), lets `write` fill it and closes
// it. A copy begins as the shown file does: with its byte-order mark, which
// is no part of line 1.
template <typename WriteFn>
CopyStatus writeCopy(const PageFile& shown, const std::string& shownPath, const std::string& outPath, WriteFn write) {
    tess::OutputFile out;
    if (!out.create(outPath, {shownPath})) return CopyStatus::CreateFailed;
    out.write(shown.ByteOrderMark());
    bool read = write(out);
    bool written = out.close();
    if (!read) return CopyStatus::ReadFailed;
    return written ? CopyStatus::Done : CopyStatus::WriteFailed;
}

}  // namespace

std::string CommentedLine(std::string_view line, char mark) {
    std::string out;
    out.reserve(line.size() + 2);
    out += mark;
    out += ' ';
    out += line;
    return out;
}

std::string UncommentedLine(std::string_view line, char mark) {
    size_t marks = 0;
    while (marks < line.size() && line[marks] == mark) ++marks;
    return std::string(line.substr(marks));
}

CopyStatus WriteMarkedCopy(const PageFile& shown, const std::string& shownPath, const std::string& outPath,
                           const std::vector<uint64_t>& lines, char mark, bool comment) {
    std::vector<uint64_t> chosen = lines;
    std::sort(chosen.begin(), chosen.end());
    return writeCopy(shown, shownPath, outPath, [&](tess::OutputFile& out) {
        auto next = chosen.begin();
        return shown.ForEachLine(1, [&](uint64_t lineNo, std::string_view raw) {
            std::string_view line = withoutTrailingCRs(raw);
            while (next != chosen.end() && *next < lineNo) ++next;
            if (next != chosen.end() && *next == lineNo)
                out.writeLine(comment ? CommentedLine(line, mark) : UncommentedLine(line, mark));
            else
                out.writeLine(line);
            return !out.failed();
        });
    });
}

CopyStatus WriteSavedCopy(const PageFile& shown, const std::string& shownPath, const std::string& outPath,
                          uint64_t linesBefore, uint64_t pageLines, const std::vector<std::string>& rows) {
    return writeCopy(shown, shownPath, outPath, [&](tess::OutputFile& out) {
        bool rowsWritten = false;
        auto writeRows = [&] {
            for (const std::string& row : rows) out.writeLine(withoutTrailingCRs(row));
            rowsWritten = true;
        };
        bool ok = shown.ForEachLine(1, [&](uint64_t lineNo, std::string_view raw) {
            if (lineNo > linesBefore && !rowsWritten) writeRows();
            // The lines the page was read from are replaced by the list.
            if (lineNo <= linesBefore || lineNo > linesBefore + pageLines) out.writeLine(withoutTrailingCRs(raw));
            return !out.failed();
        });
        // A page at the very end of the file, or an empty file.
        if (ok && !rowsWritten) writeRows();
        return ok;
    });
}

}  // namespace tess::host
