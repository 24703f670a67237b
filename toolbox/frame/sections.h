#pragma once
// Sections of a data file: inside its data, a row whose first field begins
// with the comment mark ends one section and opens the next, named by that
// row's second field; a run of such rows is one opener, the section's
// comment block. A split-format file keeps one sub-file per section this way
// (toolbox/spatial/split_format.h). A file without comment rows in its data
// is one section.
//
//   brackwell::SectionWalker walk(reader, fileTitle, [&] { return op.newReader(); });
//   while (walk.nextSection()) {
//       ... start the section's curve, named walk.name() ...
//       while (walk.nextRow()) { ... reader.GetField(k) of the split row ... }
//       if (walk.isFirst() && walk.endedAtComment()) ... rename it by the header name ...
//   }
//
// The walk begins at the reader's first data row (the plots: the header is
// the first section's own) or at the file's first line (the split-format
// readers: the first section's comment block is the run of comment lines the
// file begins with, tested as every other block is, and a file that begins
// with a body line has a first section without one).
//
// From the first row of the second section on (from the file's top: of every
// section), the reader's header count is the line before the section's first
// row, so a row's number (field 0) counts from 1 in each section.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "libs/common/library.h"
#include "libs/reader/data_reader.h"

namespace brackwell {

class SectionWalker {
public:
    enum class Start {
        FirstDataRow,  // after the reader's header; a comment block at the file's end opens no section
        FileTop,       // from line 1; a comment block at the file's end is a last section without rows
    };

    // reader is open on the file. newReader makes the second reader that
    // rewind parks at each section's start; without it rewind is not
    // available.
    SectionWalker(IDataReader& reader, std::string firstName, std::function<IDataReader*()> newReader = {},
                  Start start = Start::FirstDataRow);
    SectionWalker(const SectionWalker&) = delete;
    SectionWalker& operator=(const SectionWalker&) = delete;

    // Moves on to the next section (the first on the first call), passing
    // over what is left of the current one. False when the file has no
    // further section. The first section always exists, with no rows when
    // the file has none.
    bool nextSection();

    // Makes the section's next data row current, split. False at the
    // section's end: an opening comment row, or the end of the file. A blank
    // line is a row.
    bool nextRow();

    // Back to the section's first row: the next nextRow gives it again, with
    // the same line and row numbers. False without newReader, or when the
    // second reader cannot open the file.
    bool rewind();

    // The section's name: the second field of the first line of its comment
    // block ("" when that line has one field only); firstName for a first
    // section without a block of its own (from the first data row: always).
    const std::string& name() const { return m_name; }
    // The section's comment lines in file order, each as read without its
    // line end: its section line first, then the lines of its own header.
    // Empty for a first section without a block of its own.
    const std::vector<std::string>& commentBlock() const { return m_block; }
    bool isFirst() const { return m_number == 1; }
    int64_t number() const { return m_number; }
    // Once nextRow has returned false: the section was ended by a comment
    // row, not by the end of the file.
    bool endedAtComment() const { return m_endedAtComment; }

private:
    void startFirstSection();
    void endSection(bool atComment);
    // Takes the comment row just split as the next section's first comment
    // line and passes the rest of its run; the row after it, if any, is the
    // next section's first row.
    void openBlock();
    void park();

    IDataReader& m_reader;
    std::function<IDataReader*()> m_newReader;
    Start m_start;
    std::unique_ptr<ReaderHolder<IDataReader>> m_parked;
    bool m_parkedOpen = false;

    std::string m_name;
    std::string m_nextName;
    std::vector<std::string> m_block;
    std::vector<std::string> m_nextBlock;
    int64_t m_number = 0;
    bool m_haveRow = false;        // the current line is the section's next row, not yet given out
    bool m_fileDone = false;       // nothing after the current line
    bool m_sectionDone = false;
    bool m_endedAtComment = false;

    // The state at the section's start, for rewind.
    bool m_startHaveRow = false;
    bool m_startFileDone = false;
    int64_t m_startHeaderCount = 0;  // the end of a section already counts rows for the next
};

}  // namespace brackwell
