#pragma once
// What the condition dialogs hand over, and how the library takes it into
// its conditions. Plain C++: the dialogs fill these structs, the tests can
// too.
#include <cstdint>
#include <functional>
#include <string>

#include "libs/condition/interval_file.h"
#include "libs/condition/need_condition.h"
#include "libs/condition/result_condition.h"

namespace cond {

// The values of the NEED dialog, named after what they hold; the number in
// each comment is the control.
struct NeedDialogValues {
    int kind = kAll;              // radio group from 5049
    int combine = 0;              // 5083 / 5084
    bool useExpression = false;   // 5032
    bool byLength = false;        // 5052
    bool wholeRow = false;        // 5080
    bool secondary = false;       // 5081
    uint32_t firstRows = 0;       // 5010
    uint32_t lastRows = 0;        // 5011
    uint32_t skipFirst = 0;       // 5012
    uint32_t skipLast = 0;        // 5013
    uint32_t skipBothHead = 0;    // 5014
    uint32_t skipBothTail = 0;    // 5022
    uint32_t bothEndsHead = 0;    // 5039
    int32_t bothEndsTail = 0;     // 5040
    uint32_t fromOnStart = 0;     // 5043
    uint32_t fromOnCount = 0;     // 5044
    uint32_t upToEnd = 0;         // 5045
    int32_t upToCount = 0;        // 5046
    uint32_t bothEndsInclHead = 0;  // 5047
    uint32_t bothEndsInclFrom = 0;  // 5048
    uint32_t fromToFirst = 0;     // 5021
    uint32_t fromToLast = 0;      // 5029
    uint32_t rowStepA = 1;        // 5016
    uint32_t rowStepB = 0;        // 5051
    uint32_t thinningTarget = 0;  // 5086
    double lessBound = 0;         // 5005
    double betweenLow = 0;        // 5006
    double betweenHigh = 0;       // 5007
    double outsideLow = 0;        // 5035
    double outsideHigh = 0;       // 5036
    double greaterBound = 0;      // 5008
    int32_t equalValue = 0;       // 5009
    int32_t valueStepA = 1;       // 5018
    int32_t valueStepB = 0;       // 5050
    std::string text;             // 5020
    std::string expression;       // 5033
    std::string intervalPath;     // 5031
    std::string valueColumn;      // 5000
    std::string textColumn;       // 5053
    std::string secondColumn;     // 5082
    std::string columnX;          // 5058
    std::string columnY;          // 5059
    std::string lowerColumn;      // 5065 "V1"
    std::string upperColumn;      // 5066 "V2"
};

// The values of the NeedResult dialog.
struct ResultDialogValues {
    int kind = kResultLess;       // radio group from 5001
    double lessBound = 0;         // 5005
    double betweenLow = 0;        // 5006
    double betweenHigh = 0;       // 5007
    double outsideLow = 0;        // 5035
    double outsideHigh = 0;       // 5036
    double greaterBound = 0;      // 5008
    int32_t equalValue = 0;       // 5009
    int32_t stepA = 0;            // 5018
    int32_t stepB = 0;            // 5050
    std::string intervalPath;     // 5031
    std::string lowerColumn;      // 5065 "V1"
    std::string upperColumn;      // 5066 "V2"
};

// The column number a column box stands for: the number its text begins
// with ("3:Lat" or a typed "3"), 0 when there is none.
int64_t columnOfChoice(const std::string& text);

enum class SetupStatus { Ok, NoExpressionLibrary, NoReaderLibrary, OpenFailed };

// Binds the expression library; returns false when the expression switch
// needs it and it (or one of its entry points) is missing.
using BindExpressions = std::function<bool(bool needed)>;
using LoadIntervals = std::function<IntervalFileResult(const std::string& path, int64_t lower, int64_t upper)>;

// Takes the dialog's values over in the order the library always has, so a
// failure part-way leaves what was already taken: after a missing expression
// library only the four switches are new; after a failed interval file
// everything but the interval set is.
SetupStatus takeOverNeedDialog(NeedCondition& c, const NeedDialogValues& v, const BindExpressions& bind,
                               const LoadIntervals& load);

// After a failed interval file the kind is new and the rest as it was.
SetupStatus takeOverResultDialog(ResultCondition& c, const ResultDialogValues& v, const LoadIntervals& load);

}  // namespace cond
