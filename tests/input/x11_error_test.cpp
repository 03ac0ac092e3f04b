// A request the X server refuses, made on the engine's own connection, is reported and the
// engine goes on.
#include "desktop_fixture.h"
#include "x11_display.h"

#include <X11/Xlib.h>

namespace zov::testing {
namespace {

TEST_F(DesktopTest, RefusedRequestsAreReportedNotFatal) {
    startEngine();
    Display* display = x11::display();
    ASSERT_NE(display, nullptr);
    const int before = x11::reportedErrors();
    Window root = 0;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    // No client owns this id: the server answers with a BadDrawable error.
    EXPECT_FALSE(
        XGetGeometry(display, 0x7FFFFFF0, &root, &x, &y, &width, &height, &border, &depth));
    EXPECT_EQ(x11::reportedErrors(), before + 1);
    EXPECT_EQ(run("screen.width()"), "1280");
}

} // namespace
} // namespace zov::testing
