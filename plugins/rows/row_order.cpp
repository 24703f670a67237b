#include "plugins/rows/row_order.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string_view>

#include "libs/common/crlf_lines.h"
#include "libs/common/number.h"
#include "libs/common/read_only_file.h"
#include "libs/common/row_order.h"
#include "libs/common/row_store.h"
#include "libs/common/utf8_text.h"

namespace tollivar {
namespace {

void readRows(IDataReader& in, tess::RowStore& rows) {
    if (!in.MoveFirst()) return;
    do rows.add(lineBytes(in));
    while (in.MoveNext());
}

// Rows with the value of one or two of their fields.
void readRowsWithKeys(IDataReader& in, tess::RowStore& rows, int column1, std::vector<double>& keys1,
                      int column2 = -1, std::vector<double>* keys2 = nullptr) {
    if (!in.MoveFirst()) return;
    do {
        rows.add(lineBytes(in));
        in.SplitLine();
        keys1.push_back(tess::toDouble(in.GetField(column1)));
        if (keys2) keys2->push_back(tess::toDouble(in.GetField(column2)));
    } while (in.MoveNext());
}

// The data rows of a file taken from its end, read backwards a large piece
// at a time: the reversal in memory gives its rows without holding the whole
// file, whose copy the system would first have to clear page by page. A row
// is what the reader makes of a line: its bytes before the LF, trailing CRs
// removed; a last line without LF is a row too. The header is the reader's
// (its line count is skipped at the start).
class BackwardRows {
public:
    // False when the file cannot be read as the reader saw it.
    bool open(const std::string& path, int64_t headerLines, size_t pieceBytes) {
        m_fd = tess::openRegularFile(path);
        struct stat st {};
        if (m_fd < 0 || ::fstat(m_fd, &st) != 0) return false;
        m_cap = std::max<size_t>(pieceBytes, 16);
        m_buf.reset(new char[m_cap]);
        const int64_t size = st.st_size;
        // The first data line starts after the header's lines.
        int64_t at = 0;
        for (int64_t skipped = 0; skipped < headerLines && at < size;) {
            const size_t got = readAt(at, std::min<int64_t>(static_cast<int64_t>(m_cap), size - at));
            if (got == 0) return false;
            for (const char* p = m_buf.get(); skipped < headerLines;) {
                const char* lf = static_cast<const char*>(std::memchr(p, '\n', m_buf.get() + got - p));
                if (!lf) break;
                ++skipped;
                p = lf + 1;
                at = m_chunkFrom + (p - m_buf.get());
            }
            if (skipped < headerLines) at = m_chunkFrom + static_cast<int64_t>(got);
        }
        // Without a header the first row starts the file, after the
        // byte-order mark the reader does not count as part of it.
        if (at == 0 && size > 0) {
            const size_t got = readAt(0, std::min<int64_t>(static_cast<int64_t>(tess::kByteOrderMark.size()), size));
            at = static_cast<int64_t>(tess::byteOrderMarkLength(std::string_view(m_buf.get(), got)));
        }
        m_start = at;
        m_dataEnd = size;
        // A last line without LF ends at a line feed of our own, one past the file.
        m_end = size;
        if (size > m_start) {
            if (readAt(size - 1, 1) != 1) return false;
            if (m_buf[0] != '\n') m_end = size + 1;
        }
        m_from = m_to = m_end;
        return true;
    }
    ~BackwardRows() {
        if (m_fd >= 0) ::close(m_fd);
    }

    // The number of rows (a pass over the data).
    bool count(int64_t& rows) {
        rows = m_end > m_dataEnd ? 1 : 0;
        for (int64_t at = m_start; at < m_dataEnd;) {
            const size_t got = readAt(at, std::min<int64_t>(static_cast<int64_t>(m_cap), m_dataEnd - at));
            if (got == 0) return false;
            for (const char* p = m_buf.get(), *e = p + got; (p = static_cast<const char*>(std::memchr(p, '\n', e - p)));
                 ++p)
                ++rows;
            at += static_cast<int64_t>(got);
        }
        m_from = m_to = m_end;  // nothing held
        return true;
    }

    // Calls row(text) for every row in reversed block order: blocks of h
    // rows from the end, the last one `first` rows long, the rows of each
    // block in file order. False when a read failed.
    template <typename Row>
    bool walk(int64_t first, int64_t h, Row&& row) {
        if (h == 1) return walkSingle(row);
        int64_t size = first;
        for (int64_t end = m_end; end > m_start; size = h) {
            int64_t begin = end;
            if (!stepBack(begin, size)) return false;
            if (!rowsBetween(begin, end, row)) return false;
            end = begin;
        }
        return true;
    }

private:
    // Blocks of one row: each row as the walk back meets it.
    template <typename Row>
    bool walkSingle(Row& row) {
        for (int64_t end = m_end; end > m_start;) {
            if (end <= m_from || end > m_to) {
                if (!holdLinesBefore(end)) return false;
            }
            const char* base = m_held;
            while (end > m_from) {
                // end - 1 is the row's line feed.
                const char* lf = base + (end - 1 - m_from);
                const void* before = ::memrchr(base, '\n', static_cast<size_t>(lf - base));
                const char* p = before ? static_cast<const char*>(before) + 1 : base;
                const char* t = lf;
                while (t > p && t[-1] == '\r') --t;
                row(std::string_view(p, static_cast<size_t>(t - p)));
                end = m_from + (p - base);
            }
        }
        return true;
    }

    // Reads up to n bytes from at into the buffer; the count read (short
    // only when the file has become shorter).
    size_t readAt(int64_t at, int64_t n) {
        size_t got = 0;
        while (got < static_cast<size_t>(n)) {
            const ssize_t r = ::pread(m_fd, m_buf.get() + got, static_cast<size_t>(n) - got, at + static_cast<off_t>(got));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) break;
            got += static_cast<size_t>(r);
        }
        m_chunkFrom = at;
        return got;
    }

    // Holds whole lines ending at `end` (a line start after the data's
    // first): as many as fit, at least one, the buffer growing for a line
    // longer than it.
    bool holdLinesBefore(int64_t end) {
        for (;;) {
            const int64_t from = std::max(m_start, end - static_cast<int64_t>(m_cap));
            const int64_t real = std::min(end, m_dataEnd) - from;
            if (static_cast<int64_t>(readAt(from, real)) != real) return false;
            if (end > m_dataEnd) m_buf[static_cast<size_t>(real)] = '\n';
            const size_t held = static_cast<size_t>(end - from);
            size_t skip = 0;
            if (from > m_start) {
                // The first line may begin before the piece: it starts over
                // with the next piece read.
                const void* lf = std::memchr(m_buf.get(), '\n', held - 1);
                if (!lf) {
                    m_cap *= 2;
                    m_buf.reset(new char[m_cap]);
                    continue;
                }
                skip = static_cast<size_t>(static_cast<const char*>(lf) - m_buf.get()) + 1;
            }
            m_held = m_buf.get() + skip;
            m_from = from + static_cast<int64_t>(skip);
            m_to = end;
            return true;
        }
    }

    // Moves `at` (a line start) back over up to k lines.
    bool stepBack(int64_t& at, int64_t k) {
        for (; k > 0 && at > m_start; --k) {
            if (at <= m_from || at > m_to) {
                if (!holdLinesBefore(at)) return false;
            }
            // at - 1 is the line feed of the line before it.
            const char* base = m_held;
            const void* lf = ::memrchr(base, '\n', static_cast<size_t>(at - 1 - m_from));
            at = lf ? m_from + (static_cast<const char*>(lf) - base) + 1 : m_from;
        }
        return true;
    }

    // The rows from line start begin to line start end, in file order.
    template <typename Row>
    bool rowsBetween(int64_t begin, int64_t end, Row& row) {
        if (begin >= m_from && end <= m_to) {
            emitWhole(m_held + (begin - m_from), m_held + (end - m_from), row);
            return true;
        }
        // A block larger than what is held: read forwards piece by piece.
        m_from = m_to = m_end;
        size_t kept = 0;  // the start of a line carried over to the next piece
        for (int64_t at = begin; at < end;) {
            if (kept == m_cap) {
                std::unique_ptr<char[]> wider(new char[m_cap * 2]);
                std::memcpy(wider.get(), m_buf.get(), kept);
                m_buf = std::move(wider);
                m_cap *= 2;
            }
            const int64_t want = std::min<int64_t>(static_cast<int64_t>(m_cap - kept), end - at);
            const int64_t real = std::max<int64_t>(0, std::min(at + want, m_dataEnd) - at);
            size_t got = 0;
            while (got < static_cast<size_t>(real)) {
                const ssize_t r = ::pread(m_fd, m_buf.get() + kept + got, static_cast<size_t>(real) - got,
                                          at + static_cast<off_t>(got));
                if (r < 0 && errno == EINTR) continue;
                if (r <= 0) return false;
                got += static_cast<size_t>(r);
            }
            if (real < want) m_buf[kept + got++] = '\n';  // the line feed of our own
            at += want;
            char* const data = m_buf.get();
            const char* stop = data + kept + got;
            const char* last = static_cast<const char*>(::memrchr(data + kept, '\n', got));
            if (!last) {
                kept += got;
                continue;
            }
            emitWhole(data, last + 1, row);
            kept = static_cast<size_t>(stop - (last + 1));
            std::memmove(data, last + 1, kept);
        }
        return true;
    }

    // The rows of whole lines from p to e (e just past a line feed).
    template <typename Row>
    static void emitWhole(const char* p, const char* e, Row& row) {
        while (p < e) {
            const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(e - p)));
            const char* t = lf;
            while (t > p && t[-1] == '\r') --t;
            row(std::string_view(p, static_cast<size_t>(t - p)));
            p = lf + 1;
        }
    }

    int m_fd = -1;
    std::unique_ptr<char[]> m_buf;
    size_t m_cap = 0;
    int64_t m_chunkFrom = 0;
    int64_t m_start = 0;    // the first data line
    int64_t m_dataEnd = 0;  // the file's length
    int64_t m_end = 0;      // past the last line feed, ours included
    // The whole lines held: file positions [m_from, m_to) at m_held.
    const char* m_held = nullptr;
    int64_t m_from = 0, m_to = 0;
};

bool writeReversedInMemory(IDataReader& in, tess::OutputFile& out, const AntiOrderParams& params) {
    if (params.keepOriginal) {
        tess::RowStore rows;
        readRows(in, rows);
        const int64_t n = rows.size();
        if (n == 0) return true;
        const int64_t h = static_cast<int64_t>(std::min<uint64_t>(params.blockSize, static_cast<uint64_t>(n)));
        int64_t j = 0;  // output line: row j in file order, then the moved row
        std::string line;
        tess::forEachReversedBlock(n, h, params.alignFirst, [&](int64_t r) {
            line.assign(rows[j++]);
            line += ' ';
            line += rows[r];
            out.writeLine(line);
        });
        return !out.failed();
    }
    BackwardRows rows;
    const size_t piece = params.pieceBytes ? params.pieceBytes : size_t(1) << 20;
    if (!rows.open(in.GetPath(), in.GetHeaderCount(), piece)) return false;
    // Blocks aligned to the end are taken from it; aligned to the start, the
    // last one's length needs the count of rows.
    const int64_t cap = static_cast<int64_t>(std::min<uint64_t>(params.blockSize, uint64_t(INT64_MAX)));
    int64_t first = cap;
    if (params.alignFirst && cap > 1) {
        int64_t n = 0;
        if (!rows.count(n)) return false;
        if (n == 0) return true;
        first = (n - 1) % std::min(cap, n) + 1;
    }
    tess::CrLfLines lines(out);
    const bool read = rows.walk(first, cap, [&](std::string_view row) { lines.line(row); });
    lines.flush();
    return read && !out.failed();
}

// Reads up to count lines forwards and writes those that are no header lines:
// stepping back to the start of the file takes the header in with the rows.
void copyLinesForward(IDataReader& in, tess::OutputFile& out, int64_t count) {
    for (int64_t i = 0; i < count; ++i) {
        if (!in.MoveNext()) return;
        const std::string_view line = lineBytes(in);
        if (line.empty() || line[0] != '%') out.writeLine(line);
    }
}

// Holds one line at a time: each step goes back over the block just written
// and the one before it, then reads that block forwards.
bool writeReversedLargeFile(IDataReader& in, tess::OutputFile& out, const AntiOrderParams& params) {
    const int64_t n = in.GetRowCount();
    if (n <= 0) return true;
    // A block longer than the file is the whole file; keeps the counts below
    // far from overflowing.
    const int64_t h = static_cast<int64_t>(std::min<uint64_t>(params.blockSize, static_cast<uint64_t>(n)));
    const int64_t b = params.alignFirst ? (n - 1) % h + 1 : h;
    if (!in.MoveLast()) return true;
    int64_t s = in.StepBack(b + 1);
    copyLinesForward(in, out, s - 1);
    int64_t w = b;
    while (s > w && !out.failed()) {
        s = in.StepBack(w + h + 1);
        copyLinesForward(in, out, s - w - 1);
        if (s <= w + h) break;
        w = h;
    }
    return !out.failed();
}

// The tree's priorities: fixed per node, so a run is repeatable, and unrelated
// to the data, so no input can unbalance the tree.
uint64_t mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// The rows of one stretch between walls, in the order they take, as a treap
// keyed by position. A row entering from the right passes every row it could
// be exchanged with and stops behind the last one it cannot pass: one that is
// too far away in k1 (entered before `far`) or not above it in k2.
class StretchTree {
public:
    explicit StretchTree(int64_t size)
        : m_left(size, -1), m_right(size, -1), m_k2(size), m_minK2(size), m_minEntry(size) {}

    // Node `entry` (entries come in k1 order, numbered from 0) with value k2;
    // nodes below `far` can no longer be passed.
    void insert(int64_t entry, double k2, int64_t far) {
        m_k2[entry] = m_minK2[entry] = k2;
        m_minEntry[entry] = entry;
        int64_t left, right;
        split(m_root, k2, far, left, right);
        m_root = merge(merge(left, entry), right);
    }

    // Entries in their final order.
    void collect(std::vector<int64_t>& entries) const {
        std::vector<int64_t> stack;
        int64_t t = m_root;
        while (t >= 0 || !stack.empty()) {
            while (t >= 0) {
                stack.push_back(t);
                t = m_left[t];
            }
            t = stack.back();
            stack.pop_back();
            entries.push_back(t);
            t = m_right[t];
        }
    }

private:
    bool holdsBlocker(int64_t t, double v, int64_t far) const {
        return t >= 0 && (m_minEntry[t] < far || m_minK2[t] <= v);
    }
    void update(int64_t t) {
        m_minK2[t] = m_k2[t];
        m_minEntry[t] = t;
        for (int64_t c : {m_left[t], m_right[t]}) {
            if (c < 0) continue;
            m_minK2[t] = std::min(m_minK2[t], m_minK2[c]);
            m_minEntry[t] = std::min(m_minEntry[t], m_minEntry[c]);
        }
    }
    // left: everything up to and including the last blocker; right: the rest.
    void split(int64_t t, double v, int64_t far, int64_t& left, int64_t& right) {
        if (t < 0) {
            left = right = -1;
        } else if (holdsBlocker(m_right[t], v, far)) {
            split(m_right[t], v, far, m_right[t], right);
            update(t);
            left = t;
        } else if (t < far || m_k2[t] <= v) {
            right = m_right[t];
            m_right[t] = -1;
            update(t);
            left = t;
        } else {
            split(m_left[t], v, far, left, m_left[t]);
            update(t);
            right = t;
        }
    }
    int64_t merge(int64_t a, int64_t b) {
        if (a < 0) return b;
        if (b < 0) return a;
        if (mix(static_cast<uint64_t>(a)) > mix(static_cast<uint64_t>(b))) {
            m_right[a] = merge(m_right[a], b);
            update(a);
            return a;
        }
        m_left[b] = merge(a, m_left[b]);
        update(b);
        return b;
    }

    int64_t m_root = -1;
    std::vector<int64_t> m_left, m_right;
    std::vector<double> m_k2, m_minK2;
    std::vector<int64_t> m_minEntry;
};

// Orders one stretch of rows given in k1 order, all with finite k1 and k2 a
// number. Inserting the rows from the left, each moved left past its
// exchangeable neighbours, ends where the exchange passes from the head end;
// rows too far apart in k1 never pass each other, and since k1 only grows the
// rows too far from the newcomer are always the ones that came first.
void orderStretch(const int64_t* rows, int64_t count, const std::vector<double>& k1,
                  const std::vector<double>& k2, double tolerance, std::vector<int64_t>& result) {
    if (count <= 1) {
        result.insert(result.end(), rows, rows + count);
        return;
    }
    StretchTree tree(count);
    int64_t far = 0;
    for (int64_t e = 0; e < count; ++e) {
        const double x = k1[rows[e]];
        while (far < e && !(std::fabs(k1[rows[far]] - x) < tolerance)) ++far;
        tree.insert(e, k2[rows[e]], far);
    }
    std::vector<int64_t> entries;
    entries.reserve(count);
    tree.collect(entries);
    for (int64_t e : entries) result.push_back(rows[e]);
}

}  // namespace

std::vector<int64_t> ascending2DOrder(const std::vector<double>& k1, const std::vector<double>& k2,
                                      double tolerance) {
    std::vector<int64_t> order = tess::ascendingOrder(k1);
    std::vector<int64_t> result;
    result.reserve(order.size());
    // A row with an infinite or nan k1 is never close to another, one with a
    // nan k2 never compares above or below: such rows are never exchanged and
    // nothing passes them, so they cut the order into independent stretches.
    size_t start = 0;
    for (size_t i = 0; i <= order.size(); ++i) {
        bool wall = i < order.size() && (!std::isfinite(k1[order[i]]) || std::isnan(k2[order[i]]));
        if (i < order.size() && !wall) continue;
        orderStretch(order.data() + start, static_cast<int64_t>(i - start), k1, k2, tolerance, result);
        if (wall) result.push_back(order[i]);
        start = i + 1;
    }
    return result;
}

bool writeReversed(IDataReader& in, tess::OutputFile& out, const AntiOrderParams& params) {
    if (params.blockSize == 0) return false;
    return params.largeFile ? writeReversedLargeFile(in, out, params) : writeReversedInMemory(in, out, params);
}

bool writeShuffled(IDataReader& in, tess::OutputFile& out) {
    tess::RowStore rows;
    readRows(in, rows);
    const int64_t n = rows.size();
    std::vector<int64_t> index(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) index[i] = i;
    std::mt19937_64 generator(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    // Each step draws one of the rows not yet written, uniformly, and moves
    // the last of them into its place.
    std::vector<int64_t> order;
    order.reserve(static_cast<size_t>(n));
    for (int64_t m = n - 1; m >= 0; --m) {
        std::uniform_int_distribution<int64_t> draw(0, m);
        int64_t e = draw(generator);
        order.push_back(index[e]);
        index[e] = index[m];
    }
    return tess::writeRowsInOrder(out, rows, order);
}

bool writeAscending(IDataReader& in, tess::OutputFile& out, int column) {
    tess::RowStore rows;
    std::vector<double> keys;
    readRowsWithKeys(in, rows, column, keys);
    return tess::writeRowsInOrder(out, rows, tess::ascendingOrder(keys));
}

bool writeAscending2D(IDataReader& in, tess::OutputFile& out, const Ascend2DParams& params) {
    tess::RowStore rows;
    std::vector<double> k1, k2;
    readRowsWithKeys(in, rows, params.column1, k1, params.column2, &k2);
    return tess::writeRowsInOrder(out, rows, ascending2DOrder(k1, k2, params.tolerance));
}

bool writeReversedRows(tess::CommandContext& c, tess::OutputFile& out, const AntiOrderParams& params) {
    const bool ok = writeReversed(c.reader, out, params);
    if (!ok && !out.failed()) {
        out.discard();
        c.feedback.reportFailure(tess::kOpenFailedText);
    }
    return ok;
}

tess::CommandResult runAntiOrder(const AntiOrderParams& params, tess::Feedback& feedback) {
    if (params.blockSize == 0) {
        feedback.reportFailure(kBlockSizeZeroText);
        return {};
    }
    tess::CommandSteps steps;
    steps.suffix = kAntiOrderSuffix;
    steps.writeRows = [&](tess::CommandContext& c, tess::OutputFile& out) { return writeReversedRows(c, out, params); };
    return tess::runCommand(params.path, steps, feedback);
}

tess::CommandResult runRandom(const std::string& path, tess::Feedback& feedback) {
    tess::CommandSteps steps;
    steps.suffix = kRandomSuffix;
    steps.writeRows = [](tess::CommandContext& c, tess::OutputFile& out) { return writeShuffled(c.reader, out); };
    return tess::runCommand(path, steps, feedback);
}

tess::CommandResult runAscend(const std::string& path, int column, tess::Feedback& feedback) {
    tess::CommandSteps steps;
    steps.suffix = kAscendSuffix;
    steps.writeRows = [&](tess::CommandContext& c, tess::OutputFile& out) {
        return writeAscending(c.reader, out, column);
    };
    return tess::runCommand(path, steps, feedback);
}

tess::CommandResult runAscend2D(const std::string& path, const Ascend2DParams& params, tess::Feedback& feedback) {
    tess::CommandSteps steps;
    steps.suffix = kAscend2DSuffix;
    steps.writeRows = [&](tess::CommandContext& c, tess::OutputFile& out) {
        return writeAscending2D(c.reader, out, params);
    };
    return tess::runCommand(path, steps, feedback);
}

}  // namespace tollivar
