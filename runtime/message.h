// The message box of start-up failures and of scripts that ask for one.
#pragma once

#include <string>

namespace zov {

class Engine;

// Shows `text` with "#" turned into line breaks (in the caller's text) and returns the
// pressed button.
int ShowMessage(Engine& engine, std::string& text);

} // namespace zov
