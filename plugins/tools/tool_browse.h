#pragma once
// The 浏览 of the accuracy and map tool windows: a data file chosen in the
// Open dialog becomes the tool's file, and the tool's column boxes are
// refilled from its column-name line ("1:name", "2:name", ...).
#include <functional>
#include <string>
#include <vector>

class IDataReader;

namespace plat {
class Dialog;
}

namespace gristane {

// Shows the Open dialog; Cancel changes nothing. Otherwise path becomes the
// chosen file and it is opened: each of the boxes comboIds is emptied and
// refilled, alsoRead (when given) reads what else the tool takes from the
// file, and the whole window is shown from its members again, so every
// other control shows the value last taken from it. When the file cannot be
// opened (said in a message box) the boxes stay as they were and only the
// path box pathId shows the new path. True when the file was read.
bool browseToolFile(plat::Dialog& dlg, int pathId, std::string& path, const std::vector<int>& comboIds,
                    const std::function<void(IDataReader&)>& alsoRead = {});

}  // namespace gristane
