#pragma once
// Sections of a data file: inside its data, a row whose first field begins
// with the comment mark ends one section and opens the next, named by that
// row's second field; a run of such rows is one opener. A split-format file
// keeps one sub-file per section this way. A file without comment rows in its
// data is one section.
//
//   brackwell::SectionWalker walk(reader, fileTitle, [&] { return op.newReader(); });
//   while (walk.nextSection()) {
//       ... start the section's curve, named walk.name() ...
//       while (walk.nextRow()) { ... reader.GetField(k) of the split row ... }
//       if (walk.isFirst() && walk.endedAtComment()) ... rename it by the header name ...
//   }
//
// From the first row of the second section on, the reader's header count is
// the line before the section's first row, so a row's number (field 0)
// counts from 1 in each section.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "libs/common/library.h"
#include "libs/reader/data_reader.h"

namespace brackwell {

class SectionWalker {
public:
    // reader is open on the file; the walk starts at its first data line.
    // newReader makes the second reader that rewind parks at each section's
    // start; without it rewind is not available.
    SectionWalker(IDataReader& reader, std::string firstName, std::function<IDataReader*()> newReader = {});
    SectionWalker(const SectionWalker&) = delete;
    SectionWalker& operator=(const SectionWalker&) = delete;

    // Moves on to the next section (the first on the first call), passing
    // over what is left of the current one. False when the file has no
    // further section. The first section always exists, with no rows when
    // the file has none.
    bool nextSection();

    // Makes the section's next data row current, split. False at the
    // section's end: an opening comment row, or the end of the file.
    bool nextRow();

    // Back to the section's first row: the next nextRow gives it again, with
    // the same line and row numbers. False without newReader, or when the
    // second reader cannot open the file.
    bool rewind();

    // The section's name: firstName for the first section, the second field
    // of its opening comment row for the others.
    const std::string& name() const { return m_name; }
    bool isFirst() const { return m_number == 1; }
    int64_t number() const { return m_number; }
    // Once nextRow has returned false: the section was ended by a comment
    // row, not by the end of the file.
    bool endedAtComment() const { return m_endedAtComment; }

private:
    void endSection(bool atComment);
    // Passes the opener's run of comment rows; the row after it, if any, is
    // the next section's first row.
    void passOpeners();
    void park();

    IDataReader& m_reader;
    std::function<IDataReader*()> m_newReader;
    std::unique_ptr<ReaderHolder<IDataReader>> m_parked;
    bool m_parkedOpen = false;

    std::string m_name;
    std::string m_nextName;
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
