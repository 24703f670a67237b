// What the plot benchmarks draw into: the chart stand-in loaded as Scovel
// from a library folder of the run's own (with Penwold), making no windows,
// and a chart that only counts the points it is given.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "chart/recording_figure.h"
#include "libs/common/library.h"

namespace bench {

class CountingFigure : public tess_test::RecordingFigure {
public:
    int AddXY(int, double, double) override {
        ++points;
        return 0;
    }
    int64_t points = 0;
};

// The folder <folder>/<name>_libs holding Penwold and the stand-in, made the
// library folder while this lives and removed after. ready() is false (said)
// when the stand-in has no factory to set.
class StandinCharts {
public:
    StandinCharts(const std::string& folder, const std::string& name) : m_libs(folder + "/" + name + "_libs") {
        namespace fs = std::filesystem;
        fs::create_directories(m_libs);
        fs::remove(m_libs + "/Penwold.so");
        fs::remove(m_libs + "/Scovel.so");
        fs::create_symlink(fs::path(TESS_BIN_DIR) / "Penwold.so", m_libs + "/Penwold.so");
        fs::create_symlink(TESS_SCOVEL_STANDIN, m_libs + "/Scovel.so");
        tess::setLibraryFolder(m_libs);
        m_scovel = std::make_unique<LibHolder>("Scovel.dll");
        auto setFactory = m_scovel->find<void (*)(IFigure* (*)())>("Standin_SetFactory");
        if (!setFactory) {
            std::fprintf(stderr, "no chart stand-in\n");
            return;
        }
        setFactory([]() -> IFigure* { return nullptr; });
        m_ready = true;
    }
    ~StandinCharts() {
        m_scovel.reset();
        std::filesystem::remove_all(m_libs);
    }
    StandinCharts(const StandinCharts&) = delete;
    StandinCharts& operator=(const StandinCharts&) = delete;

    bool ready() const { return m_ready; }

private:
    std::string m_libs;
    std::unique_ptr<LibHolder> m_scovel;
    bool m_ready = false;
};

}  // namespace bench
