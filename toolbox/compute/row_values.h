#pragma once
// The output most computing operations write: every row of the input as it
// stands, followed by values computed from it, under the input's header with
// the names of the new columns on its column-name line.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "toolbox/frame/operation.h"

namespace brackwell {

// Writes outputPath for one input: extendedHeader(reader, names), then each
// line after the header (whatever it holds), split, its bytes followed by
// what appendValues adds and "\r\n". False after a reported failure.
bool writeRowsWithValues(const Operation& op, Input& in, const std::string& outputPath, std::string_view names,
                         const std::function<void(IDataReader& reader, std::string& line)>& appendValues);

// " %.<decimals>lf" of value appended to line: a blank, then the value with
// that many decimals (none below 0).
void appendValue(std::string& line, double value, int64_t decimals);

// Field i of the row last split, read as atof reads it.
double fieldValue(IDataReader& reader, int i);

}  // namespace brackwell
