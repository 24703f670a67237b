#pragma once
// The edges of a polygon that a segment may meet, for cutting large regions
// by each other without trying every pair of edges.
//
// "Meet" is tess::crossSegments with the toolbox's tolerances, and the index
// proposes every edge that it can find meeting the segment: a search that
// tries only the proposed edges finds exactly what trying all of them finds.
// That is more than the edges near the segment: with rounding, edges nearly
// on one line can be found meeting however far apart they lie.
//
// Plain C++. The index keeps pointers to xs and ys, which must outlive it;
// asking it is not safe from two threads at once.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace brackwell {

class MeetingIndex {
public:
    // The polygon's n vertices (edge i joins vertex i to vertex (i + 1) mod
    // n), and how large the coordinates of the polygon and of the segments
    // asked about may be: a segment beyond that gets every edge.
    MeetingIndex(const double* xs, const double* ys, int64_t n, double reach);

    // The edges proposed for the segment from (x1, y1) to (x2, y2), each
    // once, in no particular order; out is emptied first.
    void candidates(double x1, double y1, double x2, double y2, std::vector<int64_t>& out) const;

private:
    // A line by the direction of an edge, turned into the upper half plane
    // and measured as a pseudo-angle in [0, 2), and by its signed distance
    // from the origin.
    struct Line {
        double turn, rho;
    };
    struct Key {
        int64_t cell;
        double rho;
        int64_t edge;
        bool operator<(const Key& o) const { return cell != o.cell ? cell < o.cell : rho < o.rho; }
    };
    struct Box {
        double x0, x1, y0, y1;
        bool meets(const Box& o) const { return !(o.x1 < x0 || o.x0 > x1 || o.y1 < y0 || o.y0 > y1); }
        void take(const Box& o) {
            x0 = x0 < o.x0 ? x0 : o.x0;
            x1 = x1 > o.x1 ? x1 : o.x1;
            y0 = y0 < o.y0 ? y0 : o.y0;
            y1 = y1 > o.y1 ? y1 : o.y1;
        }
    };
    // Edges per box of the lowest level, and boxes per box above.
    static constexpr int64_t kFanOut = 8;

    static Line lineOf(double x1, double y1, double x2, double y2);
    int64_t turnCell(double turn) const;
    int64_t bucketOf(int64_t cell) const;
    Box edgeBox(int64_t i) const;
    void build();
    void add(int64_t edge, std::vector<int64_t>& out) const;
    void nearBoxes(const Box& q, std::vector<int64_t>& out) const;
    void nearLines(double turn, double rho, std::vector<int64_t>& out) const;

    const double* m_xs;
    const double* m_ys;
    int64_t m_n;
    double m_reach;
    bool m_everyEdge = false;  // coordinates or reach not finite: every edge for every segment
    double m_short = 0;        // edges shorter than this have no direction to speak of
    double m_margin = 0;       // how far the edges' boxes are grown
    double m_turnTol = 0, m_rhoTol = 0;

    std::vector<int64_t> m_always;  // the short edges, proposed for every segment
    // The lines of the other edges by direction cell and distance, and where
    // the keys of each range of directions begin.
    std::vector<Key> m_keys;
    int64_t m_buckets = 1;
    std::vector<int64_t> m_bucketStart;
    // m_levels[0][k] holds the grown boxes of edges 8k to 8k + 7, each level
    // above the boxes of 8 boxes of the level below; the last level is one box.
    std::vector<std::vector<Box>> m_levels;

    mutable std::vector<int64_t> m_seen;  // the query that last proposed each edge
    mutable int64_t m_query = 0;
    mutable std::vector<std::pair<std::size_t, int64_t>> m_stack;
};

}  // namespace brackwell
