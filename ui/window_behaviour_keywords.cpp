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

using Result = std::optional<std::string>;

Result createInside(Engine& engine) {
    return createScriptWindow(engine, statementWindow(engine).index);
}

Result groupGet(Engine& engine) {
    return statementWindow(engine).slot.groupName;
}

Result groupSet(Engine& engine) {
    auto& group = statementWindow(engine).slot.groupName;
    group.reset();
    if (!engine.args.text(0).empty()) group = engine.args.text(0);
    return std::nullopt;
}

constexpr CommandEntry kGroupKeywords[] = {{"get", groupGet}, {"set", groupSet}};
Result group(Engine& engine) {
    return dispatchSubCommand(engine, kGroupKeywords, 3);
}

// The timer ticks while enabled with a delay of at least one millisecond. Changing either
// starts the wait for the next tick anew; setting the same value again changes nothing.
void syncTimer(const StatementWindow& window) {
    QTimer& timer = window.form.windowTimer();
    if (window.slot.timerEnabled && window.slot.timerDelay > 0)
        timer.start(window.slot.timerDelay);
    else
        timer.stop();
}

Result timerEnabled(Engine& engine) {
    const StatementWindow window = statementWindow(engine);
    if (engine.args.text(0).empty()) return BoolToText(window.slot.timerEnabled);
    const bool on = engine.args.flag(0);
    if (on != window.slot.timerEnabled) {
        window.slot.timerEnabled = on;
        syncTimer(window);
    }
    return std::nullopt;
}

Result timerDelay(Engine& engine) {
    const StatementWindow window = statementWindow(engine);
    if (engine.args.text(0).empty()) return IntToText(window.slot.timerDelay);
    const int delay = engine.args.integer(0, 1000);
    if (delay != window.slot.timerDelay) {
        window.slot.timerDelay = delay;
        syncTimer(window);
    }
    return std::nullopt;
}

constexpr CommandEntry kTimerKeywords[] = {{"enabled", timerEnabled}, {"delay", timerDelay}};
Result timer(Engine& engine) {
    return dispatchSubCommand(engine, kTimerKeywords, 3);
}

Result canGoOut(Engine& engine) {
    statementWindow(engine).slot.canGoOut = engine.args.flag(0);
    return std::nullopt;
}

Result autoClose(Engine& engine) {
    WindowSlot& slot = statementWindow(engine).slot;
    slot.closeOnEscape = engine.args.flag(0);
    slot.closeOnRightClick = engine.args.flag(1);
    return std::nullopt;
}

Result movable(Engine& engine) {
    applyMovableRule(statementWindow(engine).slot, engine.args.text(0));
    return std::nullopt;
}

// The main window closes only with the engine.
Result close(Engine& engine) {
    const StatementWindow window = statementWindow(engine);
    if (window.index == 0) {
        ReportScriptError(engine, messages::kInvalidWindowIndex);
        return std::nullopt;
    }
    if (!window.desktop.inUse(window.index)) return "0";
    window.desktop.closeWindow(window.index);
    return "1";
}

constexpr CommandEntry kBehaviourKeywords[] = {
    {"create", createInside}, {"group", group},     {"timer", timer}, {"cangoout", canGoOut},
    {"autoclose", autoClose}, {"movable", movable}, {"close", close},
};

} // namespace

std::span<const CommandEntry> windowBehaviourKeywords() {
    return kBehaviourKeywords;
}

} // namespace zov
