#pragma once
// 多提取 > 近直线段提取 (Fun_LineLike) and 近常值段提取 (Fun_ConstLike): the
// stretches of each data file over which the track stays near one straight
// line, or a value near one centre, each of at least a minimum number of
// rows; one "_LineLike" or "_ConstLike" output per data file, one line per
// stretch.
#include <cstdint>
#include <string>

#include "toolbox/compute/geodesy.h"
#include "toolbox/frame/operation.h"
#include "toolbox/rowcol/stretch_scan.h"

namespace brackwell {

inline constexpr char kLineLikeDoneText[] = "近直线段提取完成!";
inline constexpr char kConstLikeDoneText[] = "近常值段提取完成!";
// A minimum count below 1 would start windows past their ends.
inline constexpr char kMinimumCountText[] = "个数下限必须大于0!";

struct LineLikeParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    int64_t minimum = 3600;  // 个数下限
    int xColumn = 1, yColumn = 2;
    int labelColumn = 0;     // 截取行标
    double threshold = 0;    // 距离阈值 × 距离系数, in coordinate units
    CoordinateMode mode = CoordinateMode::PlaneDegrees;  // plane, SphereDegrees or SphereRadians
};

// Writes "<input>_LineLike" for every data file. False when a failure was
// reported (outputs already written stay).
bool runLineLike(const LineLikeParams& params, tess::Feedback& feedback);

struct ConstLikeParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    int labelColumn = 0;
    bool byExpression = false;  // 值模式 2
    int valueColumn = 1;
    std::string expression;     // over the row: X1, X2 ... its fields, X0 its number
    CentreMode centre = CentreMode::Mean;
    double fixed = 0;           // 中心值
    double range = 0;           // 范围(±)
    int64_t minimum = 3600;
};

// Writes "<input>_ConstLike" for every data file; as runLineLike.
bool runConstLike(const ConstLikeParams& params, tess::Feedback& feedback);

}  // namespace brackwell
