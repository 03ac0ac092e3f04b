/*
 * Starts the engine with posix_spawn, with its standard error sent into a pipe whose read end the
 * test keeps, and turns what arrives there into whole lines. readSome is the one reader: it polls
 * the pipe, appends to pending_ and moves each completed line into lines_. waitForLine,
 * waitForExit and readUntilClosed are loops over it with their own deadlines. pid_ is the child
 * until it is reaped or spawning fails, when it is -1, and the destructor kills and reaps only a
 * live child.
 */
#include "engine_process.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zov::testing {

EngineProcess::EngineProcess(const std::vector<std::string>& arguments,
                             const std::vector<std::string>& environment) {
    int fds[2];
    // O_CLOEXEC keeps both ends out of the engine; the copy made onto its standard error below
    // does not carry the flag, so that copy is the only write end the engine gets.
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // The given entries replace inherited ones of the same name.
    auto overridden = [&](std::string_view entry) {
        // The name keeps its '=': for "PATH=/bin" it is "PATH=", so an entry such as "PATHX=1" is
        // not taken for the same name.
        const auto name = entry.substr(0, entry.find('=') + 1);
        for (const auto& mine : environment)
            if (mine.starts_with(name)) return true;
        return false;
    };
    std::vector<char*> envp;
    for (char** entry = environ; *entry; ++entry)
        if (!overridden(*entry)) envp.push_back(*entry);
    for (const auto& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    // On failure pid_ is set to -1, so terminate, waitForExit's reaping and the destructor leave
    // it alone, and reads see only the end of the pipe.
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    errorPipe_ = fds[0];
}

EngineProcess::~EngineProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (errorPipe_ >= 0) ::close(errorPipe_);
}

bool EngineProcess::readSome(std::chrono::milliseconds limit) {
    pollfd descriptor{errorPipe_, POLLIN, 0};
    if (::poll(&descriptor, 1, static_cast<int>(limit.count())) <= 0) return false;
    char buffer[4096];
    const ssize_t count = ::read(errorPipe_, buffer, sizeof buffer);
    if (count <= 0) return false; // the engine closed its end: it has ended
    pending_.append(buffer, static_cast<std::size_t>(count));
    // Only whole lines move on: with "ab\ncd" pending, "ab" goes to lines_ and "cd" waits for its
    // break.
    for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
        lines_.push_back(pending_.substr(0, end));
        pending_.erase(0, end + 1);
    }
    return true;
}

bool EngineProcess::waitForLine(const std::string& line, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::size_t seen = 0;
    for (;;) {
        for (; seen < lines_.size(); ++seen)
            if (lines_[seen] == line) return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !readSome(left)) return false;
    }
}

int EngineProcess::waitForExit(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        readSome(std::chrono::milliseconds(50));
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            // Cleared at once, so the destructor neither kills nor waits for a process that is
            // already reaped; the reads that follow take in what it wrote before it ended.
            pid_ = -1;
            while (readSome(std::chrono::milliseconds(50))) {
            }
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
    }
    return -1;
}

void EngineProcess::readUntilClosed(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline &&
           readSome(std::chrono::milliseconds(100))) {
    }
}

void EngineProcess::terminate() {
    if (pid_ > 0) ::kill(pid_, SIGTERM);
}

} // namespace zov::testing
