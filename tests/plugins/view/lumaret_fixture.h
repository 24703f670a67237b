#pragma once
// Lumaret's exports as a caller reaches them: loaded by name from a program
// folder of the test's own, where Penwold, Morvath, Sieveron and Quesmer are
// the built ones and Scovel is the stand-in that hands out recording charts. The
// windows the exports leave behind are found among the shown windows by
// their caption, read through their controls and closed again.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "chart/recording_figure.h"
#include "chart/standin_charts.h"
#include "libs/common/library.h"
#include "libs/platform/app.h"
#include "libs/platform/dialog.h"
#include "plugins/view/lumaret_exports.h"
#include "plugins/view/statistic_dlg.h"
#include "shown_windows.h"
#include "test_files.h"

namespace view_test {

inline ::testing::Environment* const g_programFolder = ::testing::AddGlobalTestEnvironment(
    new tess_test::StandinProgramFolder({"Penwold.so", "Morvath.so", "Sieveron.so", "Quesmer.so", "Lumaret.so"},
                                        TESS_SCOVEL_STANDIN));

// Lumaret stays loaded to the end, as the host keeps it: its windows run its code.
template <typename Fn>
Fn lumaretExport(const char* name) {
    Fn fn = tess::findExportAs<Fn>(tess::keepLibrary("Lumaret.dll"), name);
    EXPECT_NE(fn, nullptr) << name;
    return fn;
}

using tess_test::shownWindows;

inline void closeWindows(const std::string& caption) {
    for (plat::Dialog* d : shownWindows(caption)) d->SimulateClose();
    plat::ProcessEvents();
}

// The fields of one statistics window, by edit.
using Fields = std::map<int, std::string>;

// The fields of every open statistics window, each then closed.
inline std::vector<Fields> takeStatisticWindows() {
    const int ids[] = {1015, 1016, 1017, 1018, 1019, 1020, 1021, 1022, 1023, 1024, 1025, 1026, 1027, 1028,
                       1029, 1030, 1031, 1032, 1033, 1034, 1035, 1036, 1037, 1038, 1039, 1040, 1041};
    std::vector<Fields> out;
    for (plat::Dialog* d : shownWindows("STATISTIC")) {
        Fields f;
        for (int id : ids) f[id] = d->GetDlgItemText(id);
        out.push_back(f);
    }
    closeWindows("STATISTIC");
    return out;
}

using tess_test::plainPoints;

// A data file of one header line and the rows given, in the test's folder.
inline std::string dataFile(const tess_test::TempDir& dir, const std::string& name, const std::string& rows) {
    return dir.write(name, "% T V W\n" + rows);
}

}  // namespace view_test
