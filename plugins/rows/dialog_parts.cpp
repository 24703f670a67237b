#include "plugins/rows/dialog_parts.h"

#include <vector>

#include "libs/common/command.h"
#include "libs/platform/dialog.h"
#include "libs/platform/file_dialog.h"

namespace tollivar {

std::string browseDataFile(plat::Dialog* owner) { return plat::BrowseDataFile(owner); }

void fillColumnPicker(plat::Dialog& dlg, int id, const std::string& columnLine) {
    plat::ComboBox picker = dlg.ComboBoxAt(id);
    for (const std::string& item : tess::columnPickerItems(columnLine)) picker.AddString(item);
}

}  // namespace tollivar
