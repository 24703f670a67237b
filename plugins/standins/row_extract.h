#pragma once
// The row extractions of the 编辑 > 行提取 menu: each writes the input's
// header and the data rows it keeps, every kept row exactly as the input has
// it.
#include <string>

#include "libs/common/command.h"

namespace standins {

// 正常提取 (Culmaro): rows first .. last, every step-th.
inline constexpr char kExtractSuffix[] = "_Extract";
// 区域提取 (Belvamo): rows whose two chosen columns lie in a rectangle, edges included.
inline constexpr char kAreaSuffix[] = "_AreaExtract";
// 标准提取 (Normilde): rows whose chosen column lies within mean ± k standard deviations.
inline constexpr char kStandardSuffix[] = "_StdExtract";
// 分割提取 (Tranchet): pieces of n rows, numbered from 1, each with the header.
inline constexpr char kPieceSuffixFormat[] = "_Split_%ld";
// Shown by Tranchet itself: the host does not look at its result.
inline constexpr char kPiecesDoneText[] = "分割提取完成!";

tess::CommandResult runExtract(const std::string& path, tess::Feedback& feedback);
tess::CommandResult runAreaExtract(const std::string& path, tess::Feedback& feedback);
tess::CommandResult runStandardExtract(const std::string& path, tess::Feedback& feedback);
tess::CommandResult runPieces(const std::string& path, tess::Feedback& feedback);

}  // namespace standins
