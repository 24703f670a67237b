// 编辑 > 行操作 > 平滑
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "plugins/standins/smooth.h"
#include "plugins/standins/standin_export.h"

// C entry point for the moving mean: passes on only the ok flag, and exceptions end in
// reportThrown.
TESS_C_EXPORT bool Fun_Smooth(const char* path) try {
    return standins::runShown(standins::runSmooth, path).ok;
} catch (...) {
    return tess::reportThrown(false);
}
