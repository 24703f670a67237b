#include "toolbox/rowcol/connect_group.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "toolbox/compute/row_values.h"

namespace brackwell {
namespace {

// Up to this index limit the rows within it are compared one by one: fewer
// than the point index would look at, however crowded the points are.
constexpr int64_t kScanLimit = 256;

// Calls visit(i, j) for every connected pair i < j in the order a walk over
// all pairs meets them: i ascending, and for each i its j ascending. The
// label procedures depend on that order, never on the pairs that do not
// connect, so only those that do are visited.
template <typename Visit>
void forEachConnection(const std::vector<PlanePoint>& p, const ConnectRule& rule, Visit&& visit) {
    const size_t n = p.size();
    const double scaled = rule.threshold / rule.gain;
    const double limit2 = scaled * scaled;
    if (n < 2 || std::isnan(limit2)) return;  // 0 / 0: nothing is within it
    const int64_t L = rule.indexLimit;
    // The last row i is compared with.
    auto lastFor = [&](size_t i) {
        const size_t rest = n - 1 - i;
        return L > 0 && static_cast<uint64_t>(L) < rest ? i + static_cast<size_t>(L) : n - 1;
    };
    auto connected = [&](size_t i, double w, size_t j) {
        return scaledSquaredDistance(w, p[i].x, p[i].y, p[j].x, p[j].y) <= limit2;
    };
    auto weightAt = [&](size_t i) {
        const double c = eastScale(rule.mode, p[i].y);
        return c * c;
    };

    // A gain of 0 puts every distance within the threshold, which no radius
    // search reaches: compare every pair, as the short limits do.
    if (std::isinf(limit2) || (L > 0 && L <= kScanLimit)) {
        for (size_t i = 0; i + 1 < n; ++i) {
            const double w = weightAt(i);
            for (size_t j = i + 1, last = lastFor(i); j <= last; ++j)
                if (connected(i, w, j)) visit(i, j);
        }
        return;
    }
    const PointIndex index(p);
    std::vector<size_t> found;
    for (size_t i = 0; i + 1 < n; ++i) {
        const double w = weightAt(i);
        const size_t last = lastFor(i);
        found.clear();
        index.forEachCandidate(p[i].x, p[i].y, w, limit2, [&](size_t j) {
            if (j > i && j <= last && connected(i, w, j)) found.push_back(j);
        });
        std::sort(found.begin(), found.end());
        for (size_t j : found) visit(i, j);
    }
}

// Exact mode relabels every row of the higher label with the lower one at
// each connection, so a group always carries its smallest row number: the
// root of a union-find whose roots are the smallest members.
std::vector<int64_t> exactLabels(const std::vector<PlanePoint>& points, const ConnectRule& rule) {
    const size_t n = points.size();
    std::vector<size_t> parent(n);
    std::iota(parent.begin(), parent.end(), size_t{0});
    auto find = [&](size_t k) {
        while (parent[k] != k) k = parent[k] = parent[parent[k]];
        return k;
    };
    forEachConnection(points, rule, [&](size_t i, size_t j) {
        const size_t a = find(i), b = find(j);
        if (a < b) parent[b] = a;
        if (b < a) parent[a] = b;
    });
    std::vector<int64_t> labels(n);
    for (size_t k = 0; k < n; ++k) labels[k] = static_cast<int64_t>(find(k)) + 1;
    return labels;
}

struct LabelPair {
    int64_t lo, hi;
    bool operator==(const LabelPair&) const = default;
};
LabelPair ordered(int64_t a, int64_t b) { return a < b ? LabelPair{a, b} : LabelPair{b, a}; }
struct LabelPairHash {
    size_t operator()(const LabelPair& p) const {
        return std::hash<int64_t>()(p.lo) * 0x9E3779B97F4A7C15ull ^ std::hash<int64_t>()(p.hi);
    }
};

// The reconciliation of the recorded pairs, in list order: pair k's higher
// label is replaced by its lower one in every other pair that holds it, each
// such pair put back in order. Each pair changes only through its own values
// and pair k's, so the pairs holding a label are found through an index of
// them instead of a pass over the whole list; the entries of that index may
// be stale (the pair has changed since) and are checked when used.
void reconcile(std::vector<LabelPair>& pairs) {
    std::unordered_map<int64_t, std::vector<size_t>> holding;
    for (size_t m = 0; m < pairs.size(); ++m) {
        holding[pairs[m].lo].push_back(m);
        holding[pairs[m].hi].push_back(m);
    }
    constexpr size_t kNever = std::numeric_limits<size_t>::max();
    std::vector<size_t> changedAt(pairs.size(), kNever);
    for (size_t k = 0; k < pairs.size(); ++k) {
        const LabelPair pk = pairs[k];
        if (pk.lo == pk.hi) continue;  // replaces a label by itself
        auto it = holding.find(pk.hi);
        if (it == holding.end()) continue;
        std::vector<size_t> ids = std::move(it->second);
        it->second.assign(1, k);
        for (size_t m : ids) {
            if (m == k || changedAt[m] == k) continue;
            LabelPair& pm = pairs[m];
            if (pm.lo == pk.hi)
                pm = ordered(pk.lo, pm.hi);
            else if (pm.hi == pk.hi)
                pm = ordered(pk.lo, pm.lo);
            else
                continue;
            changedAt[m] = k;
            holding[pk.lo].push_back(m);
            if (pm.hi == pk.hi) holding[pk.hi].push_back(m);  // (h, h) became (l, h)
        }
    }
}

// Big-file mode: a connection relabels its two rows only; when the later row
// had been relabelled before, its label may be shared by other rows, so the
// pair of labels is recorded (once) and resolved after all connections.
std::vector<int64_t> bigFileLabels(const std::vector<PlanePoint>& points, const ConnectRule& rule) {
    const size_t n = points.size();
    std::vector<int64_t> labels(n);
    std::iota(labels.begin(), labels.end(), int64_t{1});
    std::vector<LabelPair> pairs;
    std::unordered_set<LabelPair, LabelPairHash> recorded;
    forEachConnection(points, rule, [&](size_t i, size_t j) {
        const int64_t w = labels[i], v = labels[j];
        if (w == v) return;
        if (v < static_cast<int64_t>(j) + 1 && recorded.insert(ordered(w, v)).second) pairs.push_back(ordered(w, v));
        labels[i] = labels[j] = std::min(w, v);
    });
    reconcile(pairs);
    // Each label becomes the lower label of the first pair whose higher one it is.
    std::unordered_map<int64_t, int64_t> lowerOf;
    for (const LabelPair& p : pairs) lowerOf.try_emplace(p.hi, p.lo);
    for (int64_t& label : labels)
        if (auto it = lowerOf.find(label); it != lowerOf.end()) label = it->second;
    return labels;
}

}  // namespace

std::vector<int64_t> connectLabels(const std::vector<PlanePoint>& points, const ConnectRule& rule) {
    return rule.bigFile ? bigFileLabels(points, rule) : exactLabels(points, rule);
}

void numberByFirstOccurrence(std::vector<int64_t>& labels) {
    std::unordered_map<int64_t, int64_t> number;
    for (int64_t& label : labels) label = number.try_emplace(label, static_cast<int64_t>(number.size()) + 1).first->second;
}

bool runConnectGroupAdd(const ConnectGroupParams& p, tess::Feedback& feedback) {
    Operation op("Fun_ConnectGroupAdd", feedback);
    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        // As many points as the file delivers rows, whatever its row count said.
        std::vector<PlanePoint> points;
        IDataReader& reader = in.reader;
        if (reader.MoveFirst()) {
            do {
                reader.SplitLine();
                points.push_back(PlanePoint{fieldValue(reader, p.xColumn), fieldValue(reader, p.yColumn)});
            } while (reader.MoveNext());
        }
        std::vector<int64_t> labels = connectLabels(points, p.rule);
        if (p.consecutive) numberByFirstOccurrence(labels);
        size_t row = 0;
        return writeRowsWithValues(op, in, tess::outputPathFor(in.path, kConnectGroupSuffix), " GroupTag",
                                   [&](IDataReader&, std::string& line) {
                                       // A row the first pass did not see (the file grew) is a group of its own.
                                       const size_t k = row++;
                                       line += ' ';
                                       line += std::to_string(k < labels.size() ? labels[k] : static_cast<int64_t>(k) + 1);
                                   });
    });
}

}  // namespace brackwell
