#include "libs/platform/process.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace plat {

namespace {

bool spawn(const std::string& program, const std::vector<std::string>& args, bool searchPath) {
    if (program.empty()) return false;
    std::vector<std::string> all;
    all.reserve(args.size() + 1);
    all.push_back(program);
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawnattr_t attr;
    if (posix_spawnattr_init(&attr) != 0) return false;
    // Its own session: the program outlives us and is not tied to our terminal.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    int rc = searchPath ? posix_spawnp(&pid, program.c_str(), nullptr, &attr, argv.data(), environ)
                        : posix_spawn(&pid, program.c_str(), nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) return false;
    // Reap it whenever it ends so no zombie is left behind, without touching
    // the process-wide SIGCHLD disposition that Qt and others rely on.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace

bool StartProgram(const std::string& path, const std::vector<std::string>& args) {
    return spawn(path, args, false);
}

bool OpenWithDesktop(const std::string& path) {
    if (path.empty()) return false;
    // A name that starts with '-' would be read as an option by the opener.
    std::string arg = path.front() == '-' ? "./" + path : path;
    return spawn("xdg-open", {arg}, true);
}

}  // namespace plat
