#pragma once
// What the accuracy and map tool windows share: their column boxes, the
// 浏览 by which a data file chosen in the Open dialog becomes the tool's
// file and refills the column boxes from its column-name line ("1:name",
// "2:name", ...), and the check boxes that unlock other controls.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "libs/platform/dialog.h"

class IDataReader;

namespace gristane {

// The column boxes of the tool windows: editable, so a number may be typed.
inline constexpr uint32_t kColumnBoxStyle = plat::CBS_DROPDOWN | plat::WS_VSCROLL;

// Shows the Open dialog; Cancel changes nothing. Otherwise path becomes the
// chosen file and it is opened: each of the boxes comboIds is emptied and
// refilled, alsoRead (when given) reads what else the tool takes from the
// file, and the whole window is shown from its members again, so every
// other control shows the value last taken from it. When the file cannot be
// opened (said in a message box) the boxes stay as they were and only the
// path box pathId shows the new path. True when the file was read.
bool browseToolFile(plat::Dialog& dlg, int pathId, std::string& path, const std::vector<int>& comboIds,
                    const std::function<void(IDataReader&)>& alsoRead = {});

// A check box of a tool window that unlocks others: the window's values are
// taken, and items are enabled exactly while check is on.
void enableWithCheck(plat::Dialog& dlg, int check, std::initializer_list<int> items);

}  // namespace gristane
