#pragma once
// The file the main window shows: opening it, the scan that counts its lines,
// header and columns, and paging through it without ever loading it whole.
// Plain C++ so the paging rules can be exercised and measured without a
// window.
//
// A UTF-8 byte-order mark at the start of the file belongs to no line, as
// for the reader every command reads through: line 1 starts after it, so a
// header line keeps its comment mark and a first row its first field. The
// copies written from the view begin with it again (ByteOrderMark).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tess::host {

// "1.46KB", "2.00MB", "1.00GB": the size box's text for a file of `bytes`.
std::string FormatSizeText(uint64_t bytes);

// Number of fields of `line` when any run of the characters in `seps`
// separates two fields (no empty fields).
uint64_t CountFields(std::string_view line, std::string_view seps);

enum class ScanStatus {
    Ok,
    NotOpen,      // Scan called without an open file
    ReadFailed,   // the system refused a read half-way
    LineTooLong,  // a line longer than kMaxLineLength bytes
};

enum class PageMove {
    Shown,        // the page's lines were read
    NoFile,       // nothing is open
    AtLastPage,   // next page asked on the last page
    AtFirstPage,  // previous page asked on page 1
    BadPage,      // go-to page outside 1 .. page count
};

// Field k (from 1) of `line` split by any run of the characters in `seps`;
// empty when the line has fewer fields or k is 0.
std::string_view FieldAt(std::string_view line, std::string_view seps, uint64_t k);

// Called with each line from the first one asked for: its number (from 1)
// and its text without the LF (CRs kept). Returning false stops the walk.
using LineVisitor = std::function<bool(uint64_t lineNo, std::string_view line)>;

// Called with the scan's progress in per cent, about once per 1 % of the size.
using ScanProgress = std::function<void(int percent)>;

class PageFile {
public:
    // The page list cannot show longer lines sensibly; files with one are
    // refused by the scan. Counted without the LF, CRs included.
    static constexpr uint64_t kMaxLineLength = 65536;

    // `indexStep`: every how many lines the scan notes a line start, so that
    // any page is found by reading at most that many lines.
    explicit PageFile(uint64_t indexStep = 4096);
    ~PageFile();
    PageFile(const PageFile&) = delete;
    PageFile& operator=(const PageFile&) = delete;

    // Opens a regular file read-only; false when it cannot be opened (missing,
    // a folder, no permission). Closes any file open before.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    uint64_t Size() const { return m_size; }
    // The byte-order mark the file begins with, or nothing: the bytes before
    // line 1.
    std::string_view ByteOrderMark() const;

    // Counts lines, header lines (leading non-empty lines that begin with
    // `mark`) and the fields of the first data line split by `seps`.
    // Memory stays small whatever the file's size.
    ScanStatus Scan(char mark, std::string_view seps, const ScanProgress& progress = {});
    uint64_t LineCount() const { return m_lineCount; }
    uint64_t HeaderCount() const { return m_headerCount; }
    uint64_t DataRowCount() const { return m_lineCount - m_headerCount; }
    uint64_t ColumnCount() const { return m_columnCount; }
    const std::string& FirstDataLine() const { return m_firstDataLine; }

    // Low-level positioning, as the paging uses it.
    // Rewinds and skips n lines: the position is at the start of line n + 1
    // (or at the end of the file), found from the nearest noted line start.
    void SeekToLine(uint64_t n);
    // Reads up to n lines from the position, trailing CRs removed.
    std::vector<std::string> ReadLines(uint64_t n);
    // Moves the position back over n line ends (see the .cpp for the rules).
    uint64_t SeekBackLines(uint64_t n);
    uint64_t Position() const { return m_pos; }
    // True when the last read ran into the end of the file.
    bool HitEnd() const { return m_hitEnd; }

    // Reading that leaves the paging position alone (finds, copies, the
    // column view), starting from the nearest noted line start.
    // Walks the lines from line `first` (from 1) to the end of the file as
    // it was scanned; false when a read failed.
    bool ForEachLine(uint64_t first, const LineVisitor& visit) const;
    // The number of the first line after line `afterLine` that contains
    // `text` (byte for byte; an empty text is in every line); 0 when none
    // does. Only the lines after `afterLine` are read, so a find-next goes on
    // from where the last find stopped.
    uint64_t FindLine(std::string_view text, uint64_t afterLine) const;

    // Paging. `rowsPerPage` of 0 is taken as 1. Each call that returns Shown
    // fills `lines` with the page; any other result leaves everything as it was.
    PageMove FirstPage(uint64_t rowsPerPage, std::vector<std::string>& lines);
    PageMove NextPage(uint64_t rowsPerPage, std::vector<std::string>& lines);
    // `shownRowsPerPage` and `shownItems` describe the page on show now: the
    // rows per page it was read with and the number of rows the list holds.
    PageMove PreviousPage(uint64_t shownRowsPerPage, uint64_t shownItems, uint64_t rowsPerPage,
                          std::vector<std::string>& lines);
    PageMove LastPage(uint64_t rowsPerPage, std::vector<std::string>& lines);
    PageMove GoToPage(uint64_t page, uint64_t rowsPerPage, std::vector<std::string>& lines);
    // The page that holds file line `line` (from 1) with `rowsPerPage` rows a
    // page; the page count follows that number of rows. BadPage when the
    // line is 0 or beyond the last line.
    PageMove PageOfLine(uint64_t line, uint64_t rowsPerPage, std::vector<std::string>& lines);
    uint64_t CurrentPage() const { return m_currentPage; }
    uint64_t PageCount() const { return m_pageCount; }

private:
    bool ReadLine(std::string* out);
    bool FillAt(uint64_t pos);
    void ResetCounts();

    int m_fd = -1;
    uint64_t m_size = 0;
    uint64_t m_markLength = 0;  // bytes of the byte-order mark; line 1 starts there
    uint64_t m_indexStep;
    uint64_t m_pos = 0;
    bool m_hitEnd = false;

    // Forward read buffer: file bytes [m_bufStart, m_bufStart + m_bufLen).
    std::vector<char> m_buf;
    uint64_t m_bufStart = 0;
    uint64_t m_bufLen = 0;

    uint64_t m_lineCount = 0;
    uint64_t m_headerCount = 0;
    uint64_t m_columnCount = 0;
    std::string m_firstDataLine;
    // m_lineStarts[k] is the offset of line k * m_indexStep (0-based); the
    // first is m_markLength.
    std::vector<uint64_t> m_lineStarts;

    uint64_t m_currentPage = 0;
    uint64_t m_pageCount = 0;
};

}  // namespace tess::host
