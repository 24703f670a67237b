#include "plugins/rows/row_order.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string_view>

#include "libs/common/number.h"
#include "libs/common/row_order.h"
#include "libs/common/row_store.h"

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

// Hands held lines to the output in groups, joining neighbours in memory.
class PieceWriter {
public:
    explicit PieceWriter(tess::OutputFile& out) : m_out(out) { m_pieces.reserve(kGroup); }
    void add(std::string_view line) {
        if (!m_pieces.empty() && m_pieces.back().data() + m_pieces.back().size() == line.data()) {
            m_pieces.back() = {m_pieces.back().data(), m_pieces.back().size() + line.size()};
            return;
        }
        if (m_pieces.size() == kGroup) finish();
        m_pieces.push_back(line);
    }
    void finish() {
        if (!m_pieces.empty()) m_out.writePieces(m_pieces.data(), m_pieces.size());
        m_pieces.clear();
    }

private:
    static constexpr size_t kGroup = 1024;
    tess::OutputFile& m_out;
    std::vector<std::string_view> m_pieces;
};

bool writeReversedInMemory(IDataReader& in, tess::OutputFile& out, const AntiOrderParams& params) {
    tess::RowStore rows;
    readRows(in, rows);
    const int64_t n = rows.size();
    if (n == 0) return true;
    const int64_t h = static_cast<int64_t>(std::min<uint64_t>(params.blockSize, static_cast<uint64_t>(n)));
    if (params.keepOriginal) {
        int64_t j = 0;  // output line: row j in file order, then the moved row
        std::string line;
        tess::forEachReversedBlock(n, h, params.alignFirst, [&](int64_t r) {
            line.assign(rows[j++]);
            line += ' ';
            line += rows[r];
            out.writeLine(line);
        });
    } else {
        PieceWriter pieces(out);
        tess::forEachReversedBlock(n, h, params.alignFirst, [&](int64_t r) { pieces.add(rows.line(r)); });
        pieces.finish();
    }
    return !out.failed();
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

tess::CommandResult runAntiOrder(const AntiOrderParams& params, tess::Feedback& feedback) {
    if (params.blockSize == 0) {
        feedback.reportFailure(kBlockSizeZeroText);
        return {};
    }
    tess::CommandSteps steps;
    steps.suffix = kAntiOrderSuffix;
    steps.writeRows = [&](tess::CommandContext& c, tess::OutputFile& out) {
        return writeReversed(c.reader, out, params);
    };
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
