#pragma once
// 列操作 > 度->度分秒 (Fun_ToDMS) and 度分秒->度 (Fun_DMSToDeg): chosen
// angle columns written as degrees, minutes and seconds (or degrees and
// minutes), and such texts or column groups read back as decimal degrees,
// the results appended to every data row.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolbox/frame/operation.h"

namespace brackwell {

inline constexpr char kToDmsDoneText[] = "化为度分秒完成!";
inline constexpr char kDmsToDegDoneText[] = "转化为度完成!";
// The columns chosen for pairs or triples leave a group without its
// minutes or seconds.
inline constexpr char kDmsGroupsErrorText[] = "列选择错误!";

struct ToDmsParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    std::vector<int64_t> columns;
    bool radians = false;       // the columns hold radians
    bool minutesOnly = false;   // degrees and minutes, no seconds
    bool withUnits = false;     // one text per column with ^ ' " marks
    int64_t minuteDecimals = 0; // for degrees and minutes
    int64_t secondDecimals = 2;
};

// The appended text of one value (degrees, or radians when params say so),
// with its leading blank.
void appendDms(std::string& out, double value, const ToDmsParams& params);

// Writes "<input>_DMS" for every input. False when a failure was reported.
bool runToDms(const ToDmsParams& params, tess::Feedback& feedback);

struct DmsToDegParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    std::vector<int64_t> columns;
    int64_t layout = 1;  // 1 one text column, 2 pairs degree minute, 3 triples degree minute second
    int64_t decimals = 6;
};

// The degrees of one text: negative when it holds any of "-SsWw"; its first
// three numbers (an absent one counts 0) are degrees, minutes and seconds
// taken by magnitude. Bytes of non-ASCII characters (the degree sign) are
// passed over like any other mark.
double degreesOfText(std::string_view text);

// The columns hold whole groups for the layout (always for layout 1).
bool wholeGroups(const DmsToDegParams& params);

// Writes "<input>_Deg" for every input. False when a failure was reported,
// also for columns that are not whole groups (nothing written then).
bool runDmsToDeg(const DmsToDegParams& params, tess::Feedback& feedback);

}  // namespace brackwell
