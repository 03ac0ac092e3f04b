// The keyboard command on the test session's X server: keys and buttons held down through XTest,
// the last key seen by the engine's windows, and bad designations.
#include "desktop_fixture.h"
#include "message_hook.h"
#include "x_outside.h"

#include <X11/keysym.h>

namespace zov::testing {
namespace {

TEST_F(DesktopTest, KeyStateSeesKeysAndButtonsHeldDown) {
    startEngine();
    XOutside outside;
    expectRows({{"keyboard.keystate(65)", "0"}, {"keyboard.keystate(1)", "0"}});
    outside.key(XK_a, true);
    outside.key(XK_Shift_R, true);
    outside.button(1, true);
    expectRows({
        {"keyboard.keystate(65)", "1"},
        {"keyboard.keystate(66)", "0"},
        {"keyboard.keystate(16)", "1"},  // either Shift key
        {"keyboard.keystate(161)", "1"}, // the right one
        {"keyboard.keystate(160)", "0"}, // not the left one
        {"keyboard.keystate(1)", "1"},   // the left mouse button
        {"keyboard.keystate(2)", "0"},
        {"keyboard.keystate(0)", "0"},
        {"keyboard.keystate(-5)", "0"},
        {"keyboard.keystate(99999)", "0"},
    });
    outside.button(1, false);
    outside.key(XK_Shift_R, false);
    outside.key(XK_a, false);
    expectRows({{"keyboard.keystate(65)", "0"}, {"keyboard.keystate(16)", "0"}});
}

TEST_F(DesktopTest, LastKeysOfTheEnginesWindows) {
    startEngine();
    const MessageHook hook(*desktop); // the engine's watch on every window's keys
    run("window.0.pos(100, 100, 200, 150)");
    XOutside outside;
    // A click gives the window the keyboard, as the window manager hands it.
    ASSERT_TRUE(waitUntil([&] {
        settle(20);
        outside.movePointer(150, 150);
        outside.button(1, true);
        outside.button(1, false);
        return form(0).isActiveWindow();
    }));
    outside.key(XK_a, true);
    ASSERT_TRUE(waitUntil([&] { return run("keyboard.0.char()") == "a"; }));
    expectRows({{"keyboard.global.code()", "65"}, {"keyboard.main.code()", "65"}});
    outside.key(XK_a, false);
    outside.key(XK_Left, true); // a key that types no character
    ASSERT_TRUE(waitUntil([&] { return run("keyboard.global.code()") == "37"; }));
    expectRows({{"keyboard.0.code()", "37"}, {"keyboard.0.char()", ""}});
    outside.key(XK_Left, false);
    for (const auto* statement :
         {"keyboard.global.char()", "keyboard.300.code()", "keyboard.x.y()"})
        expectError(statement, "The window index is invalid.");
    expectError("keyboard.0.nokeyword()", "Syntax Error or Unknown keyword or function");
}

} // namespace
} // namespace zov::testing
