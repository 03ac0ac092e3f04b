// Another program on the display, started by a test and stopped by its process id: xlogo with a
// title and a geometry of the test's choosing.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <sys/types.h>

namespace zov::testing {

class X11Probe;

class ForeignProgram {
public:
    // Starts xlogo titled `title`; `geometry` as X programs take it ("300x200+10+20").
    ForeignProgram(const std::string& title, const std::string& geometry);
    ~ForeignProgram();
    ForeignProgram(const ForeignProgram&) = delete;
    ForeignProgram& operator=(const ForeignProgram&) = delete;

    pid_t pid() const { return pid_; }
    const std::string& title() const { return title_; }
    // Its window once the window manager shows it (a managed window with that WM_NAME), else 0.
    std::uint32_t shownWindow(X11Probe& probe);
    // True when the program has ended within `limit`.
    bool endsWithin(std::chrono::milliseconds limit);

private:
    pid_t pid_ = -1;
    std::string title_;
};

} // namespace zov::testing
