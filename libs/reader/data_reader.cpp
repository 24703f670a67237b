// The reader Penwold hands out, and Penwold's exports.
#include "libs/reader/data_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "libs/common/tess_export.h"
#include "libs/reader/line_file.h"

namespace penwold {

namespace {

constexpr char kMark = '%';
constexpr const char* kSeps = " ,\r\t";
// Slots a new reader starts with, the least an opened file gets, and the step
// they grow by; they never shrink before the next Open.
constexpr size_t kNewReaderSlots = 30;
constexpr size_t kSlotStep = 100;
// Room in front of the split fields for field 0, the row number ("%ld").
constexpr size_t kRowNumberRoom = 24;

size_t lengthWithoutTrailingCRs(const std::string& s) {
    size_t len = s.size();
    while (len > 0 && s[len - 1] == '\r') --len;
    return len;
}

int clampToInt(int64_t n) { return static_cast<int>(std::min<int64_t>(n, INT_MAX)); }

}  // namespace

class DataReader final : public IDataReader {
public:
    DataReader() : m_seps(kSeps), m_split(kRowNumberRoom, '\0'), m_slots(kNewReaderSlots, 0) {
        useSeps(kSeps);
    }
    ~DataReader() override { m_file.close(); }

    // Every operation is noexcept: running out of memory on a huge line
    // makes the open or the move fail instead of ending the process.
    bool Open(const char* path) noexcept override {
        try {
            return openFile(path);
        } catch (const std::bad_alloc&) {
            m_file.close();
            forgetLines();
            return false;
        }
    }

private:
    bool openFile(const char* path) {
        m_allocFailed = false;
        m_path = path ? path : "";
        m_header.clear();
        m_headerNoColumn.clear();
        m_columnLine.clear();
        m_first.clear();
        m_second.clear();
        m_third.clear();
        m_raw.clear();
        m_lineLen = 0;
        m_fieldCount = 0;
        m_rowCount = 0;
        m_lastRead = 0;
        m_lineNo = 0;
        m_headerCount = 0;
        m_columnCount = 0;
        m_slots.clear();
        m_rowNumberPending = false;
        m_file.close();
        if (!m_file.open(path)) return false;

        m_rowsCounted = false;
        bool ok;
        while ((ok = readLine()) && startsWithMark(m_read)) {
            ++m_headerCount;
            m_columnLine.assign(m_read, 0, lengthWithoutTrailingCRs(m_read));
            m_header.append(m_columnLine).append("\r\n");
        }
        if (!m_header.empty())
            m_headerNoColumn.assign(m_header, 0, m_header.size() - (m_columnLine.size() + 2));
        // The line that ended the header is the first data line, even when it
        // is empty (m_read is empty after a failed read).
        m_first.assign(m_read, 0, lengthWithoutTrailingCRs(m_read));
        m_columnCount = clampToInt(countFields(m_first));
        if (readLine()) m_second.assign(m_read, 0, lengthWithoutTrailingCRs(m_read));
        if (readLine()) m_third.assign(m_read, 0, lengthWithoutTrailingCRs(m_read));

        m_slots.assign(std::max<size_t>(static_cast<size_t>(m_columnCount) + 1, kSlotStep), 0);
        m_split[0] = '\0';
        if (m_allocFailed) throw std::bad_alloc();
        return true;
    }

    // What a failed open leaves: no file, no lines, nothing held.
    void forgetLines() {
        for (std::string* s : {&m_header, &m_headerNoColumn, &m_columnLine, &m_first, &m_second, &m_third, &m_raw,
                               &m_line, &m_read})
            std::string().swap(*s);
        m_lineLen = 0;
        m_fieldCount = 0;
        m_lineNo = 0;
        m_lastRead = 0;
        m_headerCount = 0;
        m_columnCount = 0;
        m_rowNumberPending = false;
    }

public:
    BOOL MoveFirst() noexcept override {
        return readFromStartWhile([this] { return startsWithMark(m_read); });
    }

    BOOL MoveNext() noexcept override {
        // The line number rises even when nothing is left to read, to one
        // past the last line; modules written against the reader expect it.
        ++m_lineNo;
        const bool ok = readLine();
        if (ok) storeRead();
        m_lastRead = ok;
        return ok;
    }

    bool SplitLine() noexcept override {
        // Field 0 is formatted only when asked for: most callers never read
        // it, and a walk over a large file splits every line.
        if (!splitText(kRowNumberRoom, m_raw.data(), m_lineLen)) return false;
        m_rowNumber = m_lineNo - m_headerCount;
        m_rowNumberPending = true;
        return true;
    }

    bool SplitHeader() noexcept override {
        size_t marks = 0;
        while (marks < m_columnLine.size() && m_columnLine[marks] == m_mark) ++marks;
        if (!splitText(marks, m_columnLine.data() + marks, m_columnLine.size() - marks)) return false;
        std::memcpy(m_split.data(), m_columnLine.data(), marks);
        m_rowNumberPending = false;
        return true;
    }

    BOOL GoToLine(int64_t n) noexcept override {
        if (n <= 0) {
            // Nothing is read: the reader stands before line 1.
            m_file.seek(0);
            m_lineNo = 0;
            m_read.clear();
            return finishMove(true);
        }
        return readFromStartWhile([this, n] { return m_lineNo < n; });
    }

    BOOL CopyPosition(IDataReader* other) noexcept override {
        auto* from = dynamic_cast<DataReader*>(other);
        if (!from) return 0;
        if (from == this) return m_lastRead;
        try {
            m_raw = from->m_raw;
        } catch (const std::bad_alloc&) {
            return 0;
        }
        m_lineLen = from->m_lineLen;
        m_lineNo = from->m_lineNo;
        m_file.seek(from->m_file.position());
        return from->m_lastRead;
    }

    const char* GetPath() noexcept override { return m_path.c_str(); }
    const char* GetHeader() noexcept override { return m_header.c_str(); }
    const char* GetColumnLine() noexcept override { return m_columnLine.c_str(); }
    const char* GetFirstLine() noexcept override { return m_first.c_str(); }
    const char* GetSecondLine() noexcept override { return m_second.c_str(); }
    const char* GetThirdLine() noexcept override { return m_third.c_str(); }
    const char* GetLine() noexcept override {
        // Most lines end without CR: the raw line serves as the current line
        // and a walk copies each line once.
        if (m_lineLen == m_raw.size()) return m_raw.c_str();
        try {
            m_line.assign(m_raw, 0, m_lineLen);
        } catch (const std::bad_alloc&) {
            // Without room for a copy the raw line serves; its CRs lie
            // beyond GetLineLength.
            return m_raw.c_str();
        }
        return m_line.c_str();
    }

    int64_t GetLineLength() noexcept override { return static_cast<int64_t>(m_lineLen); }

    const char* GetField(int i) noexcept override {
        if (i >= 0 && i <= m_fieldCount) {
            // After a failed Open there are no slots at all.
            if (static_cast<size_t>(i) >= m_slots.size()) return "";
            if (i == 0 && m_rowNumberPending) {
                std::snprintf(m_split.data(), kRowNumberRoom, "%ld", static_cast<long>(m_rowNumber));
                m_rowNumberPending = false;
            }
            return m_split.data() + m_slots[static_cast<size_t>(i)];
        }
        // A missing field reads as the number 0.
        char text[32];
        std::snprintf(text, sizeof text, "0_%ld", static_cast<long>(i));
        m_scratch.assign(text);
        return m_scratch.c_str();
    }

    int64_t GetHeaderCount() noexcept override { return m_headerCount; }
    int GetColumnCount() noexcept override { return m_columnCount; }

    int64_t GetRowCount() noexcept override {
        if (!m_rowsCounted) {
            m_rowCount = m_file.countLines() - m_headerCount;
            m_rowsCounted = true;
        }
        return m_rowCount;
    }

    int64_t GetLineNo() noexcept override { return m_lineNo; }
    int64_t StepBack(int64_t n) noexcept override { return m_file.stepBack(n); }

    BOOL MovePrev() noexcept override {
        // Back over the end of the current line and of the one before it, to
        // the start of the line before the current one.
        if (m_file.stepBack(3) < 3) return 0;
        --m_lineNo;
        return finishMove(readLine());
    }

    BOOL MoveLast() noexcept override {
        const int64_t rows = GetRowCount();
        m_file.seekEnd();
        readLine();  // fails; marks the end so that StepBack sees a last line without LF
        if (m_file.stepBack(2) < 2) return 0;
        m_lineNo = rows + m_headerCount;
        return finishMove(readLine());
    }

    int GetHeaderFieldCount() noexcept override {
        SplitHeader();
        return GetFieldCount();
    }

    int GetFieldCount() noexcept override { return clampToInt(m_fieldCount); }
    const char* GetHeaderWithoutColumnLine() noexcept override { return m_headerNoColumn.c_str(); }
    char GetMark() noexcept override { return m_mark; }
    const char* GetSeps() noexcept override { return m_seps.c_str(); }

    const char* GetColumnLineEx(const char* suffix) noexcept override {
        if (m_columnLine.empty()) return "";
        try {
            m_scratch.assign(m_columnLine);
            if (suffix) m_scratch.append(suffix);
            m_scratch.append("\r\n");
        } catch (const std::bad_alloc&) {
            return "";
        }
        return m_scratch.c_str();
    }

    void Close() noexcept override { m_file.close(); }

    BOOL MoveToTop() noexcept override {
        m_file.seek(0);
        m_lineNo = 1;
        return finishMove(readLine());
    }

    BOOL MoveToHeaderEnd() noexcept override {
        return readFromStartWhile([this] { return m_lineNo < m_headerCount; });
    }

    void SetMarkSeps(char mark, const char* seps) noexcept override {
        m_mark = mark;
        try {
            if (seps) useSeps(seps);
        } catch (const std::bad_alloc&) {
        }
    }

    BOOL SetLine(const char* text, const char* seps) noexcept override {
        try {
            if (seps) useSeps(seps);
            m_raw.assign(text ? text : "");
        } catch (const std::bad_alloc&) {
            return 0;
        }
        m_lineNo = 1;
        m_lastRead = 1;
        m_lineLen = lengthWithoutTrailingCRs(m_raw);
        return 1;
    }

    const char* GetRawLine() noexcept override { return m_raw.c_str(); }
    void SetHeaderCount(int64_t n) noexcept override { m_headerCount = n; }

    BOOL SkipLines(int64_t n) noexcept override {
        return readFromStartWhile([this, n] { return m_lineNo <= n; });
    }

private:
    // A line too long for the memory left is a failed read, remembered so
    // that Open can tell it from the end of the file.
    bool readLine() {
        try {
            return m_file.readLine(m_read);
        } catch (const std::bad_alloc&) {
            std::string().swap(m_read);
            m_allocFailed = true;
            return false;
        }
    }

    bool startsWithMark(const std::string& raw) const { return !raw.empty() && raw[0] == m_mark; }

    // Reads from line 1 on, one line at least, for as long as `more` holds
    // after a line; the last line read becomes the current line.
    template <typename More>
    BOOL readFromStartWhile(More more) {
        m_file.seek(0);
        m_lineNo = 0;
        bool ok;
        do {
            ++m_lineNo;
            ok = readLine();
        } while (ok && more());
        return finishMove(ok);
    }

    // The line just read becomes the raw and the current line.
    BOOL finishMove(bool ok) {
        storeRead();
        m_lastRead = ok;
        return ok;
    }

    void storeRead() {
        // Swapping keeps both buffers' capacity: a walk allocates nothing
        // once the longest line has been seen.
        m_raw.swap(m_read);
        m_lineLen = lengthWithoutTrailingCRs(m_raw);
    }

    void useSeps(const char* seps) {
        m_seps.assign(seps);
        m_isSep.fill(false);
        m_sepWordCount = 0;
        for (const char* p = seps; *p; ++p) m_isSep[static_cast<unsigned char>(*p)] = true;
        size_t distinct = 0;
        for (size_t c = 1; c < m_isSep.size(); ++c) {
            if (!m_isSep[c]) continue;
            if (distinct < m_sepWords.size()) m_sepWords[distinct] = 0x0101010101010101ull * c;
            ++distinct;
        }
        if (distinct <= m_sepWords.size()) m_sepWordCount = distinct;
    }

    int64_t countFields(const std::string& text) const {
        int64_t count = 0;
        bool inField = false;
        for (char c : text) {
            const bool sep = m_isSep[static_cast<unsigned char>(c)];
            if (!sep && !inField) ++count;
            inField = !sep;
        }
        return count;
    }

    // Copies text behind headLen bytes of room for field 0 and cuts it into
    // zero-terminated fields on the way; the slots hold their offsets. The
    // bytes go 64 at a time into a mask of separators, so that the field
    // boundaries come from bit scans instead of a branch on every byte.
    // False, with no fields, when there is no memory for the copy.
    bool splitText(size_t headLen, const char* text, size_t len) noexcept {
        try {
            splitInto(headLen, text, len);
            return true;
        } catch (const std::bad_alloc&) {
            m_fieldCount = 0;
            return false;
        }
    }

    void splitInto(size_t headLen, const char* text, size_t len) {
        const size_t need = headLen + 1 + len + 1;
        if (m_split.size() < need) m_split.resize(need);
        const size_t base = headLen + 1;
        char* out = m_split.data() + base;
        m_split[headLen] = '\0';
        out[len] = '\0';
        if (m_slots.empty()) m_slots.resize(kSlotStep, 0);
        m_slots[0] = 0;

        size_t k = 0;
        uint64_t sepBefore = 1;  // the start of the text acts as a separator
        for (size_t at = 0; at < len; at += 64) {
            const size_t n = std::min<size_t>(64, len - at);
            const uint64_t seps = cutSeparators(text + at, out + at, n);
            const uint64_t valid = n == 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1;
            uint64_t starts = ~seps & ((seps << 1) | sepBefore) & valid;
            while (starts) {
                const size_t j = static_cast<size_t>(std::countr_zero(starts));
                starts &= starts - 1;
                if (++k >= m_slots.size()) m_slots.resize(m_slots.size() + kSlotStep, 0);
                m_slots[k] = base + at + j;
            }
            sepBefore = (seps >> (n - 1)) & 1;
        }
        m_fieldCount = static_cast<int64_t>(k);
    }

    // Copies n <= 64 bytes, separators turned into '\0'; bit j of the result
    // tells whether byte j was a separator. A few separators (the usual case)
    // are matched eight bytes at a time; longer sets go through the table.
    uint64_t cutSeparators(const char* in, char* out, size_t n) const {
        constexpr uint64_t kLow7 = 0x7f7f7f7f7f7f7f7full;
        uint64_t seps = 0;
        size_t j = 0;
        if (m_sepWordCount > 0) {
            for (; j + 8 <= n; j += 8) {
                uint64_t word;
                std::memcpy(&word, in + j, 8);
                uint64_t hit = 0;  // top bit of each byte that equals a separator
                for (size_t s = 0; s < m_sepWordCount; ++s) {
                    const uint64_t x = word ^ m_sepWords[s];
                    hit |= ~(((x & kLow7) + kLow7) | x | kLow7);
                }
                const uint64_t ones = hit >> 7;
                const uint64_t kept = word & ~(ones * 0xff);
                std::memcpy(out + j, &kept, 8);
                // Gathers the byte flags into 8 bits, byte 0 to bit 0.
                seps |= ((ones * 0x0102040810204080ull) >> 56) << j;
            }
        }
        for (; j < n; ++j) {
            const unsigned char c = static_cast<unsigned char>(in[j]);
            const uint64_t sep = m_isSep[c];
            out[j] = static_cast<char>(sep ? 0 : c);
            seps |= sep << j;
        }
        return seps;
    }

    LineFile m_file;
    std::string m_path;
    std::string m_header;
    std::string m_headerNoColumn;
    std::string m_columnLine;
    std::string m_first, m_second, m_third;
    std::string m_raw;      // current line as read
    size_t m_lineLen = 0;   // its length without the trailing CRs
    std::string m_line;     // the current line, when it differs from the raw one
    std::string m_read;     // the line being read
    std::string m_scratch;  // "0_%ld" texts and GetColumnLineEx
    int64_t m_headerCount = 0;
    int m_columnCount = 0;
    int64_t m_rowCount = 0;
    bool m_rowsCounted = false;
    int64_t m_lineNo = 0;
    BOOL m_lastRead = 0;
    bool m_allocFailed = false;  // a read ran out of memory since Open began

    char m_mark = kMark;
    std::string m_seps;
    std::array<bool, 256> m_isSep{};
    std::array<uint64_t, 8> m_sepWords{};  // each separator repeated in all eight bytes
    size_t m_sepWordCount = 0;             // 0: too many separators, use m_isSep

    std::vector<char> m_split;      // the split text, fields cut by '\0'
    std::vector<size_t> m_slots;    // field k starts at m_split[m_slots[k]]
    int64_t m_fieldCount = 0;
    bool m_rowNumberPending = false;
    int64_t m_rowNumber = 0;
};

}  // namespace penwold

// Null when the reader cannot be made (memory ran out); the callers say so.
TESS_C_EXPORT IDataReader* Fun_Create() try {
    return new penwold::DataReader;
} catch (...) {
    return nullptr;
}

TESS_C_EXPORT char Fun_GetMark() noexcept { return penwold::kMark; }

TESS_C_EXPORT const char* Fun_GetSeps() noexcept { return penwold::kSeps; }
