// The engine's connection to the X server, shared with the toolkit, and the small requests the
// window code makes on it: atoms, 32-bit properties, messages to the window manager. xcb stays
// in the sources that include this header.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>
#include <xcb/xcb.h>

namespace zov::x11 {

template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> ReplyPtr<Reply> owned(Reply* reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

// The toolkit's connection; null without an X display.
xcb_connection_t* connection();
xcb_window_t rootWindow(xcb_connection_t* c);
xcb_atom_t atom(xcb_connection_t* c, std::string_view name);

// A property of 32-bit items (windows, atoms, cardinals); empty when the window has none.
std::vector<std::uint32_t> listProperty(xcb_connection_t* c, xcb_window_t window,
                                        xcb_atom_t property);
// The window's children, from the bottom of their stack to its top; empty for a bad window.
std::vector<xcb_window_t> childrenOf(xcb_connection_t* c, xcb_window_t window);

// Replaces a property of 32-bit items of type `type`.
void setListProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                     const std::vector<std::uint32_t>& items);

// A client message about `window` to the window manager, which listens on the root window.
void askWindowManager(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type,
                      std::initializer_list<std::uint32_t> data);

} // namespace zov::x11
