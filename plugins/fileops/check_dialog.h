#pragma once
// What the file check and repair commands show: the Open dialog that picks
// the file, and the check's progress bar on the host's page list.
#include <string>

#include "libs/common/exports.h"
#include "libs/platform/dialog.h"
#include "libs/platform/file_dialog.h"

namespace cobbrin {

// Open dialog titled "Open" for data files ("Text(*.txt)" and "All(*.*)",
// default extension "txt"), as the Browse buttons of the plug-in show it.
plat::FileDialogSpec dataFileOpenSpec();
// The file chosen with dataFileOpenSpec(); "" on Cancel.
std::string askDataFile(plat::Dialog* owner = nullptr);

inline constexpr int kCheckProgressId = 123;

// A 500 by 30 pixel bar, range 0 to 100, centred in the window of parent (a
// dialog or one of its controls; the host passes its page list) for as long
// as the object lives. A handle that names no window gives no bar.
class CheckProgressBar {
public:
    explicit CheckProgressBar(tess::HWND parent);
    ~CheckProgressBar();
    CheckProgressBar(const CheckProgressBar&) = delete;
    CheckProgressBar& operator=(const CheckProgressBar&) = delete;

    // Sets the position and centres the bar again: the parent may have
    // changed its size in the meantime.
    void moveTo(int position);

private:
    plat::Rect centred() const;

    plat::Dialog* m_dialog = nullptr;
    int m_parentId = 0;
};

}  // namespace cobbrin
