// The desktop side of one engine: the window table, the engine-wide state of the windows, and
// the host services the language runtime asks for (clock, message boxes, group names, waking
// up for delayed events). Command handlers reach it with desktopOf(engine); the state of each
// command area lives in the engine (stateOf), not here.
#pragma once

#include "app_messages.h"
#include "host.h"
#include "session_end.h"
#include "window_listener.h"
#include "window_position_store.h"
#include "window_slot.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QMessageBox;

namespace zov {

class Engine;

// Text sent one character per message by another window or engine.
struct ExternReceive {
    std::uint32_t sender = 0; // 0 while idle
    std::uint32_t lastSender = 0;
    std::string text;
};

class Desktop : public QObject, public Host {
    Q_OBJECT

public:
    Desktop();
    ~Desktop() override;

    void attach(Engine& engine);
    Engine& engine() { return *engine_; }

    // Host.
    std::uint32_t tickCount() override;
    int showMessage(const std::string& text) override;
    std::string windowGroupName(int windowIndex) override;
    void requestTerminate() override;
    void eventQueued(std::uint32_t dueTick) override;
    void scriptErrorReported(const std::string (&fields)[5]) override;

    // Shows a message box built by a command, modally, after clearing every window's pressed
    // mouse button; with ZOV_MESSAGEBOX=N it prints the text and answers with button N instead.
    // Returns the button's identifier: 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No.
    int showMessageBox(QMessageBox& box);

    // The window table.
    std::array<WindowSlot, kWindowSlots> table;
    int windowCount = 1;   // highest index in use plus one; never shrinks
    int skipMoveIndex = 0; // the idle pass leaves this window where it is once
    int creatingIndex = 0; // the index the window being constructed takes

    // Engine-wide state of the windows.
    bool showInTaskbar = false;
    bool hiddenHost = false;
    bool fingerDriven = false;
    int lastGlobalKey = 0; // virtual-key code of the last key pressed or released in any window
    bool busyIdle = false;
    bool cancelClose = false;
    std::array<int, 4> externNumbers{};
    ExternReceive externReceive;
    std::unique_ptr<WindowPositionStore> positionStore; // `window pos save` and `load`

    // A window index for a designation ("main", a number), or -1 unless its slot is in use.
    int resolveWindow(std::string_view text) const;
    bool inUse(int index) const { return index >= 0 && index < kWindowSlots && table[index].form; }
    // Creates a window in the lowest free slot from 1 on, inside window `parentIndex` unless that
    // is -1; -1 when no slot is free.
    int createWindow(int parentIndex);
    // Fires "unload" for the window, closes the windows inside it, then closes it.
    void closeWindow(int index);
    void ensureBackBitmap(int index);
    void repaintFromBackBitmap(int index);
    // Fires "unload" and "terminate"; unless the script cancels, closes every window and ends.
    void unloadEngine();
    // The same without a way to cancel: the session ends, or a signal asks the engine to end.
    void endSession();
    bool unloaded() const;

    // One idle pass: move engine-positioned windows, run one due queued event.
    void idlePass();

    // Tells `listener` of the windows as the user handles them, until it stops listening.
    void listen(WindowListener& listener) { listeners_.push_back(&listener); }
    void stopListening(WindowListener& listener) { std::erase(listeners_, &listener); }
    const std::vector<WindowListener*>& listeners() const { return listeners_; }

private:
    void runShutdown(bool forced);
    void scheduleIdle();
    void armDelayTimer();

    Engine* engine_ = nullptr;
    std::vector<WindowListener*> listeners_;
    AppMessageFilter appMessages_{*this};
    SessionEnd sessionEnd_;
    QElapsedTimer clock_;
    QTimer delayTimer_; // wakes the loop when the earliest delayed event is due
    bool idleScheduled_ = false;
    bool unloading_ = false;      // the unload events are running
    bool shutdownForced_ = false; // a shutdown the script cannot cancel was asked for
};

// The desktop of an engine that runs with one.
Desktop& desktopOf(Engine& engine);

} // namespace zov
