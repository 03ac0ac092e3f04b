// Scripts name keys by the classic virtual-key codes (65 is A, 27 is Escape); the window
// system's key codes are translated here, in both directions, through one table.
#pragma once

#include <cstdint>
#include <vector>

namespace zov {

// The virtual-key code of a Qt key, or 0 for a key without one.
int virtualKeyFromQt(int qtKey);

// The X key symbols of the keys a virtual-key code stands for (both Shift keys for 16), empty
// for a code that names no key of a keyboard.
std::vector<std::uint32_t> keySymbolsOfVirtualKey(int virtualKey);

} // namespace zov
