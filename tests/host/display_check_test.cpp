// The windowed programs started where no display can be opened: each says
// so in one line on the console and ends with exit code 1, instead of Qt's
// plug-in message and an abort.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int exitCode = -1;  // -1: ended by a signal
    std::string output;  // standard output and standard error together
};

// Runs a program of the build with the environment given and no input.
Outcome runProgram(const std::string& program, const std::vector<std::string>& environment) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::dup2(pipeFds[1], STDERR_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        ::close(STDIN_FILENO);
        const std::string path = std::string(TESS_BIN_DIR) + "/" + program;
        std::vector<char*> env;
        for (const std::string& e : environment) env.push_back(const_cast<char*>(e.c_str()));
        env.push_back(nullptr);
        char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
        ::execve(path.c_str(), argv, env.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    Outcome out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) out.output.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status)) out.exitCode = WEXITSTATUS(status);
    return out;
}

// What the environment keeps: the sanitizers' settings of the run and the
// place of the run-time files, but no display of any kind.
std::vector<std::string> environmentWith(const std::vector<std::string>& extra) {
    std::vector<std::string> env = extra;
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "HOME", "XDG_RUNTIME_DIR", "PATH"})
        if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
    return env;
}

TEST(DisplayCheck, EachWindowedProgramSaysItNeedsADisplay) {
    struct Case {
        std::vector<std::string> environment;
        const char* said;  // after "<program>: "
    };
    const Case cases[] = {
        {{}, "needs a display to show its windows; DISPLAY is not set\n"},
        // A display number no X server listens on.
        {{"DISPLAY=:7311"}, "needs a display to show its windows; the one at DISPLAY=:7311 cannot be opened\n"},
    };
    for (const char* program : {"Tessaline", "Hoverlin", "Pindrake", "Ophrand"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(program) + (c.environment.empty() ? "" : " with " + c.environment[0]));
            const Outcome out = runProgram(program, environmentWith(c.environment));
            EXPECT_EQ(out.exitCode, 1);
            EXPECT_EQ(out.output, std::string(program) + ": " + c.said);
        }
    }
}

}  // namespace
