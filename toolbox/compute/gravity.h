#pragma once
// 计算 > 重力处理 (Fun_Heftmoor): marine gravity-meter records turned into
// corrected gravity, one Heftmoor gravity object per row of a configuration
// sheet, each fed K rows ahead of the row written so that its filtered and
// delayed quantities, whose filter delay is K, belong to that row.
//
// The configuration sheet is a data file of 22 columns per configuration;
// the operation writes a template of it ("_Gconfig") beside the chosen file
// on request.
#include <cstdint>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "toolbox/compute/heftmoor_filters.h"
#include "toolbox/frame/operation.h"

namespace brackwell {

inline constexpr char kGravityDoneText[] = "重力处理完成!";
inline constexpr char kGravitySuffix[] = "_Grav";
inline constexpr char kGravityTemplateSuffix[] = "_Gconfig";

// The pick list of the quantities, as CreateColAdd shows it: 28 names and 28
// descriptions. Entry k (from 1) is read from the objects as GetValue(k).
extern const char kGravityNameLine[];
extern const char kGravityDescriptionLine[];
inline constexpr int64_t kGravityQuantities = 28;

// One row of the configuration sheet. Column numbers are field numbers of the
// data files (0 the row number); a flag is set when its field reads as 1.
struct GravityConfig {
    std::string name;  // prefix of the output column names
    int gravityColumn = 0, latitudeColumn = 0, eastColumn = 0, northColumn = 0, heightColumn = 0;
    double scale = 0, zero = 0, baseValue = 0, measuredValue = 0, heightOffset = 0, period = 0;
    bool filtered = false, negateHeight = false, heightCorrection = false, verticalCorrection = false;
    int heightMode = 0, latitudeUnit = 0, speedUnit = 0;
    bool gravityCheck = false, latitudeCheck = false, heightCheck = false;
};

// A picked quantity: its name as the user left it, the GetValue index, the
// decimals it is written with.
struct GravityPick {
    std::string name;
    int index = 0;
    int64_t decimals = 0;
};

struct GravityParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    std::vector<GravityConfig> sheet;
    FilterChoice filter;
    std::vector<GravityPick> picks;
};

// The template, its three header lines starting with mark.
std::string gravityTemplate(char mark);
// Writes the template beside chosenPath (suffix "_Gconfig"), mark taken from
// the reader open on it. False after op's "Write File Failed!".
bool writeGravityTemplate(const Operation& op, IDataReader& chosen, const std::string& chosenPath);

// Reads every data row of the sheet at path. False after op's
// "Open File Failed!".
bool readGravitySheet(const Operation& op, const std::string& path, std::vector<GravityConfig>& sheet);

// The pick dialog's entries as quantities: name, index (atoi of the source
// text, negative 0) and decimals (atoi of the third text, negative 0).
std::vector<GravityPick> gravityPicks(const ColumnPicks& picks);

// Writes "<input>_Grav" for every input. False after a reported failure.
bool runHeftmoor(const GravityParams& params, tess::Feedback& feedback);

}  // namespace brackwell
