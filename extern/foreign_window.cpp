#include "foreign_window.h"

#include "x11_connection.h"
#include "x11_window_stack.h"

#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace zov::x11 {
namespace {

// ICCCM's iconic state in WM_STATE.
constexpr std::uint32_t kIconicState = 3;
// Requests that come from a user's tool (a pager or a task bar): window managers honour them
// without their focus-stealing rules.
constexpr std::uint32_t kSourcePager = 2;

// The window's attributes; nothing for a bad id, whose error is taken here rather than logged.
ReplyPtr<xcb_get_window_attributes_reply_t> attributesOf(xcb_connection_t* c, WindowId window) {
    xcb_generic_error_t* error = nullptr;
    auto reply =
        owned(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), &error));
    std::free(error);
    return reply;
}

bool exists(xcb_connection_t* c, WindowId window) {
    return window != 0 && attributesOf(c, window) != nullptr;
}

// The top-level windows the window manager does not manage, from the top of the stack down. A
// managed window's frame is among them too, but a frame has no title of its own.
std::vector<WindowId> unmanagedFromTop(xcb_connection_t* c) {
    const std::vector<xcb_window_t> children = childrenOf(c, rootWindow(c));
    return std::vector<WindowId>(children.rbegin(), children.rend());
}

bool hasClass(xcb_connection_t* c, WindowId window, const QString& windowClass) {
    // WM_CLASS holds the instance name and the class name, each ended by a zero byte.
    const QStringList names = textProperty(c, window, XCB_ATOM_WM_CLASS, false)
                                  .value_or(QString())
                                  .split(QChar(0), Qt::SkipEmptyParts);
    return names.contains(windowClass);
}

// The program's window inside a top-level window of the root: the window itself when it carries
// WM_STATE (the window manager sets it on the windows it manages), else the first descendant
// that does, as inside a frame; the top-level window itself when none does.
WindowId clientInside(xcb_connection_t* c, WindowId topLevel) {
    const xcb_atom_t state = atom(c, "WM_STATE");
    std::vector<WindowId> level{topLevel};
    // Frames nest the program's window a few levels deep at most.
    for (int depth = 0; depth < 4 && !level.empty(); ++depth) {
        std::vector<WindowId> next;
        for (const WindowId window : level) {
            if (!listProperty(c, window, state).empty()) return window;
            const std::vector<xcb_window_t> children = childrenOf(c, window);
            next.insert(next.end(), children.begin(), children.end());
        }
        level = std::move(next);
    }
    return topLevel;
}

std::int16_t screenCoordinate(int value) {
    return static_cast<std::int16_t>(std::clamp<int>(
        value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

std::string hostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

} // namespace

std::optional<WindowId> findTopLevel(const QString& title, const QString& windowClass) {
    xcb_connection_t* c = connection();
    // Untitled windows abound (frames, the toolkits' own): an empty title names none of them.
    if (!c || title.isEmpty()) return std::nullopt;
    std::vector<WindowId> candidates = clientsFromTop();
    const std::vector<WindowId> unmanaged = unmanagedFromTop(c);
    candidates.insert(candidates.end(), unmanaged.begin(), unmanaged.end());
    for (const WindowId window : candidates) {
        if (titleOf(c, window) != title) continue;
        if (windowClass.isEmpty() || hasClass(c, window, windowClass)) return window;
    }
    return std::nullopt;
}

bool windowExists(WindowId window) {
    xcb_connection_t* c = connection();
    return c && exists(c, window);
}

QString windowTitle(WindowId window) {
    xcb_connection_t* c = connection();
    if (!c || !exists(c, window)) return {};
    return titleOf(c, window);
}

std::optional<QRect> outerGeometry(WindowId window) {
    xcb_connection_t* c = connection();
    if (!c || !exists(c, window)) return std::nullopt;
    const auto geometry = owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    const xcb_window_t root = rootWindow(c);
    const auto origin = owned(xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr));
    if (!geometry || !origin) return std::nullopt;
    QRect outer(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    // Left, right, top and bottom widths of the frame.
    const auto frame = listProperty(c, window, atom(c, "_NET_FRAME_EXTENTS"));
    if (frame.size() == 4)
        outer.adjust(-static_cast<int>(frame[0]), -static_cast<int>(frame[2]),
                     static_cast<int>(frame[1]), static_cast<int>(frame[3]));
    return outer;
}

bool isIconic(WindowId window) {
    xcb_connection_t* c = connection();
    if (!c || !exists(c, window)) return false;
    const auto state = listProperty(c, window, atom(c, "WM_STATE"));
    if (!state.empty() && state[0] == kIconicState) return true;
    const auto states = listProperty(c, window, atom(c, "_NET_WM_STATE"));
    return std::find(states.begin(), states.end(), atom(c, "_NET_WM_STATE_HIDDEN")) != states.end();
}

bool isShown(WindowId window) {
    xcb_connection_t* c = connection();
    if (!c) return false;
    const auto attributes = attributesOf(c, window);
    if (!attributes) return false;
    return attributes->map_state == XCB_MAP_STATE_VIEWABLE || isIconic(window);
}

std::optional<WindowId> windowAtPoint(int x, int y) {
    xcb_connection_t* c = connection();
    if (!c) return std::nullopt;
    const xcb_window_t root = rootWindow(c);
    const auto geometry = owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, root), nullptr));
    if (!geometry || x < 0 || y < 0 || x >= geometry->width || y >= geometry->height)
        return std::nullopt;
    // The server names the topmost mapped child of the root that holds the point, its shape
    // taken into account.
    const auto under = owned(xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, root, root, screenCoordinate(x), screenCoordinate(y)),
        nullptr));
    if (!under || under->child == XCB_NONE) return root;
    return clientInside(c, under->child);
}

QString programFile(WindowId window) {
    xcb_connection_t* c = connection();
    if (!c || !exists(c, window)) return {};
    const auto pid = listProperty(c, window, atom(c, "_NET_WM_PID"));
    if (pid.empty() || pid[0] == 0) return {};
    // A process id means something only on the machine the program runs on.
    const auto machine = textProperty(c, window, XCB_ATOM_WM_CLIENT_MACHINE, false);
    if (machine && machine->toStdString() != hostName()) return {};
    std::error_code error;
    const auto file =
        std::filesystem::read_symlink("/proc/" + std::to_string(pid[0]) + "/exe", error);
    return error ? QString() : QString::fromStdString(file.string());
}

void activate(WindowId window) {
    xcb_connection_t* c = connection();
    if (!c || !exists(c, window)) return;
    askWindowManager(c, window, atom(c, "_NET_ACTIVE_WINDOW"), {kSourcePager, XCB_CURRENT_TIME, 0});
}

void requestClose(WindowId window) {
    xcb_connection_t* c = connection();
    if (!c || !exists(c, window)) return;
    askWindowManager(c, window, atom(c, "_NET_CLOSE_WINDOW"), {XCB_CURRENT_TIME, kSourcePager});
}

WindowId activeWindow() {
    xcb_connection_t* c = connection();
    if (!c) return 0;
    const auto active = listProperty(c, rootWindow(c), atom(c, "_NET_ACTIVE_WINDOW"));
    return active.empty() ? 0 : active[0];
}

WindowId desktopWindow() {
    xcb_connection_t* c = connection();
    return c ? rootWindow(c) : 0;
}

} // namespace zov::x11
