#include "app_messages.h"

#include "desktop.h"
#include "engine.h"
#include "host_form.h"
#include "run_loop.h"
#include "window_flags.h"
#include "x11_connection.h"

#include <QCoreApplication>
#include <QWidget>

namespace zov {
namespace {

void receiveText(Desktop& desktop, std::uint32_t sender, std::uint32_t lParam) {
    ExternReceive& state = desktop.externReceive;
    if (state.sender == 0) {
        if (lParam == kTextStart) {
            state.sender = sender;
            state.text.clear();
        }
        return;
    }
    if (sender != state.sender) return; // another sender's transfer is under way
    if (lParam == kTextFinish) {
        state.lastSender = state.sender;
        state.sender = 0;
        FireEvent(desktop.engine(), "extern:received", false, 0, false);
    } else if (state.text.size() < kMaxTextTransfer) {
        state.text.push_back(static_cast<char>(lParam & 0xFF));
    } else {
        // Too long: the transfer ends without an event.
        state.lastSender = state.sender;
        state.sender = 0;
    }
}

// The server's refusal of a message sent to a window that does not exist (any more). Such a
// message is lost without notice; the engine sends no other messages to windows that could
// be gone.
bool isLostMessage(const xcb_generic_error_t& error) {
    return error.major_code == XCB_SEND_EVENT && error.error_code == XCB_WINDOW;
}

} // namespace

void receiveAppMessage(Desktop& desktop, std::uint32_t message, std::uint32_t wParam,
                       std::uint32_t lParam) {
    switch (message) {
    case kTextMessage:
        receiveText(desktop, wParam, lParam);
        break;
    case kEndMessage:
        // The main window goes and the loop ends; shutdown then runs the unload events.
        if (desktop.inUse(0)) desktop.table[0].form->hide();
        QCoreApplication::exit(0);
        break;
    case kNumbersMessage:
        desktop.externNumbers = {static_cast<int>(wParam & 0xFFFF), static_cast<int>(wParam >> 16),
                                 static_cast<int>(lParam & 0xFFFF), static_cast<int>(lParam >> 16)};
        FireEvent(desktop.engine(), "extern:received:num", false, 0, false);
        break;
    default:
        break;
    }
}

bool postAppMessage(std::uint32_t windowId, std::uint32_t message, std::uint32_t wParam,
                    std::uint32_t lParam) {
    xcb_connection_t* connection = x11::connection();
    // No window has the id 0 or 1: to the server they mean the window under the pointer and the
    // focused window, which a message with a bad handle must not reach.
    if (!connection || windowId <= 1) return false;
    // One display per process: the atom is asked for once.
    static const std::uint32_t type = x11::atom(connection, kAppMessageAtom);
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = windowId;
    event.type = type;
    event.data.data32[0] = message;
    event.data.data32[1] = wParam;
    event.data.data32[2] = lParam;
    // Not waiting for the server's answer keeps a text of thousands of messages fast; the refusal
    // of a message to a window that does not exist comes back later and is dropped by the filter.
    xcb_send_event(connection, 0, windowId, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
    return true;
}

void flushWindowSystem() {
    if (xcb_connection_t* connection = x11::connection()) xcb_flush(connection);
}

AppMessageFilter::AppMessageFilter(Desktop& desktop) : desktop_(desktop) {
    if (xcb_connection_t* connection = x11::connection())
        atom_ = x11::atom(connection, kAppMessageAtom);
}

bool AppMessageFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (atom_ == 0 || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if (event->response_type == 0)
        return isLostMessage(*reinterpret_cast<const xcb_generic_error_t*>(event));
    if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
    const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
    // Only format 32 carries the message and its parameters; the same bytes sent as 8- or
    // 16-bit data are someone else's message.
    if (client->type != atom_ || client->format != 32) return false;
    for (int index = 0; index < desktop_.windowCount; ++index) {
        const WindowSlot& slot = desktop_.table[static_cast<std::size_t>(index)];
        // The window's id as it is now: the toolkit makes a new one when a stay-on-top change
        // shows the window again, and senders address the new one.
        if (slot.form &&
            static_cast<std::uint32_t>(currentWindowId(*slot.form)) == client->window) {
            receiveAppMessage(desktop_, client->data.data32[0], client->data.data32[1],
                              client->data.data32[2]);
            return true;
        }
    }
    return false;
}

} // namespace zov
