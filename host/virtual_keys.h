// Scripts name keys by the classic virtual-key codes (65 is A, 27 is Escape); the window
// system's key codes are translated here.
#pragma once

namespace zov {

// The virtual-key code of a Qt key, or 0 for a key without one.
int virtualKeyFromQt(int qtKey);

} // namespace zov
