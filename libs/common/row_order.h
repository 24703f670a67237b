#pragma once
// The orders in which the row commands write rows they hold: ascending by a
// key as inserting the rows one by one into a list kept in order leaves
// them, block-wise reversal, the first-appearance numbering of texts, and
// the order and ranks of one group of a group sort. Used by Tollivar's row
// order commands, the toolbox's group operations and the spreadsheet's
// group sort and rank.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "libs/common/tess_export.h"

namespace tess {

// Ascending by key, equal keys in file order: a row goes before the first
// row whose key is strictly greater. Rows whose key is not a number (nan)
// stay where inserting the rows one by one into such a list leaves them: such
// a key is never greater than another, so they gather behind the rows read
// before them. Returns row indices (0-based) in output order.
TESS_EXPORT std::vector<int64_t> ascendingOrder(std::span<const double> keys);

// Calls emit(row) for the rows 0..n-1 in reversed block order: blocks of h
// rows (h >= 1) aligned to the start of the rows with alignFirst (the short
// block last), else to their end (the short block first); the last block
// first, the rows of each block in their order.
template <typename Emit>
void forEachReversedBlock(int64_t n, int64_t h, bool alignFirst, Emit&& emit) {
    if (n <= 0) return;
    auto block = [&](int64_t begin, int64_t end) {
        for (int64_t r = begin; r < end; ++r) emit(r);
    };
    if (alignFirst) {
        for (int64_t start = (n - 1) / h * h; start >= 0; start -= h) block(start, std::min(n, start + h));
    } else {
        const int64_t first = (n - 1) % h + 1;
        for (int64_t start = n - h; start >= first; start -= h) block(start, start + h);
        block(0, first);
    }
}

// Numbers distinct texts in the order of their first appearance (byte-wise
// equality: "1" and "1.0" are two texts).
class TESS_EXPORT FirstSeenIndex {
public:
    // The number of text (from 0), a new one when it was not seen before.
    int64_t indexOf(std::string_view text);
    int64_t size() const { return static_cast<int64_t>(m_texts.size()); }
    // Text number k.
    std::string_view text(int64_t k) const { return *m_texts[static_cast<size_t>(k)]; }
    void clear();

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int64_t, Hash, std::equal_to<>> m_numbers;
    std::vector<const std::string*> m_texts;  // the map's own keys, which never move
};

// How a group sort orders one group by the text of its sort column.
enum class GroupSortMode {
    Increasing = 1,  // 递增: ascendingOrder of the texts' values (text that is no number counts as 0)
    Decreasing = 2,  // 递减: exactly the increasing order reversed, so equal values come out last row first
    Gathered = 3,    // 符值: the distinct texts in order of first appearance, each text's rows in their order
};
// A mode chosen in a dialog: 2 and 3 as they are, anything else increasing.
TESS_EXPORT GroupSortMode groupSortModeOf(int64_t choice);

// One group of a group sort, filled row by row and then ordered and ranked.
class TESS_EXPORT GroupOrder {
public:
    explicit GroupOrder(GroupSortMode mode) : m_mode(mode) {}

    // The next row's sort key.
    void add(std::string_view key);
    int64_t size() const { return m_size; }
    // The group's rows (0-based, in the order added) in the order written.
    const std::vector<int64_t>& order();
    // Each row's rank, in the order added: 1 for the row written first, up
    // to size() without gaps or shared ranks.
    const std::vector<int64_t>& ranks();
    // Empties the group for the next one.
    void clear();

private:
    GroupSortMode m_mode;
    int64_t m_size = 0;
    std::vector<double> m_values;       // Increasing, Decreasing
    std::vector<int64_t> m_textNumber;  // Gathered: each row's text in first-appearance numbering
    FirstSeenIndex m_texts;
    std::vector<int64_t> m_order, m_ranks;
};

}  // namespace tess
