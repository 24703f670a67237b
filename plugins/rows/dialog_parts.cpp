/*
 * Fills a drop-down list with the items built from a column line, added in the order they come.
 */
#include "plugins/rows/dialog_parts.h"

#include <vector>

#include "libs/common/command.h"
#include "libs/platform/dialog.h"

namespace tollivar {

void fillColumnPicker(plat::Dialog& dlg, int id, const std::string& columnLine) {
    plat::ComboBox picker = dlg.ComboBoxAt(id);
    for (const std::string& item : tess::columnPickerItems(columnLine)) picker.AddString(item);
}

}  // namespace tollivar
