/*
 * Converts between time_t and the header's packed FAT form in local time: packing clamps years
 * outside the form's range, and unpacking refuses fields that name no real moment.
 */
#include "disk_dos_time.h"

namespace zov {

std::uint32_t packDosTime(std::time_t time) {
    std::tm local{};
    // A time that localtime_r cannot convert packs as 0.
    if (!::localtime_r(&time, &local)) return 0;
    const int year = local.tm_year + 1900;
    if (year < 1980) return (std::uint32_t{(1 << 5) | 1} << 16);
    // Year field 127 is 2107, and seconds field 29 is 58 seconds.
    if (year > 2107)
        return (std::uint32_t{(127 << 9) | (12 << 5) | 31} << 16) | (23 << 11) | (59 << 5) | 29;
    const auto date = static_cast<std::uint32_t>(((year - 1980) << 9) | ((local.tm_mon + 1) << 5) |
                                                 local.tm_mday);
    // A leap second (60) is kept in range.
    const int seconds = local.tm_sec > 59 ? 59 : local.tm_sec;
    const auto clock =
        static_cast<std::uint32_t>((local.tm_hour << 11) | (local.tm_min << 5) | (seconds / 2));
    return (date << 16) | clock;
}

std::optional<std::time_t> unpackDosTime(std::uint32_t packed) {
    const std::uint32_t date = packed >> 16;
    const std::uint32_t clock = packed & 0xFFFF;
    std::tm local{};
    local.tm_year = static_cast<int>(date >> 9) + 80;
    local.tm_mon = static_cast<int>((date >> 5) & 15) - 1;
    local.tm_mday = static_cast<int>(date & 31);
    local.tm_hour = static_cast<int>(clock >> 11);
    local.tm_min = static_cast<int>((clock >> 5) & 63);
    local.tm_sec = static_cast<int>(clock & 31) * 2;
    // Lets mktime decide whether daylight saving applies.
    local.tm_isdst = -1;
    // mktime normalises local in place, so this copy keeps the fields as they were packed.
    const std::tm wanted = local;
    // Five bits of hour reach 31, six bits of minute reach 63 and the seconds reach 62, so each
    // field is checked; day 0 is refused too.
    if (wanted.tm_mon < 0 || wanted.tm_mon > 11 || wanted.tm_mday < 1 || wanted.tm_hour > 23 ||
        wanted.tm_min > 59 || wanted.tm_sec > 59)
        return std::nullopt;
    const std::time_t time = std::mktime(&local);
    // mktime carries an impossible day into the next month; such a date is refused.
    if (time == -1 || local.tm_mday != wanted.tm_mday || local.tm_mon != wanted.tm_mon)
        return std::nullopt;
    return time;
}

} // namespace zov
