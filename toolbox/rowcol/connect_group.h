#pragma once
// 列操作 > 添加连通分组标志: every row of a point file labelled with its
// connectivity group. Two rows are connected when their distance times the
// gain is at most the threshold; a group is what connections link, directly
// or through other rows. The input is copied to "<input>_ConnectGroup" with
// the label appended to each row and " GroupTag" to the column-name line.
//
// Distances: for rows i < j, d2 = c² (x_j - x_i)² + (y_j - y_i)², c the east
// scale at row i's latitude (toolbox/compute/geodesy.h); connected when
// d2 <= (T / G)². With an index limit L > 0 only rows at most L apart in
// file order are compared.
//
// Labels start as the row numbers. Exact mode gives each group its smallest
// row number. Big-file mode relabels only the two rows of each connection and
// records label pairs that it reconciles at the end; its labels are those of
// that procedure (a group's label need not be its smallest row number).
#include <cstdint>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "toolbox/compute/geodesy.h"
#include "toolbox/frame/operation.h"
#include "toolbox/spatial/point_index.h"

namespace brackwell {

inline constexpr char kConnectGroupDoneText[] = "平面连通分组标记添加完成!";
inline constexpr char kConnectGroupSuffix[] = "_ConnectGroup";

// What connects two rows, and how the labels are found.
struct ConnectRule {
    CoordinateMode mode = CoordinateMode::SphereDegrees;
    double gain = 1.0;        // threshold units per coordinate unit
    double threshold = 0.0;   // a distance equal to it connects
    int64_t indexLimit = -1;  // rows compared at most this far apart in file order; <= 0 all
    bool bigFile = false;     // 大文件 1: the label-pair procedure
};

struct ConnectGroupParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    bool consecutive = true;  // 标志标准 1: labels numbered 1, 2, 3 ... by first occurrence
    int xColumn = 1;
    int yColumn = 2;
    ConnectRule rule;
};

// The label of every point, in point order, as the rule's procedure leaves
// them (before any renumbering).
std::vector<int64_t> connectLabels(const std::vector<PlanePoint>& points, const ConnectRule& rule);

// Each distinct label replaced by its number in order of first occurrence
// (1, 2, 3 ...).
void numberByFirstOccurrence(std::vector<int64_t>& labels);

// The operation on a file or on each file of a list. False after a failure
// was reported.
bool runConnectGroupAdd(const ConnectGroupParams& params, tess::Feedback& feedback);

}  // namespace brackwell
