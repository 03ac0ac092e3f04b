// The desktop side of one engine: the window table, the engine-wide state of the windows, and
// the host services the language runtime asks for (clock, message boxes, group names, waking
// up for delayed events). The desktop engine's command handlers reach it from the engine.
#pragma once

#include "app_messages.h"
#include "host.h"
#include "image_table.h"
#include "session_end.h"
#include "window_position_store.h"
#include "window_slot.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zov {

class Engine;
class SettingsStore;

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

    void attach(Engine& engine) { engine_ = &engine; }
    Engine& engine() { return *engine_; }

    // Host.
    std::uint32_t tickCount() override;
    int showMessage(const std::string& text) override;
    std::string windowGroupName(int windowIndex) override;
    void requestTerminate() override;
    void eventQueued(std::uint32_t dueTick) override;
    void scriptErrorReported(const std::string (&fields)[5]) override;

    // The window table.
    std::array<WindowSlot, kWindowSlots> table;
    int windowCount = 1;   // highest index in use plus one; never shrinks
    int skipMoveIndex = 0; // the idle pass leaves this window where it is once
    int creatingIndex = 0; // the index the window being constructed takes
    // The window the `window` statement being run acts on.
    int statementWindow = -1;

    // Engine-wide state of the windows.
    int lastGlobalKey = 0;
    int lastMenuItem = 0;
    bool showInTaskbar = false;
    bool hiddenHost = false;
    bool fingerDriven = false;
    bool busyIdle = false;
    bool lowColour = false;
    bool cancelClose = false;
    std::array<int, 4> externNumbers{};
    ExternReceive externReceive;
    std::unique_ptr<WindowPositionStore> positionStore; // `window pos save` and `load`
    // The stored settings, opened by the first command that needs them.
    std::shared_ptr<SettingsStore> settings;
    // The time command's clocks: the tick counter's start, taken before the first script event,
    // and the stopwatch's start in milliseconds since the system started.
    std::chrono::steady_clock::time_point tickStart = std::chrono::steady_clock::now();
    std::uint32_t stopwatchStart = 0;

    // The image slots, the scratch bitmap and the drawing parameters of the `draw` command.
    ImageTable images;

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
    bool unloaded() const;

    // One idle pass: move engine-positioned windows, run one due queued event.
    void idlePass();

private:
    void scheduleIdle();
    void armDelayTimer();

    Engine* engine_ = nullptr;
    AppMessageFilter appMessages_{*this};
    SessionEnd sessionEnd_;
    QElapsedTimer clock_;
    QTimer delayTimer_; // wakes the loop when the earliest delayed event is due
    bool idleScheduled_ = false;
};

// The desktop of an engine that runs with one.
Desktop& desktopOf(Engine& engine);

} // namespace zov
