#pragma once
// The split-format file ("分割式文件"): several sub-files in one data file,
// each a section that opens with a section line, a comment line of the mark,
// the section's index from 1 (no blank before it), one blank and its name:
//
//   %1 North          <- section 1's line
//   % X Y             <- the writer's header: after the first section line only
//   1 1
//   2 2
//   %2 East           <- section 2: its line, then its rows
//   3 3
//
// Since section lines are comment lines, the file is also an ordinary data
// file: Penwold's reader sees the first section line and the writer's header
// as the header (the last of them the column-name line) and every later
// section line as a data line that begins with the mark.
//
// Writing (every writer of the format goes through SplitFormatWriter):
//
//   tess::OutputFile out;  ... created ...
//   brackwell::SplitFormatWriter split(out, reader.GetMark(), "% X Y\r\n");
//   for each sub-file: split.beginSection(name); out.writeLine(row) ...
//
// Reading: the sections are those of the one section walker, walked from the
// file's top (toolbox/frame/sections.h):
//
//   brackwell::SectionWalker walk(reader, "", {}, brackwell::SectionWalker::Start::FileTop);
//   while (walk.nextSection()) {
//       walk.commentBlock()   the section line and the section's own comment lines
//                             (empty when the file begins with a body line)
//       walk.name()           field 2 of the section line
//       while (walk.nextRow()) ... lineBytes(reader) ...
//   }
//
// The walk moves the reader's header count so that rows count from 1 in each
// section; what the reader took from the header at Open (GetHeader,
// GetColumnLineEx: the file's column-name line) stays as it was.
//
// A comment line is one whose first field begins with the mark (blanks before
// the mark allowed); a run of comment lines is one block, so two section lines
// in a row make one section whose block holds both; a blank line is a body
// line, also right after a block; a name with a blank in it reads back as its
// first word.
#include <cstdint>
#include <string>
#include <string_view>

#include "libs/common/output.h"

namespace brackwell {

// The section line "<mark><index> <name>\r\n".
std::string sectionLine(char mark, int64_t index, std::string_view name);

// Writes the short form into an output already created: each section line
// with the next index, the header text right after the first one only, and
// nothing else; the caller writes each section's rows in between.
class SplitFormatWriter {
public:
    // header is written as it stands, line ends included ("" for none).
    SplitFormatWriter(tess::OutputFile& out, char mark, std::string header);

    // Opens the next section; its index, 1 for the first.
    int64_t beginSection(std::string_view name);
    int64_t sections() const { return m_sections; }

private:
    tess::OutputFile& m_out;
    char m_mark;
    std::string m_header;
    int64_t m_sections = 0;
};

}  // namespace brackwell
