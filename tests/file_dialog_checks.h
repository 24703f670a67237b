#pragma once
// The Open dialog that every Browse button and Open command shows, as the
// user sees it: titled "Open", default extension "txt", the data files'
// filter first, then all files.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "libs/platform/file_dialog.h"

namespace tess_test {

inline const std::vector<std::pair<std::string, std::string>> kDataFileFilters = {
    {"Text(*.txt)", "*.txt;*.dat;*.xyz"}, {"All(*.*)", "*.*"}};

inline void expectDataFileOpen(const plat::FileDialogSpec& spec) {
    EXPECT_TRUE(spec.open);
    EXPECT_EQ(spec.title, "Open");
    EXPECT_EQ(spec.defaultExt, "txt");
    EXPECT_EQ(spec.filters, kDataFileFilters);
}

}  // namespace tess_test
