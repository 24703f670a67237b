// The toolbox's command table: what the popup, the dispatch and every later
// operation rely on.
#include "toolbox/menu/tool_commands.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "toolbox/operations.h"

namespace {

using brackwell::ToolCommand;
using brackwell::ToolCommands;

// Checks the real command table as plain data, without showing a menu or running an operation. One
// pass covers group order, id range and uniqueness, another the pairing of each item with one
// function and of the plots with theirs, and the last the placing of separators. Separators are
// rows of the table too, so each test tells them from commands before it counts. A command added
// to the table or removed from it has to be matched in the counts here.
TEST(ToolCommands, HoldTheGroupsInTheirOrderAndEachIdOnceInItsRange) {
    std::vector<std::string> groups;
    std::set<int> ids;
    size_t commands = 0;
    for (const ToolCommand& c : ToolCommands()) {
        if (groups.empty() || groups.back() != c.group) groups.push_back(c.group);
        if (c.separator) continue;
        ++commands;
        SCOPED_TRACE(c.text);
        EXPECT_GE(c.id, 32771);
        EXPECT_LE(c.id, 32923);
        EXPECT_TRUE(ids.insert(c.id).second) << "id used twice: " << c.id;
        EXPECT_STRNE(c.text, "");
    }
    EXPECT_EQ(commands, 146u);
    // "最近..." comes first, filled at run time.
    const std::vector<std::string> order = {"作图", "计算", "统计计算", "列操作", "提取", "多提取",
                                            "整理", "变换", "行处理", "处理", "编码协议", "文件操作"};
    EXPECT_EQ(groups, order);  // each group in one run, none split
}

TEST(ToolCommands, EveryItemRunsOneFunctionAndExactlyTheFifteenPlotsTakeTheChart) {
    struct Plot {
        int id;
        brackwell::PlotOperation operation;
    };
    const std::vector<Plot> plots = {
        {32790, Fun_FileFrame},   {32796, Fun_FileBorder}, {32772, Fun_StraightLine}, {32878, Fun_CircleFig},
        {32812, Fun_FileLine},    {32783, Fun_FileContour}, {32880, Fun_PolarGeo},    {32788, Fun_FileDiff},
        {32841, Fun_StdRange},    {32845, Fun_Distribute}, {32871, Fun_MileGragh},    {32901, Fun_GradGragh},
        {32797, Fun_PosError},    {32905, Fun_TimePartFig}, {32830, Fun_MutiPosError},
    };
    size_t taking = 0;
    for (const ToolCommand& c : ToolCommands()) {
        if (c.separator) {
            EXPECT_TRUE(!c.operation && !c.plot);
            continue;
        }
        SCOPED_TRACE(c.text);
        // Comparing the two null tests works as an exclusive or: it fails when both functions are
        // set and also when neither is.
        EXPECT_NE(c.operation == nullptr, c.plot == nullptr) << "exactly one of the two";
        if (!c.takesChart()) continue;
        ++taking;
        EXPECT_STREQ(c.group, brackwell::kPlotGroup);
        bool found = false;
        for (const Plot& p : plots) {
            if (p.id != c.id) continue;
            found = true;
            // Catches a plot wired to another plot's function, which the counts alone would let
            // through.
            EXPECT_EQ(c.plot, p.operation);
        }
        EXPECT_TRUE(found) << c.id << " takes the chart";
    }
    // Each chart-taking command was found in the list, and ids are unique, so equal counts mean
    // that no listed plot is absent from the table.
    EXPECT_EQ(taking, plots.size());
}

TEST(ToolCommands, SeparatorsOnlyBetweenItems) {
    size_t separators = 0;
    const auto all = ToolCommands();
    for (size_t i = 0; i < all.size(); ++i) {
        if (!all[i].separator) continue;
        ++separators;
        SCOPED_TRACE(i);
        // The two asserts guard the neighbour lookups below; at index 0 the unsigned i - 1 would
        // wrap round.
        ASSERT_GT(i, 0u);
        ASSERT_LT(i + 1, all.size());
        EXPECT_STREQ(all[i - 1].group, all[i].group);  // not first in its group
        EXPECT_STREQ(all[i + 1].group, all[i].group);  // nor last
        // With this, two separators never stand next to each other.
        EXPECT_FALSE(all[i + 1].separator);
    }
    EXPECT_EQ(separators, 24u);
}

}  // namespace
