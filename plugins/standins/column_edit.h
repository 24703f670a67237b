#pragma once
// The column commands of the 编辑 > 列操作 menu. Fields keep their texts; a
// rebuilt row joins them with one blank. Where columns are reordered the
// header gets a column-name line in the new order after the input's header,
// and where one is added the column-name line extended by its name.
#include <string>

#include "libs/common/command.h"

namespace standins {

// 列提取 (Pillaro): the chosen columns in the chosen order, repeats allowed.
inline constexpr char kColumnExtractSuffix[] = "_ColExtract";
// 列交换 (Swapford): two columns change places.
inline constexpr char kColumnSwapSuffix[] = "_ColSwap";
// 列重组 (Sortwin): the listed columns first, in the listed order, then the
// others as they stood; no column is lost.
inline constexpr char kColumnRegroupSuffix[] = "_ColRegroup";
// 列添加 (Annexil): a constant or the data row number appended to every row.
inline constexpr char kColumnAddSuffix[] = "_ColAdd";
inline constexpr char kConstantName[] = "Const";
inline constexpr char kRowNumberName[] = "Row";

tess::CommandResult runColumnExtract(const std::string& path, tess::Feedback& feedback);
tess::CommandResult runColumnSwap(const std::string& path, tess::Feedback& feedback);
tess::CommandResult runColumnRegroup(const std::string& path, tess::Feedback& feedback);
tess::CommandResult runColumnAdd(const std::string& path, tess::Feedback& feedback);

}  // namespace standins
