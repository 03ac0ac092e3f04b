// The X display as another client sees and changes it: the pointer and keys through XTest, the
// cursor shown, an extra display mode, monitors laid out by hand, a dock along the top edge.
// Every change is undone by its destructor. Xlib stays in x_outside.cpp: its macros clash with
// the test framework's and Qt's names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zov::testing {

class XOutside {
public:
    XOutside();
    ~XOutside();
    XOutside(const XOutside&) = delete;
    XOutside& operator=(const XOutside&) = delete;

    struct Point {
        int x = 0;
        int y = 0;
    };
    Point pointer();
    void movePointer(int x, int y);
    void key(std::uint32_t keySymbol, bool down);
    void button(unsigned int number, bool down);

    // The cursor the server shows now, pixels as 0xAARRGGBB.
    struct Cursor {
        int width = 0;
        int height = 0;
        int hotX = 0;
        int hotY = 0;
        std::vector<std::uint32_t> pixels;
    };
    Cursor cursor();

    // Offers a mode of width by height on the screen's output, until destroyed.
    void addMode(int width, int height);
    // Lays the screen out as two monitors side by side, the right one primary.
    void splitMonitors();
    // A dock window `height` pixels high along the top edge, reserving its strip.
    void addDock(int height);

private:
    void* display_;
    unsigned long mode_ = 0;
    unsigned long modeOutput_ = 0;
    std::vector<std::string> monitors_;
    unsigned long dock_ = 0;
};

} // namespace zov::testing
