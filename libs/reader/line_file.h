#pragma once
// A read-only data file read in large blocks, line by line forwards and line
// end by line end backwards, with 64-bit positions throughout.
#include <cstdint>
#include <memory>
#include <string>

namespace penwold {

class LineFile {
public:
    LineFile();
    ~LineFile();
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    // Only regular files open; a folder, a device or a pipe fails.
    bool open(const char* path);
    void close();
    bool isOpen() const { return m_fd >= 0; }

    // Reads up to and including the next LF; line receives the bytes without
    // the LF (CRs kept). False when nothing was left to read.
    bool readLine(std::string& line);
    // Every successful readLine from the start of the file to its end. Leaves
    // the position at the end, as if the lines had been read.
    int64_t countLines();

    uint64_t position() const { return m_pos; }
    void seek(uint64_t pos);
    void seekEnd();
    // Whether the last read ran into the end of the file (also when it still
    // delivered a last line without LF); any seek clears it.
    bool hitEnd() const { return m_hitEnd; }

    // Moves back over n line ends; see IDataReader::StepBack.
    int64_t stepBack(int64_t n);

private:
    bool fillFrom(uint64_t start);
    bool covers(uint64_t pos) const { return pos >= m_bufStart && pos < m_bufStart + m_bufLen; }
    uint64_t fileSize() const;
    bool lastByte(uint64_t size, char& byte);

    int m_fd = -1;
    std::unique_ptr<char[]> m_buf;
    uint64_t m_bufStart = 0;
    uint64_t m_bufLen = 0;
    uint64_t m_pos = 0;
    bool m_hitEnd = false;
};

}  // namespace penwold
