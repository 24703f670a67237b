#pragma once
// A tree of bounding boxes over runs of consecutive track items (points or
// segments). Successive rows of a track lie close together, so the box of a
// run of them is small, and a search skips whole runs whose box is too far
// away. Because every node covers one run of indices, a search that visits
// children low run first meets items in index order, which is what keeps
// the results of the plain row-by-row searches, ties included.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace cobbrin {

struct Box {
    // An empty box: meets nothing and is the neutral element of a union.
    double xMin = std::numeric_limits<double>::infinity();
    double xMax = -std::numeric_limits<double>::infinity();
    double yMin = std::numeric_limits<double>::infinity();
    double yMax = -std::numeric_limits<double>::infinity();

    void add(const Box& o) {
        xMin = std::min(xMin, o.xMin);
        xMax = std::max(xMax, o.xMax);
        yMin = std::min(yMin, o.yMin);
        yMax = std::max(yMax, o.yMax);
    }
    bool meets(const Box& o) const {
        return xMin <= o.xMax && o.xMin <= xMax && yMin <= o.yMax && o.yMin <= yMax;
    }
};

class RunTree {
public:
    struct Node {
        Box box;
        int64_t first = 0, last = 0;  // items [first, last)
        int64_t low = -1, high = -1;  // children, -1 for a leaf
    };
    static constexpr int64_t kLeafItems = 8;

    explicit RunTree(const std::vector<Box>& boxes) : m_boxes(boxes) {
        if (!boxes.empty()) build(0, static_cast<int64_t>(boxes.size()));
    }
    bool empty() const { return m_nodes.empty(); }
    const Node& node(int64_t i) const { return m_nodes[static_cast<size_t>(i)]; }
    const Box& itemBox(int64_t i) const { return m_boxes[static_cast<size_t>(i)]; }
    static constexpr int64_t kRoot = 0;

private:
    // Nodes are stored parent first; the depth is log2 of the item count.
    int64_t build(int64_t first, int64_t last) {
        const int64_t index = static_cast<int64_t>(m_nodes.size());
        m_nodes.push_back(Node{Box{}, first, last, -1, -1});
        Box box;
        if (last - first <= kLeafItems) {
            for (int64_t i = first; i < last; ++i) box.add(m_boxes[static_cast<size_t>(i)]);
        } else {
            const int64_t middle = first + (last - first) / 2;
            const int64_t low = build(first, middle);
            const int64_t high = build(middle, last);
            box = m_nodes[static_cast<size_t>(low)].box;
            box.add(m_nodes[static_cast<size_t>(high)].box);
            m_nodes[static_cast<size_t>(index)].low = low;
            m_nodes[static_cast<size_t>(index)].high = high;
        }
        m_nodes[static_cast<size_t>(index)].box = box;
        return index;
    }

    const std::vector<Box>& m_boxes;
    std::vector<Node> m_nodes;
};

}  // namespace cobbrin
