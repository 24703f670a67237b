#include "host/page_file.h"

#include "libs/common/number.h"
#include "libs/common/utf8_text.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace tess::host {
namespace {

constexpr size_t kScanBlock = size_t{1} << 20;   // one read per MiB while scanning
constexpr size_t kPageBlock = size_t{64} << 10;  // forward and backward page reads

// pread that retries on interruption and short reads; false on error or when
// the file ended early (it shrank since it was opened).
bool readAt(int fd, char* dst, size_t len, uint64_t pos) {
    while (len > 0) {
        ssize_t got = ::pread(fd, dst, len, static_cast<off_t>(pos));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        dst += got;
        len -= static_cast<size_t>(got);
        pos += static_cast<uint64_t>(got);
    }
    return true;
}

void trimTrailingCRs(std::string& line) {
    size_t n = line.size();
    while (n > 0 && line[n - 1] == '\r') --n;
    line.resize(n);
}

}  // namespace

std::string FormatSizeText(uint64_t bytes) {
    double k = static_cast<double>(bytes) / 1024.0;
    if (k < 1000.0) return tess::formatC("%.2lfKB", k);
    double m = k / 1024.0;
    if (m < 1000.0) return tess::formatC("%.2lfMB", m);
    return tess::formatC("%.2lfGB", m / 1024.0);
}

uint64_t CountFields(std::string_view line, std::string_view seps) {
    std::array<bool, 256> isSep{};
    for (char c : seps) isSep[static_cast<unsigned char>(c)] = true;
    uint64_t fields = 0;
    bool inField = false;
    for (char c : line) {
        bool sep = isSep[static_cast<unsigned char>(c)];
        if (!sep && !inField) ++fields;
        inField = !sep;
    }
    return fields;
}

std::string_view FieldAt(std::string_view line, std::string_view seps, uint64_t k) {
    if (k == 0) return {};
    std::array<bool, 256> isSep{};
    for (char c : seps) isSep[static_cast<unsigned char>(c)] = true;
    size_t i = 0, n = line.size();
    for (uint64_t field = 1;; ++field) {
        while (i < n && isSep[static_cast<unsigned char>(line[i])]) ++i;
        if (i == n) return {};
        size_t start = i;
        while (i < n && !isSep[static_cast<unsigned char>(line[i])]) ++i;
        if (field == k) return line.substr(start, i - start);
    }
}

PageFile::PageFile(uint64_t indexStep) : m_indexStep(indexStep ? indexStep : 1) {}

PageFile::~PageFile() { Close(); }

bool PageFile::Open(const std::string& path) {
    Close();
    // Non-blocking only so that a FIFO named by mistake cannot hang the
    // window; anything but a regular file is refused right after.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The shown file is kept from being written by the system's own
    // commands (their outputs take an exclusive advisory lock); other
    // programs are not bound by it.
    ::flock(fd, LOCK_SH | LOCK_NB);
    m_fd = fd;
    m_size = static_cast<uint64_t>(st.st_size);
    char start[kByteOrderMark.size()] = {};
    const size_t got = static_cast<size_t>(std::min<uint64_t>(m_size, sizeof start));
    if (readAt(m_fd, start, got, 0)) m_markLength = byteOrderMarkLength(std::string_view(start, got));
    ResetCounts();
    return true;
}

void PageFile::Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_size = 0;
    m_markLength = 0;
    ResetCounts();
}

std::string_view PageFile::ByteOrderMark() const { return kByteOrderMark.substr(0, static_cast<size_t>(m_markLength)); }

void PageFile::ResetCounts() {
    m_pos = m_markLength;
    m_hitEnd = false;
    m_bufStart = m_bufLen = 0;
    m_lineCount = m_headerCount = m_columnCount = 0;
    m_firstDataLine.clear();
    m_lineStarts.assign(1, m_markLength);
    m_currentPage = m_pageCount = 0;
}

ScanStatus PageFile::Scan(char mark, std::string_view seps, const ScanProgress& progress) {
    if (!IsOpen()) return ScanStatus::NotOpen;
    uint64_t size = m_size;
    ResetCounts();
    ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);

    // Progress comes about once per 1 % of the size, counted in line bytes
    // without their LFs (so it may stop short of 100 on short-lined files).
    const uint64_t progressStep = size / 100;
    uint64_t sinceUpdate = 0, lineBytes = 0;
    uint64_t lines = 0, lineLen = 0;
    auto lineDone = [&]() {
        ++lines;
        lineBytes += lineLen;
        sinceUpdate += lineLen;
        if (sinceUpdate >= progressStep) {
            if (progress) progress(static_cast<int>(lineBytes * 100 / size));
            sinceUpdate = 0;
        }
        lineLen = 0;
    };

    std::vector<char> block(static_cast<size_t>(std::min<uint64_t>(kScanBlock, std::max<uint64_t>(size, 1))));
    uint64_t offset = m_markLength;
    while (offset < size) {
        size_t want = static_cast<size_t>(std::min<uint64_t>(block.size(), size - offset));
        if (!readAt(m_fd, block.data(), want, offset)) {
            ResetCounts();
            return ScanStatus::ReadFailed;
        }
        const char* p = block.data();
        const char* end = p + want;
        while (p < end) {
            const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
            lineLen += static_cast<uint64_t>((lf ? lf : end) - p);
            if (lineLen > kMaxLineLength) {
                ResetCounts();
                return ScanStatus::LineTooLong;
            }
            if (!lf) break;
            lineDone();
            p = lf + 1;
            if (lines % m_indexStep == 0)
                m_lineStarts.push_back(offset + static_cast<uint64_t>(p - block.data()));
        }
        offset += want;
    }
    if (lineLen > 0) lineDone();  // a last line without LF still counts
    m_lineCount = lines;

    // The header is read again from the start: the leading lines that are not
    // empty and begin with the mark; the line that ends it is the first data line.
    SeekToLine(0);
    std::string line;
    uint64_t header = 0;
    bool gotLine = false;
    while ((gotLine = ReadLine(&line)) && !line.empty() && line[0] == mark) ++header;
    m_headerCount = header;
    if (gotLine) {
        trimTrailingCRs(line);
        m_firstDataLine = line;
    }
    m_columnCount = CountFields(m_firstDataLine, seps);
    SeekToLine(0);
    return ScanStatus::Ok;
}

bool PageFile::FillAt(uint64_t pos) {
    if (pos >= m_bufStart && pos < m_bufStart + m_bufLen) return true;
    if (pos >= m_size) return false;
    if (m_buf.size() != kPageBlock) m_buf.resize(kPageBlock);
    size_t want = static_cast<size_t>(std::min<uint64_t>(kPageBlock, m_size - pos));
    if (!readAt(m_fd, m_buf.data(), want, pos)) {
        m_bufLen = 0;
        return false;
    }
    m_bufStart = pos;
    m_bufLen = want;
    return true;
}

// Reads one line up to and including its LF (LF dropped, CRs kept). True when
// anything was consumed; running into the end of the file marks HitEnd, which
// SeekBackLines needs to count a last line that has no LF.
bool PageFile::ReadLine(std::string* out) {
    if (out) out->clear();
    bool consumed = false;
    while (true) {
        if (m_pos >= m_size || !FillAt(m_pos)) {
            m_hitEnd = true;
            return consumed;
        }
        const char* p = m_buf.data() + (m_pos - m_bufStart);
        size_t avail = static_cast<size_t>(m_bufStart + m_bufLen - m_pos);
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', avail));
        size_t take = lf ? static_cast<size_t>(lf - p) + 1 : avail;
        if (out) out->append(p, lf ? take - 1 : take);
        m_pos += take;
        consumed = true;
        if (lf) return true;
    }
}

void PageFile::SeekToLine(uint64_t n) {
    m_hitEnd = false;
    uint64_t k = std::min<uint64_t>(n / m_indexStep, m_lineStarts.size() - 1);
    m_pos = m_lineStarts[k];
    for (uint64_t left = n - k * m_indexStep; left > 0; --left)
        if (!ReadLine(nullptr)) break;
}

std::vector<std::string> PageFile::ReadLines(uint64_t n) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(std::min<uint64_t>(n, 4096)));
    std::string line;
    for (uint64_t i = 0; i < n && ReadLine(&line); ++i) {
        trimTrailingCRs(line);
        lines.push_back(line);
    }
    return lines;
}

// Moves back over n LFs and returns how many line ends were passed:
// - after a read that ran into the end of the file, a last byte that is not
//   LF counts as one line end (an empty file returns 0 at once);
// - when the n-th LF is met the position stays just after it;
// - reaching the start of the file counts as one more line end: the result is
//   then the count + 1 and the position the start of line 1 (after a
//   byte-order mark).
uint64_t PageFile::SeekBackLines(uint64_t n) {
    if (!IsOpen()) return 0;
    uint64_t count = 0;
    if (m_hitEnd) {
        if (m_size == 0) return 0;
        char last = 0;
        if (!readAt(m_fd, &last, 1, m_size - 1)) return 0;
        if (last != '\n') count = 1;
        m_pos = m_size;
    }
    m_hitEnd = false;
    std::vector<char> block(kPageBlock);
    uint64_t top = m_pos;
    while (top > 0) {
        uint64_t start = top > kPageBlock ? top - kPageBlock : 0;
        size_t len = static_cast<size_t>(top - start);
        if (!readAt(m_fd, block.data(), len, start)) break;
        const char* base = block.data();
        size_t rest = len;
        while (rest > 0) {
            const char* lf = static_cast<const char*>(::memrchr(base, '\n', rest));
            if (!lf) break;
            if (++count == n) {
                m_pos = start + static_cast<uint64_t>(lf - base) + 1;
                return count;
            }
            rest = static_cast<size_t>(lf - base);
        }
        top = start;
    }
    m_pos = m_markLength;
    return count + 1;
}

bool PageFile::ForEachLine(uint64_t first, const LineVisitor& visit) const {
    if (!IsOpen()) return false;
    if (first == 0) first = 1;
    uint64_t k = std::min<uint64_t>((first - 1) / m_indexStep, m_lineStarts.size() - 1);
    uint64_t pos = m_lineStarts[k];
    uint64_t lineNo = k * m_indexStep + 1;
    std::vector<char> block(static_cast<size_t>(std::min<uint64_t>(kScanBlock, std::max<uint64_t>(m_size, 1))));
    // A line that runs over the end of a block.
    std::string partial;
    bool inPartial = false;
    while (pos < m_size) {
        size_t want = static_cast<size_t>(std::min<uint64_t>(block.size(), m_size - pos));
        if (!readAt(m_fd, block.data(), want, pos)) return false;
        const char* p = block.data();
        const char* end = p + want;
        while (p < end) {
            const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
            if (!lf) {
                if (lineNo >= first) partial.append(p, end);
                inPartial = true;
                break;
            }
            if (lineNo >= first) {
                std::string_view line(p, static_cast<size_t>(lf - p));
                if (inPartial) {
                    partial.append(p, lf);
                    line = partial;
                }
                if (!visit(lineNo, line)) return true;
            }
            partial.clear();
            inPartial = false;
            ++lineNo;
            p = lf + 1;
        }
        pos += want;
    }
    // A last line without LF.
    if (inPartial && lineNo >= first) visit(lineNo, partial);
    return true;
}

uint64_t PageFile::FindLine(std::string_view text, uint64_t afterLine) const {
    if (!IsOpen()) return 0;
    // Lines never hold their LF, so such a text is in none of them.
    if (text.find('\n') != std::string_view::npos) return 0;
    uint64_t k = std::min<uint64_t>(afterLine / m_indexStep, m_lineStarts.size() - 1);
    uint64_t pos = m_lineStarts[k];
    uint64_t linesBefore = k * m_indexStep;  // lines that end before the buffer's first byte
    // The end of a block is kept for the next one, so a match that straddles
    // two blocks is found; it never holds an LF, so no line is counted twice.
    const size_t keep = text.empty() ? 0 : text.size() - 1;
    std::vector<char> buf(kScanBlock + keep);
    size_t carry = 0;
    while (pos < m_size) {
        size_t want = static_cast<size_t>(std::min<uint64_t>(kScanBlock, m_size - pos));
        if (!readAt(m_fd, buf.data() + carry, want, pos)) return 0;
        const uint64_t bufStart = pos - carry;
        const char* base = buf.data();
        const size_t len = carry + want;
        pos += want;
        size_t from = 0;
        while (linesBefore < afterLine && from < len) {
            const char* lf = static_cast<const char*>(std::memchr(base + from, '\n', len - from));
            if (!lf) {
                from = len;
                break;
            }
            ++linesBefore;
            from = static_cast<size_t>(lf - base) + 1;
        }
        if (linesBefore < afterLine) {
            carry = 0;
            continue;
        }
        if (text.empty()) return bufStart + from < m_size ? linesBefore + 1 : 0;
        const void* hit = ::memmem(base + from, len - from, text.data(), text.size());
        const char* stop = hit ? static_cast<const char*>(hit) : base + len - std::min(keep, len - from);
        for (const char* p = base + from; p < stop;) {
            const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(stop - p)));
            if (!lf) break;
            ++linesBefore;
            p = lf + 1;
        }
        if (hit) return linesBefore + 1;
        carry = static_cast<size_t>(base + len - stop);
        std::memmove(buf.data(), stop, carry);
    }
    return 0;
}

PageMove PageFile::FirstPage(uint64_t rowsPerPage, std::vector<std::string>& lines) {
    if (!IsOpen()) return PageMove::NoFile;
    rowsPerPage = std::max<uint64_t>(rowsPerPage, 1);
    SeekToLine(0);
    m_currentPage = 1;
    // An empty file still has its one (empty) page.
    m_pageCount = m_lineCount == 0 ? 1 : (m_lineCount - 1) / rowsPerPage + 1;
    lines = ReadLines(rowsPerPage);
    return PageMove::Shown;
}

PageMove PageFile::NextPage(uint64_t rowsPerPage, std::vector<std::string>& lines) {
    if (!IsOpen()) return PageMove::NoFile;
    if (m_currentPage >= m_pageCount) return PageMove::AtLastPage;
    ++m_currentPage;
    lines = ReadLines(std::max<uint64_t>(rowsPerPage, 1));
    return PageMove::Shown;
}

PageMove PageFile::PreviousPage(uint64_t shownRowsPerPage, uint64_t shownItems, uint64_t rowsPerPage,
                                std::vector<std::string>& lines) {
    if (!IsOpen()) return PageMove::NoFile;
    if (m_currentPage <= 1) return PageMove::AtFirstPage;
    --m_currentPage;
    // Back over the shown page and the one before it; the extra line end is
    // the one that ends the page before that.
    SeekBackLines(std::max<uint64_t>(shownRowsPerPage, 1) + shownItems + 1);
    lines = ReadLines(std::max<uint64_t>(rowsPerPage, 1));
    return PageMove::Shown;
}

PageMove PageFile::LastPage(uint64_t rowsPerPage, std::vector<std::string>& lines) {
    if (!IsOpen()) return PageMove::NoFile;
    rowsPerPage = std::max<uint64_t>(rowsPerPage, 1);
    uint64_t last = std::max<uint64_t>(m_pageCount, 1);
    SeekToLine((last - 1) * rowsPerPage);
    m_currentPage = m_pageCount = last;
    lines = ReadLines(rowsPerPage);
    return PageMove::Shown;
}

PageMove PageFile::GoToPage(uint64_t page, uint64_t rowsPerPage, std::vector<std::string>& lines) {
    if (!IsOpen()) return PageMove::NoFile;
    if (page == 0 || page > m_pageCount) return PageMove::BadPage;
    rowsPerPage = std::max<uint64_t>(rowsPerPage, 1);
    SeekToLine((page - 1) * rowsPerPage);
    m_currentPage = page;
    lines = ReadLines(rowsPerPage);
    return PageMove::Shown;
}

PageMove PageFile::PageOfLine(uint64_t line, uint64_t rowsPerPage, std::vector<std::string>& lines) {
    if (!IsOpen()) return PageMove::NoFile;
    if (line == 0 || line > m_lineCount) return PageMove::BadPage;
    rowsPerPage = std::max<uint64_t>(rowsPerPage, 1);
    m_pageCount = (m_lineCount - 1) / rowsPerPage + 1;
    m_currentPage = (line - 1) / rowsPerPage + 1;
    SeekToLine((m_currentPage - 1) * rowsPerPage);
    lines = ReadLines(rowsPerPage);
    return PageMove::Shown;
}

}  // namespace tess::host
