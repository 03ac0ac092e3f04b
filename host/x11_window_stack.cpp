#include "x11_window_stack.h"

#include "x11_connection.h"

#include <algorithm>
#include <xcb/shape.h>

namespace zov::x11 {

std::optional<QString> textProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                    bool utf8) {
    const auto reply = owned(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1u << 16),
        nullptr));
    if (!reply || reply->type == XCB_ATOM_NONE || reply->format != 8) return std::nullopt;
    const auto* text = static_cast<const char*>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get());
    return utf8 ? QString::fromUtf8(text, length) : QString::fromLatin1(text, length);
}

QString titleOf(xcb_connection_t* c, xcb_window_t window) {
    if (auto title = textProperty(c, window, atom(c, "_NET_WM_NAME"), true)) return *title;
    return textProperty(c, window, XCB_ATOM_WM_NAME, false).value_or(QString());
}

void restackBelow(WindowId window, WindowId sibling) {
    xcb_connection_t* c = connection();
    if (!c || window == sibling) return;
    const xcb_window_t root = rootWindow(c);
    const xcb_atom_t restack = atom(c, "_NET_RESTACK_WINDOW");
    const auto supported = listProperty(c, root, atom(c, "_NET_SUPPORTED"));
    if (std::find(supported.begin(), supported.end(), restack) != supported.end()) {
        // A window manager stacks frames, not the windows inside them: it is asked to. Source
        // 2 is the one window managers honour for restacking.
        askWindowManager(c, window, restack, {2, sibling, XCB_STACK_MODE_BELOW});
    } else {
        // Without one, top-level windows are siblings under the root. A window that is not
        // (one not mapped yet) makes the server answer with an error, which is dropped here.
        const std::uint32_t values[] = {sibling, XCB_STACK_MODE_BELOW};
        std::free(xcb_request_check(
            c, xcb_configure_window_checked(
                   c, window, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values)));
    }
    xcb_flush(c);
}

void keepAbove(WindowId window, bool above) {
    xcb_connection_t* c = connection();
    if (!c) return;
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    const xcb_atom_t aboveAtom = atom(c, "_NET_WM_STATE_ABOVE");
    // The window manager owns the property of a mapped window; writing it then could undo a
    // change of its own that is on the way.
    const auto attributes =
        owned(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    if (attributes && attributes->map_state == XCB_MAP_STATE_UNMAPPED) {
        std::vector<std::uint32_t> states = listProperty(c, window, state);
        states.erase(std::remove(states.begin(), states.end(), aboveAtom), states.end());
        if (above) states.push_back(aboveAtom);
        setListProperty(c, window, state, XCB_ATOM_ATOM, states);
    }

    askWindowManager(c, window, state, {above ? 1u : 0u, aboveAtom, 0, 1});
}

void iconify(WindowId window) {
    xcb_connection_t* c = connection();
    if (!c) return;
    constexpr std::uint32_t kIconicState = 3;
    askWindowManager(c, window, atom(c, "WM_CHANGE_STATE"), {kIconicState});
}

void maximize(WindowId window, bool on) {
    xcb_connection_t* c = connection();
    if (!c) return;
    askWindowManager(c, window, atom(c, "_NET_WM_STATE"),
                     {on ? 1u : 0u, atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ"),
                      atom(c, "_NET_WM_STATE_MAXIMIZED_VERT"), 1});
}

void passInputThroughFrame(WindowId window, bool through) {
    xcb_connection_t* c = connection();
    if (!c) return;
    // The frame is the window's ancestor that is a child of the root window.
    const xcb_window_t root = rootWindow(c);
    xcb_window_t frame = window;
    for (;;) {
        const auto tree = owned(xcb_query_tree_reply(c, xcb_query_tree(c, frame), nullptr));
        if (!tree || tree->parent == XCB_NONE) return;
        if (tree->parent == root) break;
        frame = tree->parent;
    }
    if (frame == window) return; // no frame: the window's own input shape serves
    if (through)
        xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED,
                             frame, 0, 0, 0, nullptr);
    else
        xcb_shape_mask(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, frame, 0, 0, XCB_NONE);
    xcb_flush(c);
}

std::vector<WindowId> clientsFromTop() {
    xcb_connection_t* c = connection();
    if (!c) return {};
    const xcb_window_t root = rootWindow(c);
    std::vector<std::uint32_t> clients =
        listProperty(c, root, atom(c, "_NET_CLIENT_LIST_STACKING"));
    if (clients.empty()) clients = listProperty(c, root, atom(c, "_NET_CLIENT_LIST"));
    return std::vector<WindowId>(clients.rbegin(), clients.rend());
}

std::optional<WindowId> findClientByTitle(const QString& title) {
    xcb_connection_t* c = connection();
    if (!c) return std::nullopt;
    for (const WindowId window : clientsFromTop())
        if (titleOf(c, window).compare(title, Qt::CaseInsensitive) == 0) return window;
    return std::nullopt;
}

bool compositorRunning() {
    xcb_connection_t* c = connection();
    if (!c) return false;
    const auto reply = owned(xcb_get_selection_owner_reply(
        c, xcb_get_selection_owner(c, atom(c, "_NET_WM_CM_S0")), nullptr));
    return reply && reply->owner != XCB_NONE;
}

} // namespace zov::x11
