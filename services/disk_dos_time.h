// The packed 32-bit date and time of the FAT file systems, in local time: the date in the high
// 16 bits (day in bits 0-4, month in 5-8, years since 1980 in 9-15), the time in the low 16 bits
// (seconds / 2 in bits 0-4, minutes in 5-10, hours in 11-15).
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

namespace zov {

// Times before 1980 give 1980-01-01 00:00:00, times after 2107 give 2107-12-31 23:59:58; odd
// seconds round down.
std::uint32_t packDosTime(std::time_t time);

// Nothing when a field is out of range or names no real day (month 13, February 30).
std::optional<std::time_t> unpackDosTime(std::uint32_t packed);

} // namespace zov
