#pragma once
// The shape all of Varnesk's conversions share: every data row is written as
// it stands followed by its new values, and the column-name line gets the
// names of the new columns. A conversion states its suffix, what is wrong
// with its parameters, and, once they are known, its header additions and
// how one row's values are formed.
//
//   GpsToUtcParams params;                       // filled by the dialog or a test
//   runConversion(path, gpsToUtc(params), ask, feedback);
#include <functional>
#include <string>
#include <vector>

#include "libs/common/command.h"

namespace varnesk {

// Appends one row's new values to values, each with its leading blank.
// Returns null, or the fixed text of why the row cannot be converted, which
// ends the command.
using RowConverter = std::function<const char*(IDataReader& row, std::string& values)>;

struct RowConversion {
    std::string headerAdditions;  // written after the column-name line
    RowConverter convert;
};

struct Conversion {
    std::string suffix;
    // The fixed text of what is wrong with the parameters, or null. Checked
    // after the dialog and before the output exists. May be empty.
    std::function<const char*()> check;
    // Called once the output has its header, before the first row.
    std::function<RowConversion(IDataReader&)> prepare;
};

// Runs the command skeleton: Penwold, the reader on path, ask (the dialog; may
// be empty), conversion.check, the output named with conversion.suffix, the
// header and the rows. A row refused by the converter reports its text and
// the output written so far is removed.
tess::CommandResult runConversion(const std::string& path, const Conversion& conversion,
                                  const std::function<bool(tess::CommandContext&)>& ask, tess::Feedback& feedback);

// The name of column n on the column-name line (n 0: its leading marks).
std::string columnName(IDataReader& reader, int column);

// A UTC time in seconds since 1970 read from a column, optionally with a
// second column added (附加时间).
struct UtcSource {
    int column = 0;
    bool addSecond = false;
    int secondColumn = 0;
    double read(IDataReader& row) const;
};

}  // namespace varnesk
