// Loading Scovel in a process that can show charts: nothing to say.
#include <gtest/gtest.h>

#include "libs/common/library.h"
#include "libs/platform/testing/scripted_ui.h"

TEST(ScovelStartup, LoadsWithoutAMessageWhereChartsCanBeMade) {
    plat::testing::ScriptedUi ui;
    LibHolder scovel("Scovel.dll");
    ASSERT_NE(scovel.handle(), nullptr);
    EXPECT_TRUE(ui.MessageTexts().empty());
}
