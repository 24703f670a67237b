#include "toolbox/spatial/interval_sets.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "libs/common/export_guard.h"
#include "libs/common/interval_set.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/frame/operation.h"
#include "toolbox/operations.h"

namespace brackwell {
namespace {

constexpr char kOpenFile1Failed[] = "Open File1 Failed!";
constexpr char kOpenFile2Failed[] = "Open File2 Failed!";

// One row's bounds as the texts they were read as, lower first.
struct BoundTexts {
    std::string low, high;
};

// The current row's bounds, ordered by the set's rule.
BoundTexts rowBounds(IDataReader& reader, const IntervalFile& file) {
    reader.SplitLine();
    BoundTexts b{fieldAt(reader, file.lowColumn), fieldAt(reader, file.highColumn)};
    const bool exchange = file.order == BoundOrder::Decreasing ||
                          (file.order == BoundOrder::Adaptive && tess::toDouble(b.high) < tess::toDouble(b.low));
    if (exchange) std::swap(b.low, b.high);
    return b;
}

std::vector<BoundTexts> readAllBounds(IDataReader& reader, const IntervalFile& file) {
    std::vector<BoundTexts> rows;
    if (reader.MoveFirst()) {
        do rows.push_back(rowBounds(reader, file));
        while (reader.MoveNext());
    }
    return rows;
}

// Opens both files and creates the output with its column-name line; the
// readers stay open for the caller.
bool openBoth(Operation& op, const IntervalFile& first, const IntervalFile& second, const char* suffix,
              ReaderHolder<IDataReader>& r1, ReaderHolder<IDataReader>& r2, tess::OutputFile& out) {
    if (!op.bindPenwold()) return false;
    r1.reset(op.newReader());
    if (!r1 || !r1->Open(first.path.c_str())) {
        op.fail(kOpenFile1Failed);
        return false;
    }
    r2.reset(op.newReader());
    if (!r2 || !r2->Open(second.path.c_str())) {
        op.fail(kOpenFile2Failed);
        return false;
    }
    if (!op.createOutput(out, tess::outputPathFor(first.path, suffix), {first.path, second.path})) return false;
    return out.write(std::string(1, r1->GetMark()) + " Set X1 X2\r\n");
}

void writeSet(tess::OutputFile& out, int64_t ordinal, const std::string& low, const std::string& high) {
    std::string line = "Set" + std::to_string(ordinal);
    line.append(" ").append(low).append(" ").append(high).append("\r\n");
    out.write(line);
}

// ------------------------------------------------------------ intersection

// Set 2 held once. Each interval of set 1 is met by the intervals of set 2
// holding its lower bound (the interval index) and by those starting inside
// it (a binary search over the sorted lower bounds); an empty interval of
// set 2 meets nothing. A NaN bound of set 2 is never taken in place of set
// 1's, so it reaches as far as it can: a lower one to -inf, an upper one to
// +inf.
class SecondSet {
public:
    explicit SecondSet(std::vector<BoundTexts> rows) : m_rows(std::move(rows)) {
        constexpr double kInf = std::numeric_limits<double>::infinity();
        std::vector<std::pair<double, double>> bounds;
        bounds.reserve(m_rows.size());
        for (const BoundTexts& b : m_rows) {
            const double lo = tess::toDouble(b.low), hi = tess::toDouble(b.high);
            bounds.emplace_back(std::isnan(lo) ? -kInf : lo, std::isnan(hi) ? kInf : hi);
        }
        for (size_t i = 0; i < bounds.size(); ++i)
            if (bounds[i].first <= bounds[i].second) m_byLow.emplace_back(bounds[i].first, static_cast<int64_t>(i));
        std::sort(m_byLow.begin(), m_byLow.end());
        m_values = std::move(bounds);
        m_index = tess::IntervalIndex(m_values);
    }

    // Positions (file order) of the intervals meeting [lo, hi], lo <= hi.
    void meeting(double lo, double hi, std::vector<int64_t>& hits) const {
        hits.clear();
        m_index.holding(lo, hits);
        auto above = [](const std::pair<double, int64_t>& e, double v) { return e.first <= v; };
        auto from = std::lower_bound(m_byLow.begin(), m_byLow.end(), lo, above);
        auto to = std::lower_bound(from, m_byLow.end(), hi, above);
        for (auto it = from; it != to; ++it) hits.push_back(it->second);
        std::sort(hits.begin(), hits.end());
    }

    const BoundTexts& texts(int64_t i) const { return m_rows[i]; }
    const std::pair<double, double>& values(int64_t i) const { return m_values[i]; }

private:
    std::vector<BoundTexts> m_rows;
    std::vector<std::pair<double, double>> m_values;
    std::vector<std::pair<double, int64_t>> m_byLow;
    tess::IntervalIndex m_index;
};

// ------------------------------------------------------------ union

// The four ways two intervals are compared: whether a lies wholly above the
// current interval C = (cl, ch), and whether it joins C when it does not.
template <typename V>
struct UnionTests {
    bool open, integer;
    bool valid(V lo, V hi) const { return open ? hi > lo : hi >= lo; }
    bool above(V aLow, V ch) const {
        if (integer) return open ? aLow > ch - 1 : aLow > ch + 1;
        return open ? aLow >= ch : aLow > ch;
    }
    bool joins(V aHigh, V cl) const {
        if (integer) return open ? aHigh - 1 >= cl : aHigh + 1 >= cl;
        return open ? cl < aHigh : cl <= aHigh;
    }
};

// The merged intervals, disjoint and ascending, keyed by their lower value.
// Each new interval swallows the ones it joins in ascending order, taking a
// bound's text only from a strictly smaller lower or strictly larger upper
// value, so of equal values the later row's text stays.
template <typename V>
class UnionMerge {
public:
    UnionMerge(bool open, bool integer) : m_tests{open, integer} {}

    void add(const BoundTexts& b, V cl, V ch) {
        if (!m_tests.valid(cl, ch)) return;
        Entry c{b.low, b.high, ch};
        auto it = m_alive.lower_bound(cl);
        // Of the intervals starting below cl only the last can reach C: the
        // ones before it end below its start.
        if (it != m_alive.begin()) {
            auto prev = std::prev(it);
            if (m_tests.above(prev->first, ch) || m_tests.joins(prev->second.highValue, cl)) it = prev;
        }
        while (it != m_alive.end() && !m_tests.above(it->first, c.highValue)) {
            if (!m_tests.joins(it->second.highValue, cl)) {
                ++it;
                continue;
            }
            if (it->first < cl) {
                cl = it->first;
                c.low = it->second.low;
            }
            if (it->second.highValue > c.highValue) {
                c.highValue = it->second.highValue;
                c.high = it->second.high;
            }
            it = m_alive.erase(it);
        }
        m_alive.emplace(cl, std::move(c));
    }

    void write(tess::OutputFile& out) const {
        int64_t ordinal = 0;
        for (const auto& [low, e] : m_alive) writeSet(out, ++ordinal, e.low, e.high);
    }

private:
    struct Entry {
        std::string low, high;
        V highValue;
    };
    UnionTests<V> m_tests;
    std::map<V, Entry> m_alive;
};

template <typename V, typename ValueOf>
void mergeAll(const std::vector<BoundTexts>& rows, bool open, bool integer, ValueOf valueOf, tess::OutputFile& out) {
    UnionMerge<V> merge(open, integer);
    for (const BoundTexts& b : rows) merge.add(b, valueOf(b.low), valueOf(b.high));
    merge.write(out);
}

IntervalFile intervalFileOf(const Page& page, const std::string& path, int firstRow) {
    IntervalFile f;
    f.path = path;
    f.lowColumn = page.column(firstRow);
    f.highColumn = page.column(firstRow + 1);
    const int64_t order = page.integer(firstRow + 2);
    f.order = order == 2 ? BoundOrder::Decreasing : order == 3 ? BoundOrder::Adaptive : BoundOrder::Increasing;
    return f;
}

Page firstPage(const char* note) {
    Page page(Page::Form::TwoFiles);
    page.file("1 区间集一")
        .row(1, "-1 X1")
        .row(2, "-1 X2")
        .row(3, "1 X顺序 1:递增 2:递减 3:自适应\n")
        .file2("1 区间集二")
        .row(4, "-1 Y1")
        .row(5, "-1 Y2")
        .row(6, "1 Y顺序 1:递增 2:递减 3:自适应\n")
        .note(note);
    return page;
}

}  // namespace

bool runInterSet(const InterSetParams& p, tess::Feedback& feedback) {
    Operation op("Fun_InterSet", feedback);
    ReaderHolder<IDataReader> r1, r2;
    tess::OutputFile out;
    if (!openBoth(op, p.first, p.second, "_InterSet", r1, r2, out)) return false;
    const SecondSet second(readAllBounds(*r2.get(), p.second));
    std::vector<int64_t> hits;
    int64_t ordinal = 0;
    if (r1->MoveFirst()) {
        do {
            const BoundTexts b = rowBounds(*r1.get(), p.first);
            const double lo1 = tess::toDouble(b.low), hi1 = tess::toDouble(b.high);
            if (!(lo1 <= hi1)) continue;  // empty, or a NaN bound: meets nothing
            second.meeting(lo1, hi1, hits);
            for (int64_t j : hits) {
                const auto& [lo2, hi2] = second.values(j);
                const BoundTexts& t2 = second.texts(j);
                writeSet(out, ++ordinal, lo2 > lo1 ? t2.low : b.low, hi2 < hi1 ? t2.high : b.high);
            }
        } while (r1->MoveNext());
    }
    return op.closeOutput(out);
}

bool runUnionSet(const UnionSetParams& p, tess::Feedback& feedback) {
    Operation op("Fun_UnionSet", feedback);
    ReaderHolder<IDataReader> r1, r2;
    tess::OutputFile out;
    if (!openBoth(op, p.first, p.second, "_UnionSet", r1, r2, out)) return false;
    std::vector<BoundTexts> rows = readAllBounds(*r1.get(), p.first);
    const bool itself = p.first.path == p.second.path && p.first.lowColumn == p.second.lowColumn &&
                        p.first.highColumn == p.second.highColumn;
    if (!itself) {
        std::vector<BoundTexts> more = readAllBounds(*r2.get(), p.second);
        rows.insert(rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    if (p.integer) {
        // 128 bits, so the adjacency tests' +1 and -1 cannot overflow.
        mergeAll<__int128>(rows, p.open, true, [](const std::string& t) { return __int128(tess::toInteger(t)); }, out);
    } else {
        mergeAll<double>(rows, p.open, false, [](const std::string& t) { return tess::toDouble(t); }, out);
    }
    return op.closeOutput(out);
}

}  // namespace brackwell

using namespace brackwell;

TESS_C_EXPORT void Fun_InterSet() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_InterSet", feedback);
    Page page = firstPage("注:文件的每行表示一个区间");
    if (!pages.ask(page)) return;
    InterSetParams p{intervalFileOf(page, page.path(), 1), intervalFileOf(page, page.path2(), 4)};
    if (runInterSet(p, feedback)) plat::MessageBox(kInterSetDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_UnionSet() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_UnionSet", feedback);
    Page first = firstPage("注:文件的每行表示一个区间;点击\"确定\"进入下一步");
    if (!pages.ask(first)) return;
    Page second;
    second.row(2, "1 开闭类型 1:闭区间 2:开区间\n").row(5, "1 数据类型 1:整数型 2:浮点型\n");
    if (!pages.ask(second)) return;
    UnionSetParams p;
    p.first = intervalFileOf(first, first.path(), 1);
    p.second = intervalFileOf(first, first.path2(), 4);
    p.open = second.integer(2) == 2;
    p.integer = second.integer(5) != 2;
    if (runUnionSet(p, feedback)) plat::MessageBox(kUnionSetDoneText);
} catch (...) {
    tess::reportThrown();
}
