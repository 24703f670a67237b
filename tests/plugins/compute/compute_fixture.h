#pragma once
// What the tests of 计算 share: a command that shows text run on a file
// through the skeleton with the built Penwold and Morvath, and the
// generator of the series whose figures were computed once with numpy.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "libs/common/library.h"
#include "libs/common/number.h"

namespace compute_test {

struct Shown {
    bool ok = false;
    std::string text;
    std::vector<std::string> failures;
};

// showText run on path (opened first); with listPath the reader opens that.
inline Shown showOn(const std::string& path,
                    std::function<bool(tess::CommandContext&, std::string&)> showText) {
    tess::setLibraryFolder(TESS_BIN_DIR);
    tess::RecordingFeedback feedback;
    tess::CommandSteps steps;
    steps.showText = std::move(showText);
    const tess::CommandResult r = tess::runCommand(path, steps, feedback);
    return Shown{r.ok, r.text, feedback.failures};
}

// A 64-bit LCG, its top 53 bits as a uniform in [0, 1), and the sum of twelve
// of them less 6 as a standard normal: integer steps and plain additions, so
// the same series comes out of the few lines of Python that computed the
// reference figures.
class Series {
public:
    explicit Series(uint64_t seed) : m_state(seed) {}
    double uniform() {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(m_state >> 11) * 0x1p-53;
    }
    double normal() {
        double t = 0.0;
        for (int i = 0; i < 12; ++i) t += uniform();
        return t - 6.0;
    }

private:
    uint64_t m_state;
};

// Values as lines that read back exactly.
inline std::string linesOf(const std::vector<std::vector<double>>& rows) {
    std::string text;
    for (const auto& row : rows) {
        for (size_t j = 0; j < row.size(); ++j) text += tess::formatC(j ? " %.17g" : "%.17g", row[j]);
        text += "\n";
    }
    return text;
}

}  // namespace compute_test
