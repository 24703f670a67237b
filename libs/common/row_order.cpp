#include "libs/common/row_order.h"

#include <algorithm>
#include <cmath>

#include "libs/common/number.h"

namespace tess {

std::vector<int64_t> ascendingOrder(std::span<const double> keys) {
    const int64_t n = static_cast<int64_t>(keys.size());
    struct Entry {
        double key;
        int64_t row;
        bool operator<(const Entry& o) const { return key < o.key || (!(o.key < key) && row < o.row); }
    };
    std::vector<Entry> sorted;
    sorted.reserve(keys.size());
    for (int64_t i = 0; i < n; ++i)
        if (!std::isnan(keys[i])) sorted.push_back({keys[i], i});
    std::sort(sorted.begin(), sorted.end());
    std::vector<int64_t> order;
    order.reserve(keys.size());
    if (static_cast<int64_t>(sorted.size()) == n) {
        for (const Entry& e : sorted) order.push_back(e.row);
        return order;
    }
    // A nan row entering the list stops at its end, and a later row goes in
    // front of it only when a row ahead of it has a greater key. So it stays
    // behind every row smaller than the largest key M read before it, and
    // behind the rows of key M read before it: a prefix of the sorted rows.
    size_t taken = 0;
    bool seen = false;
    double largest = 0;
    for (int64_t i = 0; i < n; ++i) {
        if (!std::isnan(keys[i])) {
            if (!seen || keys[i] > largest) largest = keys[i];
            seen = true;
            continue;
        }
        size_t before = 0;
        if (seen)
            before = static_cast<size_t>(std::lower_bound(sorted.begin(), sorted.end(), Entry{largest, i}) -
                                         sorted.begin());
        for (; taken < before; ++taken) order.push_back(sorted[taken].row);
        order.push_back(i);
    }
    for (; taken < sorted.size(); ++taken) order.push_back(sorted[taken].row);
    return order;
}

int64_t FirstSeenIndex::indexOf(std::string_view text) {
    auto found = m_numbers.find(text);
    if (found != m_numbers.end()) return found->second;
    const int64_t number = size();
    auto added = m_numbers.emplace(std::string(text), number).first;
    m_texts.push_back(&added->first);
    return number;
}

void FirstSeenIndex::clear() {
    // A fresh map rather than clear(): clearing costs the bucket array a
    // large group left behind, again for every small group after it.
    m_numbers = {};
    m_texts.clear();
}

GroupSortMode groupSortModeOf(int64_t choice) {
    if (choice == 2) return GroupSortMode::Decreasing;
    if (choice == 3) return GroupSortMode::Gathered;
    return GroupSortMode::Increasing;
}

void GroupOrder::add(std::string_view key) {
    if (m_mode == GroupSortMode::Gathered)
        m_textNumber.push_back(m_texts.indexOf(key));
    else
        m_values.push_back(toDouble(key));
    ++m_size;
}

const std::vector<int64_t>& GroupOrder::order() {
    if (static_cast<int64_t>(m_order.size()) == m_size) return m_order;
    if (m_mode == GroupSortMode::Gathered) {
        // A stable counting sort by text number: the texts in order of first
        // appearance, each text's rows in the order they came.
        std::vector<int64_t> start(static_cast<size_t>(m_texts.size()) + 1, 0);
        for (int64_t t : m_textNumber) ++start[static_cast<size_t>(t) + 1];
        for (size_t t = 1; t < start.size(); ++t) start[t] += start[t - 1];
        m_order.assign(static_cast<size_t>(m_size), 0);
        for (int64_t row = 0; row < m_size; ++row)
            m_order[static_cast<size_t>(start[static_cast<size_t>(m_textNumber[static_cast<size_t>(row)])]++)] = row;
    } else {
        m_order = ascendingOrder(m_values);
        if (m_mode == GroupSortMode::Decreasing) std::reverse(m_order.begin(), m_order.end());
    }
    return m_order;
}

const std::vector<int64_t>& GroupOrder::ranks() {
    const std::vector<int64_t>& written = order();
    m_ranks.assign(written.size(), 0);
    for (size_t k = 0; k < written.size(); ++k) m_ranks[static_cast<size_t>(written[k])] = static_cast<int64_t>(k) + 1;
    return m_ranks;
}

void GroupOrder::clear() {
    m_size = 0;
    m_values.clear();
    m_textNumber.clear();
    m_texts.clear();
    m_order.clear();
    m_ranks.clear();
}

}  // namespace tess
