// anim.W.turn.left(degrees)   anim.W.turn.right(degrees)    turn the heading of window W
// anim.W.move(distance)       anim.W.move.ahead(distance)   step against or along the heading,
//                                                           in hundredths of a pixel
// anim.W.direction(angle)     an ordinary angle (0 right, 90 up); without one, the stored heading
// anim.W.sensibility(n)       anim.W.friction(n)             anim.W.speed(pixels per tick)
//                             each without an argument gives the value
// W is "main" or the index of a window that exists. The moving window fires "anim:start",
// "anim:move", "anim:end", "hit:screenborder:right" (left, bottom, top) and "hit:screenborder".
#include "anim_command.h"

#include "desktop.h"
#include "dispatcher.h"
#include "engine.h"
#include "eval_int.h"
#include "messages.h"
#include "motion.h"
#include "script_error.h"

#include <cmath>
#include <numbers>

namespace zov {
namespace {

// The window a statement moves.
struct MovingWindow {
    int index;
    Motion& motion;
};

CommandResult turnLeft(Engine&, Statement& statement, MovingWindow& window) {
    window.motion.direction =
        normalisedHeading(window.motion.direction - statement.args.integer(0, 0));
    return std::nullopt;
}

CommandResult turnRight(Engine&, Statement& statement, MovingWindow& window) {
    window.motion.direction =
        normalisedHeading(window.motion.direction + statement.args.integer(0, 0));
    return std::nullopt;
}

// Without a fourth command word the step goes against the heading, with any word along it.
CommandResult move(Engine& engine, Statement& statement, MovingWindow& window) {
    const double distance = statement.args.integer(0, 0);
    const double heading = window.motion.direction * std::numbers::pi / 180;
    const double along = statement.words[3].empty() ? -1 : 1;
    WindowSlot& slot = desktopOf(engine).table[static_cast<std::size_t>(window.index)];
    slot.posX = static_cast<float>(slot.posX - along * std::sin(heading) * distance);
    slot.posY = static_cast<float>(slot.posY + along * std::cos(heading) * distance);
    return std::nullopt;
}

CommandResult direction(Engine&, Statement& statement, MovingWindow& window) {
    if (statement.args.text(0).empty()) return IntToText(window.motion.direction);
    int heading = 270 - statement.args.integer(0, 0);
    if (heading < 0) heading += 360;
    window.motion.direction = heading;
    return std::nullopt;
}

CommandResult sensibility(Engine& engine, Statement& statement, MovingWindow& window) {
    if (statement.args.text(0).empty()) return IntToText(window.motion.sensibility);
    window.motion.sensibility = statement.args.integer(0, 0);
    stateOf<AnimState>(engine).sensibilityChanged(window.index);
    return std::nullopt;
}

CommandResult friction(Engine&, Statement& statement, MovingWindow& window) {
    if (statement.args.text(0).empty()) return IntToText(window.motion.friction);
    window.motion.friction = statement.args.integer(0, 0);
    return std::nullopt;
}

CommandResult speed(Engine& engine, Statement& statement, MovingWindow& window) {
    if (statement.args.text(0).empty()) return IntToText(window.motion.speed / 100);
    const long long hundredths = static_cast<long long>(statement.args.integer(0, 0)) * 100;
    window.motion.speed = static_cast<int>(std::clamp<long long>(hundredths, INT_MIN, INT_MAX));
    desktopOf(engine).repaintFromBackBitmap(window.index);
    stateOf<AnimState>(engine).start(window.index);
    return std::nullopt;
}

constexpr TargetEntry<MovingWindow> kTurnKeywords[] = {{"left", turnLeft}, {"right", turnRight}};

constexpr TargetEntry<MovingWindow> kAnimKeywords[] = {
    {"turn", nullptr, kTurnKeywords}, {"move", move},         {"direction", direction},
    {"sensibility", sensibility},     {"friction", friction}, {"speed", speed},
};

} // namespace

CommandResult animCommand(Engine& engine, Statement& statement) {
    const int index = desktopOf(engine).resolveWindow(statement.words[1]);
    if (index < 0) {
        ReportScriptError(engine, messages::kInvalidWindowIndex);
        return std::nullopt;
    }
    MovingWindow window{index, stateOf<AnimState>(engine).of(index)};
    return dispatchOnTarget<MovingWindow>(engine, statement, window, {kAnimKeywords});
}

} // namespace zov
