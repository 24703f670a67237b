#pragma once
// A named pipe chosen where a command expects an input file. Nothing ever
// writes to it, so a command that opens it for reading the blocking way
// would wait for a writer for ever. runGuarded runs a command over it and
// tells whether the command came back by itself; when it has not after a
// grace far longer than any of these small runs takes, a writer opens and
// closes the pipe until the command comes back, so a fault ends the test
// as a failure instead of leaving it hanging.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace tess_test {

class NamedPipe {
public:
    explicit NamedPipe(std::string path) : m_path(std::move(path)) { m_made = ::mkfifo(m_path.c_str(), 0600) == 0; }
    ~NamedPipe() { ::unlink(m_path.c_str()); }
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    bool made() const { return m_made; }
    const std::string& path() const { return m_path; }

    // Runs run; false when it had to be let go by a writer.
    bool runGuarded(const std::function<void()>& run) const {
        std::mutex m;
        std::condition_variable cv;
        bool done = false, letGo = false;
        std::thread guard([&] {
            std::unique_lock<std::mutex> lock(m);
            if (cv.wait_for(lock, std::chrono::seconds(20), [&] { return done; })) return;
            while (!done) {
                letGo = true;
                // Succeeds only while a reader waits in its open.
                const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) ::close(fd);
                cv.wait_for(lock, std::chrono::milliseconds(100), [&] { return done; });
            }
        });
        run();
        {
            std::lock_guard<std::mutex> lock(m);
            done = true;
        }
        cv.notify_all();
        guard.join();
        return !letGo;
    }

private:
    std::string m_path;
    bool m_made = false;
};

}  // namespace tess_test
