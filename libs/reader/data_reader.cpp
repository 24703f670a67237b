// The reader Penwold hands out, and Penwold's exports.
#include "libs/reader/data_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <climits>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "libs/common/tess_export.h"
#include "libs/common/utf8_text.h"
#include "libs/reader/line_file.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
// Splitting looks at a line 64 bytes at a time; the split buffer keeps that
// much room after the text, so the last block may reach past it.
constexpr size_t kSplitBlock = 64;
// Separator sets up to this size are compared as vectors; longer ones go
// through a table, byte by byte.
constexpr size_t kMaxVectorSeps = 8;

template <typename Text>
size_t lengthWithoutTrailingCRs(const Text& s) {
    size_t len = s.size();
    while (len > 0 && s.data()[len - 1] == '\r') --len;
    return len;
}

int clampToInt(int64_t n) { return static_cast<int>(std::min<int64_t>(n, INT_MAX)); }

// Copies one block of 64 bytes from `from` to `to` (the same place, or
// apart), the separators among them turned into '\0'; bit j of the result
// tells whether byte j was one. Byte by byte through a table, for any set of
// separators on any processor.
struct TableCut {
    const std::array<bool, 256>& isSep;
    uint64_t operator()(const char* from, char* to) const {
        uint64_t seps = 0;
        for (size_t j = 0; j < kSplitBlock; ++j) {
            const unsigned char c = static_cast<unsigned char>(from[j]);
            const uint64_t sep = isSep[c];
            to[j] = static_cast<char>(sep ? 0 : c);
            seps |= sep << j;
        }
        return seps;
    }
};

#if defined(__SSE2__)
// Each separator in all sixteen lanes of a vector; a set shorter than the
// slots repeats its first one, which changes nothing.
struct SepVectors {
    __m128i v[kMaxVectorSeps];
};

// The same as TableCut, sixteen bytes to a compare, for the first N
// separator vectors.
template <size_t N>
struct VectorCut {
    const SepVectors& sep;
    uint64_t operator()(const char* from, char* to) const {
        uint64_t seps = 0;
        for (size_t q = 0; q < kSplitBlock / 16; ++q) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16 * q));
            __m128i hit = _mm_cmpeq_epi8(bytes, sep.v[0]);
            for (size_t s = 1; s < N; ++s) hit = _mm_or_si128(hit, _mm_cmpeq_epi8(bytes, sep.v[s]));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 16 * q), _mm_andnot_si128(hit, bytes));
            seps |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(hit))) << (16 * q);
        }
        return seps;
    }
};
#endif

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
            m_opening = true;
            const bool opened = openFile(path);
            m_opening = false;
            return opened;
        } catch (const std::bad_alloc&) {
            m_opening = false;
            m_failed = false;
            m_file.close();
            forgetLines();
            return false;
        }
    }

private:
    bool openFile(const char* path) {
        m_failed = false;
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
            m_columnLine.assign(m_read.data(), lengthWithoutTrailingCRs(m_read));
            // The header is what outputs begin with: it keeps the file's
            // byte-order mark, which no line carries.
            if (m_headerCount == 1 && m_file.hasByteOrderMark()) m_header.append(tess::kByteOrderMark);
            m_header.append(m_columnLine).append("\r\n");
        }
        if (!m_header.empty())
            m_headerNoColumn.assign(m_header, 0, m_header.size() - (m_columnLine.size() + 2));
        // The line that ended the header is the first data line, even when it
        // is empty (m_read is empty after a failed read).
        m_first.assign(m_read.data(), lengthWithoutTrailingCRs(m_read));
        m_columnCount = clampToInt(countFields(m_first));
        if (readLine()) m_second.assign(m_read.data(), lengthWithoutTrailingCRs(m_read));
        if (readLine()) m_third.assign(m_read.data(), lengthWithoutTrailingCRs(m_read));

        m_slots.assign(std::max<size_t>(static_cast<size_t>(m_columnCount) + 1, kSlotStep), 0);
        m_split[0] = '\0';
        // The file could not be read as far as its first lines: no open.
        if (m_failed) throw std::bad_alloc();
        return true;
    }

    // What a failed open leaves: no file, no lines, nothing held.
    void forgetLines() {
        for (std::string* s : {&m_header, &m_headerNoColumn, &m_columnLine, &m_first, &m_second, &m_third, &m_line})
            std::string().swap(*s);
        m_raw.release();
        m_read.release();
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
        if (!splitText(kRowNumberRoom, m_raw.data(), m_lineLen, true)) {
            markFailed();
            return false;
        }
        m_rowNumber = m_lineNo - m_headerCount;
        m_rowNumberPending = true;
        return true;
    }

    bool SplitHeader() noexcept override {
        size_t marks = 0;
        while (marks < m_columnLine.size() && m_columnLine[marks] == m_mark) ++marks;
        if (!splitText(marks, m_columnLine.data() + marks, m_columnLine.size() - marks, false)) {
            markFailed();
            return false;
        }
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
            m_raw.assign(from->m_raw.view());
        } catch (const std::bad_alloc&) {
            markFailed();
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
            m_line.assign(m_raw.data(), m_lineLen);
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
                // "%ld", without printf's cost on a walk that reads it on every row.
                *std::to_chars(m_split.data(), m_split.data() + kRowNumberRoom - 1, m_rowNumber).ptr = '\0';
                m_rowNumberPending = false;
            }
            return m_split.data() + m_slots[static_cast<size_t>(i)];
        }
        // A missing field reads as the number 0: "0_%ld".
        char text[24] = "0_";
        const char* end = std::to_chars(text + 2, text + sizeof text, i).ptr;
        m_scratch.assign(text, static_cast<size_t>(end - text));
        return m_scratch.c_str();
    }

    int64_t GetHeaderCount() noexcept override { return m_headerCount; }
    int GetColumnCount() noexcept override { return m_columnCount; }

    int64_t GetRowCount() noexcept override {
        if (!m_rowsCounted) {
            m_rowCount = m_file.countLines() - m_headerCount;
            m_rowsCounted = true;
            if (m_file.failed()) markFailed();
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
            markFailed();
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
            markFailed();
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

    bool ReadFailed() noexcept override { return m_failed; }

private:
    // A line too long for the memory left, or a file that cannot be read,
    // is a failed read: it ends the data like the end of the file does, and
    // is remembered so that it can be told from the end.
    bool readLine() {
        try {
            if (m_file.readLine(m_read) && !m_file.failed()) return true;
        } catch (const std::bad_alloc&) {
            m_read.release();
            markFailed();
            return false;
        }
        if (m_file.failed()) {
            m_read.clear();
            markFailed();
        }
        return false;
    }

    void markFailed() {
        if (m_failed) return;
        m_failed = true;
        // A failed Open is its caller's to report.
        if (!m_opening) noteReadFailure();
    }

    bool startsWithMark(const LineBuffer& raw) const { return !raw.empty() && raw.data()[0] == m_mark; }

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
        for (const char* p = seps; *p; ++p) m_isSep[static_cast<unsigned char>(*p)] = true;
        size_t distinct = 0;
        for (size_t c = 1; c < m_isSep.size(); ++c) {
            if (!m_isSep[c]) continue;
            if (distinct < m_sepBytes.size()) m_sepBytes[distinct] = static_cast<char>(c);
            ++distinct;
        }
        // Repeating a separator changes nothing, so a short set fills its
        // vector's slots with its first one.
        m_sepByteCount = distinct <= m_sepBytes.size() ? distinct : 0;
        for (size_t k = distinct; k > 0 && k < m_sepBytes.size(); ++k) m_sepBytes[k] = m_sepBytes[0];
#if defined(__SSE2__)
        for (size_t k = 0; k < m_sepBytes.size(); ++k) m_sepVectors.v[k] = _mm_set1_epi8(m_sepBytes[k]);
#endif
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
    // padded: the text is followed by LineBuffer::kPadding readable bytes.
    // False, with no fields, when there is no memory for the copy.
    bool splitText(size_t headLen, const char* text, size_t len, bool padded) noexcept {
        try {
            splitInto(headLen, text, len, padded);
            return true;
        } catch (const std::bad_alloc&) {
            m_fieldCount = 0;
            return false;
        }
    }

    void splitInto(size_t headLen, const char* text, size_t len, bool padded) {
        const size_t base = headLen + 1;
        const size_t need = base + len + kSplitBlock;
        if (m_split.size() < need) m_split.resize(need);
        if (m_slots.empty()) m_slots.resize(kSlotStep, 0);
        m_split[headLen] = '\0';
        char* out = m_split.data() + base;
        // Without room after the text, the last block would read past it:
        // the text is copied first and cut where it lies.
        if (!padded) {
            std::memcpy(out, text, len);
            text = out;
        }
        m_slots[0] = 0;
#if defined(__SSE2__)
        if (m_sepByteCount > 0 && m_sepByteCount <= 4)
            m_fieldCount = cutFields(base, text, out, len, VectorCut<4>{m_sepVectors});
        else if (m_sepByteCount > 0)
            m_fieldCount = cutFields(base, text, out, len, VectorCut<kMaxVectorSeps>{m_sepVectors});
        else
#endif
            m_fieldCount = cutFields(base, text, out, len, TableCut{m_isSep});
        // The last block wrote past the text.
        out[len] = '\0';
    }

    // Cuts the len bytes of text into out (base in m_split) block by block and
    // records where each field starts; the number of fields.
    template <typename Cut>
    int64_t cutFields(size_t base, const char* text, char* out, size_t len, const Cut& cut) {
        size_t k = 0;
        uint64_t sepBefore = 1;  // the start of the text acts as a separator
        for (size_t at = 0; at < len; at += kSplitBlock) {
            const uint64_t seps = cut(text + at, out + at);
            const size_t n = std::min(kSplitBlock, len - at);
            const uint64_t valid = n == kSplitBlock ? ~uint64_t{0} : (uint64_t{1} << n) - 1;
            uint64_t starts = ~seps & ((seps << 1) | sepBefore) & valid;
            // A block starts at most 32 fields; the slots are grown before it
            // rather than field by field.
            while (m_slots.size() <= k + kSplitBlock / 2) m_slots.resize(m_slots.size() + kSlotStep, 0);
            size_t* slot = m_slots.data() + k;
            while (starts) {
                *++slot = base + at + static_cast<size_t>(std::countr_zero(starts));
                starts &= starts - 1;
            }
            k = static_cast<size_t>(slot - m_slots.data());
            sepBefore = seps >> (kSplitBlock - 1);
        }
        return static_cast<int64_t>(k);
    }

    LineFile m_file;
    std::string m_path;
    std::string m_header;
    std::string m_headerNoColumn;
    std::string m_columnLine;
    std::string m_first, m_second, m_third;
    LineBuffer m_raw;       // current line as read
    size_t m_lineLen = 0;   // its length without the trailing CRs
    std::string m_line;     // the current line, when it differs from the raw one
    LineBuffer m_read;      // the line being read
    std::string m_scratch;  // "0_%ld" texts and GetColumnLineEx
    int64_t m_headerCount = 0;
    int m_columnCount = 0;
    int64_t m_rowCount = 0;
    bool m_rowsCounted = false;
    int64_t m_lineNo = 0;
    BOOL m_lastRead = 0;
    bool m_failed = false;   // a read, split or copy lost data since Open
    bool m_opening = false;  // Open is reading the first lines

    char m_mark = kMark;
    std::string m_seps;
    std::array<bool, 256> m_isSep{};
    std::array<char, kMaxVectorSeps> m_sepBytes{};  // the separators, the first repeated after them
    size_t m_sepByteCount = 0;                       // 0: too many for vectors, use m_isSep
#if defined(__SSE2__)
    SepVectors m_sepVectors{};
#endif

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

TESS_C_EXPORT int64_t Fun_ReadFailures() noexcept { return penwold::readFailures(); }

TESS_C_EXPORT void Fun_FailLineReadAfter(int64_t n) noexcept { penwold::failLineReadAfter(n); }
