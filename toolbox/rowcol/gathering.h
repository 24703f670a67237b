#pragma once
// 整理 > 相同分组, 等间隔排序 and 二维排序: whole files written again in another
// order, no row added, dropped or changed.
#include <cstdint>
#include <string>

#include "toolbox/frame/operation.h"

namespace brackwell {

inline constexpr char kSameGroupDoneText[] = "相同分组整理完成!";
inline constexpr char kGapSortDoneText[] = "等间隔排序完成!";
inline constexpr char kSort2DDoneText[] = "二维排序完成!";

// The rows gathered by the text of one column: the texts in the order of
// their first appearance, each text's rows in their order.
struct SameGroupParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    int column = 1;
};

// Rows 1, 1+N, 1+2N, ..., then 2, 2+N, ...; N below 1 writes the header only.
struct GapSortParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    int64_t gap = 100;
};

// Classes of near-equal values of a first column (each within the
// tolerance above its smallest value), in the first order, and inside each
// class the rows by a second column in the second order.
struct Sort2DParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    int column1 = 1;
    bool descending1 = false;
    double tolerance = 0.0001;
    int column2 = 2;
    bool descending2 = false;
};

// The cores: false when a failure was reported.
bool runSameGroup(const SameGroupParams& params, tess::Feedback& feedback);
bool runGapSort(const GapSortParams& params, tess::Feedback& feedback);
bool runSort2D(const Sort2DParams& params, tess::Feedback& feedback);

}  // namespace brackwell
