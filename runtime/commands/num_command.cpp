// num.compute(expression)   num.eval(condition)   num.abs(a)   num.not(a)   num.char(text)
// num.sin(angle, radius)    num.cos(angle, radius)
// num.rgb(red, green, blue) num.red(colour)       num.green(colour)         num.blue(colour)
// num.random(low, high)     num.changeangle(angle, target, step)
// num.getdistance(x1, y1, x2, y2)                 num.getangle(x1, y1, x2, y2)
//
// Intermediate values are 64-bit, so no operand combination overflows. The few results that
// can leave the 32-bit range (abs of -2147483648, a radius of -2147483648, a distance across
// the whole plane, random with reversed bounds far apart) are written out in full.
#include "../condition.h"
#include "../dispatcher.h"
#include "../engine.h"
#include "../eval_int.h"
#include "language_commands.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace zov {
namespace {

// The default of num.compute: 0x80000003 read as a signed 32-bit value.
constexpr int kInvalidArithmetic = -2147483645;

std::string wideToText(std::int64_t value) {
    return std::to_string(value);
}

// Every caller passes a value well inside the 64-bit range.
std::string truncatedToText(double value) {
    return wideToText(static_cast<std::int64_t>(std::trunc(value)));
}

// Any whole number of degrees brought into 0 to 359.
std::int64_t normaliseAngle(std::int64_t degrees) {
    const std::int64_t rest = degrees % 360;
    return rest < 0 ? rest + 360 : rest;
}

double radians(std::int64_t degrees) {
    return static_cast<double>(degrees) * std::numbers::pi / 180.0;
}

std::int64_t wideArg(const Statement& statement, std::size_t i) {
    return statement.args.integer(i, 0);
}

CommandResult compute(Engine&, Statement& statement) {
    return IntToText(statement.args.integer(0, kInvalidArithmetic));
}

CommandResult evalCondition(Engine&, Statement& statement) {
    return IntToText(evaluateConditionQuietly(statement.args.text(0)));
}

CommandResult absolute(Engine&, Statement& statement) {
    return wideToText(std::abs(wideArg(statement, 0)));
}

CommandResult logicalNot(Engine&, Statement& statement) {
    const std::string& a = statement.args.text(0);
    return BoolToText(!a.empty() && a[0] == '0');
}

// The product is truncated, not rounded: sin 30 with radius 100 gives 49.
CommandResult sine(Engine&, Statement& statement) {
    return truncatedToText(static_cast<double>(statement.args.integer(1, 1)) *
                           std::sin(radians(wideArg(statement, 0))));
}

CommandResult cosine(Engine&, Statement& statement) {
    return truncatedToText(static_cast<double>(statement.args.integer(1, 1)) *
                           std::cos(radians(wideArg(statement, 0))));
}

CommandResult rgb(Engine&, Statement& statement) {
    return IntToText((statement.args.integer(0, 0) & 255) +
                     (statement.args.integer(1, 0) & 255) * 256 +
                     (statement.args.integer(2, 0) & 255) * 65536);
}

CommandResult colourByte(Engine&, Statement& statement, int shift) {
    return IntToText((statement.args.integer(0, 0) >> shift) & 255);
}

CommandResult red(Engine& engine, Statement& statement) {
    return colourByte(engine, statement, 0);
}
CommandResult green(Engine& engine, Statement& statement) {
    return colourByte(engine, statement, 8);
}
CommandResult blue(Engine& engine, Statement& statement) {
    return colourByte(engine, statement, 16);
}

CommandResult charValue(Engine&, Statement& statement) {
    const std::string& a = statement.args.text(0);
    return IntToText(a.empty() ? 0 : static_cast<signed char>(a[0]));
}

// low + (R mod (high - low)) with R uniform in 0 ... 2^31 - 1. The remainder takes the sign of
// R, so reversed bounds give low <= x < low + (low - high).
CommandResult randomNumber(Engine& engine, Statement& statement) {
    const std::int64_t low = wideArg(statement, 0);
    const std::int64_t high = wideArg(statement, 1);
    if (low == high) return wideToText(low);
    // The generator's 32 uniform bits, less the lowest, are uniform over 0 ... 2^31 - 1.
    const auto draw = static_cast<std::int64_t>(engine.random() >> 1);
    return wideToText(low + draw % (high - low));
}

CommandResult changeAngle(Engine&, Statement& statement) {
    const std::int64_t angle = wideArg(statement, 0);
    const std::int64_t step = wideArg(statement, 2);
    const bool turnUp = normaliseAngle(wideArg(statement, 1) - angle) < 181;
    return wideToText(normaliseAngle(turnUp ? angle + step : angle - step));
}

CommandResult getDistance(Engine&, Statement& statement) {
    const auto dx = static_cast<double>(wideArg(statement, 2) - wideArg(statement, 0));
    const auto dy = static_cast<double>(wideArg(statement, 3) - wideArg(statement, 1));
    return truncatedToText(std::sqrt(dx * dx + dy * dy));
}

// Points that share an x or a y coordinate give 180.
CommandResult getAngle(Engine&, Statement& statement) {
    const std::int64_t dx = wideArg(statement, 0) - wideArg(statement, 2);
    const std::int64_t dy = wideArg(statement, 1) - wideArg(statement, 3);
    const double turned = dx == 0 || dy == 0
                              ? 90.0
                              : std::atan2(static_cast<double>(dy), static_cast<double>(dx)) *
                                        180.0 / std::numbers::pi +
                                    90.0;
    const std::int64_t angle = 270 - normaliseAngle(static_cast<std::int64_t>(std::trunc(turned)));
    return wideToText(angle < 0 ? angle + 360 : angle);
}

constexpr CommandEntry kNumCommands[] = {
    {"compute", compute},
    {"eval", evalCondition},
    {"abs", absolute},
    {"not", logicalNot},
    {"sin", sine},
    {"cos", cosine},
    {"rgb", rgb},
    {"red", red},
    {"green", green},
    {"blue", blue},
    {"char", charValue},
    {"random", randomNumber},
    {"changeangle", changeAngle},
    {"getdistance", getDistance},
    {"getangle", getAngle},
};

} // namespace

CommandResult numCommand(Engine& engine, Statement& statement) {
    return dispatchSubCommand(engine, statement, kNumCommands);
}

} // namespace zov
