// Pieces every benchmark needs: a clock, a standard tool run without a shell
// (timed, or with its output read back), the best of a few runs, and a
// survey-like data file of a given size to read.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "libs/common/command.h"

namespace bench {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start);

// The environment a tool runs in. PlainC (LC_ALL=C, PATH=/usr/bin:/bin) puts
// the tool on its fastest, locale-free path; Inherited leaves it as the
// benchmark's own user has it.
enum class ToolEnvironment { PlainC, Inherited };

struct ToolRun {
    bool started = false;
    int exitCode = -1;  // -1 also when the tool was ended by a signal
    double seconds = -1;
};

// Runs args[0] (looked up in PATH) with the arguments as they are, never
// through a shell, its standard output into `outPath` (created or
// truncated), and times it from start to exit.
ToolRun runTool(const std::vector<std::string>& args, const std::string& outPath = "/dev/null",
                ToolEnvironment environment = ToolEnvironment::PlainC);

// runTool for a contender the benchmark cannot do without: it ends the
// benchmark when the tool cannot start and says so when the tool fails.
double timeTool(const std::vector<std::string>& args, const std::string& outPath = "/dev/null");

// Runs the tool like runTool with its standard output read into `out`;
// false when it cannot start or does not exit with 0.
bool captureTool(const std::vector<std::string>& args, std::string& out,
                 ToolEnvironment environment = ToolEnvironment::Inherited);

// Times one command run without a window (fn takes a tess::Feedback& and
// returns its tess::CommandResult); ends the benchmark when it fails.
template <typename Fn>
double timeCommand(Fn fn) {
    tess::RecordingFeedback feedback;
    const auto start = Clock::now();
    const tess::CommandResult r = fn(feedback);
    const double t = secondsSince(start);
    if (!r.ok) {
        std::fprintf(stderr, "command failed%s\n", feedback.failures.empty() ? "" : (": " + feedback.failures[0]).c_str());
        std::exit(1);
    }
    return t;
}

// Creates (or truncates) path for writing; ends the benchmark when it cannot.
FILE* createOrDie(const std::string& path);

// Times one toolbox operation run without a window (run takes a
// tess::Feedback& and returns false after a failure); ends the benchmark,
// naming `what`, when it fails.
template <typename Run>
double timeOperation(const char* what, Run run) {
    tess::RecordingFeedback feedback;
    const auto start = Clock::now();
    const bool ok = run(feedback);
    const double t = secondsSince(start);
    if (!ok) {
        std::fprintf(stderr, "%s failed: %s\n", what, feedback.failures.empty() ? "" : feedback.failures[0].c_str());
        std::exit(1);
    }
    return t;
}

// Runs a python script of a benchmark with Debian's python3 (the one that
// has python3-numpy and python3-scipy) and reads the two figures it prints,
// "<whole run> <the work alone>" in seconds. False when python3 or a module
// is missing.
bool pythonTimes(const std::string& script, const std::vector<std::string>& args, double& whole, double& work);

// The least of `runs` figures from `run`; single runs vary with the
// machine's other work and the write-back of earlier outputs.
template <typename Fn>
double bestOf(int runs, Fn run) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) best = std::min(best, static_cast<double>(run()));
    return best;
}

// The middle of `figures` (taken by value; an even count gives the upper of
// the two middle ones). On a machine shared with other work the median of a
// few turn-about runs says more than the best of them.
inline double median(std::vector<double> figures) {
    if (figures.empty()) return 0;
    std::nth_element(figures.begin(), figures.begin() + figures.size() / 2, figures.end());
    return figures[figures.size() / 2];
}

// Runs a and b, a first in even rounds and b first in odd ones: a run that
// writes much leaves the system writing it back while the next one runs.
template <typename A, typename B>
void inTurn(int round, A&& a, B&& b) {
    if (round % 2 == 0) {
        a();
        b();
    } else {
        b();
        a();
    }
}

// A survey-like record file: a 2-line header naming `generator`, then lines
// of 8 numeric columns (about 55 bytes a line, some 20 million lines a GB),
// written in blocks of about 1 MB until `targetBytes` are reached, and
// `lastLine` (when not empty) as the final line. Returns the number of
// lines in the file, header included, or -1 when it cannot be written.
int64_t writeSurveyFile(const std::string& path, uint64_t targetBytes, const std::string& generator,
                        const std::string& lastLine = "");

}  // namespace bench
