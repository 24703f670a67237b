/*
 * Writes sections one after another into an output the caller owns and must keep alive, each
 * opened by a numbered title line.
 */
#include "toolbox/spatial/split_format.h"

#include <utility>

namespace brackwell {

std::string sectionLine(char mark, int64_t index, std::string_view name) {
    std::string line(1, mark);
    line += std::to_string(index);
    line += ' ';
    line += name;
    line += "\r\n";
    return line;
}

SplitFormatWriter::SplitFormatWriter(tess::OutputFile& out, char mark, std::string header)
    : m_out(out), m_mark(mark), m_header(std::move(header)) {}

int64_t SplitFormatWriter::beginSection(std::string_view name) {
    // Counted before writing, so numbers start at 1 and the header follows the first title alone.
    ++m_sections;
    m_out.write(sectionLine(m_mark, m_sections, name));
    if (m_sections == 1) m_out.write(m_header);
    return m_sections;
}

}  // namespace brackwell
