/*
 * Links file choice and check boxes to the controls of whichever tool window is passed in. The
 * window's own DoDataExchange does the copying between members and controls, so path must be the
 * member bound to pathId for the new file to show.
 */
#include "plugins/tools/tool_browse.h"

#include "libs/common/command.h"
#include "libs/platform/data_file_reader.h"
#include "libs/platform/dialog.h"
#include "libs/platform/file_dialog.h"

namespace gristane {

bool browseToolFile(plat::Dialog& dlg, int pathId, std::string& path, const std::vector<int>& comboIds,
                    const std::function<void(IDataReader&)>& alsoRead) {
    const std::string chosen = plat::BrowseDataFile(&dlg);
    if (chosen.empty()) return false;
    path = chosen;
    const bool read = plat::withDataFileReader(chosen, &dlg, [&](IDataReader& reader) {
        const std::vector<std::string> items = tess::columnPickerItems(reader.GetColumnLine());
        for (int id : comboIds) {
            plat::ComboBox box = dlg.ComboBoxAt(id);
            box.ResetContent();
            for (const std::string& item : items) box.AddString(item);
        }
        // Runs before UpdateData(false), so whatever it stores in the window's members is shown at
        // once.
        if (alsoRead) alsoRead(reader);
        dlg.UpdateData(false);
    });
    if (!read) dlg.SetDlgItemText(pathId, chosen);
    return read;
}

// The transfer comes first, so values typed so far reach the members and a later UpdateData(false)
// does not bring old ones back.
void enableWithCheck(plat::Dialog& dlg, int check, std::initializer_list<int> items) {
    dlg.UpdateData(true);
    const bool enable = dlg.IsDlgButtonChecked(check) == plat::BST_CHECKED;
    for (int id : items) dlg.EnableItem(id, enable);
}

}  // namespace gristane
