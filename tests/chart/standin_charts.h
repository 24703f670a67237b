#pragma once
// The charts the stand-in Scovel (scovel_standin.cpp) hands out while one of
// these exists: each a recording chart kept here, in the order made, so a
// test reads what a plot drew into the windows it opened.
//
//   tess_test::StandinCharts charts;   // Scovel.so in the library folder is the stand-in
//   Fun_SimplePlot(path, 2);
//   EXPECT_EQ(charts.made[0]->series[0].points.size(), 3u);
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "chart/recording_figure.h"
#include "libs/common/library.h"

namespace tess_test {

class StandinCharts {
public:
    // Holds the stand-in loaded, so the factory it was given stays set.
    StandinCharts() : m_scovel("Scovel.dll") {
        s_current = this;
        auto setFactory = m_scovel.find<void (*)(IFigure* (*)())>("Standin_SetFactory");
        EXPECT_NE(setFactory, nullptr);
        if (setFactory) setFactory(&make);
    }
    ~StandinCharts() { s_current = nullptr; }
    StandinCharts(const StandinCharts&) = delete;
    StandinCharts& operator=(const StandinCharts&) = delete;

    std::vector<std::unique_ptr<RecordingFigure>> made;

private:
    LibHolder m_scovel;
    static IFigure* make() {
        if (!s_current) return nullptr;
        s_current->made.push_back(std::make_unique<RecordingFigure>());
        return s_current->made.back().get();
    }
    static inline StandinCharts* s_current = nullptr;
};

}  // namespace tess_test
