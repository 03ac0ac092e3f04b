// Sends application messages to the windows of a running engine, as another engine would:
//   send_app_message PID numbers W X Y Z | text TEXT | end [FORMAT]
// The engine's window is found by its process id among the top-level windows. FORMAT (8, 16 or
// 32, the default) sends the end message's bytes as a client message of that format.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>
#include <xcb/xcb.h>

namespace {

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    auto* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t result = reply ? reply->atom : 0;
    std::free(reply);
    return result;
}

std::vector<std::uint32_t> cardinals(xcb_connection_t* connection, xcb_window_t window,
                                     xcb_atom_t property, xcb_atom_t type) {
    auto* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 4096), nullptr);
    std::vector<std::uint32_t> values;
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

void post(xcb_connection_t* connection, const std::vector<xcb_window_t>& windows, xcb_atom_t type,
          std::uint32_t message, std::uint32_t wParam, std::uint32_t lParam,
          std::uint8_t format = 32) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = format;
    event.type = type;
    event.data.data32[0] = message;
    event.data.data32[1] = wParam;
    event.data.data32[2] = lParam;
    for (const auto window : windows) {
        event.window = window;
        xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&event));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: send_app_message PID numbers W X Y Z | text TEXT | end [FORMAT]\n");
        return 2;
    }
    const auto pid = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
    const std::string_view what = argv[2];
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "send_app_message: no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // Every top-level window of the process, mapped or not (a main window of size 0 is never
    // shown). The toolkit's own helper windows ignore the messages; the tests run engines with
    // one window, so exactly one window takes them.
    const xcb_atom_t wmPid = atom(connection, "_NET_WM_PID");
    std::vector<xcb_window_t> targets;
    auto* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    const xcb_window_t* children = tree ? xcb_query_tree_children(tree) : nullptr;
    for (int i = 0; tree && i < xcb_query_tree_children_length(tree); ++i) {
        const auto owner = cardinals(connection, children[i], wmPid, XCB_ATOM_CARDINAL);
        if (!owner.empty() && owner[0] == pid) targets.push_back(children[i]);
    }
    std::free(tree);
    if (targets.empty()) {
        std::fprintf(stderr, "send_app_message: no window of process %u\n", pid);
        return 1;
    }
    const xcb_atom_t type = atom(connection, "_ZOV_APP_MESSAGE");
    constexpr std::uint32_t kApp = 0x8000;
    const std::uint32_t sender = 4242;
    if (what == "numbers" && argc == 7) {
        auto n = [&](int i) {
            return static_cast<std::uint32_t>(std::strtoul(argv[i], nullptr, 10)) & 0xFFFF;
        };
        post(connection, targets, type, kApp + 5, n(3) | (n(4) << 16), n(5) | (n(6) << 16));
    } else if (what == "text" && argc == 4) {
        post(connection, targets, type, kApp + 1, sender, 65000);
        for (const char c : std::string_view(argv[3]))
            post(connection, targets, type, kApp + 1, sender, static_cast<unsigned char>(c));
        post(connection, targets, type, kApp + 1, sender, 66000);
    } else if (what == "end" && argc <= 4) {
        const auto format = static_cast<std::uint8_t>(argc == 4 ? std::atoi(argv[3]) : 32);
        post(connection, targets, type, kApp + 4, 0, 0, format);
    } else {
        std::fprintf(stderr, "send_app_message: unknown message\n");
        return 2;
    }
    // A round trip makes sure the server has handled the messages before the connection goes.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
    return 0;
}
