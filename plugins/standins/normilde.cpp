// 编辑 > 行提取 > 标准提取
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "plugins/standins/row_extract.h"
#include "plugins/standins/standin_export.h"

// C entry point for the mean-and-deviation filter: passes on only the ok flag, and exceptions end
// in reportThrown.
TESS_C_EXPORT bool Fun_Normilde(const char* path) try {
    return standins::runShown(standins::runStandardExtract, path).ok;
} catch (...) {
    return tess::reportThrown(false);
}
