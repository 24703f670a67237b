/*
 * Lets the user pick a data file, opens it with a Penwold reader and lists its columns in two
 * combo boxes. The steps that can fail come first, so the boxes are touched only once the file is
 * open.
 */
#include "libs/condition/interval_browse.h"

#include <cinttypes>

#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/platform/dialog.h"
#include "libs/platform/file_dialog.h"
#include "libs/platform/message_box.h"
#include "libs/reader/data_reader.h"

namespace cond {

std::optional<std::string> browseIntervalFile(plat::Dialog& dlg, int lowerId, int upperId) {
    const std::string chosen = plat::BrowseDataFile(&dlg);
    if (chosen.empty()) return std::nullopt;

    LibHolder penwold("Penwold.dll");
    auto create = penwold.find<PenwoldCreateFn>("Fun_Create");
    if (!create) {
        plat::MessageBox("内存映射读取失败!", "", plat::MB_OK, &dlg);
        return std::nullopt;
    }
    ReaderHolder<IDataReader> reader(create());
    if (!reader || !reader->Open(chosen.c_str())) {
        plat::MessageBox("打开文件失败!", "", plat::MB_OK, &dlg);
        return std::nullopt;
    }
    plat::ComboBox lower = dlg.ComboBoxAt(lowerId), upper = dlg.ComboBoxAt(upperId);
    // Both boxes are emptied before refilling, or the columns of a file chosen earlier would stay
    // in the list.
    lower.ResetContent();
    upper.ResetContent();
    // GetField is to give header names here, so the split must precede the loop.
    reader->SplitHeader();
    const int columns = reader->GetColumnCount();
    for (int k = 1; k <= columns; ++k) {
        std::string item = tess::formatC("%d:", k) + reader->GetField(k);
        lower.AddString(item);
        upper.AddString(item);
    }
    return chosen;
}

}  // namespace cond
