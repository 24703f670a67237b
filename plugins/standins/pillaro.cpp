// 编辑 > 列操作 > 列提取
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "plugins/standins/column_edit.h"
#include "plugins/standins/standin_export.h"

// C entry point for extracting chosen columns: passes on only the ok flag, and exceptions end in
// reportThrown.
TESS_C_EXPORT bool Fun_Pillaro(const char* path) try {
    return standins::runShown(standins::runColumnExtract, path).ok;
} catch (...) {
    return tess::reportThrown(false);
}
