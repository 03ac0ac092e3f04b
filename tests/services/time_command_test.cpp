// The time command: day numbers, the tick counter and the stopwatch, the local calendar and the
// time-zone facts.
#include "day_numbers.h"
#include "services_fixture.h"
#include "time_zone.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace zov::testing {
namespace {

using namespace std::chrono_literals;

// One known date paired with its day number, where day 0 is 30 December 1899.
struct DayCase {
    std::int64_t year;
    int month;
    int day;
    std::int64_t number;
};
// Each row is checked both ways. For example, 1900-1-1 is 2, so 1 February is 33; 1900 has no 29
// February, so 1 March is 33 + 28 = 61. The 2000 rows show that 2000 does keep 29 February.
constexpr DayCase kDays[] = {
    {1899, 12, 30, 0},   {1899, 12, 31, 1},    {1900, 1, 1, 2},         {1900, 3, 1, 61},
    {2000, 1, 1, 36526}, {2000, 2, 29, 36585}, {2000, 3, 1, 36586},     {1800, 1, 1, -36522},
    {1899, 12, 29, -1},  {1, 1, 1, -693593},   {9999, 12, 31, 2958465}, {2024, 12, 31, 45657},
};

TEST(DayNumbers, KnownDatesBothWays) {
    for (const auto& c : kDays) {
        EXPECT_EQ(dayNumberOf(c.year, c.month, c.day), c.number) << c.year << "-" << c.month;
        EXPECT_EQ(dateOfDayNumber(c.number), (CalendarDate{c.year, c.month, c.day})) << c.number;
    }
}

// Walks every day number from 1 January of year 1 to 31 December 9999. Each one must round-trip
// and be the calendar day right after the one before it.
TEST(DayNumbers, EveryDayRoundTripsAndFollowsTheDayBefore) {
    // The walk starts one day below its range so that the first date checked already has a
    // predecessor.
    CalendarDate previous = dateOfDayNumber(-693594); // 31 December of year 0
    for (std::int64_t number = -693593; number <= 2958465; ++number) {
        const CalendarDate date = dateOfDayNumber(number);
        ASSERT_EQ(dayNumberOf(date.year, date.month, date.day), number);
        // Within a month the day must go up by one. A month change must land on day 1 of the next
        // month, or on 1 January of the next year after December.
        const bool nextDay = date.day == previous.day + 1 && date.month == previous.month;
        const bool nextMonth =
            date.day == 1 &&
            (date.month == previous.month + 1 ||
             (date.month == 1 && previous.month == 12 && date.year == previous.year + 1));
        ASSERT_TRUE(nextDay || nextMonth) << number;
        previous = date;
    }
}

// These dates have no day number. They include 29 February in a century year that is not a leap
// year, month 0 or 13, day 0, 31 April, and the years 0 and 10000 outside the 1 to 9999 range.
TEST(DayNumbers, DatesThatDoNotExist) {
    const DayCase invalid[] = {{2001, 2, 29, 0}, {1900, 2, 29, 0}, {2000, 2, 30, 0},
                               {2000, 13, 1, 0}, {2000, 0, 1, 0},  {2000, 4, 31, 0},
                               {2000, 1, 0, 0},  {0, 1, 1, 0},     {10000, 1, 1, 0}};
    for (const auto& c : invalid)
        EXPECT_FALSE(dayNumberOf(c.year, c.month, c.day))
            << c.year << "-" << c.month << "-" << c.day;
}

// Each row runs a statement and expects its output. Day 0 reads back as 30 December 1899, and
// -36522 converts both ways with 1 January 1800.
TEST_F(ServicesTest, CalendarConversionsThroughTheCommand) {
    expectRows({
        {"time.datetonumber(2000, 1, 1)", "36526"},
        {"time.numbertoyear(36526)", "2000"},
        {"time.numbertomonth(36526)", "1"},
        {"time.numbertoday(36526)", "1"},
        {"time.numbertoday(0)", "30"},
        {"time.numbertomonth(0)", "12"},
        {"time.numbertoyear(\"\")", "1899"},
        {"time.numbertoyear(-36522)", "1800"},
        {"time.datetonumber(1800, 1, 1)", "-36522"},
        {"time.numbertoday(-1)", "29"},
    });
    // The statement fails with an exception, which becomes the script's "exception" event.
    ::testing::internal::CaptureStderr();
    // A date that does not exist produces no output. Stderr is captured only so the exception's
    // trace stays out of the test log.
    EXPECT_EQ(run("time.datetonumber(2001, 2, 30)"), "");
    ::testing::internal::GetCapturedStderr();
    // The error record holds the command's name and the date exactly as it was given, month and
    // day unpadded.
    EXPECT_EQ(engine->errorRecord, "time.datetonumber: there is no date 2001-2-30.");
}

TEST_F(ServicesTest, TheLocalDateAndTime) {
    // The clock is read before the statements run. The test is skipped if the hour has moved since
    // then, which also covers a date change at midnight.
    const std::time_t before = std::time(nullptr);
    const int year = std::stoi(run("time.year()"));
    const int month = std::stoi(run("time.month()"));
    const int day = std::stoi(run("time.day()"));
    const int date = std::stoi(run("time.date()"));
    const int dayOfWeek = std::stoi(run("time.dayofweek()"));
    const int hour = std::stoi(run("time.hour()"));
    const int millisecond = std::stoi(run("time.millisecond()"));
    std::tm local{};
    localtime_r(&before, &local);
    if (local.tm_hour != hour) GTEST_SKIP() << "the hour changed while the test ran";
    EXPECT_EQ(year, local.tm_year + 1900);
    EXPECT_EQ(month, local.tm_mon + 1);
    EXPECT_EQ(day, local.tm_mday);
    EXPECT_EQ(date, dayNumberOf(year, month, day));
    // time.dayofweek counts 1 for Sunday through 7 for Saturday, as tm_wday + 1 does.
    EXPECT_EQ(dayOfWeek, local.tm_wday + 1);
    // For example, 2000-1-1 is day 36526, and (36526 + 6) % 7 + 1 = 7, a Saturday.
    EXPECT_EQ(dayOfWeek, (date + 6) % 7 + 1); // day 0 was a Saturday
    EXPECT_TRUE(millisecond >= 0 && millisecond <= 999) << millisecond;
    for (const char* part : {"minute", "second"}) {
        const int value = std::stoi(run(std::string("time.") + part + "()"));
        EXPECT_TRUE(value >= 0 && value <= 59) << part << " " << value;
    }
}

// One tick is 5 microseconds, so 300 ms is 300000 / 5 = 60000 ticks. The upper bound counts from
// before the reset, so it can only be larger than the true count.
TEST_F(ServicesTest, TheTickCounterCountsFiveMicrosecondUnits) {
    const auto start = std::chrono::steady_clock::now();
    run("time.tick.reset()");
    std::this_thread::sleep_for(300ms);
    const long long ticks = std::stoll(run("time.tick.get()"));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(ticks, 60000); // 300 ms
    EXPECT_LE(ticks, std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count() / 5);

    // The last reset is given on the counter's own scale: two resets lie as far apart as the
    // time between them. Assigning a number that large rounds it to single precision (steps
    // of 256 units at most).
    const auto first = static_cast<std::uint32_t>(std::stoll(run("time.tick.getlastreset()")));
    std::this_thread::sleep_for(100ms);
    run("time.tick.reset()");
    // Both values are cut to 32 bits, so their difference wraps correctly even if the counter
    // overflowed between the two resets.
    const auto second = static_cast<std::uint32_t>(std::stoll(run("time.tick.getlastreset()")));
    const auto apart = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::steady_clock::now() - start) /
                       5;
    // At least the 100 ms sleep, or 20000 units, lies between the two resets. At most the whole
    // time since the start lies between them, plus one rounding step.
    EXPECT_GE(second - first, 20000u);
    EXPECT_LE(second - first, static_cast<std::uint32_t>(apart.count()) + 256);
}

TEST_F(ServicesTest, TheStopwatchCountsMillisecondsSinceTheSystemStarted) {
    double uptime = 0;
    // The first field of /proc/uptime is seconds since boot, so it is multiplied by 1000 below and
    // compared within 2 seconds.
    std::ifstream("/proc/uptime") >> uptime;
    const long long sinceStart = std::stoll(run("time.chrono.get()"));
    EXPECT_NEAR(static_cast<double>(sinceStart), uptime * 1000, 2000);
    // Without a start the stopwatch counts from the system's start.
    EXPECT_NEAR(static_cast<double>(std::stoll(run("time.chrono.stop()"))),
                static_cast<double>(sinceStart), 2000);

    const auto start = std::chrono::steady_clock::now();
    run("time.chrono.start()");
    std::this_thread::sleep_for(200ms);
    const long long first = std::stoll(run("time.chrono.stop()"));
    std::this_thread::sleep_for(50ms);
    // stop() reports the elapsed milliseconds without halting the stopwatch, so a second call
    // keeps counting from the same start.
    const long long second = std::stoll(run("time.chrono.stop()")); // still running
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    EXPECT_GE(first, 200);
    EXPECT_GE(second, first + 50);
    // One millisecond is allowed for rounding between the engine's clock and this one.
    EXPECT_LE(second, elapsed.count() + 1);
}

// These look like time words but are not handled. The engine reports its generic syntax error for
// each one.
TEST_F(ServicesTest, OtherTimeWordsGoToTheFallback) {
    for (const char* statement :
         {"time.tick.start()", "time.chrono.reset()", "time.tick()", "time.weekday()"})
        expectError(statement, "Syntax Error or Unknown keyword or function");
}

// The zone is in seconds west of UTC, so New York is +18000 and Paris is -3600. "<-03>3" is a
// POSIX TZ string with a bracketed name, three hours west.
TEST(TimeZone, OffsetOfStandardTimeAndDaylightSaving) {
    struct Case {
        const char* tz;
        long zone;
        bool daylight;
    };
    const Case cases[] = {
        {"UTC", 0, false},
        {"America/New_York", 18000, true},
        {"Europe/Paris", -3600, true},
        {"Australia/Sydney", -36000, true}, // daylight-saving time in January
        {"Asia/Tokyo", -32400, false},
        {"Asia/Kolkata", -19800, false},
        {"EST5EDT", 18000, true},
        {"<-03>3", 10800, false},
    };
    // The value is copied at once, because setenv may invalidate the pointer that getenv returned.
    const char* saved = std::getenv("TZ");
    const std::string savedValue = saved ? saved : "";
    for (const auto& c : cases) {
        ::setenv("TZ", c.tz, 1);
        const TimeZoneFacts facts = readTimeZoneFacts();
        EXPECT_EQ(facts.zone, c.zone) << c.tz;
        EXPECT_EQ(facts.daylight, c.daylight) << c.tz;
    }
    if (saved)
        ::setenv("TZ", savedValue.c_str(), 1);
    else
        ::unsetenv("TZ");
    // tzset makes the C library pick up the restored TZ, so later tests see the original zone.
    tzset();
}

} // namespace
} // namespace zov::testing
