#pragma once
// What Quesmer holds for as long as it is loaded.
#include <cstdint>
#include <string>

#include "libs/dialogs/dialogs.h"

namespace quesmer {

// The comment mark and the separators of the data-file model, as Penwold
// gives them; "%" and " \r\t" when Penwold or its exports are missing (commas
// then no longer separate names). Taken once, at the first use, and the same
// for every dialog afterwards.
struct DataModel {
    char mark = '%';
    std::string seps = " \r\t";
};
const DataModel& dataModel();

// The result lists of the list dialogs: refilled by each call, valid until the next.
struct ResultLists {
    QuesmerNumberList numbers;
    QuesmerStringList strings1, strings2, strings3, strings4;
};
ResultLists& resultLists();

// What a value longer than the caller's buffer can take (maxBytes, the
// terminator left out) is refused with, the dialog staying open.
std::string tooLongText(int64_t maxBytes);

// On OK: the module's list takes the dialog's values and the caller's
// out-parameter, when there is one, points at it. A null out-parameter leaves
// the module's list as it was.
template <typename List>
void handBack(List& moduleList, const List& values, List** out) {
    if (!out) return;
    moduleList = values;
    *out = &moduleList;
}

}  // namespace quesmer
