// Engine-wide facts the system and app commands keep between statements.
#pragma once

#include <string>
#include <vector>

namespace zov {

struct SystemState {
    std::string objectVersion; // `system _objectversion` sets it, `app version` reads it
    int lastOsError = 0;       // errno of the last system call of a command that failed
    // No dialog of this system asks the user about a failing device, so nothing reads it; the
    // switch is kept as scripts set it.
    bool ignoreCriticalErrors = false;
    // The engine's command line as it was started, before the window system took its options.
    std::vector<std::string> commandLine;
};

} // namespace zov
