/*
 * Builds small matrices from text, from a flat list of numbers or from a seeded random generator,
 * and measures how far two of them lie apart. Element access is 1-based, so the loops run from 1
 * up to and including the row or column count.
 */
#pragma once
// Small helpers for the matrix tests.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "libs/matrix/matrix.h"

namespace mtest {

// "1 2;3 4" style text, the parser's own default separators.
inline CMatrix M(char const* text) {
    CMatrix m;
    m = text;
    return m;
}

inline CMatrix V(unsigned rows, unsigned cols, std::vector<double> values) {
    return CMatrix(rows, cols, values.data());
}

inline CMatrix randomMatrix(unsigned rows, unsigned cols, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    CMatrix m(rows, cols);
    for (unsigned i = 1; i <= rows; ++i)
        for (unsigned j = 1; j <= cols; ++j) m(i, j) = dist(gen);
    return m;
}

inline double maxAbsDiff(CMatrix a, CMatrix b) {
    // Different shapes count as infinitely far apart, which fails any finite tolerance and keeps
    // the loops in range.
    if (a.GetRow() != b.GetRow() || a.GetCol() != b.GetCol()) return INFINITY;
    double d = 0.0;
    for (unsigned i = 1; i <= a.GetRow(); ++i)
        for (unsigned j = 1; j <= a.GetCol(); ++j) d = std::max(d, std::fabs(a(i, j) - b(i, j)));
    return d;
}

// Difference relative to the size of the expected matrix.
inline double relDiff(CMatrix const& got, CMatrix const& want) {
    // The floor of 1 avoids dividing by zero: a largest element of 0.001 gives the plain
    // difference, while one of 200 turns a difference of 1 into 0.005.
    double scale = std::max(1.0, MaxAbs(want));
    return maxAbsDiff(got, want) / scale;
}

inline std::vector<double> column(CMatrix m, unsigned j) {
    std::vector<double> v;
    for (unsigned i = 1; i <= m.GetRow(); ++i) v.push_back(m(i, j));
    return v;
}

inline std::vector<double> sorted(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace mtest
