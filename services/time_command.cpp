// time.tick.get()  time.tick.getlastreset()  time.tick.reset()      units of 5 microseconds
// time.chrono.start()  time.chrono.stop()  time.chrono.get()        milliseconds
// time.datetonumber(year, month, day)  time.numbertoyear(n)  time.numbertomonth(n)
// time.numbertoday(n)                        days counted from 30 December 1899
// time.hour()  time.minute()  time.second()  time.millisecond()  time.day()  time.month()
// time.year()  time.dayofweek()  time.date()  time.zone()  time.daylight()
#include "time_command.h"

#include "day_numbers.h"
#include "dispatcher.h"
#include "engine.h"
#include "eval_int.h"
#include "time_zone.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

namespace zov {
namespace {
using Clock = std::chrono::steady_clock;

// The tick counter's start (the engine's start until a reset) and the stopwatch's start in
// milliseconds since the system started.
struct TimeState {
    explicit TimeState(Engine& engine) : tickStart(engine.started) {}
    Clock::time_point tickStart;
    std::uint32_t stopwatchStart = 0;
};

// Counts wider than 32 bits are given as their low 32 bits, as the value conventions want.
std::string lowBitsText(std::int64_t value) {
    return IntToText(static_cast<int>(static_cast<std::uint32_t>(value)));
}

std::int64_t tickUnits(Clock::duration duration) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(duration).count() / 5000;
}

// Milliseconds since the system started, suspended time included; wraps as a 32-bit count.
std::uint32_t millisecondsSinceBoot() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(now.tv_sec) * 1000 +
                                      now.tv_nsec / 1000000);
}

CommandResult tickGet(Engine& engine, Statement&) {
    return lowBitsText(tickUnits(Clock::now() - stateOf<TimeState>(engine).tickStart));
}
CommandResult tickLastReset(Engine& engine, Statement&) {
    return lowBitsText(tickUnits(stateOf<TimeState>(engine).tickStart.time_since_epoch()));
}
CommandResult tickReset(Engine& engine, Statement&) {
    stateOf<TimeState>(engine).tickStart = Clock::now();
    return std::nullopt;
}
constexpr CommandEntry kTickKeywords[] = {
    {"get", tickGet}, {"getlastreset", tickLastReset}, {"reset", tickReset}};

CommandResult chronoStart(Engine& engine, Statement&) {
    stateOf<TimeState>(engine).stopwatchStart = millisecondsSinceBoot();
    return std::nullopt;
}
// The stopwatch keeps running; without a start it counts from the system's start.
CommandResult chronoStop(Engine& engine, Statement&) {
    return lowBitsText(millisecondsSinceBoot() - stateOf<TimeState>(engine).stopwatchStart);
}
CommandResult chronoGet(Engine&, Statement&) {
    return lowBitsText(millisecondsSinceBoot());
}
constexpr CommandEntry kChronoKeywords[] = {
    {"start", chronoStart}, {"stop", chronoStop}, {"get", chronoGet}};

// A date that does not exist is not a day number: the statement is abandoned and the
// exception reaches the engine's exception handling.
CommandResult dateToNumber(Engine&, Statement& statement) {
    const int year = statement.args.integer(0, 0);
    const int month = statement.args.integer(1, 0);
    const int day = statement.args.integer(2, 0);
    const auto number = dayNumberOf(year, month, day);
    if (!number)
        throw std::runtime_error("time.datetonumber: there is no date " + IntToText(year) + "-" +
                                 IntToText(month) + "-" + IntToText(day) + ".");
    return lowBitsText(*number);
}

CalendarDate dateOfArgument(const Statement& statement) {
    return dateOfDayNumber(statement.args.integer(0, 0));
}
CommandResult numberToYear(Engine&, Statement& statement) {
    return lowBitsText(dateOfArgument(statement).year);
}
CommandResult numberToMonth(Engine&, Statement& statement) {
    return IntToText(dateOfArgument(statement).month);
}
CommandResult numberToDay(Engine&, Statement& statement) {
    return IntToText(dateOfArgument(statement).day);
}

// The local date and time, read once for the statement.
struct LocalNow {
    std::tm parts{};
    int millisecond = 0;
};
LocalNow localNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    LocalNow local;
    localtime_r(&now.tv_sec, &local.parts);
    local.millisecond = static_cast<int>(now.tv_nsec / 1000000);
    return local;
}

template <int (*part)(const LocalNow&)> CommandResult localPart(Engine&, Statement&) {
    return IntToText(part(localNow()));
}
int hourOf(const LocalNow& now) {
    return now.parts.tm_hour;
}
int minuteOf(const LocalNow& now) {
    return now.parts.tm_min;
}
int secondOf(const LocalNow& now) {
    return now.parts.tm_sec;
}
int millisecondOf(const LocalNow& now) {
    return now.millisecond;
}
int dayOf(const LocalNow& now) {
    return now.parts.tm_mday;
}
int monthOf(const LocalNow& now) {
    return now.parts.tm_mon + 1;
}
int yearOf(const LocalNow& now) {
    return now.parts.tm_year + 1900;
}
int dayOfWeekOf(const LocalNow& now) {
    return now.parts.tm_wday + 1; // 1 is Sunday
}
int dateOf(const LocalNow& now) {
    return static_cast<int>(
        dayNumberOf(now.parts.tm_year + 1900, now.parts.tm_mon + 1, now.parts.tm_mday).value_or(0));
}

CommandResult zone(Engine&, Statement&) {
    return IntToText(static_cast<int>(processTimeZone().zone));
}
CommandResult daylight(Engine&, Statement&) {
    return BoolToText(processTimeZone().daylight);
}

constexpr CommandEntry kTimeKeywords[] = {
    {"tick", nullptr, kTickKeywords}, {"chrono", nullptr, kChronoKeywords},
    {"datetonumber", dateToNumber},   {"numbertoyear", numberToYear},
    {"numbertomonth", numberToMonth}, {"numbertoday", numberToDay},
    {"hour", localPart<hourOf>},      {"minute", localPart<minuteOf>},
    {"second", localPart<secondOf>},  {"millisecond", localPart<millisecondOf>},
    {"day", localPart<dayOf>},        {"month", localPart<monthOf>},
    {"year", localPart<yearOf>},      {"dayofweek", localPart<dayOfWeekOf>},
    {"date", localPart<dateOf>},      {"zone", zone},
    {"daylight", daylight},
};

} // namespace

CommandResult timeCommand(Engine& engine, Statement& statement) {
    return dispatchSubCommand(engine, statement, kTimeKeywords);
}

} // namespace zov
