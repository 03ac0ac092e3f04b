/*
 * Changes the X server through its own Xlib connection, as a separate client would. XTest fakes
 * pointer, key and button input, XFixes reads the cursor image, and RandR adds a display mode and
 * lays out monitors. A plain window with window-manager properties serves as a dock. Each changing
 * call records what it created in mode_ and modeOutput_, monitors_ or dock_, and the destructor
 * removes those before closing the connection. The input and layout calls end with XSync, so the
 * server has handled them before the test reads the engine's view.
 */
#include "x_outside.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/Xrandr.h>
#include <memory>

namespace zov::testing {
namespace {

// The header keeps the connection as void* so it need not include Xlib; this recovers the type.
Display* xDisplay(void* display) {
    return static_cast<Display*>(display);
}

// Returning 0 makes Xlib carry on instead of using its default handler, which exits the process.
// The handler is set for the whole process.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

// XOpenDisplay with nullptr opens the display named by the DISPLAY environment variable.
XOutside::XOutside() : display_(XOpenDisplay(nullptr)) {
    XSetErrorHandler(ignoreError);
}

// Undoes each change in turn: the dock, then the monitors by their name atoms, then the mode,
// which is taken off its output before it is destroyed.
XOutside::~XOutside() {
    Display* display = xDisplay(display_);
    if (!display) return;
    const Window root = DefaultRootWindow(display);
    if (dock_) XDestroyWindow(display, dock_);
    for (const auto& name : monitors_)
        XRRDeleteMonitor(display, root, XInternAtom(display, name.c_str(), False));
    if (mode_) {
        XRRDeleteOutputMode(display, modeOutput_, mode_);
        XRRDestroyMode(display, mode_);
    }
    XCloseDisplay(display);
}

// Returns the pointer's position relative to the root window; the child, window-relative
// coordinates and mask are discarded.
XOutside::Point XOutside::pointer() {
    Display* display = xDisplay(display_);
    Window root, child;
    int x = 0, y = 0, windowX = 0, windowY = 0;
    unsigned int mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &windowX, &windowY,
                  &mask);
    return {x, y};
}

void XOutside::movePointer(int x, int y) {
    // Screen -1 moves the pointer on the current screen, and CurrentTime sends the event with no
    // delay.
    XTestFakeMotionEvent(xDisplay(display_), -1, x, y, CurrentTime);
    XSync(xDisplay(display_), False);
}

void XOutside::key(std::uint32_t keySymbol, bool down) {
    Display* display = xDisplay(display_);
    // The key symbol is turned into whichever keycode the server's current keyboard mapping gives
    // it.
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, keySymbol), down ? True : False,
                      CurrentTime);
    XSync(display, False);
}

void XOutside::button(unsigned int number, bool down) {
    XTestFakeButtonEvent(xDisplay(display_), number, down ? True : False, CurrentTime);
    XSync(xDisplay(display_), False);
}

XOutside::Cursor XOutside::cursor() {
    // XFixes allocates the image, and the unique_ptr frees it with XFree on every return.
    const std::unique_ptr<XFixesCursorImage, decltype(&XFree)> image(
        XFixesGetCursorImage(xDisplay(display_)), &XFree);
    Cursor cursor;
    // With no image the result is an all-zero Cursor with no pixels.
    if (!image) return cursor;
    cursor = {image->width, image->height, image->xhot, image->yhot, {}};
    // Xlib hands the 32-bit pixels over as longs.
    for (int i = 0; i < image->width * image->height; ++i)
        cursor.pixels.push_back(static_cast<std::uint32_t>(image->pixels[i]));
    return cursor;
}

void XOutside::addMode(int width, int height) {
    Display* display = xDisplay(display_);
    const Window root = DefaultRootWindow(display);
    XRRScreenResources* resources = XRRGetScreenResources(display, root);
    // The name has the form width x height, for example "1024x768".
    const std::string name = std::to_string(width) + "x" + std::to_string(height);
    XRRModeInfo info{};
    info.width = static_cast<unsigned>(width);
    info.height = static_cast<unsigned>(height);
    // With hTotal and vTotal equal to the size, the refresh rate dotClock / (hTotal * vTotal)
    // comes to 60. For example, 1024 by 768 gives a dotClock of 47185920.
    info.dotClock = 60ul * static_cast<unsigned long>(width * height);
    info.hTotal = static_cast<unsigned>(width);
    info.vTotal = static_cast<unsigned>(height);
    info.name = const_cast<char*>(name.c_str());
    info.nameLength = static_cast<unsigned>(name.size());
    mode_ = XRRCreateMode(display, root, &info);
    // Only the first output gets the mode; the destructor removes it from this same output.
    modeOutput_ = resources->outputs[0];
    XRRAddOutputMode(display, modeOutput_, mode_);
    XRRFreeScreenResources(resources);
    XSync(display, False);
}

void XOutside::splitMonitors() {
    Display* display = xDisplay(display_);
    const Window root = DefaultRootWindow(display);
    XRRScreenResources* resources = XRRGetScreenResources(display, root);
    RROutput output = resources->outputs[0];
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int height = DisplayHeight(display, DefaultScreen(display));
    struct Half {
        const char* name;
        int left;
        bool primary;
        int outputs;
    };
    // Each half is width / 2 wide and the full height. The left half is tied to the output and the
    // right half, which is primary, to none.
    for (const Half half : {Half{"left", 0, false, 1}, Half{"right", width / 2, true, 0}}) {
        XRRMonitorInfo monitor{};
        monitor.name = XInternAtom(display, half.name, False);
        monitor.primary = half.primary ? True : False;
        monitor.x = half.left;
        monitor.width = width / 2;
        monitor.height = height;
        monitor.mwidth = 100;
        monitor.mheight = 100;
        monitor.noutput = half.outputs;
        monitor.outputs = half.outputs ? &output : nullptr;
        XRRSetMonitor(display, root, &monitor);
        // Names are kept so the destructor can delete these monitors by atom.
        monitors_.push_back(half.name);
    }
    XRRFreeScreenResources(resources);
    XSync(display, False);
}

void XOutside::addDock(int height) {
    Display* display = xDisplay(display_);
    const int width = DisplayWidth(display, DefaultScreen(display));
    dock_ =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), 0, 0, 0);
    // The dock window type together with the strut properties asks the window manager to keep the
    // strip free of other windows.
    Atom dockType = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(display, dock_, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&dockType), 1);
    // left, right, top, bottom, then the start and end of each strip
    long strut[12] = {0, 0, height, 0, 0, 0, 0, 0, 0, width - 1, 0, 0};
    XChangeProperty(display, dock_, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False),
                    XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*>(strut), 12);
    // The older property takes only the first four values: left, right, top and bottom.
    XChangeProperty(display, dock_, XInternAtom(display, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(strut), 4);
    XMapWindow(display, dock_);
    XSync(display, False);
}

} // namespace zov::testing
