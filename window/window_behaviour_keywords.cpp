// window.N.create(visible, group, movable, ontop, escape, right, out)   a window inside window N
// window.N.group.get()   .group.set(name)
// window.N.timer.enabled(on)   .timer.delay(ms)     without an argument they read the value
// window.N.cangoout(on)   .autoclose(escape, right click)   .movable(1 | xonly | yonly | 0)
// window.N.close()
#include "desktop.h"
#include "engine.h"
#include "eval_int.h"
#include "host_form.h"
#include "messages.h"
#include "script_error.h"
#include "window_keywords.h"

namespace zov {
namespace {

CommandResult createInside(Engine& engine, Statement& statement, StatementWindow& window) {
    return createScriptWindow(engine, statement, window.index);
}

CommandResult groupGet(Engine&, Statement&, StatementWindow& window) {
    return window.slot.groupName;
}

CommandResult groupSet(Engine&, Statement& statement, StatementWindow& window) {
    auto& group = window.slot.groupName;
    group.reset();
    if (!statement.args.text(0).empty()) group = statement.args.text(0);
    return std::nullopt;
}

constexpr TargetEntry<StatementWindow> kGroupKeywords[] = {{"get", groupGet}, {"set", groupSet}};
// The timer ticks while enabled with a delay of at least one millisecond. Changing either
// starts the wait for the next tick anew; setting the same value again changes nothing.
void syncTimer(const StatementWindow& window) {
    QTimer& timer = window.form.windowTimer();
    if (window.slot.timerEnabled && window.slot.timerDelay > 0)
        timer.start(window.slot.timerDelay);
    else
        timer.stop();
}

CommandResult timerEnabled(Engine&, Statement& statement, StatementWindow& window) {
    if (statement.args.text(0).empty()) return BoolToText(window.slot.timerEnabled);
    const bool on = statement.args.flag(0);
    if (on != window.slot.timerEnabled) {
        window.slot.timerEnabled = on;
        syncTimer(window);
    }
    return std::nullopt;
}

CommandResult timerDelay(Engine&, Statement& statement, StatementWindow& window) {
    if (statement.args.text(0).empty()) return IntToText(window.slot.timerDelay);
    const int delay = statement.args.integer(0, 1000);
    if (delay != window.slot.timerDelay) {
        window.slot.timerDelay = delay;
        syncTimer(window);
    }
    return std::nullopt;
}

constexpr TargetEntry<StatementWindow> kTimerKeywords[] = {{"enabled", timerEnabled},
                                                           {"delay", timerDelay}};
CommandResult canGoOut(Engine&, Statement& statement, StatementWindow& window) {
    window.slot.canGoOut = statement.args.flag(0);
    return std::nullopt;
}

CommandResult autoClose(Engine&, Statement& statement, StatementWindow& window) {
    WindowSlot& slot = window.slot;
    slot.closeOnEscape = statement.args.flag(0);
    slot.closeOnRightClick = statement.args.flag(1);
    return std::nullopt;
}

CommandResult movable(Engine&, Statement& statement, StatementWindow& window) {
    applyMovableRule(window.slot, statement.args.text(0));
    return std::nullopt;
}

// The main window closes only with the engine.
CommandResult close(Engine& engine, Statement&, StatementWindow& window) {
    if (window.index == 0) {
        ReportScriptError(engine, messages::kInvalidWindowIndex);
        return std::nullopt;
    }
    if (!window.desktop.inUse(window.index)) return "0";
    window.desktop.closeWindow(window.index);
    return "1";
}

constexpr TargetEntry<StatementWindow> kBehaviourKeywords[] = {
    {"create", createInside},
    {"group", nullptr, kGroupKeywords},
    {"timer", nullptr, kTimerKeywords},
    {"cangoout", canGoOut},
    {"autoclose", autoClose},
    {"movable", movable},
    {"close", close},
};

} // namespace

std::span<const TargetEntry<StatementWindow>> windowBehaviourKeywords() {
    return kBehaviourKeywords;
}

} // namespace zov
