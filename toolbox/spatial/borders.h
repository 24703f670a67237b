#pragma once
// 提取 > 凸封闭边界提取, 一般封闭边界提取 and 一般封闭边界提取2: the closed
// border of a file's scattered X/Y points, written as the rows on it in
// border order under the input's header, to "<input>_CloseBord".
//
// Three ways to find it:
// - the convex border: from the first row of least Y, the walk that keeps
//   turning by the smallest angle (largest cosine), the farthest point
//   winning among directions within 1e-10, so points on an edge are left out;
// - the shrink model: the convex border pulled in, edge by edge, through the
//   rows that see an edge under the concave angle θ or wider with no other
//   free row in the way; the expand model: a ring grown row by row, each row
//   outside it put into its nearest edge, sharp inward spikes taken out, and
//   optionally crossing edges untangled afterwards;
// - the line-length walk: steps of at most L, always the sharpest right turn
//   from the way the walk came, never crossing its own earlier edges,
//   optionally shrunk as above within a band of width L.
//
// The computations work on the rows' coordinates held in arrays (row i,
// counted from 0, at index i) and answer 0-based row indexes, except the
// expand model's records, which hold 1-based row numbers. Their candidate
// searches go through a point index, but every candidate is still tried in
// row order, so the results are those of the plain loops over all rows. The
// line-length walk tries a step against the edges near it only (within
// 1e-9 of the points' size): two edges far apart on one line, which the
// distance between segments can call crossing by rounding alone, do not
// stop a step.
#include <cstdint>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "toolbox/frame/operation.h"
#include "toolbox/spatial/geometry.h"

namespace brackwell {

inline constexpr char kCloseBordSuffix[] = "_CloseBord";
inline constexpr char kCloseBordDoneText[] = "提取离散点封闭边界完成!";
// Said, with the file's path after it, when crossing edges could not all be
// untangled; the border is written as it stands.
inline constexpr char kDecoupleUnfinishedText[] = "交叉解耦未完成: ";
// A concave angle that is no finite number: no angle test would ever hold,
// and the expand model's repair would take the ring apart point by point.
inline constexpr char kConcaveAngleInvalidText[] = "凹角参数无效!";

// The first row whose Y is strictly smaller than every earlier Y (and than
// 1e100); -1 when there is none.
int64_t borderStartRow(const double* ys, int64_t n);

// The convex border's corners, counter-clockwise from borderStartRow; the
// start is not repeated at the end. Empty for no rows.
std::vector<int64_t> ConvexBorder(const double* xs, const double* ys, int64_t n);

// k = 2 cos θ of the concave angle θ in degrees.
double concaveK(double degrees);

// Whether the angle at V between U and W is θ or wider (k = concaveK(θ)); also
// when V coincides with U or W.
bool angleReaches(double ux, double uy, double vx, double vy, double wx, double wy, double k);

// The shrink passes over a border whose last record repeats the first, rows
// named by 0-based index: each edge, from the head, takes the first free row
// (flags[i] == 0), in row order, that lies on it, or that sees it under θ or
// wider with no other free row strictly inside the triangle it makes with the
// edge nor on the edge; the row is flagged, put between the edge's ends, and
// the passes start again from the head. They end when a pass takes nothing.
void ShrinkBorder(BorderList& border, const double* xs, const double* ys, std::vector<uint8_t>& flags, double k);

// The expand model: records hold 1-based row numbers. With decouple, crossing
// edges are untangled and the rows outside the border, or on neither, are put
// in once more; untangled is false when the untangling gave up (a ring whose
// coincident points keep crossing) and left the crossings it could not undo.
BorderList ExpandBorder(const double* xs, const double* ys, int64_t n, double k, bool decouple, bool& untangled);

// The line-length walk: records hold 0-based row indexes and the last repeats
// the first; empty for no rows. flags get the rows the walk took.
BorderList LengthBorder(const double* xs, const double* ys, int64_t n, double maxLength, std::vector<uint8_t>& flags);

// Flags every free row that lies L or farther from every edge of the border,
// so the shrink passes leave it alone.
void FlagOutsideBand(const BorderList& border, const double* xs, const double* ys, std::vector<uint8_t>& flags,
                     double maxLength);

// ------------------------------------------------------------ the operations

struct CloseBordParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    int xColumn = 1;
    int yColumn = 2;
};

enum class BorderModel { Shrink = 1, Expand = 2 };

struct CloseBordProParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    int64_t model = 1;  // BorderModel; any other value writes nothing for a file
    bool decouple = false;
    int xColumn = 1;
    int yColumn = 2;
    double angle = 100;
};

struct CloseBordPro2Params {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    int xColumn = 1;
    int yColumn = 2;
    double maxLength = 0.5;
    bool optimise = false;
    double angle = 100;
    bool bandLimit = true;
};

// Each writes "<input>_CloseBord" per input; false after a failure was
// reported (the completion text is then not shown).
bool runCloseBord(const CloseBordParams& params, tess::Feedback& feedback);
bool runCloseBordPro(const CloseBordProParams& params, tess::Feedback& feedback);
bool runCloseBordPro2(const CloseBordPro2Params& params, tess::Feedback& feedback);

}  // namespace brackwell
