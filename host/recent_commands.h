#pragma once
// The group 文件 > 最近: copies of the last menu commands (same id, same
// text), the most recent first, ten at most. It starts with the placeholder
// "<最近>" alone and is not saved.
#include <cstddef>
#include <string>
#include <vector>

#include "libs/platform/dialog.h"

namespace tess::host {

class RecentCommands {
public:
    static constexpr size_t kMaxItems = 10;

    RecentCommands();

    // Puts the command at the top and drops its older copy; the group then
    // loses its last item when it holds more than kMaxItems (after ten
    // different commands that is the placeholder). The placeholder's own id
    // is not recorded.
    void Record(int id, const std::string& text);

    const std::vector<plat::MenuItem>& Items() const { return m_items; }

private:
    std::vector<plat::MenuItem> m_items;
};

}  // namespace tess::host
