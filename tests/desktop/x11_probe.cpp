/*
 * Answers questions about windows over an xcb connection of its own, opened in the constructor and
 * closed in the destructor. Most readers send one request and wait for its reply at once, then
 * hand the reply to owned so it is freed on every return path. A missing reply becomes an empty or
 * zero result rather than an exception. Property reads go through atom, which interns the name
 * again on each call, and through items or text, which copy the reply's bytes out before the reply
 * is freed.
 */
#include "x11_probe.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <xcb/shape.h>
#include <xcb/xcb.h>

namespace zov::testing {
namespace {

// xcb allocates replies with malloc, so std::free releases the reply when the pointer leaves
// scope. A null reply stays null, and every caller tests for that.
template <typename Reply> std::unique_ptr<Reply, decltype(&std::free)> owned(Reply* reply) {
    return {reply, &std::free};
}

} // namespace

// A null display name makes xcb use DISPLAY. The root is taken from the first screen, so each
// later lookup and createWindow work on that screen only.
X11Probe::X11Probe() : connection_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(connection_)) throw std::runtime_error("no X display");
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
}

X11Probe::~X11Probe() {
    xcb_disconnect(connection_);
}

// only_if_exists is 0, so an unknown name is created rather than refused. The result is 0 only
// when no reply arrives.
std::uint32_t X11Probe::atom(const char* name) {
    const auto reply = owned(xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : 0;
}

// The length of 4096 counts 32-bit units, and the value length comes back in bytes, hence the
// division by 4. For example, 12 bytes gives three windows, bottom first.
std::vector<std::uint32_t> X11Probe::stacking() {
    const auto reply = owned(xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, root_, atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW,
                         0, 4096),
        nullptr));
    if (!reply) return {};
    const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {items, items + xcb_get_property_value_length(reply.get()) / 4};
}

// Both windows must be in the list, and a window missing from it gives false rather than an order.
// For example, with stacking {A, B, C}, isBelow(A, C) is true and isBelow(C, A) is false.
bool X11Probe::isBelow(std::uint32_t lower, std::uint32_t upper) {
    const auto order = stacking();
    const auto lowerAt = std::find(order.begin(), order.end(), lower);
    const auto upperAt = std::find(order.begin(), order.end(), upper);
    return lowerAt != order.end() && upperAt != order.end() && lowerAt < upperAt;
}

// Each atom costs one more round trip for its name. A name whose reply fails is skipped, so the
// list can be shorter than the property.
std::vector<std::string> X11Probe::atomNames(std::uint32_t window, const char* property) {
    const auto reply = owned(xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, window, atom(property), XCB_ATOM_ATOM, 0, 256), nullptr));
    std::vector<std::string> names;
    if (!reply) return names;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    for (int i = 0; i < xcb_get_property_value_length(reply.get()) / 4; ++i) {
        const auto name = owned(xcb_get_atom_name_reply(
            connection_, xcb_get_atom_name(connection_, atoms[i]), nullptr));
        if (name)
            names.emplace_back(xcb_get_atom_name_name(name.get()),
                               static_cast<std::size_t>(xcb_get_atom_name_name_length(name.get())));
    }
    return names;
}

bool X11Probe::hasAtom(std::uint32_t window, const char* property, const char* name) {
    const auto names = atomNames(window, property);
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string X11Probe::title(std::uint32_t window) {
    return text(window, atom("_NET_WM_NAME"), atom("UTF8_STRING"));
}

std::string X11Probe::wmName(std::uint32_t window) {
    return text(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
}

// Copies the raw bytes without a terminator, so an absent or empty property gives an empty string.
// The length of 4096 units caps the read at 16384 bytes.
std::string X11Probe::text(std::uint32_t window, std::uint32_t property, std::uint32_t type) {
    const auto reply = owned(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, property, type, 0, 4096), nullptr));
    if (!reply) return {};
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
}

bool X11Probe::viewable(std::uint32_t window) {
    const auto reply = owned(xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, window), nullptr));
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

// The rectangles come back relative to the window's own origin, not the screen. No reply gives an
// empty list.
std::vector<QRect> X11Probe::shapeRectangles(std::uint32_t window, bool input) {
    const auto kind = input ? XCB_SHAPE_SK_INPUT : XCB_SHAPE_SK_BOUNDING;
    const auto reply = owned(xcb_shape_get_rectangles_reply(
        connection_, xcb_shape_get_rectangles(connection_, window, kind), nullptr));
    std::vector<QRect> rectangles;
    if (!reply) return rectangles;
    const xcb_rectangle_t* items = xcb_shape_get_rectangles_rectangles(reply.get());
    for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply.get()); ++i)
        rectangles.emplace_back(items[i].x, items[i].y, items[i].width, items[i].height);
    return rectangles;
}

// Only the first item is returned. An absent property and one not stored as 32-bit both give
// nullopt, since items returns empty for either.
std::optional<std::uint32_t> X11Probe::cardinal(std::uint32_t window, const char* property) {
    const auto items = cardinals(window, property);
    if (items.empty()) return std::nullopt;
    return items.front();
}

std::vector<std::uint32_t> X11Probe::cardinals(std::uint32_t window, const char* property) {
    return items(window, atom(property), XCB_ATOM_CARDINAL);
}

// The answer is also 0 when the property exists but holds no items.
std::uint32_t X11Probe::activeWindow() {
    const auto active = items(root_, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    return active.empty() ? 0 : active.front();
}

std::vector<std::uint32_t> X11Probe::items(std::uint32_t window, std::uint32_t property,
                                           std::uint32_t type) {
    const auto reply = owned(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, property, type, 0, 1024), nullptr));
    // The format check drops properties stored as 8 or 16 bits, whose bytes would otherwise be
    // read as 32-bit words. The read is capped at 1024 items.
    if (!reply || reply->format != 32) return {};
    const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {items, items + xcb_get_property_value_length(reply.get()) / 4};
}

void X11Probe::setCardinals(std::uint32_t window, const char* property,
                            const std::vector<std::uint32_t>& items) {
    // REPLACE overwrites the whole property. The flush sends the request now, since no reply is
    // awaited that would push it out.
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, atom(property),
                        XCB_ATOM_CARDINAL, 32, static_cast<std::uint32_t>(items.size()),
                        items.data());
    xcb_flush(connection_);
}

QRect X11Probe::workArea() {
    // The first four items are taken as x, y, width and height. Fewer than four give an invalid
    // rectangle.
    const auto area = cardinals(root_, "_NET_WORKAREA");
    if (area.size() < 4) return {};
    return {static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
            static_cast<int>(area[3])};
}

// Translating the origin to root coordinates gives the place on the screen even for a window
// nested inside a frame or a tray, where get_geometry alone would give its place in its parent.
// Both replies must arrive.
QRect X11Probe::screenGeometry(std::uint32_t window) {
    const auto geometry =
        owned(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    const auto place = owned(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr));
    if (!geometry || !place) return {};
    return {place->dst_x, place->dst_y, geometry->width, geometry->height};
}

// Walks the whole tree from the root with an explicit stack, queueing children before the window
// itself is tested, so windows below a rejected one are still visited. A window counts when it
// carries the pid, is viewable and is absent from the manager's stacking list. That last test
// separates a reparented tray icon from the process's top-level windows.
std::vector<std::uint32_t> X11Probe::embeddedWindowsOf(std::uint32_t pid) {
    const auto managed = stacking();
    std::vector<std::uint32_t> found;
    std::vector<std::uint32_t> pending{root_};
    while (!pending.empty()) {
        const std::uint32_t window = pending.back();
        pending.pop_back();
        const auto tree =
            owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
        if (!tree) continue;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        pending.insert(pending.end(), children,
                       children + xcb_query_tree_children_length(tree.get()));
        if (window == root_ || cardinal(window, "_NET_WM_PID") != pid || !viewable(window) ||
            std::find(managed.begin(), managed.end(), window) != managed.end())
            continue;
        found.push_back(window);
    }
    return found;
}

// 0 when no reply comes back for the window.
std::uint32_t X11Probe::parent(std::uint32_t window) {
    const auto tree =
        owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
    return tree ? tree->parent : 0;
}

// 0 also when no reply arrives.
std::uint32_t X11Probe::selectionOwner(const char* selection) {
    const auto reply = owned(xcb_get_selection_owner_reply(
        connection_, xcb_get_selection_owner(connection_, atom(selection)), nullptr));
    return reply ? reply->owner : 0;
}

std::optional<std::pair<QSize, QSize>> X11Probe::sizeLimits(std::uint32_t window) {
    // WM_NORMAL_HINTS: flags, four obsolete fields, then the smallest and the largest size.
    constexpr std::uint32_t kMinSize = 16;
    constexpr std::uint32_t kMaxSize = 32;
    const auto reply = owned(
        xcb_get_property_reply(connection_,
                               xcb_get_property(connection_, 0, window, XCB_ATOM_WM_NORMAL_HINTS,
                                                XCB_ATOM_WM_SIZE_HINTS, 0, 18),
                               nullptr));
    // At least nine words are needed so that hints[8] exists. For example, with flags 48 both
    // checks pass and words 5 to 8 give the two sizes.
    if (!reply || xcb_get_property_value_length(reply.get()) < 9 * 4) return std::nullopt;
    const auto* hints = static_cast<const std::int32_t*>(xcb_get_property_value(reply.get()));
    const auto flags = static_cast<std::uint32_t>(hints[0]);
    if (!(flags & kMinSize) || !(flags & kMaxSize)) return std::nullopt;
    return std::pair{QSize(hints[5], hints[6]), QSize(hints[7], hints[8])};
}

// Makes a 300 by 200 window at 200, 200 on the root, with the root visual and no attributes. The
// same bytes go into both title properties. The flush sends the map request, but the call does not
// wait for the window to show.
std::uint32_t X11Probe::createWindow(const std::string& title) {
    const xcb_window_t window = xcb_generate_id(connection_);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root_, 200, 200, 300, 200, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    const auto length = static_cast<std::uint32_t>(title.size());
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_NAME"),
                        atom("UTF8_STRING"), 8, length, title.data());
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, length, title.data());
    xcb_map_window(connection_, window);
    xcb_flush(connection_);
    return window;
}

} // namespace zov::testing
