#include "time_zone.h"

#include <ctime>

namespace zov {
namespace {

std::tm localAt(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    return local;
}

// Taken while the process starts, before any script can change TZ.
const TimeZoneFacts kAtStart = readTimeZoneFacts();

} // namespace

TimeZoneFacts readTimeZoneFacts() {
    tzset();
    const std::time_t now = std::time(nullptr);
    std::tm day{};
    gmtime_r(&now, &day);
    // Mid-January and mid-July of this year: one of them falls in daylight-saving time
    // wherever the zone has it, north or south of the equator.
    day.tm_mday = 15;
    day.tm_hour = 12;
    day.tm_min = day.tm_sec = 0;
    day.tm_mon = 0;
    const std::tm january = localAt(timegm(&day));
    day.tm_mon = 6;
    const std::tm july = localAt(timegm(&day));

    TimeZoneFacts facts;
    facts.daylight = january.tm_isdst > 0 || july.tm_isdst > 0;
    if (january.tm_isdst <= 0)
        facts.zone = -january.tm_gmtoff;
    else if (july.tm_isdst <= 0)
        facts.zone = -july.tm_gmtoff;
    else
        facts.zone = timezone; // daylight-saving time all year: the zone's own standard offset
    return facts;
}

const TimeZoneFacts& processTimeZone() {
    return kAtStart;
}

} // namespace zov
