#pragma once
// The shapes of Cobbrin's geometric exports, for the modules that load
// "Cobbrin.dll" by name and look them up (Tollivar's segment cutting).
//
//   LibHolder cobbrin("Cobbrin.dll");
//   auto cross = cobbrin.find<cobbrin::FunCross>("Fun_Cross");
#include <cstdint>

namespace cobbrin {

extern "C" {

// Segment (x1, y1)-(x2, y2) against (x3, y3)-(x4, y4); *t1 and *t2 are set
// to 0 first, then to the meeting point's parameters along each.
using FunCross = bool (*)(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                          double* t1, double* t2);
// The point (px, py) lies exactly on the segment; *t its parameter (0 first).
using FunInSegment = bool (*)(double px, double py, double x1, double y1, double x2, double y2, double* t);
// Two track files and the X and Y columns of each (from 1); the rows found
// are written to *row1 and *row2, 0 when none. Rows are 64-bit: a track may
// have more rows than an int counts.
using FunTrackPair = bool (*)(const char* path1, const char* path2, int xColumn1, int yColumn1, int xColumn2,
                              int yColumn2, int64_t* row1, int64_t* row2);

}  // extern "C"

}  // namespace cobbrin
