// Runs the real engine executable on a package, as a user would start it, and reads what it
// reports on its standard error (message boxes answered at once, script errors).
#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace zov::testing {

class EngineProcess {
public:
    // Starts the engine with the arguments; `environment` adds NAME=VALUE entries.
    EngineProcess(const std::vector<std::string>& arguments,
                  const std::vector<std::string>& environment = {});
    ~EngineProcess();

    pid_t pid() const { return pid_; }
    // Waits until a line of standard error equals `line`; false when the wait ran out or the
    // engine ended first.
    bool waitForLine(const std::string& line,
                     std::chrono::milliseconds limit = std::chrono::seconds(20));
    // Waits for the engine to end and returns its exit status, or -1 when it had to be killed.
    int waitForExit(std::chrono::milliseconds limit = std::chrono::seconds(20));
    void terminate();
    // Reads until every process holding the other end of the pipe (the engine, and any engine
    // it started) has ended, or the wait runs out.
    void readUntilClosed(std::chrono::milliseconds limit = std::chrono::seconds(20));
    // Every line read so far.
    const std::vector<std::string>& lines() const { return lines_; }

private:
    bool readSome(std::chrono::milliseconds limit);

    pid_t pid_ = -1;
    int errorPipe_ = -1;
    std::string pending_;
    std::vector<std::string> lines_;
};

} // namespace zov::testing
