#pragma once
// The random point sets of tests/data/toolbox/make_point_set_refs.py, made
// again here from the same 64-bit LCG and areas, and the reference files
// that script wrote (scipy's components and spanning trees, networkx's
// shortest paths), read line by line.
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "toolbox/spatial/point_index.h"

namespace point_refs {

class Lcg {
public:
    explicit Lcg(uint64_t seed) : m_state(seed) {}
    uint64_t next() {
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return m_state >> 33;
    }

private:
    uint64_t m_state;
};

// A point of the script's area for a coordinate mode (1 degrees, 2 radians,
// 3 plane) from two draws below 20001.
inline brackwell::PlanePoint makePoint(int mode, uint64_t xi, uint64_t yi) {
    const double x = static_cast<double>(xi), y = static_cast<double>(yi);
    if (mode == 3) return {x / 1000, y / 1000};
    if (mode == 1) return {100 + x / 10000, 40 + y / 10000};
    return {1.7 + x / 1000000, 0.7 + y / 1000000};
}

inline std::vector<brackwell::PlanePoint> randomPoints(Lcg& rng, int64_t n, int mode) {
    std::vector<brackwell::PlanePoint> points;
    for (int64_t i = 0; i < n; ++i) {
        const uint64_t xi = rng.next() % 20001;
        const uint64_t yi = rng.next() % 20001;
        points.push_back(makePoint(mode, xi, yi));
    }
    return points;
}

// The lines of a reference file after its title line, each as the words
// of a stream.
inline std::vector<std::string> referenceLines(const std::string& name) {
    std::ifstream in(std::string(TESS_TEST_DATA) + "/toolbox/" + name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '%') lines.push_back(line);
    return lines;
}

// FNV-1a over the labels as 8-byte little-endian numbers, in hexadecimal.
inline std::string labelsHash(const std::vector<int64_t>& labels) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (int64_t label : labels)
        for (int b = 0; b < 8; ++b) {
            h ^= (static_cast<uint64_t>(label) >> (8 * b)) & 0xFF;
            h *= 0x100000001b3ull;
        }
    std::ostringstream text;
    text << std::hex;
    text.width(16);
    text.fill('0');
    text << h;
    return text.str();
}

}  // namespace point_refs
