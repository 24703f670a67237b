// 编辑 > 行提取 > 分割提取
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/message_box.h"
#include "plugins/standins/row_extract.h"
#include "plugins/standins/standin_export.h"

// The host does not look at this result, so the command says itself that
// the pieces are written.
TESS_C_EXPORT bool Fun_Tranchet(const char* path) try {
    const bool ok = standins::runShown(standins::runPieces, path).ok;
    if (ok) plat::MessageBox(standins::kPiecesDoneText);
    return ok;
} catch (...) {
    return tess::reportThrown(false);
}
