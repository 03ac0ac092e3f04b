// The time-zone facts of the process: the offset of local standard time and whether the zone
// changes to daylight-saving time.
#pragma once

namespace zov {

struct TimeZoneFacts {
    long zone = 0;         // UTC minus local standard time, in seconds: positive west of Greenwich
    bool daylight = false; // the zone has daylight-saving time this year
};

// Reads the facts now, from TZ when it is set, otherwise from the system's zone.
TimeZoneFacts readTimeZoneFacts();

// The facts as they were when the process started.
const TimeZoneFacts& processTimeZone();

} // namespace zov
