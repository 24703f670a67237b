// 编辑 > 行操作 > 平滑
#include "libs/common/tess_export.h"
#include "plugins/standins/smooth.h"
#include "plugins/standins/standin_export.h"

TESS_C_EXPORT bool Fun_Smooth(const char* path) { return standins::runShown(standins::runSmooth, path).ok; }
