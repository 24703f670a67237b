/*
 * Splits a file's bytes into lines across read blocks and judges whether a line is finished or
 * blank, so callers can drop what a stopped logger left behind.
 */
#include "toolbox/files/line_repair.h"

namespace brackwell {

bool isWholeLine(std::string_view raw, bool terminated) {
    if (raw.find('\0') != std::string_view::npos) return false;
    return terminated || (!raw.empty() && raw.back() == '\r');
}

bool isBlankLine(std::string_view raw) { return raw.find_first_not_of(" ,\r\t") == std::string_view::npos; }

bool FileLines::next(std::string_view& raw, bool& terminated) {
    m_line.clear();
    // A line may span several blocks, so its pieces gather in m_line until a line feed turns up.
    for (;;) {
        const std::string_view block = m_in.block();
        if (block.empty()) break;
        const size_t lf = block.find('\n');
        if (lf != std::string_view::npos) {
            m_line.append(block.data(), lf);
            m_in.take(lf + 1);
            raw = m_line;
            terminated = true;
            return true;
        }
        m_line.append(block.data(), block.size());
        m_in.take(block.size());
    }
    raw = m_line;
    terminated = false;
    // "5 6\n" gives one line, not a second empty one.
    return !m_line.empty();
}

}  // namespace brackwell
