#pragma once
// The comparison accuracy run: a target line A against a reference line B,
// or every pair of two list files, each pair matched on common bases and
// evaluated from the differences A - B. It writes the summary
// "<A>_VS_<B>.dat" beside A (a block per pair and a closing table), on
// request a "_VS_<B>_Done" file of matched values per pair, and draws a
// track chart and a curve chart per pair.
//
//   gristane::CompareParams p;
//   p.pathA = "/data/line1.txt"; p.pathB = "/data/ref.txt";
//   p.a.base = p.b.base = 2; p.a.value = p.b.value = 4;
//   if (gristane::runComparison(p, feedback)) /* "对比精度计算完成!" */;
#include <string>

#include "libs/common/command.h"
#include "libs/platform/types.h"
#include "plugins/tools/matching.h"

namespace gristane {

inline constexpr char kCompareDoneText[] = "对比精度计算完成!";
inline constexpr char kIntervalErrorText[] = "插值间隔错误!";
// An interval so small against the bases' range that its points (or grid
// nodes) cannot be held in memory: refused before they are made, and the
// run's outputs are removed.
inline constexpr char kIntervalTooSmallText[] = "插值间隔过小,内存不足!";
inline constexpr char kFileCountText[] = "文件数不相等!";
inline constexpr char kTooFewRowsText[] = "文件至少包含两行有效数据!";

// The columns of one side of the comparison (0 reads the data row number)
// and which of them hold radians.
struct SideColumns {
    int base = 0;
    int value = 0;
    int backupBase = 0;
    int longitude = 0;
    int latitude = 0;
    bool baseInRadians = false;
    bool backupInRadians = false;
    bool positionInRadians = false;
};

struct CompareParams {
    std::string pathA;   // the target line, or in batch a list of them
    std::string pathB;   // the reference line, or in batch a list of them
    bool batch = false;  // both paths are list files, paired entry by entry
    SideColumns a, b;
    BaseMode mode = BaseMode::A;
    double interval = 0;             // mode Interval: metres as typed, the report shows them
    bool intervalToDegrees = false;  // the interval is metres along the equator, bases are degrees
    std::string chartName = "Lon(o)_G(mGal)";
    std::string curveA = "A";
    std::string curveB = "B";
    // Per pair, the backup bases replace the main ones when the two lines
    // overlap more along them.
    bool useBackupBase = false;
    std::string backupChartName = "Lat(o)_G(mGal)";
    bool withPositions = false;  // off: positions read as 0, no track chart, three result columns
    bool trackChart = false;
    std::string trackChartName = "Lon(o)_Lat(o)";
    bool storeResults = false;
    bool curveChart = false;
    // What the chart windows are made with: their parent and their icon.
    plat::HWND chartParent = nullptr;
    plat::HICON icon = nullptr;
};

// Runs the whole comparison and reports every failure once through feedback
// ("插值间隔错误!" before anything when mode Interval has no positive
// interval; then "内存映射读取失败!", "打开文件失败!", "文件数不相等!",
// "写入文件失败!", "文件至少包含两行有效数据!"), after which it ends at
// once: what was written stays, without the table. True when every pair
// was compared and the table written.
bool runComparison(const CompareParams& params, tess::Feedback& feedback);

}  // namespace gristane
