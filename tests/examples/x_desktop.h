// The X display as another program sees it: the windows the window manager manages, and the
// pointer and keys driven through XTest. Xlib stays in x_desktop.cpp: its macros clash with
// the test framework's names.
#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace zov::testing {

struct ScreenArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

class XDesktop {
public:
    XDesktop();
    ~XDesktop();
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;
    bool open() const { return display_ != nullptr; }

    // The viewable window that the window manager manages for the process, waiting up to 20 s
    // for it to appear; 0 when it does not.
    std::uint32_t windowOf(pid_t pid);
    std::string title(std::uint32_t window); // _NET_WM_NAME
    ScreenArea clientArea(std::uint32_t window);

    void movePointer(int x, int y);
    void button(unsigned int number, bool down);
    void click(int x, int y);
    // Presses the left button at x, y, holds it past the engine's drag delay, moves the pointer
    // by dx, dy in ten steps of 20 ms and releases it there.
    void drag(int x, int y, int dx, int dy);
    void pressEscape();
    // Presses and releases the key of the X keysym name ("Down", "Return", "a").
    void pressKey(const char* name);

private:
    struct Property {
        int format = 0; // 8, 16 or 32 bits per item; 0 when the window has no such property
        unsigned long count = 0;
        std::string bytes;
    };
    // A window property of the type named (any type for nullptr).
    Property property(unsigned long window, const char* name, const char* type);
    std::vector<unsigned long> cardinals(unsigned long window, const char* name);
    void* display_;
};

} // namespace zov::testing
