// Messages between engine windows and engine processes. On this desktop they travel as X11
// client messages of our own type to the target window: the message number, and two 32-bit
// parameters, as the classic application messages carry them.
#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>

namespace zov {

class Desktop;

// The application message numbers.
inline constexpr std::uint32_t kAppMessage = 0x8000;
inline constexpr std::uint32_t kTextMessage = kAppMessage + 1;    // one character of a text
inline constexpr std::uint32_t kEndMessage = kAppMessage + 4;     // another engine asks to end
inline constexpr std::uint32_t kNumbersMessage = kAppMessage + 5; // four 16-bit numbers

// Text transfer markers in the text message's second parameter.
inline constexpr std::uint32_t kTextStart = 65000;
inline constexpr std::uint32_t kTextFinish = 66000;
inline constexpr std::size_t kMaxTextTransfer = 65000;

// The name of the X11 atom that marks our client messages.
inline constexpr const char* kAppMessageAtom = "_ZOV_APP_MESSAGE";

// Handles one application message addressed to one of the engine's windows.
void receiveAppMessage(Desktop& desktop, std::uint32_t message, std::uint32_t wParam,
                       std::uint32_t lParam);

// Sends a message to any X11 window, of this engine or another one; one to a window that does not
// exist is lost without notice. False, and nothing sent, without an X11 connection or to the ids
// 0 and 1 (which name no window).
bool postAppMessage(std::uint32_t windowId, std::uint32_t message, std::uint32_t wParam,
                    std::uint32_t lParam);

// Sends the window system every request made so far, so that windows just created exist for
// other processes too.
void flushWindowSystem();

// Picks our client messages out of the X11 event stream and hands them to the desktop, and drops
// the errors that messages to windows that no longer exist bring back.
class AppMessageFilter : public QAbstractNativeEventFilter {
public:
    explicit AppMessageFilter(Desktop& desktop);
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    Desktop& desktop_;
    std::uint32_t atom_ = 0;
};

} // namespace zov
