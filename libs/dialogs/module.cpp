/*
 * Fetches the data-file model from Penwold and keeps it, together with the shared result lists, in
 * function-local statics that are created at first use.
 */
#include "libs/dialogs/module.h"

#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/reader/data_reader.h"

namespace quesmer {

namespace {

DataModel loadDataModel() {
    DataModel m;
    LibHolder penwold("Penwold.dll");
    if (auto getMark = penwold.find<PenwoldGetMarkFn>("Fun_GetMark")) m.mark = getMark();
    // Copied before Penwold is freed: the text lives in Penwold.
    if (auto getSeps = penwold.find<PenwoldGetSepsFn>("Fun_GetSeps")) {
        const char* seps = getSeps();
        m.seps = seps ? seps : "";
    }
    return m;
}

}  // namespace

const DataModel& dataModel() {
    // The language runs this initialiser once, even when threads race to the first call; later
    // calls return the same object without loading Penwold again.
    static const DataModel model = loadDataModel();
    return model;
}

ResultLists& resultLists() {
    static ResultLists lists;
    return lists;
}

std::string tooLongText(int64_t maxBytes) { return tess::formatC("请输入不超过%lld字节!", static_cast<long long>(maxBytes)); }

}  // namespace quesmer
