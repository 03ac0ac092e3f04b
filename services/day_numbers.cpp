/*
 * Converts between calendar dates and day numbers through a count of days from 1970, which
 * daysFromCivil computes and dateOfDayNumber inverts, with kEpochOffset moving it onto the
 * header's day numbers. Only dayNumberOf checks its input.
 */
#include "day_numbers.h"

namespace zov {
namespace {

// Days from 1 January 1970 to 30 December 1899.
constexpr std::int64_t kEpochOffset = 25569;

// Counting from March makes the leap day the last of the year; 400 years are 146,097 days.
std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Example: 1 January 2000 is counted as month 10 of 1999, giving era 4, yearOfEra 399,
    // dayOfYear 306, dayOfEra 146037 and 10957, which plus 25569 is day 36526.
    return era * 146097 + dayOfEra - 719468;
}

bool isLeapYear(std::int64_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int daysInMonth(std::int64_t year, std::int64_t month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // kDays needs a month from 1 to 12; dayNumberOf tests the month before it calls here.
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

} // namespace

std::optional<std::int64_t> dayNumberOf(std::int64_t year, std::int64_t month, std::int64_t day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(year, month))
        return std::nullopt;
    return daysFromCivil(year, month, day) + kEpochOffset;
}

CalendarDate dateOfDayNumber(std::int64_t dayNumber) {
    const std::int64_t days = dayNumber - kEpochOffset + 719468;
    // Floored division, because this function accepts negative day numbers.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    // Removes the era's leap days before dividing, so the last day of an era, dayOfEra 146096,
    // still gives yearOfEra 399.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const int month =
        static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    // January and February belong to the year after the one counted from March.
    return {yearOfEra + era * 400 + (month <= 2), month, day};
}

} // namespace zov
