#include "toolbox/frame/sections.h"

#include <utility>

#include "toolbox/frame/operation.h"

namespace brackwell {

SectionWalker::SectionWalker(IDataReader& reader, std::string firstName, std::function<IDataReader*()> newReader,
                             Start start)
    : m_reader(reader), m_newReader(std::move(newReader)), m_start(start), m_name(std::move(firstName)) {}

bool SectionWalker::nextSection() {
    if (m_number == 0) {
        m_number = 1;
        startFirstSection();
        park();
        return true;
    }
    while (nextRow()) {
    }
    // Whatever ended the section, the file is done unless a row follows or,
    // from the top, a comment block at the end of the file opened one more.
    if (!m_haveRow && !(m_endedAtComment && m_start == Start::FileTop)) return false;
    ++m_number;
    m_name = m_nextName;
    m_block.swap(m_nextBlock);
    m_nextBlock.clear();
    m_sectionDone = false;
    m_endedAtComment = false;
    park();
    return true;
}

void SectionWalker::startFirstSection() {
    if (m_start == Start::FirstDataRow) {
        m_haveRow = m_reader.MoveFirst() != 0;
        m_fileDone = !m_haveRow;
        return;
    }
    // The reader's own header stops at the first line that does not begin
    // with the mark itself; the block here ends where the first field stops
    // beginning with it, as every later block does.
    m_reader.SetHeaderCount(0);
    if (!m_reader.MoveToTop()) {
        m_fileDone = true;
        return;
    }
    m_reader.SplitLine();
    if (!isCommentRow(m_reader)) {
        m_haveRow = true;
        return;
    }
    openBlock();
    m_name = m_nextName;
    m_block.swap(m_nextBlock);
    m_nextBlock.clear();
}

bool SectionWalker::nextRow() {
    if (m_sectionDone) return false;
    if (!m_haveRow) {
        if (m_fileDone || !m_reader.MoveNext()) {
            m_fileDone = true;
            endSection(false);
            return false;
        }
    }
    m_haveRow = false;
    m_reader.SplitLine();
    if (isCommentRow(m_reader)) {
        openBlock();
        endSection(true);
        return false;
    }
    return true;
}

void SectionWalker::openBlock() {
    m_nextName = m_reader.GetFieldCount() >= 2 ? m_reader.GetField(2) : "";
    m_nextBlock.assign(1, std::string(lineBytes(m_reader)));
    while (m_reader.MoveNext()) {
        m_reader.SplitLine();
        if (isCommentRow(m_reader)) {
            m_nextBlock.emplace_back(lineBytes(m_reader));
            continue;
        }
        // The rows of the next section count from here; nextRow splits this
        // row again, so its number already counts that way.
        m_reader.SetHeaderCount(m_reader.GetLineNo() - 1);
        m_haveRow = true;
        return;
    }
    m_fileDone = true;
}

void SectionWalker::endSection(bool atComment) {
    m_sectionDone = true;
    m_endedAtComment = atComment;
}

void SectionWalker::park() {
    m_startHaveRow = m_haveRow;
    m_startFileDone = m_fileDone;
    m_startHeaderCount = m_reader.GetHeaderCount();
    if (!m_newReader || !m_haveRow) return;
    if (!m_parked) {
        m_parked = std::make_unique<ReaderHolder<IDataReader>>(m_newReader());
        m_parkedOpen = *m_parked && (*m_parked)->Open(m_reader.GetPath());
    }
    if (m_parkedOpen) (*m_parked)->CopyPosition(&m_reader);
}

bool SectionWalker::rewind() {
    if (m_number == 0) return false;
    if (m_startHaveRow) {
        // Reading the file again from its start would cost a pass over every
        // section before this one; the parked reader holds the position.
        if (!m_parkedOpen) return false;
        m_reader.CopyPosition(m_parked->get());
    }
    m_reader.SetHeaderCount(m_startHeaderCount);
    m_haveRow = m_startHaveRow;
    m_fileDone = m_startFileDone;
    m_sectionDone = false;
    m_endedAtComment = false;
    return true;
}

}  // namespace brackwell
