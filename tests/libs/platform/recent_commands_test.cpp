// A recent-commands group on its own.
#include "libs/platform/recent_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the group through the menu items it returns: recorded commands come newest first, and the
// placeholder follows them while fewer than ten are held. Tests build a placeholder with this id,
// feed Record, then compare ids, or texts and the disabled flag.
constexpr int P = 65535;  // the placeholder's id in both menus that have the group

plat::MenuItem Placeholder(const char* text, bool grayed) {
    plat::MenuItem m;
    m.text = text;
    m.id = P;
    m.disabled = grayed;
    return m;
}

std::vector<int> Ids(const std::vector<plat::MenuItem>& items) {
    std::vector<int> ids;
    for (const plat::MenuItem& m : items) ids.push_back(m.id);
    return ids;
}

TEST(RecentCommands, KeepsTheLastTenDifferentCommandsMostRecentFirst) {
    struct Case {
        const char* name;
        std::vector<int> chosen;
        std::vector<int> group;
    };
    // The limit counts different commands: ten calls with ids 1 to 9 and then 1 again hold nine
    // entries, so the placeholder still shows. With eleven different ids the oldest, 1, falls out.
    const std::vector<Case> cases = {
        {"at start", {}, {P}},
        {"one command", {1}, {1, P}},
        {"chosen again moves to the top", {1, 2, 1}, {1, 2, P}},
        {"chosen twice in a row is listed once", {1, 1}, {1, P}},
        {"the placeholder is not recorded", {1, P}, {1, P}},
        {"ten commands push the placeholder out", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {"eleven commands keep the last ten", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}},
        {"nine then a repeat keeps the placeholder", {1, 2, 3, 4, 5, 6, 7, 8, 9, 1}, {1, 9, 8, 7, 6, 5, 4, 3, 2, P}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new group for each row keeps earlier commands from leaking in.
        plat::RecentCommands recent(Placeholder("<最近>", false));
        for (int id : c.chosen) recent.Record(id, "command " + std::to_string(id));
        EXPECT_EQ(Ids(recent.Items()), c.group);
    }
}

TEST(RecentCommands, ItemsCarryTheCommandsTextAndThePlaceholderStaysAsGiven) {
    for (bool grayed : {false, true}) {
        SCOPED_TRACE(grayed);
        plat::RecentCommands recent(Placeholder(grayed ? "<最近项>" : "<最近>", grayed));
        recent.Record(7, "正常微分");
        recent.Record(8, "");  // a command of the host's page-list menu has no text of its own
        // Fatal on purpose, since the indexing below would run out of range on a shorter list.
        ASSERT_EQ(recent.Items().size(), 3u);
        EXPECT_EQ(recent.Items()[0].text, "");
        EXPECT_EQ(recent.Items()[1].text, "正常微分");
        // A recorded command stays enabled even when the placeholder is grayed.
        EXPECT_FALSE(recent.Items()[1].disabled);
        EXPECT_EQ(recent.Items()[2].text, grayed ? "<最近项>" : "<最近>");
        EXPECT_EQ(recent.Items()[2].disabled, grayed);
    }
}

}  // namespace
