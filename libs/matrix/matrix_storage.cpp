// CMatrix storage, construction, slicing and text conversion.
#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "libs/matrix/matrix.h"
#include "libs/matrix/matrix_internal.h"

using quadrel::u64;

namespace {

constexpr u64 kMaxDim = std::numeric_limits<unsigned int>::max();

// Runs of characters not in seps; empty runs produce no piece.
std::vector<std::string_view> splitRuns(std::string_view text, std::string_view seps) {
    std::vector<std::string_view> pieces;
    u64 i = 0;
    while (i < text.size()) {
        while (i < text.size() && seps.find(text[i]) != std::string_view::npos) ++i;
        u64 start = i;
        while (i < text.size() && seps.find(text[i]) == std::string_view::npos) ++i;
        if (i > start) pieces.push_back(text.substr(start, i - start));
    }
    return pieces;
}

locale_t cLocale() {
    static locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return loc;
}

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

// A cell is a decimal number with an optional exponent introduced by e, E, d
// or D (Fortran-style files write 1.5d3); reading stops at the first
// character that cannot continue the number, and a cell that does not begin
// with one reads as 0. Only the recognised prefix reaches strtod, so "inf",
// "nan" and hexadecimal forms are never read.
double parseCell(std::string_view cell) {
    std::string num;
    u64 i = 0;
    if (i < cell.size() && (cell[i] == '+' || cell[i] == '-')) {
        if (cell[i] == '-') num += '-';
        ++i;
    }
    bool digits = false;
    while (i < cell.size() && isDigit(cell[i])) {
        num += cell[i++];
        digits = true;
    }
    if (i < cell.size() && cell[i] == '.') {
        num += '.';
        ++i;
        while (i < cell.size() && isDigit(cell[i])) {
            num += cell[i++];
            digits = true;
        }
    }
    if (!digits) return 0.0;
    if (i < cell.size() && std::strchr("eEdD", cell[i]) != nullptr) {
        u64 j = i + 1;
        std::string ex = "e";
        if (j < cell.size() && (cell[j] == '+' || cell[j] == '-')) ex += cell[j++];
        if (j < cell.size() && isDigit(cell[j])) {
            while (j < cell.size() && isDigit(cell[j])) ex += cell[j++];
            num += ex;
        }
    }
    locale_t loc = cLocale();
    return loc != locale_t(0) ? strtod_l(num.c_str(), nullptr, loc) : std::strtod(num.c_str(), nullptr);
}

// One number in the C locale whatever the process locale, so that files
// never get a decimal comma.
void appendNumber(std::string& out, bool exponent, int precision, double v) {
    locale_t old = uselocale(cLocale());
    char small[128];
    int len = std::snprintf(small, sizeof small, exponent ? "%.*e" : "%.*f", precision, v);
    if (len >= 0 && u64(len) < sizeof small) {
        out.append(small, u64(len));
    } else if (len > 0) {
        std::string big(u64(len) + 1, '\0');
        std::snprintf(big.data(), big.size(), exponent ? "%.*e" : "%.*f", precision, v);
        out.append(big.data(), u64(len));
    }
    uselocale(old);
}

void formatMatrix(std::string& text, double const* data, u64 rows, u64 cols, int precision,
                  char const* colSep, char const* rowSep, bool crlf) {
    bool exponent = precision < 0;
    long long digits = precision < 0 ? -static_cast<long long>(precision) : precision;
    // Beyond this many decimals printf only adds zeros (or the exact binary
    // expansion), and the text would grow without bound.
    int decimals = static_cast<int>(std::min<long long>(digits, 340));
    std::string_view cs = colSep ? colSep : "";
    std::string_view rs = rowSep ? rowSep : "";
    for (u64 i = 0; i < rows; ++i) {
        if (i > 0) {
            text.append(rs);
            if (crlf) text.append("\r\n");
        }
        for (u64 j = 0; j < cols; ++j) {
            appendNumber(text, exponent, decimals, data[i * cols + j]);
            if (j + 1 < cols) text.append(cs);
        }
    }
}

}  // namespace

// Modules create CMatrix objects in their own memory: the layout (virtual
// table, two 32-bit sizes, 64-bit slot count, element pointer) is theirs too.
static_assert(sizeof(void*) != 8 || sizeof(CMatrix) == 32, "CMatrix layout changed");

namespace quadrel {

CMatrix makeMatrix(u64 rows, u64 cols) {
    if (rows > kMaxDim || cols > kMaxDim) return CMatrix(0, 0);
    return CMatrix(static_cast<unsigned int>(rows), static_cast<unsigned int>(cols));
}

}  // namespace quadrel

void CMatrix::Initial(unsigned int rows, unsigned int cols) {
    std::free(m_pData);
    m_pData = nullptr;
    u64 slots = u64(rows) * cols + 1;  // never overflows: both factors are 32-bit
    // calloc rather than new[]: it reports failure instead of throwing across
    // the library boundary, and large zeroed arrays come straight from the
    // system without every page being written.
    if (slots <= std::numeric_limits<std::size_t>::max() / sizeof(double))
        m_pData = static_cast<double*>(std::calloc(slots, sizeof(double)));
    if (m_pData == nullptr) {
        rows = cols = 0;
        slots = 1;
        m_pData = static_cast<double*>(std::calloc(1, sizeof(double)));
        if (m_pData == nullptr) std::abort();  // not even one double is left
    }
    m_nRow = rows;
    m_nCol = cols;
    m_nSlot = slots;
}

CMatrix::CMatrix(void) : m_nRow(0), m_nCol(0), m_nSlot(0), m_pData(nullptr) { Initial(1, 1); }

CMatrix::CMatrix(unsigned int rows, unsigned int cols)
    : m_nRow(0), m_nCol(0), m_nSlot(0), m_pData(nullptr) {
    Initial(rows, cols);
}

CMatrix::CMatrix(unsigned int rows, unsigned int cols, double* values)
    : m_nRow(0), m_nCol(0), m_nSlot(0), m_pData(nullptr) {
    Initial(rows, cols);
    if (values != nullptr) std::copy(values, values + (m_nSlot - 1), m_pData + 1);
}

CMatrix::CMatrix(CMatrix const& other) : m_nRow(0), m_nCol(0), m_nSlot(0), m_pData(nullptr) {
    Initial(other.m_nRow, other.m_nCol);
    if (m_nSlot == other.m_nSlot) std::copy(other.m_pData, other.m_pData + m_nSlot, m_pData);
}

CMatrix::CMatrix(CMatrix const& shape, double value)
    : m_nRow(0), m_nCol(0), m_nSlot(0), m_pData(nullptr) {
    Initial(shape.m_nRow, shape.m_nCol);
    std::fill(m_pData + 1, m_pData + m_nSlot, value);
}

CMatrix::CMatrix(char const* text, char const* colSeps, char const* rowSeps)
    : m_nRow(0), m_nCol(0), m_nSlot(0), m_pData(nullptr) {
    std::string_view all = text ? text : "";
    std::string_view cs = colSeps ? colSeps : "";
    std::string_view rs = rowSeps ? rowSeps : "";
    std::vector<std::vector<std::string_view>> cells;
    u64 cols = 0;
    try {
        for (std::string_view piece : splitRuns(all, rs)) {
            cells.push_back(splitRuns(piece, cs));
            cols = std::max<u64>(cols, cells.back().size());
        }
    } catch (std::bad_alloc const&) {
        cells.clear();
        cols = 0;
    }
    // Short rows are filled with zeros up to the longest one, so a long row
    // under many one-cell rows would ask for far more values than the text
    // holds (80 KB asking for gigabytes). A text holds no more values than
    // it has bytes: beyond that it is refused.
    if (cells.size() > kMaxDim || cols > kMaxDim || static_cast<u64>(cells.size()) * cols > all.size()) {
        Initial(0, 0);
        return;
    }
    Initial(static_cast<unsigned int>(cells.size()), static_cast<unsigned int>(cols));
    if (m_nRow != cells.size() || m_nCol != cols) return;
    try {
        for (u64 i = 0; i < cells.size(); ++i)
            for (u64 k = 0; k < cells[i].size(); ++k)
                m_pData[i * cols + k + 1] = parseCell(cells[i][k]);
    } catch (std::bad_alloc const&) {
        Initial(0, 0);
    }
}

CMatrix::~CMatrix(void) { std::free(m_pData); }

CMatrix& CMatrix::operator=(double value) {
    std::fill(m_pData + 1, m_pData + m_nSlot, value);
    return *this;
}

CMatrix& CMatrix::operator=(double* values) {
    if (values != nullptr) std::copy(values, values + (m_nSlot - 1), m_pData + 1);
    return *this;
}

// Keeps this matrix's size on purpose: values land by their position in the
// row-by-row sequence, and slots the other matrix lacks become 0.
CMatrix& CMatrix::operator=(CMatrix const& other) {
    if (this == std::addressof(other)) return *this;
    for (u64 k = 1; k < m_nSlot; ++k) m_pData[k] = k < other.m_nSlot ? other.m_pData[k] : 0.0;
    return *this;
}

CMatrix& CMatrix::operator==(CMatrix const& other) {
    if (this == std::addressof(other)) return *this;
    Initial(other.m_nRow, other.m_nCol);
    if (m_nSlot == other.m_nSlot) std::copy(other.m_pData, other.m_pData + m_nSlot, m_pData);
    return *this;
}

CMatrix& CMatrix::operator=(char const* text) {
    CMatrix parsed(text, " ,", ";\r\n");
    return *this == parsed;
}

double* CMatrix::operator>>(double* out) {
    if (out != nullptr) std::copy(m_pData + 1, m_pData + m_nSlot, out);
    return out;
}

double& CMatrix::operator()(unsigned int i, unsigned int j) {
    return m_pData[(u64(i) - 1) * m_nCol + j];
}

CMatrix CMatrix::operator()(char const*, unsigned int j) {
    CMatrix res(m_nRow, 1);
    if (!quadrel::hasShape(res, m_nRow, 1)) return res;
    for (u64 i = 1; i <= m_nRow; ++i) res.m_pData[i] = m_pData[(i - 1) * m_nCol + j];
    return res;
}

CMatrix CMatrix::operator()(unsigned int i, char const*) {
    CMatrix res(1, m_nCol);
    if (!quadrel::hasShape(res, 1, m_nCol)) return res;
    std::copy(m_pData + (u64(i) - 1) * m_nCol + 1, m_pData + u64(i) * m_nCol + 1,
              res.m_pData + 1);
    return res;
}

CMatrix CMatrix::operator()(char const*, char const*) {
    CMatrix res = quadrel::makeMatrix(m_nSlot - 1, 1);
    if (res.m_nSlot == m_nSlot) std::copy(m_pData, m_pData + m_nSlot, res.m_pData);
    return res;
}

CMatrix CMatrix::operator()(unsigned int r1, char const*, unsigned int r2, unsigned int j) {
    if (r2 > m_nRow) r2 = m_nRow;
    if (r1 > r2) return CMatrix(0, 0);
    CMatrix res(r2 - r1 + 1, 1);
    if (!quadrel::hasShape(res, u64(r2) - r1 + 1, 1)) return res;
    for (u64 i = r1; i <= r2; ++i) res.m_pData[i - r1 + 1] = m_pData[(i - 1) * m_nCol + j];
    return res;
}

CMatrix CMatrix::operator()(unsigned int i, unsigned int c1, char const*, unsigned int c2) {
    if (c2 > m_nCol) c2 = m_nCol;
    if (c1 > c2) return CMatrix(0, 0);
    CMatrix res(1, c2 - c1 + 1);
    if (!quadrel::hasShape(res, 1, u64(c2) - c1 + 1)) return res;
    for (u64 j = c1; j <= c2; ++j) res.m_pData[j - c1 + 1] = m_pData[(u64(i) - 1) * m_nCol + j];
    return res;
}

CMatrix CMatrix::operator()(unsigned int r1, unsigned int c1, unsigned int r2, unsigned int c2) {
    unsigned int ra = std::min(r1, r2), rb = std::max(r1, r2);
    unsigned int ca = std::min(c1, c2), cb = std::max(c1, c2);
    CMatrix res(rb - ra + 1, cb - ca + 1);
    if (!quadrel::hasShape(res, u64(rb) - ra + 1, u64(cb) - ca + 1)) return res;
    u64 rc = res.m_nCol;
    for (u64 i = ra; i <= rb; ++i)
        for (u64 j = ca; j <= cb; ++j)
            res.m_pData[(i - ra) * rc + (j - ca) + 1] = m_pData[(i - 1) * m_nCol + j];
    return res;
}

CMatrix CMatrix::operator()(unsigned int r1, unsigned int c1, unsigned int r2, unsigned int c2,
                            char const* all) {
    if (r1 > r2) return CMatrix(0, 0);
    if (r1 == r2) return (*this)(r1, c1, all, c2);
    std::int64_t n = (std::int64_t(r2) - r1) * std::int64_t(m_nCol) - std::int64_t(c1) + c2 + 1;
    if (n <= 0) return CMatrix(0, 0);
    CMatrix res = quadrel::makeMatrix(1, u64(n));
    if (!quadrel::hasShape(res, 1, u64(n))) return res;
    u64 first = (u64(r1) - 1) * m_nCol + c1;
    std::copy(m_pData + first, m_pData + first + u64(n), res.m_pData + 1);
    return res;
}

CMatrix CMatrix::operator()(char const* all, unsigned int r1, unsigned int c1, unsigned int r2,
                            unsigned int c2) {
    if (c1 > c2) return CMatrix(0, 0);
    if (c1 == c2) return (*this)(r1, all, r2, c1);
    u64 rows = m_nRow;
    u64 first = r1 <= rows ? rows - r1 + 1 : 0;
    u64 last = std::min<u64>(r2, rows);
    u64 n = first + (u64(c2) - c1 - 1) * rows + last;
    CMatrix res = quadrel::makeMatrix(n, 1);
    if (!quadrel::hasShape(res, n, 1)) return res;
    double* out = res.m_pData + 1;
    for (u64 i = r1; i <= rows; ++i) *out++ = m_pData[(i - 1) * m_nCol + c1];
    for (u64 j = u64(c1) + 1; j < c2; ++j)
        for (u64 i = 1; i <= rows; ++i) *out++ = m_pData[(i - 1) * m_nCol + j];
    for (u64 i = 1; i <= last; ++i) *out++ = m_pData[(i - 1) * m_nCol + c2];
    return res;
}

unsigned int CMatrix::GetRow(void) const { return m_nRow; }
unsigned int CMatrix::GetCol(void) const { return m_nCol; }
unsigned int CMatrix::GetMax(void) const { return std::max(m_nRow, m_nCol); }
unsigned int CMatrix::GetMin(void) const { return std::min(m_nRow, m_nCol); }

double CMatrix::GetTrack(void) const {
    double t = 0.0;
    u64 n = std::min(m_nRow, m_nCol);
    for (u64 k = 1; k <= n; ++k) t += m_pData[(k - 1) * m_nCol + k];
    return t;
}

double const* CMatrix::GetData(void) const { return m_pData; }

// One buffer per thread rather than one per library: the returned pointer
// keeps its meaning (valid until the next call) without two threads writing
// into the same text.
char const* CMatrix::ToString(int precision, char const* colSep, char const* rowSep,
                              bool crlf) const {
    thread_local std::string text;
    text.clear();
    if (m_nRow == 0 || m_nCol == 0) return text.c_str();
    try {
        formatMatrix(text, m_pData + 1, m_nRow, m_nCol, precision, colSep, rowSep, crlf);
    } catch (std::bad_alloc const&) {
        text.clear();
        text.shrink_to_fit();
    }
    return text.c_str();
}

CMatrix Ones(unsigned int rows, unsigned int cols) {
    CMatrix m(rows, cols);
    m = 1.0;
    return m;
}

CMatrix Zeros(unsigned int rows, unsigned int cols) { return CMatrix(rows, cols); }

CMatrix Eyes(unsigned int n) { return Eyes(n, n); }

CMatrix Eyes(unsigned int rows, unsigned int cols) {
    CMatrix m(rows, cols);
    u64 n = std::min(quadrel::rowsOf(m), quadrel::colsOf(m));
    double* a = quadrel::elems(m);
    for (u64 k = 0; k < n; ++k) a[k * quadrel::colsOf(m) + k] = 1.0;
    return m;
}

CMatrix Diag(unsigned int n, double* const values) {
    CMatrix m(n, n);
    if (values == nullptr) return m;
    u64 size = quadrel::rowsOf(m);
    double* a = quadrel::elems(m);
    for (u64 k = 0; k < size; ++k) a[k * size + k] = values[k];
    return m;
}
