#pragma once
// Reading the fields of a split row for the column operations, and the
// walk that pairs the rows of their two files. Shared by both commands of
// col_oper.h.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/reader/data_reader.h"
#include "plugins/joins/col_oper.h"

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
    // A double has no digits left to show beyond the bound.
    std::string text = " ";
    tess::appendFixed(text, value, static_cast<int>(std::clamp<int64_t>(decimals, 0, tess::kMostDecimals)), false);
    return text;
}

// Opens the two files (or, for a pass of a file set, the two sub-files);
// false after reporting the one that failed.
inline bool openPair(IDataReader& one, IDataReader& two, const std::string& pathOne, const std::string& pathTwo,
                     bool subFiles, tess::Feedback& feedback) {
    if (!one.Open(pathOne.c_str())) {
        feedback.reportFailure(subFiles ? kOpenSubFileOneFailedText : kOpenFileOneFailedText);
        return false;
    }
    if (!two.Open(pathTwo.c_str())) {
        feedback.reportFailure(subFiles ? kOpenSubFileTwoFailedText : kOpenFileTwoFailedText);
        return false;
    }
    return true;
}

// Whether either file was read only in part (memory ran out in the middle of
// it): then it is said as the file that cannot be opened, once.
inline bool pairReadLost(IDataReader& one, IDataReader& two, bool subFiles, tess::Feedback& feedback) {
    if (one.ReadFailed()) {
        feedback.reportFailure(subFiles ? kOpenSubFileOneFailedText : kOpenFileOneFailedText);
        return true;
    }
    if (two.ReadFailed()) {
        feedback.reportFailure(subFiles ? kOpenSubFileTwoFailedText : kOpenFileTwoFailedText);
        return true;
    }
    return false;
}

// Writes file one's rows to out, each extended with the values of its pair.
// Rows pair in order; once file two has no more, its last row's values serve
// the rest, and before it has had a row they are missing (`twoMissing`, as
// the caller knows whether there are any). readTwo() takes the values of file
// two's split row; extend(line) appends the values of the pair to file one's
// line. Each returns whether a field it needed was missing.
template <typename ReadTwo, typename Extend>
void writePairedRows(IDataReader& one, IDataReader& two, bool twoMissing, tess::OutputFile& out, RowNotes& notes,
                     ReadTwo readTwo, Extend extend) {
    bool haveOne = one.MoveFirst();
    bool haveTwo = two.MoveFirst();
    bool twoEverRead = false;
    std::string line;
    while (haveOne) {
        one.SplitLine();
        if (haveTwo) {
            two.SplitLine();
            twoMissing = readTwo();
            twoEverRead = true;
            haveTwo = two.MoveNext();
        } else if (twoEverRead) {
            ++notes.rowsOnLastOfTwo;
        }
        line = lineBytes(one);
        const bool oneMissing = extend(line);
        out.writeLine(line);
        ++notes.rows;
        if (twoMissing || oneMissing) ++notes.rowsMissingFields;
        haveOne = one.MoveNext();
    }
}

}  // namespace jessamond::colop
