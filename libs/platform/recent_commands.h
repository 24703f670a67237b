#pragma once
// A recent-commands group of a menu: copies of the last commands chosen (same
// id, same text), the most recent first, ten at most. It starts with its
// placeholder item alone and is kept in memory only. The host's 文件 > 最近
// and the toolbox's "最近..." are both one of these.
#include <cstddef>
#include <string>
#include <vector>

#include "libs/common/tess_export.h"
#include "libs/platform/dialog.h"

namespace plat {

class TESS_EXPORT RecentCommands {
public:
    static constexpr size_t kMaxItems = 10;

    // The group as shipped: the placeholder alone (its text, id and whether
    // it is grayed).
    explicit RecentCommands(MenuItem placeholder);

    // Puts the command at the top and drops its older copy; the group then
    // loses its last item when it holds more than kMaxItems (after ten
    // different commands that is the placeholder). The placeholder's own id
    // is not recorded.
    void Record(int id, const std::string& text);

    const std::vector<MenuItem>& Items() const { return m_items; }

private:
    int m_placeholderId;
    std::vector<MenuItem> m_items;
};

}  // namespace plat
