// What the runtime needs from the program around it: a clock, message boxes, window facts.
// The desktop engine implements it with the window system; tests implement it with a fake clock.
#pragma once

#include <cstdint>
#include <string>

namespace zov {

class Host {
public:
    virtual ~Host() = default;

    // The system millisecond tick counter; it wraps after about 49.7 days.
    virtual std::uint32_t tickCount() = 0;

    // Shows a modal message box with `text` and returns the pressed button.
    virtual int showMessage(const std::string& text) = 0;

    // The group name of a script window, empty when it has none or does not exist.
    virtual std::string windowGroupName(int /*windowIndex*/) { return {}; }

    // The code could not be loaded: end the message loop.
    virtual void requestTerminate() {}

    // An event was queued to run at `dueTick`; a host without busy polling wakes then.
    virtual void eventQueued(std::uint32_t /*dueTick*/) {}

    // A script error was recorded (the five fields of the error record).
    virtual void scriptErrorReported(const std::string (&/*fields*/)[5]) {}
};

} // namespace zov
