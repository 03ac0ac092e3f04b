/*
 * Finds the X connection through Qt's native X11 interface and, on the first call that finds one,
 * installs a handler that logs and counts each refused request instead of ending the process.
 */
#include "x11_display.h"

#include <QGuiApplication>
// Xlib after Qt: its macros would break Qt's headers.
#include <X11/Xlib.h>
#include <atomic>
#include <cstdio>

namespace zov::x11 {
namespace {

std::atomic<int> errors{0};

int reportError(Display* connection, XErrorEvent* error) {
    char text[160] = {};
    XGetErrorText(connection, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error (not fatal): %s, request %d.%d, resource 0x%lx\n", text,
                 error->request_code, error->minor_code, error->resourceid);
    // The running count that reportedErrors reads; atomic, so that read needs no lock.
    ++errors;
    return 0;
}

} // namespace

Display* display() {
    auto* native =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* connection = native ? native->display() : nullptr;
    // Set only once a connection exists, so calls made before there is one try again later.
    static bool handlerInstalled = false;
    if (connection && !handlerInstalled) {
        XSetErrorHandler(reportError);
        handlerInstalled = true;
    }
    return connection;
}

int reportedErrors() {
    return errors;
}

} // namespace zov::x11
