/*
 * Keeps the recorded menu commands in one vector, newest first, where a command is inserted at the
 * front before its older copy is erased.
 */
#include "host/recent_commands.h"

#include "host/host_ids.h"

namespace tess::host {
namespace {

plat::MenuItem CommandItem(int id, const std::string& text) {
    plat::MenuItem m;
    m.id = id;
    m.text = text;
    return m;
}

}  // namespace

RecentCommands::RecentCommands() { m_items.push_back(CommandItem(ID_RECENT_PLACEHOLDER, "<最近>")); }

void RecentCommands::Record(int id, const std::string& text) {
    if (id == ID_RECENT_PLACEHOLDER) return;
    m_items.insert(m_items.begin(), CommandItem(id, text));
    // Starts at 1 so the copy just inserted survives; at most one older copy can exist.
    for (size_t i = 1; i < m_items.size(); ++i) {
        if (m_items[i].id == id) {
            m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    if (m_items.size() > kMaxItems) m_items.pop_back();
}

}  // namespace tess::host
