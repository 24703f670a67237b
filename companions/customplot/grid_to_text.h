#pragma once
// Grd文本化: binary grids (little-endian: id "DSBB" or "DSAA", columns and
// rows as 16-bit counts, Xmin Xmax Ymin Ymax Vmin Vmax as doubles, then
// 32-bit float nodes row by row from the lower left) written as text, one
// "x y v" line per node, beside each grid as "<grid>_Text.txt".
#include <cstdint>
#include <string>

#include "libs/common/command.h"
#include "libs/reader/data_reader.h"

namespace ophrand {

inline constexpr char kGridSettingsSection[] = "GrdToTxt";
inline constexpr char kGridDoneText[] = "Grd化为文本完成!";
inline constexpr char kGridQuesmerMissingText[] = "Load QuesmerDll Failed!";
inline constexpr char kGridPenwoldMissingText[] = "Load Penwold Failed!";
inline constexpr char kGridOpenFailedText[] = "Open File Failed!";
inline constexpr char kGridNotGridText[] = "Not Grad File!";
inline constexpr char kGridWriteFailedText[] = "写入文件失败!";
// Thinning keeps every k-th node; k below 1 keeps no sensible set.
inline constexpr char kGridThinningInvalidText[] = "Thin Factor Invalid!";

enum class GridTextMode { All = 1, HeaderOnly = 2, NodesOnly = 3 };

struct GridToTextParams {
    std::string path;      // a grid, or a list file naming grids
    bool list = false;
    int64_t xDecimals = 7, yDecimals = 7, vDecimals = 3;
    int64_t xThinning = 1, yThinning = 1;
    GridTextMode mode = GridTextMode::All;
    std::string blankText = "null";  // written for a blank node
};

// The text file of a grid: the path up to the extension of its file name,
// then "_Text.txt".
std::string gridTextPathFor(const std::string& grid);

// Converts the grid or every grid of the list; true when all were written
// (the caller then says kGridDoneText). Every failure is said once through
// feedback and ends the run, except a grid cut short inside its id or
// header, which ends it silently.
bool runGridToText(const GridToTextParams& params, PenwoldCreateFn createReader, tess::Feedback& feedback);

}  // namespace ophrand

namespace ophrand {

// The menu command: Quesmer's parameter dialog (values kept in
// "Brackwell.ini", section "GrdToTxt"), then runGridToText.
void GridToText();

}  // namespace ophrand
