#pragma once
// The state Sieveron keeps for the life of the process: the comment mark and
// separators taken from Penwold when the library is first used, the row
// condition with its expression binding, and the value condition.
#include <memory>
#include <string>

#include "libs/common/library.h"
#include "libs/condition/morvath_binding.h"
#include "libs/condition/need_condition.h"
#include "libs/condition/result_condition.h"

namespace cond {

struct SieveronModule {
    SieveronModule();
    // Penwold stays loaded as long as Sieveron is.
    LibHolder penwold;
    char mark = '%';
    std::string seps = " \r\t";
    NeedCondition need;
    std::unique_ptr<MorvathBinding> morvath;
    ResultCondition result;
};

SieveronModule& sieveronModule();

// Loads the expression library afresh and makes it the binding. When needed
// is set and an entry point is missing, the previous binding stays and the
// result is false.
bool bindExpressionLibrary(bool needed);

}  // namespace cond
