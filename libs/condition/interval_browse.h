#pragma once
// The "浏览" button shared by both condition dialogs: choose an interval file,
// open it with a reader and offer its columns in the V1 and V2 boxes.
#include <optional>
#include <string>

namespace plat {
class Dialog;
}

namespace cond {

// Shows the Open dialog; after a successful open refills the boxes lowerId
// and upperId with "k:name" for every column and returns the chosen path.
// Empty when cancelled or after the failure message, with the boxes as they
// were.
std::optional<std::string> browseIntervalFile(plat::Dialog& dlg, int lowerId, int upperId);

}  // namespace cond
