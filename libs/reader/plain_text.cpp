/*
 * Streams a text file line by line over a buffered stdio handle, and cuts lines and paths into
 * pieces. A file object is opened, read line by line with an optional peek at the next byte,
 * rewound for another pass, then closed or destroyed; one growing line buffer serves the reads in
 * between. The offset found at opening, just past a byte-order mark, is where the first read and a
 * rewind both start. The field list and the path helpers return views into the caller's text,
 * which must outlive them, while a single field comes back as a copy.
 */
#include "libs/reader/plain_text.h"

#include <unistd.h>

#include <cstdlib>

#include "libs/common/read_only_file.h"

namespace tess {

namespace {
// Larger than stdio's default: these commands stream whole files.
constexpr size_t kStreamBuffer = 1u << 16;
}  // namespace

bool PlainTextFile::open(const std::string& path, size_t bufferSize) {
    close();
    const int fd = openRegularFile(path);
    if (fd < 0) return false;
    // Line 1 begins after a byte-order mark.
    char head[kByteOrderMark.size()];
    // pread leaves the file offset alone. An empty file or a failed read counts as having no mark.
    const ssize_t got = ::pread(fd, head, sizeof head, 0);
    m_bodyStart = got > 0 ? static_cast<off_t>(byteOrderMarkLength(std::string_view(head, static_cast<size_t>(got)))) : 0;
    // The stream owns the descriptor only once fdopen has succeeded; until then it has to be
    // closed here.
    if (::lseek(fd, m_bodyStart, SEEK_SET) != m_bodyStart || !(m_file = ::fdopen(fd, "rb"))) {
        ::close(fd);
        m_bodyStart = 0;
        return false;
    }
    std::setvbuf(m_file, nullptr, _IOFBF, bufferSize ? bufferSize : kStreamBuffer);
    m_failed = false;
    return true;
}

void PlainTextFile::close() {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
    m_bodyStart = 0;
    std::free(m_buf);
    m_buf = nullptr;
    m_cap = 0;
}

bool PlainTextFile::readLine(std::string& line) {
    line.clear();
    if (!m_file) return false;
    const ssize_t got = ::getline(&m_buf, &m_cap, m_file);
    if (got < 0) {
        if (std::ferror(m_file)) m_failed = true;
        return false;
    }
    size_t len = static_cast<size_t>(got);
    // getline counts the LF: an empty line has got 1, becomes length 0 and still returns true.
    if (len > 0 && m_buf[len - 1] == '\n') --len;
    line.assign(m_buf, len);
    return true;
}

int PlainTextFile::peekByte() {
    if (!m_file) return -1;
    const int c = std::getc(m_file);
    if (c == EOF) {
        if (std::ferror(m_file)) m_failed = true;
        return -1;
    }
    std::ungetc(c, m_file);
    return c;
}

bool PlainTextFile::rewind() {
    if (!m_file) return false;
    // Clears the stream's own marks only; m_failed keeps an earlier read error.
    std::clearerr(m_file);
    return ::fseeko(m_file, m_bodyStart, SEEK_SET) == 0;
}

std::vector<std::string_view> splitBlanksTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        fields.push_back(line.substr(i, end - i));
        i = end;
    }
    return fields;
}

std::string fieldOf(std::string_view line, int64_t k) {
    if (k < 1) return {};
    const std::vector<std::string_view> fields = splitBlanksTabs(withoutTrailingCRs(line));
    if (static_cast<uint64_t>(k) > fields.size()) return {};
    return std::string(fields[static_cast<size_t>(k - 1)]);
}

std::string_view fileNameOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view fileTitleOf(std::string_view path) {
    std::string_view name = fileNameOf(path);
    // Searched in the name alone, so a dot in a folder does not count; ".profile" gives an empty
    // title.
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(0, dot);
}

}  // namespace tess
