// The toolkit's own connection to the X server, for the requests Qt has no API for (screen
// pixels, display modes, synthetic input, key state). Requests through it are ordered with the
// toolkit's. Xlib itself stays in the source files that use it.
#pragma once

typedef struct _XDisplay Display;

namespace zov::x11 {

// The display, or null when the engine does not run on X11. The first call installs an X error
// handler that reports a refused request on the standard error and lets the engine go on (the
// default one ends the process).
Display* display();

// How many refused requests the handler has reported.
int reportedErrors();

} // namespace zov::x11
