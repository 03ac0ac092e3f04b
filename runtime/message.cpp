/*
 * Turns each "#" in the caller's text into a line break and hands the text to the host's message
 * box.
 */
#include "message.h"

#include "engine.h"

#include <algorithm>

namespace zov {

int ShowMessage(Engine& engine, std::string& text) {
    std::replace(text.begin(), text.end(), '#', '\n');
    return engine.host.showMessage(text);
}

} // namespace zov
