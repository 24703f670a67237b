#pragma once
// The copies the host writes of the shown file: with chosen lines commented
// out or back in (注释, 反注释), and with the page as edited in the list
// (保存). Every line is written without a CR of its own and ended by "\r\n".
// Plain C++ over the shown file's view, so it runs without a window.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/page_file.h"

namespace tess::host {

enum class CopyStatus {
    Done,
    CreateFailed,  // the output could not be made, or it is the shown file itself
    ReadFailed,    // the shown file could not be read to its end
    WriteFailed,   // a write or the close failed
};

// The line with the mark and a blank put in front (comment), or without its
// whole leading run of marks (uncomment; a blank after the marks stays).
std::string CommentedLine(std::string_view line, char mark);
std::string UncommentedLine(std::string_view line, char mark);

// Writes every line of `shown` to outPath; the lines whose numbers (from 1)
// are in `lines` are commented or uncommented. The output is refused when it
// is the shown file (shownPath), which it would otherwise truncate.
CopyStatus WriteMarkedCopy(const PageFile& shown, const std::string& shownPath, const std::string& outPath,
                           const std::vector<uint64_t>& lines, char mark, bool comment);

// Writes the shown file with the page replaced: the `linesBefore` lines before
// the page, then `rows` (the list as it is now), then every line after the
// `pageLines` lines the page was read from. Refused for the shown file.
CopyStatus WriteSavedCopy(const PageFile& shown, const std::string& shownPath, const std::string& outPath,
                          uint64_t linesBefore, uint64_t pageLines, const std::vector<std::string>& rows);

}  // namespace tess::host
