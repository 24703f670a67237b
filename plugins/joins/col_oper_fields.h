#pragma once
// Reading the fields of a split row for the column operations, and the
// libraries they bind. Shared by both commands of col_oper.h.
#include <climits>
#include <cstdint>
#include <string>

#include "libs/common/number.h"
#include "libs/reader/data_reader.h"

namespace jessamond::colop {

// Whether the last split of reader has field column (0 is the row number).
// A column past the last field would read the reader's placeholder text,
// which must never pass for data.
inline bool hasField(IDataReader& reader, int64_t column) {
    return column >= 0 && column <= INT_MAX && column <= reader.GetFieldCount();
}

// The field's text, "" when the row lacks it.
inline std::string fieldText(IDataReader& reader, int64_t column) {
    return hasField(reader, column) ? std::string(reader.GetField(static_cast<int>(column))) : std::string();
}

// The field read as atof reads it; a missing field is empty, which reads as 0.
inline double fieldValue(IDataReader& reader, int64_t column) {
    return hasField(reader, column) ? tess::toDouble(reader.GetField(static_cast<int>(column))) : 0.0;
}

// A value with a leading blank and the given decimals (" %.<d>lf").
inline std::string valueWithDecimals(double value, int64_t decimals) {
    // Precision is an int to printf; a double has no digits left to show
    // long before this bound.
    const int d = decimals > 4096 ? 4096 : static_cast<int>(decimals);
    return tess::formatC(" %.*f", d, value);
}

}  // namespace jessamond::colop
