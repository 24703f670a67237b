/*
 * Keeps the list newest first by inserting in front and then removing what that displaces.
 */
#include "libs/platform/recent_commands.h"

namespace plat {

RecentCommands::RecentCommands(MenuItem placeholder) : m_placeholderId(placeholder.id) {
    m_items.push_back(std::move(placeholder));
}

void RecentCommands::Record(int id, const std::string& text) {
    if (id == m_placeholderId) return;
    MenuItem item;
    item.id = id;
    item.text = text;
    m_items.insert(m_items.begin(), std::move(item));
    // Starts at 1 because index 0 is the copy just inserted; one removal is enough since ids never
    // repeat.
    for (size_t i = 1; i < m_items.size(); ++i) {
        if (m_items[i].id == id) {
            m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    if (m_items.size() > kMaxItems) m_items.pop_back();
}

}  // namespace plat
