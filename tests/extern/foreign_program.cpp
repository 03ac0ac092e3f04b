/*
 * Runs xlogo in a forked child and tracks it by its pid. The destructor terminates and reaps it,
 * unless `endsWithin` has already reaped it and set the pid to -1.
 */
#include "foreign_program.h"

#include "x11_probe.h"

#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zov::testing {

ForeignProgram::ForeignProgram(const std::string& title, const std::string& geometry)
    : title_(title) {
    pid_ = ::fork();
    // In the child, `_exit(127)` ends it when exec fails, without running the parent's
    // destructors.
    if (pid_ == 0) {
        ::execlp("xlogo", "xlogo", "-title", title.c_str(), "-geometry", geometry.c_str(),
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
}

ForeignProgram::~ForeignProgram() {
    // A pid of -1 covers both a failed fork and a child that is already reaped.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}

std::uint32_t ForeignProgram::shownWindow(X11Probe& probe) {
    for (const std::uint32_t window : probe.stacking())
        if (probe.wmName(window) == title_ && probe.viewable(window)) return window;
    return 0;
}

bool ForeignProgram::endsWithin(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1; // reaped: nothing left to stop
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

} // namespace zov::testing
