#pragma once
// The repeat-line accuracy run: a list file names lines surveyed several
// times over the same track, a grouping text ("3 3 4") cuts the list into
// groups of lines that repeat one another, and each group is resampled on a
// common grid of equally spaced bases, where the spread of its lines' values
// is measured as recorded ("org") and with each line's own mean offset
// removed ("adj"). It writes the summary "<list>_Repeat.dat" (a block per
// group and a closing table), on request "<list>_RepeatDone_<g>" files of
// resampled values, and draws a track chart and "Org"/"Adj" curve charts per
// group.
//
//   gristane::RepeatParams p;
//   p.listPath = "/data/lines.txt"; p.grouping = "3 3 4";
//   p.base = 2; p.value = 4; p.colourSeed = time(nullptr);
//   if (gristane::runRepeat(p, feedback)) /* "重复精度计算完成!" */;
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "libs/common/command.h"
#include "libs/common/random15.h"
#include "libs/platform/types.h"
#include "plugins/tools/survey_line.h"

namespace gristane {

inline constexpr char kRepeatDoneText[] = "重复精度计算完成!";
inline constexpr char kGroupTooSmallText[] = "重复文件需要大于1!";
inline constexpr char kGroupTotalText[] = "文件总个数选择错误!";
// A group whose lines share no stretch of base to resample them on.
inline constexpr char kNoOverlapFormat[] = "第%ld组测线的基准没有重叠!";

// The sizes of a grouping text, its pieces between blanks read as atoi
// reads them ("3,3,4" is one piece, 3), for a list of files entries; or the
// text that refuses it: a size below 2, or sizes that do not add up.
struct Grouping {
    std::vector<int64_t> sizes;
    const char* error = nullptr;
};
Grouping parseGrouping(std::string_view text, int64_t files);

// The grid a group is resampled on: from the largest first base of its
// lines, one step after another by adding, up to the smallest last base.
// Lines hold at least two samples each, bases ascending.
enum class GridFault {
    None,
    NoOverlap,        // a line ends before another begins
    StepTooSmall,     // adding the step leaves the base where it was
    TooManyPoints,    // more nodes than memory holds with the group's lines read at each
};
struct RepeatGrid {
    std::vector<double> bases;
    GridFault fault = GridFault::None;
};
RepeatGrid repeatGrid(const std::vector<SurveyLine>& lines, double step);

// A line read at every base of the grid (all within its bases), walking it
// forward once by the one interpolation rule.
std::vector<LineSample> resampleLine(const SurveyLine& line, const std::vector<double>& grid);

// A summary row: the deviations from the point means (min, max, mean) and
// the row's rms.
struct RepeatRow {
    double min = 0;
    double max = 0;
    double mean = 0;
    double rms = 0;
};

// The spread of a group's values, values[j][k] of line j at grid point k
// (two lines or more, each with the same count of points, at least one).
struct GroupSpread {
    std::vector<double> pointMean;              // m(k), over the lines
    std::vector<std::vector<double>> adjusted;  // a_j(k): line j moved so its mean is the group's
    // S rows: the deviations from m(k) and the root of the mean point
    // variance; E rows: the same deviations with the root of the mean
    // variance of values varying linearly over each segment. Without a
    // segment (one grid point) the E rows are the S rows.
    RepeatRow sorg, sadj, eorg, eadj;
};
GroupSpread groupSpread(const std::vector<std::vector<double>>& values);

// A colour of three draws, each taking bits 8 to 15 of one: the first the
// blue, the second the green, the third the red.
plat::COLORREF randomColour(tess::Rand15& random);

struct RepeatParams {
    std::string listPath;  // the lines of every group, in order
    std::string grouping;  // group sizes separated by blanks
    int base = 0;
    int value = 0;
    int backupBase = 0;
    int longitude = 0;
    int latitude = 0;
    bool baseInRadians = false;
    bool backupInRadians = false;
    bool positionInRadians = false;
    double interval = 10;            // metres as typed; the report shows them
    bool intervalToDegrees = false;  // the interval is metres along the equator, bases are degrees
    std::string chartName = "Lon(o)_G(mGal)";
    // Per group, the backup base replaces the main one when the group's first
    // line spans more along it.
    bool useBackupBase = false;
    std::string backupChartName = "Lat(o)_G(mGal)";
    bool withPositions = false;  // off: positions read as 0, no track chart, values only in the result files
    bool trackChart = false;
    std::string trackChartName = "Lon(o)_Lat(o)";
    bool storeResults = false;
    bool curveChart = false;
    uint64_t colourSeed = 0;  // the colours of the ninth and later lines of a group
    // What the chart windows are made with: their parent and their icon.
    plat::HWND chartParent = nullptr;
    plat::HICON icon = nullptr;
};

// Runs every group and reports each failure once through feedback
// ("插值间隔错误!" before anything for an interval not above 0; then
// "打开文件失败!", "内存映射读取失败!", "重复文件需要大于1!",
// "文件总个数选择错误!", "写入文件失败!", "文件至少包含两行有效数据!",
// kNoOverlapFormat with the group), after which it ends at once: what was
// written stays, without the table. True when every group was reported and
// the table written.
bool runRepeat(const RepeatParams& params, tess::Feedback& feedback);

}  // namespace gristane
