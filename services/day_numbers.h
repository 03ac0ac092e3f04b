// Day numbers: days counted from 30 December 1899 (day 0), so that 1 January 2000 is day 36526
// and days before 1899 are negative. Proleptic Gregorian calendar.
#pragma once

#include <cstdint>
#include <optional>

namespace zov {

struct CalendarDate {
    std::int64_t year;
    int month; // 1 to 12
    int day;   // 1 to 31

    bool operator==(const CalendarDate&) const = default;
};

// The day number of a date of the years 1 to 9999; nothing when there is no such date.
std::optional<std::int64_t> dayNumberOf(std::int64_t year, std::int64_t month, std::int64_t day);
// The date of any day number.
CalendarDate dateOfDayNumber(std::int64_t dayNumber);

} // namespace zov
